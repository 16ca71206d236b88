// A control with the keys shows it, however it got them (from code, a click, Tab): an option
// button, a list with nothing selected (a focus rectangle on its current row), an up-down, whose
// Up and Down keys then step it.
#include "gui_fixture.h"

#include "platform/controls.h"
#include "platform/updown.h"

#include <QImage>
#include <QToolButton>

namespace {
class FocusMark : public GuiTest {
protected:
    // The control drawn with and without the keys (the other box holds them meanwhile).
    std::pair<QImage, QImage> Looks(Control& control, const std::function<void()>& giveKeys)
    {
        giveKeys();
        DoEvents();
        EXPECT_TRUE(control.Widget()->hasFocus() || control.Widget()->isAncestorOf(QApplication::focusWidget()));
        const QImage with = control.Widget()->grab().toImage();
        other->SetFocus();
        DoEvents();
        const QImage without = control.Widget()->grab().toImage();
        return {with, without};
    }
    std::unique_ptr<TextBox> other;
};

TEST_F(FocusMark, ControlsWithTheKeysShowIt)
{
    other = std::make_unique<TextBox>(Window(), QStringLiteral("other"));
    other->Widget()->setGeometry(300, 0, 100, 24);
    OptionButton first(Window(), QStringLiteral("first"), QStringLiteral("One"));
    first.Widget()->setGeometry(0, 0, 120, 24);
    OptionButton second(Window(), QStringLiteral("second"), QStringLiteral("Two"));
    second.Widget()->setGeometry(0, 30, 120, 24);
    ListBox list(Window(), QStringLiteral("list"));
    list.Widget()->setGeometry(0, 60, 120, 80);
    for (const char* item : {"1", "2", "3"})
        list.AddItem(QString::fromLatin1(item));
    UpDown upDown(Window(), QStringLiteral("upDown"));
    upDown.Widget()->setGeometry(0, 150, 20, 40);
    upDown.SetMax(10);
    ShowActive();
    first.SetValue(true);

    const auto [optionWith, optionWithout] = Looks(first, [&] { first.SetFocus(); });
    EXPECT_FALSE(optionWith == optionWithout) << "option button";

    const auto [listWith, listWithout] = Looks(list, [&] { list.SetFocus(); });
    EXPECT_FALSE(listWith == listWithout) << "list with nothing selected";
    EXPECT_EQ(list.ListIndex(), -1);

    QToolButton* up = upDown.Widget()->findChild<QToolButton*>(QStringLiteral("up"));
    const auto [upDownWith, upDownWithout] = Looks(upDown, [&] { QTest::mouseClick(up, Qt::LeftButton); });
    EXPECT_FALSE(upDownWith == upDownWithout) << "up-down";
}

TEST_F(FocusMark, AnUpDownWithTheKeysStepsWithUpAndDown)
{
    UpDown upDown(Window(), QStringLiteral("upDown"));
    upDown.Widget()->setGeometry(0, 0, 20, 40);
    upDown.SetMax(10);
    ShowActive();
    QTest::mouseClick(upDown.Widget()->findChild<QToolButton*>(QStringLiteral("up")), Qt::LeftButton);
    DoEvents();
    ASSERT_EQ(upDown.Value(), 1);
    ASSERT_TRUE(upDown.HasFocus());
    QTest::keyClick(upDown.Widget(), Qt::Key_Up);
    DoEvents();
    EXPECT_EQ(upDown.Value(), 2);
    QTest::keyClick(upDown.Widget(), Qt::Key_Down);
    QTest::keyClick(upDown.Widget(), Qt::Key_Down);
    DoEvents();
    EXPECT_EQ(upDown.Value(), 0);
}
} // namespace
