// A text box's background colour, its Click (a left-button release inside the box), and a drag
// that selects its text though the box handles mouse moves.
#include "gui_fixture.h"

#include "platform/controls.h"

#include <QLineEdit>

namespace {

// Shares GuiTest's window, log and ShowActive; it adds nothing of its own.
class TextBoxClick : public GuiTest {};

TEST_F(TextBoxClick, LeftReleaseInsideClicksAfterMouseUp)
{
    TextBox box(Window());
    box.Move(0, 0, 1500, 330);
    TextBox disabled(Window());
    // The disabled box sits below the first, from 600 down against a height of 330, so the two
    // never overlap.
    disabled.Move(0, 600, 1500, 330);
    disabled.SetEnabled(false);
    ShowActive();
    // The button number is logged as given: the expected log shows 1 for the left button and 2 for
    // the right.
    box.MouseUp = [&](int Button, int, double, double) { log << QStringLiteral("MouseUp %1").arg(Button); };
    box.Click = [&] { log << QStringLiteral("Click"); };
    disabled.Click = [&] { log << QStringLiteral("disabled Click"); };

    // Left gives MouseUp then Click, right only MouseUp, and the disabled box neither, so the log
    // holds exactly three entries in that order.
    QTest::mouseClick(box.Edit(), Qt::LeftButton);
    QTest::mouseClick(box.Edit(), Qt::RightButton);
    QTest::mouseClick(disabled.Edit(), Qt::LeftButton);
    DoEvents();
    EXPECT_EQ(log, QStringList({"MouseUp 1", "Click", "MouseUp 2"}));
}

// The box's MouseMove runs and the box still sees the move; its container raises none for it.
TEST_F(TextBoxClick, ADragSelectsTextThoughTheBoxHandlesMouseMoves)
{
    Frame frame(Window(), QStringLiteral("frame"), QStringLiteral("Frame"));
    frame.Move(0, 0, 4500, 1500);
    TextBox box(frame.Widget(), QStringLiteral("box"));
    box.Move(300, 450, 1500, 330);
    box.SetText(QStringLiteral("ABCD"));
    frame.MouseMove = [&](int, int, double, double) { log << QStringLiteral("frame move"); };
    box.MouseMove = [&](int, int, double, double) { log << QStringLiteral("box move"); };
    ShowActive();
    QLineEdit* edit = box.Edit();
    // Half the height keeps the press, the moves and the release inside the edit.
    const int y = edit->height() / 2;
    // Pressing at x 2 and releasing 2 short of the right edge drags over all four characters.
    QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(2, y));
    QTest::mouseMove(edit, QPoint(edit->width() / 2, y));
    QTest::mouseMove(edit, QPoint(edit->width() - 2, y));
    QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(edit->width() - 2, y));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("ABCD"));
    // Two moves give two box entries, and the frame's handler never runs.
    EXPECT_EQ(log, QStringList({"box move", "box move"}));
    // Typing over a real selection replaces it, so the text becomes just X.
    QTest::keyClicks(edit, QStringLiteral("X"));
    EXPECT_EQ(box.Text(), QStringLiteral("X")) << "typed over the selection";
}

TEST_F(TextBoxClick, BackColorIsKeptAndPainted)
{
    TextBox box(Window());
    // A new box starts with the window background constant.
    EXPECT_EQ(box.BackColor(), vbWindowBackground);
    box.SetBackColor(RGB(255, 255, 192));
    EXPECT_EQ(box.BackColor(), RGB(255, 255, 192));
    // The colour reaches the edit's Base palette role, which is what it paints behind the text.
    EXPECT_EQ(box.Edit()->palette().color(QPalette::Base), QColor(255, 255, 192));
}

} // namespace
