// The keyboard under a window manager: a window closed over the editor by the user's keys
// (Enter, Alt+F4) gives the keys back to the control that had them, and an entry left open when
// the frame is minimised is judged at most once.
#include "desktop_fixture.h"

#include "channels/frm_channel_tone_option.h"
#include "channels/grid_editing.h"
#include "codeplug/cpg_format.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QWidget>

namespace {

class DesktopKeyboardTest : public DesktopTest {
protected:
    static FlexGrid& Grid() { return frmMain::Get().fgChannel; }
    // The grid on its tab with the keys, on (row, col).
    void GridWithKeys(int row, int col)
    {
        frmMain::Get().sstMain.SetTab(1);
        Grid().SetCol(col);
        Grid().SetRow(row);
        Grid().SetFocus();
        ASSERT_TRUE(WaitUntil([&] {
            return QApplication::focusWidget() == Grid().Widget() && Grid().Row() == row && Grid().Col() == col;
        })) << Grid().Row() << ", " << Grid().Col();
    }
};

TEST_F(DesktopKeyboardTest, AboutClosedByItsKeysGivesTheKeysBackToTheGrid)
{
    StartWithCodeplug();
    for (const char* close : {"Return", "alt+F4", "click on the frame, then Return"}) {
        SCOPED_TRACE(close);
        GridWithKeys(2, 3);
        MDIFormMain::Get().mnuHelpAbout->Trigger();
        QWidget* about = WaitForWindow(QStringLiteral("frmAbout"));
        ASSERT_NE(about, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return Active() == XId(about) && QApplication::activeWindow() == about; }));
        if (QString::fromLatin1(close).startsWith(QStringLiteral("click"))) {
            // The frame waits behind the box: the box keeps the keys.
            ClickAt(Frame()->mapToGlobal(QPoint(40, Frame()->height() - 60)));
            ASSERT_TRUE(WaitUntil([&] { return Active() == XId(about) && QApplication::activeWindow() == about; }));
            close = "Return";
        }
        Keys(QString::fromLatin1(close));
        ASSERT_TRUE(WaitUntil([] { return !AboutFormVisible(); }));
        EXPECT_TRUE(WaitUntil([] { return QApplication::focusWidget() == Grid().Widget(); }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "(none)");
    }
}

TEST_F(DesktopKeyboardTest, PickerClosedByAltF4GivesTheKeysBackToTheGrid)
{
    StartWithCodeplug();
    GridWithKeys(2, 1);
    Keys(QStringLiteral("Right")); // the receive PL cell
    ASSERT_TRUE(WaitUntil([] { return Grid().Col() == 2; }));
    Keys(QStringLiteral("Return"));
    QWidget* picker = WaitForWindow(QStringLiteral("frmChannelToneOption"));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Active() == XId(picker) && QApplication::activeWindow() == picker; }));
    Keys(QStringLiteral("alt+F4"));
    ASSERT_TRUE(WaitUntil([] { return !frmChannelToneOption::IsVisible(); }));
    EXPECT_TRUE(WaitUntil([] { return QApplication::focusWidget() == Grid().Widget(); }));
    Keys(QStringLiteral("Down"));
    EXPECT_TRUE(WaitUntil([] { return Grid().Row() == 3; })) << "Down reached the grid";
    EXPECT_EQ(frmMain::Get().sstMain.Tab(), 1);
}

TEST_F(DesktopKeyboardTest, MinimisingWithAnEntryOpenJudgesItOnce)
{
    StartWithCodeplug();
    GridWithKeys(2, 1);
    MsgBoxScript::ClearShown();
    // A frequency this radio refuses.
    Xdotool({QStringLiteral("key"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("period"),
             QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("6"), QStringLiteral("2")});
    ASSERT_TRUE(WaitUntil([] { return frmMain::Get().txtChannelInput.Text() == QStringLiteral("451.0062"); }));
    Xdotool({QStringLiteral("windowminimize"), QString::number(XId(Frame()))});
    ASSERT_TRUE(WaitUntil([&] { return Minimised(Frame()); }));
    Xdotool({QStringLiteral("windowactivate"), QString::number(XId(Frame()))});
    ASSERT_TRUE(WaitUntil([&] { return Active() == XId(Frame()) && QApplication::activeWindow() == Frame(); }));
    // The keys come back to the open entry a moment after the activation (later on a busy machine).
    const auto entryHasKeys = [] {
        return frmMain::Get().txtChannelInput.Visible() && frmMain::Get().txtChannelInput.HasFocus();
    };
    WaitUntil([&] { return entryHasKeys() || !frmMain::Get().txtChannelInput.Visible(); }, 2000);
    if (entryHasKeys())
        Keys(QStringLiteral("Return"));
    WaitUntil([] { return !frmMain::Get().txtChannelInput.Visible(); }, 2000);
    EXPECT_EQ(ShownPrompts().size(), 1)
        << ShownPrompts().join(", ").toStdString() << " keys on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "(none)");
    EXPECT_FALSE(frmMain::Get().txtChannelInput.Visible());
}
} // namespace
