// A text box's background colour and its Click: a left-button release inside the box.
#include "gui_fixture.h"

#include "platform/controls.h"

#include <QLineEdit>

namespace {

class TextBoxClick : public GuiTest {};

TEST_F(TextBoxClick, LeftReleaseInsideClicksAfterMouseUp)
{
    TextBox box(Window());
    box.Move(0, 0, 1500, 330);
    TextBox disabled(Window());
    disabled.Move(0, 600, 1500, 330);
    disabled.SetEnabled(false);
    ShowActive();
    box.MouseUp = [&](int Button, int, double, double) { log << QStringLiteral("MouseUp %1").arg(Button); };
    box.Click = [&] { log << QStringLiteral("Click"); };
    disabled.Click = [&] { log << QStringLiteral("disabled Click"); };

    QTest::mouseClick(box.Edit(), Qt::LeftButton);
    QTest::mouseClick(box.Edit(), Qt::RightButton);
    QTest::mouseClick(disabled.Edit(), Qt::LeftButton);
    DoEvents();
    EXPECT_EQ(log, QStringList({"MouseUp 1", "Click", "MouseUp 2"}));
}

TEST_F(TextBoxClick, BackColorIsKeptAndPainted)
{
    TextBox box(Window());
    EXPECT_EQ(box.BackColor(), vbWindowBackground);
    box.SetBackColor(RGB(255, 255, 192));
    EXPECT_EQ(box.BackColor(), RGB(255, 255, 192));
    EXPECT_EQ(box.Edit()->palette().color(QPalette::Base), QColor(255, 255, 192));
}

} // namespace
