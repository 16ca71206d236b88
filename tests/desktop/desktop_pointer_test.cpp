// The pointer under a window manager, driven through the X server: a double-click whose presses
// hit two controls is a plain press on the second, the rest of a double-click does nothing in
// the window its first click opened, a release after the pressed button's window closed clicks
// nothing, the wheel changes no setting that lacks the keys, and a press that moves the grid's
// cursor as a refusal's box is answered leaves no editor over the wrong cell.
#include "desktop_fixture.h"

#include "channels/channel_record.h"
#include "channels/frm_channel_tone_option.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/cpg_format.h"
#include "codeplug/frm_protection.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/settings_codec.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMessageBox>
#include <QProcess>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>

namespace {

class DesktopPointerTest : public DesktopTest {
protected:
    static FlexGrid& Grid() { return frmMain::Get().fgChannel; }
    static QTableWidget* Table() { return Grid().Table(); }
    static QRect CellOnScreen(int row, int col)
    {
        const QRect cell = Table()->visualRect(Table()->model()->index(row, col));
        return QRect(Table()->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    static CodeplugBytes Image() { return gCodeplug.Bytes(); }
    // The bytes the image changed since before, as "offset: old -> new".
    static std::string Changes(const CodeplugBytes& before)
    {
        std::string changes;
        for (int i = 0; i < CodeplugSize; ++i)
            if (gCodeplug[i] != before[std::size_t(i)])
                changes += std::to_string(i) + ": " + std::to_string(before[std::size_t(i)]) + " -> " +
                           std::to_string(gCodeplug[i]) + "; ";
        return changes;
    }
    static QString FocusName()
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("(none)");
    }
    // Input through the X server while the program runs on, as a person's: its windows open
    // between one click and the next.
    static void XdotoolLive(const QStringList& args)
    {
        if (!InputCanGo(args))
            return;
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), args);
        WaitUntil([&] { return xdotool.state() == QProcess::NotRunning; }, 10000);
    }
    // Two presses of the left button 120 ms apart, as a person's double-click, the second where
    // second says (the first's point when it is null).
    static void DoubleClick(QPoint first, QPoint second = {})
    {
        if (second.isNull())
            second = first;
        XdotoolLive({QStringLiteral("mousemove"), QString::number(first.x()), QString::number(first.y()),
                     QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.12"),
                     QStringLiteral("mousemove"), QString::number(second.x()), QString::number(second.y()),
                     QStringLiteral("click"), QStringLiteral("1")});
    }
    // Notches of the wheel towards the user, over point.
    static void WheelDown(QPoint point, int notches)
    {
        XdotoolLive({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
                     QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(notches),
                     QStringLiteral("--delay"), QStringLiteral("150"), QStringLiteral("5")});
    }
    // Lets what the X server has sent arrive and be handled.
    static void Settle() { WaitUntil([] { return false; }, 400); }
};

TEST_F(DesktopPointerTest, DoubleClickAcrossTwoControlsIsAPlainPressOnTheSecond)
{
    StartWithCodeplug();
    frmMain::Get().sstMain.SetTab(1);
    ASSERT_TRUE(WaitUntil([] { return Table()->isVisible(); }));
    ClickAt(CellOnScreen(15, ColPower).center());
    ASSERT_TRUE(WaitUntil([] { return Grid().Row() == 15 && Grid().Col() == ColPower; }));
    Settle();
    const CodeplugBytes before = Image();

    // The first press on the page just below the grid, the second on channel 16's cell 4 px up.
    const QRect cell16 = CellOnScreen(16, ColPower);
    const QPoint below(cell16.center().x(), Table()->mapToGlobal(QPoint(0, Table()->height())).y() + 1);
    const QPoint onCell(below.x(), below.y() - 4);
    ASSERT_EQ(QApplication::widgetAt(below), frmMain::Get().sstMain.Page(1));
    ASSERT_TRUE(cell16.contains(onCell)) << "channel 16's cell ends " << below.y() - cell16.bottom() << " px above";
    DoubleClick(below, onCell);

    EXPECT_TRUE(WaitUntil([] { return Grid().Row() == 16; })) << "the grid acts on the cell pressed";
    Settle();
    EXPECT_EQ(Changes(before), "") << "no channel's power toggled";
    EXPECT_EQ(Grid().Col(), ColPower);
}

TEST_F(DesktopPointerTest, SecondClickOfADoubleClickDoesNothingInThePickerItOpened)
{
    // Channel 10 transmits a 74.4 Hz tone: the picker opens on its list of tones.
    CodeplugBytes image = RadioImage(1);
    image[std::size_t(ChannelRecordOffset(10) + RecTxSquelchCode)] = SquelchFirstTpl + 3;
    StartWithCodeplug(image);
    frmMain::Get().sstMain.SetTab(1);
    ASSERT_TRUE(WaitUntil([] { return Table()->isVisible(); }));
    Settle();
    const CodeplugBytes before = Image();
    const QString tone = Grid().TextMatrix(10, ColTxPL);
    ASSERT_TRUE(tone.contains(QStringLiteral("74.4"))) << tone.toStdString();

    const QRect cell = CellOnScreen(10, ColTxPL);
    const QPoint rightPart(cell.right() - 4, cell.center().y());
    DoubleClick(rightPart);

    Settle();
    ASSERT_TRUE(frmChannelToneOption::IsVisible()) << "the picker stays open";
    // The second press fell on a tone of the picker.
    const QWidget* under = QApplication::widgetAt(rightPart);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->objectName(), QStringLiteral("txtToneData(12)"));
    EXPECT_EQ(Changes(before), "") << "no tone picked";
    EXPECT_EQ(Grid().TextMatrix(10, ColTxPL), tone);
    Keys(QStringLiteral("Escape"));
}

TEST_F(DesktopPointerTest, ReleaseAfterThePressedButtonsWindowClosedClicksNothing)
{
    StartWithCodeplug();
    QWidget* prompt = OpenLockedCodeplug();
    ASSERT_NE(prompt, nullptr);
    frmProtection& p = frmProtection::Get();
    ASSERT_TRUE(WaitUntil([&] { return p.txtPassword.HasFocus(); })) << FocusName().toStdString();
    MsgBoxScript::ClearShown();

    // OK pressed and held; Alt+C gives up on the prompt, which only hides, while OK is still down.
    QWidget* ok = p.cmdPassOk.Widget();
    const QPoint onOk = ok->mapToGlobal(ok->rect().center());
    XdotoolLive({QStringLiteral("mousemove"), QString::number(onOk.x()), QString::number(onOk.y()),
                 QStringLiteral("mousedown"), QStringLiteral("1")});
    ASSERT_TRUE(WaitUntil([&] { return static_cast<QAbstractButton*>(ok)->isDown(); })) << "OK held down";
    Keys(QStringLiteral("alt+c"));
    ASSERT_TRUE(WaitUntil([] { return !frmProtection::IsVisible(); }));
    ASSERT_TRUE(WaitUntil([] { return Frame()->isEnabled(); }));

    // Still held, the pointer moves a little over the place where OK was (a move with the button
    // held goes to the pressed button and, over it, presses it down again), then lets go.
    XdotoolLive({QStringLiteral("mousemove"), QString::number(onOk.x() + 3), QString::number(onOk.y() + 1)});
    Settle();
    XdotoolLive({QStringLiteral("mouseup"), QStringLiteral("1")});
    Settle();
    EXPECT_FALSE(static_cast<QAbstractButton*>(ok)->isDown());
    EXPECT_TRUE(Frame()->isEnabled()) << "the hidden OK ran its wrong answer and locked the frame";
    EXPECT_EQ(gPasswordTries, 0);
    EXPECT_TRUE(MsgBoxScript::Shown().isEmpty());
    EXPECT_FALSE(frmProtection::IsVisible());
    EXPECT_TRUE(MDIFormMain::Get().mnuFileSave->Enabled()) << "the locked codeplug can still be saved";
}

TEST_F(DesktopPointerTest, WheelChangesNoSettingWithoutTheKeysAndScrollsTheEditor)
{
    // The time-out timer on: its time takes the keys.
    CodeplugBytes image = RadioImage(1);
    image[OptionFlags] = std::uint8_t(WithOption(image[OptionFlags], OptionSwitch::TotEnable, true));
    StartWithCodeplug(image);
    frmMain& f = frmMain::Get();
    f.sstMain.SetTab(0);
    // A frame smaller than the editor: its area scrolls.
    Xdotool({QStringLiteral("windowsize"), QString::number(XId(Frame())), QStringLiteral("700"), QStringLiteral("450")});
    auto* area = Frame()->findChild<QMdiArea*>();
    ASSERT_TRUE(WaitUntil([&] { return area->verticalScrollBar()->isVisible(); }));
    ASSERT_TRUE(WaitUntil([&] { return PlacedAsTheServerSays(Frame()); }));
    QWidget* tot = f.txtTotTime.Widget();
    ClickAt(tot->mapToGlobal(tot->rect().center()));
    ASSERT_TRUE(WaitUntil([&] { return f.txtTotTime.HasFocus(); })) << FocusName().toStdString();
    Settle();
    const CodeplugBytes before = Image();
    const int buttonS1 = gCodeplug[ButtonS1];
    const int listIndex = f.cmbButton_S1.ListIndex();
    ASSERT_FALSE(gDataChanged);

    // The list of the first button's short press keeps its choice; the editor scrolls instead.
    area->verticalScrollBar()->setValue(0);
    QComboBox* list = f.cmbButton_S1.Inner();
    ASSERT_TRUE(WaitUntil([&] { return list->visibleRegion().contains(list->rect().center()); }))
        << "the list of the first button within the frame";
    WheelDown(list->mapToGlobal(list->rect().center()), 2);
    EXPECT_TRUE(WaitUntil([&] { return area->verticalScrollBar()->value() > 0; })) << "the editor scrolled";
    Settle();
    EXPECT_EQ(gCodeplug[ButtonS1], buttonS1);
    EXPECT_EQ(f.cmbButton_S1.ListIndex(), listIndex);
    EXPECT_EQ(Changes(before), "");
    EXPECT_FALSE(gDataChanged) << "no change marked";
    EXPECT_TRUE(f.txtTotTime.HasFocus()) << "the keys stay where they were, not on " << FocusName().toStdString();


    // The tab strip switches no page.
    area->verticalScrollBar()->setValue(0);
    QTabBar* strip = f.sstMain.Widget()->findChild<QTabBar*>();
    ASSERT_TRUE(WaitUntil([&] { return strip->visibleRegion().contains(strip->rect().center()); }));
    WheelDown(strip->mapToGlobal(strip->rect().center()), 2);
    Settle();
    EXPECT_EQ(f.sstMain.Tab(), 0);
    EXPECT_TRUE(f.txtTotTime.HasFocus()) << FocusName().toStdString();
}

TEST_F(DesktopPointerTest, PressOnAnotherCellAsTheRefusalIsAnsweredOpensNoEditorThere)
{
    StartWithCodeplug();
    frmMain& f = frmMain::Get();
    f.sstMain.SetTab(1);
    ASSERT_TRUE(WaitUntil([] { return Table()->isVisible(); }));
    ClickAt(CellOnScreen(9, ColTxFreq).center());
    ASSERT_TRUE(WaitUntil([] { return Grid().Row() == 9 && Grid().Col() == ColTxFreq; }));
    Settle();
    const CodeplugBytes before = Image();
    const QString frequency9 = Grid().TextMatrix(9, ColTxFreq), frequency8 = Grid().TextMatrix(8, ColTxFreq);
    ASSERT_FALSE(frequency9.isEmpty());
    ASSERT_FALSE(frequency8.isEmpty());

    // A letter typed on the cell is refused by a box; its OK is double-clicked, and the second
    // press lands on channel 8's cell behind it before the box has returned to the program.
    MsgBoxScript::Stop(); // a real box
    bool answered = false;
    When([] { return MessageBoxShowing(); }, [&] {
        QWidget* box = nullptr;
        ASSERT_TRUE(WaitUntil([&] { box = QApplication::activeModalWidget(); return box && Active() == XId(box); }));
        auto* ok = static_cast<QMessageBox*>(box)->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        DoubleClick(ok->mapToGlobal(ok->rect().center()), CellOnScreen(8, ColTxFreq).center());
        answered = true;
    });
    Keys(QStringLiteral("x"));
    ASSERT_TRUE(WaitUntil([&] { return answered && !MessageBoxShowing(); }));
    MsgBoxScript::Start();
    Settle();
    EXPECT_EQ(Grid().Row(), 8) << "the press moved the cursor";
    EXPECT_FALSE(f.txtChannelInput.Visible()) << "an editor for channel 9 opened over channel 8";

    // Enter commits an editor left open (where none is, it opens one on the cell's own text).
    Keys(QStringLiteral("Return"));
    Settle();
    EXPECT_EQ(Changes(before), "");
    EXPECT_EQ(Grid().TextMatrix(9, ColTxFreq).toStdString(), frequency9.toStdString());
    EXPECT_EQ(Grid().TextMatrix(8, ColTxFreq).toStdString(), frequency8.toStdString());
}
} // namespace
