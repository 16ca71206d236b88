// The program's windows under a window manager: each one is transient for its owner when it is
// mapped, comes up above it with the keys however it was opened, and stays so when the owner is
// clicked, minimised and restored, or left for another program and brought back; the dialogs
// come up centred on the frame, carry a fixed dialog border, and the preview fits the screen.
#include "desktop_fixture.h"

#include "channels/frm_channel_tone_option.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/cpg_format.h"
#include "codeplug/frm_protection.h"
#include "link/frm_program.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/frm_spla.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "print/frm_multi_pg_preview.h"
#include "platform/app.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "support/shots.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScreen>
#include <QTest>
#include <QMainWindow>
#include <QProcess>
#include <QTableWidget>
#include <QWindow>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

namespace {

class DesktopWindowsTest : public DesktopTest {
protected:
    // A point of the frame that no dialog covers.
    QPoint FramePoint() const { return Frame()->mapToGlobal(QPoint(40, Frame()->height() - 60)); }
    // Opens a menu by its Alt key, then the item by its letter, once the menu shows.
    static void MenuKeys(const QString& menu, const QString& item)
    {
        Keys(QStringLiteral("alt+") + menu);
        WaitUntil([] { return QApplication::activePopupWidget() != nullptr; });
        Keys(item);
    }
    QPoint ToolbarButton(const QString& key) const
    {
        auto* bar = static_cast<QMainWindow*>(Frame())->findChild<QToolBar*>(QStringLiteral("tbToolBar"));
        for (QAction* action : bar->actions())
            if (action->toolTip() == key) {
                QWidget* button = bar->widgetForAction(action);
                return button->mapToGlobal(button->rect().center());
            }
        ADD_FAILURE() << "no toolbar button " << key.toStdString();
        return {};
    }
    QPoint GridCell(int row, int col) const
    {
        auto* table = qobject_cast<QTableWidget*>(frmMain::Get().fgChannel.Widget());
        const QRect cell = table->visualRect(table->model()->index(row, col));
        return table->viewport()->mapToGlobal(cell.center());
    }
    // The window, above its owner with the keys, stays so through a click on the owner, the
    // owner minimised and restored, and a visit to another program coming back by the owner.
    void ExpectKeptAboveOwner(QWidget* window, QWidget* owner, bool ownerClickable = true, bool minimisable = true)
    {
        EXPECT_EQ(TransientFor(window), XId(owner)) << "owner when mapped";
        EXPECT_TRUE(WaitUntil([&] { return AboveWithKeys(window, owner); })) << "as it came up";
        if (ownerClickable) {
            ClickAt(FramePoint());
            EXPECT_TRUE(WaitUntil([&] { return AboveWithKeys(window, owner); })) << "after a click on the owner";
        }
        if (minimisable) {
            Xdotool({QStringLiteral("windowminimize"), QString::number(XId(owner))});
            EXPECT_TRUE(WaitUntil([&] { return Minimised(window); })) << "minimised with its owner";
            Xdotool({QStringLiteral("windowactivate"), QString::number(XId(owner))});
            EXPECT_TRUE(WaitUntil([&] { return AboveWithKeys(window, owner); })) << "after the owner was restored";
        }
        const unsigned long other = StartOtherProgram();
        ASSERT_NE(other, 0u);
        Xdotool({QStringLiteral("windowactivate"), QString::number(other)}); // the user switches to it
        EXPECT_TRUE(WaitUntil([&] { return Active() == other; })) << "the other program has the keys";
        Xdotool({QStringLiteral("windowactivate"), QString::number(XId(owner))});
        EXPECT_TRUE(WaitUntil([&] { return AboveWithKeys(window, owner); })) << "back through the owner";
    }
    // The centre of window's frame is that of owner's frame.
    void ExpectCentredOn(QWidget* window, QWidget* owner)
    {
        const QPoint offset = FrameRect(window).center() - FrameRect(owner).center();
        EXPECT_LE(offset.manhattanLength(), 4) << window->objectName().toStdString() << " is off the frame's centre by "
                                                << offset.x() << ", " << offset.y();
    }
    // A fixed dialog border: no minimise or maximise asked of the window manager, a close box, not
    // resizable, so the window manager offers neither resize nor maximise.
    void ExpectFixedDialogBorder(QWidget* window)
    {
        const std::string name = window->objectName().isEmpty() ? "message box" : window->objectName().toStdString();
        const std::array<long, 5> motif = MotifHints(window);
        constexpr long FuncMinimize = 0x8, FuncMaximize = 0x10, FuncClose = 0x20, DecorMinimize = 0x20, DecorMaximize = 0x40;
        EXPECT_EQ(motif[1] & (FuncMinimize | FuncMaximize), 0) << name;
        EXPECT_EQ(motif[2] & (DecorMinimize | DecorMaximize), 0) << name;
        EXPECT_NE(motif[1] & FuncClose, 0) << name;
        WaitUntil([&] { return AllowedActions(window).contains(QStringLiteral("_NET_WM_ACTION_MOVE")); });
        const QStringList actions = AllowedActions(window);
        for (const char* refused : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
            EXPECT_FALSE(actions.contains(QLatin1String(refused))) << name << " allows " << refused;
        EXPECT_TRUE(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << name;
    }
};

TEST_F(DesktopWindowsTest, AboutOpenedByKeysStaysAboveTheFrameCentredOnIt)
{
    StartWithCodeplug();
    MenuKeys(QStringLiteral("h"), QStringLiteral("a"));
    QWidget* about = WaitForWindow(QStringLiteral("frmAbout"));
    ASSERT_NE(about, nullptr);
    ExpectCentredOn(about, Frame());
    ExpectFixedDialogBorder(about);
    ExpectKeptAboveOwner(about, Frame());
    Keys(QStringLiteral("Return")); // OK, the default button: the keys reached the box
    EXPECT_TRUE(WaitUntil([] { return !AboutFormVisible(); }));
}

TEST_F(DesktopWindowsTest, PickerOpenedByADoubleClickStaysAboveTheFrameWithTheKeys)
{
    StartWithCodeplug();
    frmMain::Get().sstMain.SetTab(1); // the channel grid
    ClickAt(GridCell(1, 2), 2);
    QWidget* picker = WaitForWindow(QStringLiteral("frmChannelToneOption"));
    ASSERT_NE(picker, nullptr);
    ExpectFixedDialogBorder(picker);
    ExpectKeptAboveOwner(picker, Frame());
    Keys(QStringLiteral("Escape")); // Esc on the selected option closes the picker
    EXPECT_TRUE(WaitUntil([] { return !frmChannelToneOption::IsVisible(); }));
}

TEST_F(DesktopWindowsTest, ProgrammingDialogOpenedByAToolbarClickStaysAboveTheFrameCentredOnIt)
{
    StartWithCodeplug();
    ClickAt(ToolbarButton(QStringLiteral("Read")));
    QWidget* dialog = WaitForWindow(QStringLiteral("frmProgram"));
    ASSERT_NE(dialog, nullptr);
    ExpectCentredOn(dialog, Frame());
    ExpectFixedDialogBorder(dialog);
    ExpectKeptAboveOwner(dialog, Frame());
    Keys(QStringLiteral("Escape")); // Esc on the Read button closes the dialog
    EXPECT_TRUE(WaitUntil([] { return !frmProgram::IsVisible(); }));
}

TEST_F(DesktopWindowsTest, PasswordPromptOfAProtectedCodeplugStaysAboveTheFrameCentredOnIt)
{
    StartWithCodeplug();
    QWidget* prompt = OpenLockedCodeplug();
    ASSERT_NE(prompt, nullptr);
    ExpectCentredOn(prompt, Frame());
    ExpectFixedDialogBorder(prompt);
    ExpectKeptAboveOwner(prompt, Frame());
    Xdotool({QStringLiteral("type"), QStringLiteral("7")});
    Keys(QStringLiteral("Return"));
    EXPECT_TRUE(WaitUntil([] { return !frmProtection::IsVisible(); }));
    EXPECT_TRUE(MDIFormMain::Get().mnuWrite->Enabled()) << "the answer reached the prompt and unlocked the codeplug";
}

TEST_F(DesktopWindowsTest, PasswordPromptAtStartUpIsCentredOnTheFrame)
{
    StartProgram(WriteProgramFile(QStringLiteral("locked.cpg"), WriteCpg(LockedImage())));
    QWidget* prompt = WaitForWindow(QStringLiteral("frmProtection"));
    ASSERT_NE(prompt, nullptr);
    // The frame is placed by the window manager after the prompt was first placed.
    auto centred = [&] { return (FrameRect(prompt).center() - FrameRect(Frame()).center()).manhattanLength() <= 4; };
    EXPECT_TRUE(WaitUntil(centred));
    ExpectCentredOn(prompt, Frame());
    // On a busy machine the window manager may move the frame once more, later: the prompt
    // follows it until the user acts.
    Xdotool({QStringLiteral("windowmove"), QString::number(XId(Frame())), QStringLiteral("90"), QStringLiteral("70")});
    EXPECT_TRUE(WaitUntil([&] { return FrameRect(Frame()).topLeft() != QPoint(0, 0) && centred(); }));
    ExpectCentredOn(prompt, Frame());
}

TEST_F(DesktopWindowsTest, MessageBoxIsOwnedByTheFrameAndStaysAboveIt)
{
    StartWithCodeplug();
    MsgBoxScript::Stop(); // a real box
    gDataChanged = true;  // so Exit asks "Save ?"
    bool checked = false;
    When([] { return MessageBoxShowing(); },
         [&] {
             QWidget* box = WaitForWindow(QStringLiteral("Save ?"));
             ASSERT_NE(box, nullptr);
             ExpectFixedDialogBorder(box);
             // The window manager keeps a frame with a modal box from being minimised.
             ExpectKeptAboveOwner(box, Frame(), true, false);
             Keys(QStringLiteral("Escape")); // Cancel: the program stays
             checked = true;
         });
    MenuKeys(QStringLiteral("f"), QStringLiteral("x"));
    EXPECT_TRUE(WaitUntil([&] { return checked && !MessageBoxShowing(); }));
    EXPECT_NE(MDIFormMain::Loaded(), nullptr);
    MsgBoxScript::Start();
}

TEST_F(DesktopWindowsTest, SplashCarriesAFixedDialogBorder)
{
    frmSpla::Get().Show();
    QWidget* splash = WaitForWindow(QStringLiteral("frmSpla"));
    ASSERT_NE(splash, nullptr);
    ExpectFixedDialogBorder(splash);
}

TEST_F(DesktopWindowsTest, PreviewWithItsFrameFitsTheAvailableArea)
{
    StartWithCodeplug();
    QRect frame;
    bool checked = false;
    When([] { return PreviewFormVisible(); }, [&] {
        QWidget* preview = WaitForWindow(QStringLiteral("frmMultiPgPreview"));
        WaitUntil([&] { return FrameRect(preview) != QRect(); });
        frame = FrameRect(preview);
        ExpectKeptAboveOwner(preview, Frame(), false);
        Keys(QStringLiteral("alt+F4"));
        checked = true;
    });
    MenuKeys(QStringLiteral("f"), QStringLiteral("v"));
    EXPECT_TRUE(WaitUntil([&] { return checked && !PreviewFormVisible(); }));
    EXPECT_EQ(frame, WorkArea());
}
// A box with a short prompt keeps its whole title in the window manager's title bar.
TEST_F(DesktopWindowsTest, ShortMessageBoxShowsItsWholeTitle)
{
    StartWithCodeplug();
    MsgBoxScript::Stop(); // a real box
    bool checked = false;
    When([] { return MessageBoxShowing(); },
         [&] {
             QWidget* box = QApplication::activeModalWidget(); // the frame has the same title
             ASSERT_NE(box, nullptr);
             ASSERT_TRUE(WaitUntil([&] { return FrameRect(box) != QRect() && PlacedAsTheServerSays(box); }));
             QTest::qWait(300); // painted
             const QRect frame = FrameRect(box);
             SaveShot(box->screen()->grabWindow(0).copy(frame).toImage(), QStringLiteral("desktop-box.png"));
             // The title bar holds the window's icon, three buttons and the title: each button is
             // about as wide as the bar is high.
             const int titleBar = box->mapToGlobal(QPoint(0, 0)).y() - frame.top();
             QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
             titleFont.setBold(true);
             EXPECT_GE(frame.width(), QFontMetrics(titleFont).horizontalAdvance(AppTitle) + 4 * titleBar)
                 << "title bar " << titleBar << " px high";
             Keys(QStringLiteral("Return"));
             checked = true;
         });
    MsgBox(QStringLiteral("Empty Channel  "), vbOKOnly, AppTitle);
    EXPECT_TRUE(WaitUntil([&] { return checked && !MessageBoxShowing(); }));
    MsgBoxScript::Start();
}

// A frame disabled behind a dialog ignores the window manager's close requests: the user stays
// in the dialog, and nothing asks or closes.
TEST_F(DesktopWindowsTest, FrameDisabledBehindADialogIgnoresCloseRequests)
{
    StartWithCodeplug();
    // True when the frame is still there.
    auto ignoredFor = [&](QWidget* dialog) {
        RequestClose(Frame());
        WaitUntil([] { return false; }, 800); // the window manager passes the request on
        EXPECT_TRUE(ShownPrompts().isEmpty()) << ShownPrompts().join(QStringLiteral(" | ")).toStdString();
        if (!MDIFormMain::Loaded() || !Frame()->isVisible()) {
            ADD_FAILURE() << "the frame closed";
            return false;
        }
        EXPECT_TRUE(dialog->isVisible());
        return true;
    };
    // The password prompt of a protected codeplug.
    QWidget* prompt = OpenLockedCodeplug();
    ASSERT_NE(prompt, nullptr);
    if (!ignoredFor(prompt))
        return;
    Xdotool({QStringLiteral("type"), QStringLiteral("7")});
    Keys(QStringLiteral("Return"));
    ASSERT_TRUE(WaitUntil([] { return !frmProtection::IsVisible(); }));

    // The print preview, with edits that a close would ask to save.
    gDataChanged = true;
    bool checked = false;
    When([] { return PreviewFormVisible(); }, [&] {
        QWidget* preview = WaitForWindow(QStringLiteral("frmMultiPgPreview"));
        ASSERT_NE(preview, nullptr);
        ignoredFor(preview);
        Keys(QStringLiteral("alt+F4")); // the preview itself closes
        checked = true;
    });
    MenuKeys(QStringLiteral("f"), QStringLiteral("v"));
    EXPECT_TRUE(WaitUntil([&] { return checked && !PreviewFormVisible(); }));
    EXPECT_NE(MDIFormMain::Loaded(), nullptr);
}

// Closing the splash, the only window, ends the program: nothing has started.
TEST_F(DesktopWindowsTest, ClosingTheSplashEndsTheProgram)
{
    QApplication::setQuitOnLastWindowClosed(false); // as the program runs
    App::SetEndsProgram(true);
    frmSpla::Get().Show();
    QWidget* splash = WaitForWindow(QStringLiteral("frmSpla"));
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Active() == XId(splash); }));
    QTimer::singleShot(0, [] { Keys(QStringLiteral("alt+F4")); });
    // Stopped once the program has ended: left running, it would end whatever loop waits later.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(5000);
    const int ended = QApplication::exec();
    giveUp.stop();
    App::SetEndsProgram(false);
    QApplication::setQuitOnLastWindowClosed(true);
    EXPECT_EQ(ended, 0) << "the program ran on with no window";
    EXPECT_EQ(frmSpla::Loaded(), nullptr);
}

// The user makes the preview smaller than the page: the horizontal bar comes, and the page stands
// where the bars hold it, so all of it can be reached.
TEST_F(DesktopWindowsTest, ResizedPreviewLaysOutItsBarsAndPageAgain)
{
    StartWithCodeplug();
    bool checked = false;
    When([] { return PreviewFormVisible(); }, [&] {
        QWidget* window = WaitForWindow(QStringLiteral("frmMultiPgPreview"));
        ASSERT_NE(window, nullptr);
        frmMultiPgPreview& preview = frmMultiPgPreview::Get();
        EXPECT_TRUE(WaitUntil([&] { return preview.Picture1.Left() > 0; })) << "the page is centred on this screen";
        EXPECT_FALSE(preview.picHScroll.Visible());
        Xdotool({QStringLiteral("windowsize"), QString::number(XId(window)), QStringLiteral("800"), QStringLiteral("600")});
        EXPECT_TRUE(WaitUntil([&] { return window->size() == QSize(800, 600); }));
        EXPECT_TRUE(preview.picHScroll.Visible());
        EXPECT_TRUE(preview.VScroll1.Visible());
        EXPECT_EQ(preview.Picture1.Left(), -preview.HScroll1.Value());
        EXPECT_EQ(preview.Picture1.Top(), -preview.VScroll1.Value());
        EXPECT_EQ(preview.HScroll1.Width(), preview.Width() - preview.Picture2.Width() - 500);
        Keys(QStringLiteral("alt+F4"));
        checked = true;
    });
    MenuKeys(QStringLiteral("f"), QStringLiteral("v"));
    EXPECT_TRUE(WaitUntil([&] { return checked && !PreviewFormVisible(); }));
}
// With the screen's scale doubled, the program's layout is larger than the screen: the frame
// comes up whole on it, its window manager's frame included.
TEST_F(DesktopWindowsTest, FrameComesUpWholeOnAScreenSmallerThanItsLayout)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(OSTRELO_PROGRAM_PATH), {});
    ASSERT_TRUE(program.waitForStarted());
    unsigned long splash = 0;
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<unsigned long> shown = WindowsOf(program.processId());
        splash = shown.empty() ? 0 : shown.front();
        return splash != 0 && Active() == splash;
    }, 10000));
    Keys(QStringLiteral("Return")); // the splash's OK
    unsigned long frame = 0;
    auto frameFits = [&] {
        for (unsigned long id : WindowsOf(program.processId()))
            if (id != splash && FrameRect(id).width() > 600)
                frame = id;
        return frame != 0 && WorkArea().contains(FrameRect(frame));
    };
    EXPECT_TRUE(WaitUntil(frameFits, 10000));
    // and stays so once the window manager is done with it
    WaitUntil([] { return false; }, 1000);
    EXPECT_TRUE(frameFits()) << "frame " << FrameRect(frame).width() << "x" << FrameRect(frame).height() << " on "
                             << WorkArea().width() << "x" << WorkArea().height();
    if (frame != 0)
        RequestClose(frame);
    if (!program.waitForFinished(5000)) {
        program.kill();
        program.waitForFinished();
    }
}
} // namespace
