// Menu items and toolbar buttons: what a choice runs, and in which order.
#include "gui_fixture.h"

#include "platform/menu.h"
#include "platform/toolbar.h"

#include <QAction>
#include <QToolBar>

namespace {

// Tests use the fixture's Window() as the parent of their actions and widgets and record events in
// its log.
class Commands : public GuiTest {};

TEST_F(Commands, MenuTriggerRunsClickWithoutMovingTheCheckMark)
{
    auto* checked = new MenuItem(new QAction(QStringLiteral("&Tone"), Window()), QStringLiteral("mnuTone"));
    auto* plain = new MenuItem(new QAction(QStringLiteral("&About"), Window()), QStringLiteral("mnuAbout"));
    checked->SetChecked(true);
    checked->Click = [&] { log << QStringLiteral("Tone %1").arg(checked->Checked()); };
    plain->Click = [&] { log << "About"; };

    // Trigger runs Click with the mark as it was set: the handler logs "Tone 1", and afterwards
    // the item is still checked, both in Checked() and on its QAction.
    checked->Trigger();
    EXPECT_TRUE(checked->Checked());
    EXPECT_TRUE(checked->Action()->isChecked());
    plain->Trigger();
    EXPECT_FALSE(plain->Checked());

    // The handler moves the mark itself, once.
    checked->Click = [&] { checked->SetChecked(!checked->Checked()); };
    // With a handler that flips the mark, one Trigger leaves it unchecked, so Trigger does not
    // toggle it again on its own.
    checked->Trigger();
    EXPECT_FALSE(checked->Checked());
    EXPECT_FALSE(checked->Action()->isChecked());

    // A disabled item's Trigger runs nothing, so the log keeps only the first two entries.
    plain->SetEnabled(false);
    plain->Trigger();
    EXPECT_EQ(log, QStringList({"Tone 1", "About"}));
}

TEST_F(Commands, ToolbarButtonRunsMouseDownMouseUpThenButtonClick)
{
    auto* bar = new QToolBar(Window());
    // Buttons are numbered from 1: 1 is "Open", 2 is the empty entry (the separator) and 3 is
    // "Read".
    Toolbar toolbar(bar, {{QStringLiteral("Open"), QStringLiteral("Open a file"), {}},
                          {{}, {}, {}},
                          {QStringLiteral("Read"), QStringLiteral("Read the radio"), {}}});
    toolbar.MouseDown = [&](int Button, int, double, double) { log << QStringLiteral("MouseDown %1").arg(Button); };
    toolbar.MouseUp = [&](int Button, int, double, double) { log << QStringLiteral("MouseUp %1").arg(Button); };
    toolbar.ButtonClick = [&](const QString& key) { log << "ButtonClick " + key; };
    ShowActive();

    // ClickButton from code and, below, a real mouse click on the button's widget raise the same
    // three events in the same order.
    toolbar.ClickButton(3);
    EXPECT_EQ(log, QStringList({"MouseDown 1", "MouseUp 1", "ButtonClick Read"}));

    log.clear();
    QTest::mouseClick(toolbar.ButtonWidget(1), Qt::LeftButton);
    EXPECT_EQ(log, QStringList({"MouseDown 1", "MouseUp 1", "ButtonClick Open"}));

    log.clear();
    // Neither the disabled button nor the separator raises any of the three events.
    toolbar.SetButtonEnabled(1, false);
    toolbar.ClickButton(1);
    toolbar.ClickButton(2); // the separator
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
