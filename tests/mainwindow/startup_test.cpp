// The program as it comes up: the blank image, the frame's menus and toolbar, the locked editor,
// the command-line file, and the way it goes down.
#include "support/app_fixture.h"
#include "support/fifo_guard.h"

#include "codeplug/codeplug_state.h"
#include "codeplug/cpg_format.h"
#include "mainwindow/editor_lock.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/frm_spla.h"
#include "mainwindow/main_state.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/events.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QMainWindow>
#include <QMdiArea>
#include <QScrollBar>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTabBar>
#include <QTest>

#include <vector>

namespace {
// Tests call StartProgram themselves, so each can prepare files, the environment or the splash
// before the program comes up.
class StartupTest : public AppFixture {};

TEST_F(StartupTest, BlankImageAfterStartUp)
{
    StartProgram();
    EXPECT_EQ(gCodeplug[ChannelCount], 0);
    EXPECT_EQ(gCodeplug[StartMarker], 165);
    EXPECT_EQ(gCodeplug[ModelCode], 15);
    // These are the nine bytes from offset 6 onward, in order.
    const int timers[] = {18, 10, 8, 16, 5, 60, 20, 10, 1};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(gCodeplug[6 + k], timers[k]) << "byte " << 6 + k;
    EXPECT_EQ(gCodeplug[ToneFlagsRx], 21);
    EXPECT_EQ(gCodeplug[ToneFlags], 63);
    const int buttons[] = {3, 8, 1, 8};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(gCodeplug[ButtonS1 + k], buttons[k]);
    // Channels 1 to 16 each hold a byte-for-byte copy of the blank channel record.
    for (int channel = 1; channel <= 16; ++channel)
        for (int i = 0; i < ChannelRecordSize; ++i)
            EXPECT_EQ(gCodeplug[ChannelRecordOffset(channel) + i], BlankChannelRecord[i]);
}

TEST_F(StartupTest, FirstStartDoesNotWaitForTheMimeDatabase)
{
    // A MIME database tool that takes its time: it notes its argument, then works for 5 s.
    QDir(ProgramDir()).mkpath(QStringLiteral("bin"));
    // The script writes its argument to a .part file and then renames it to .started, so a
    // .started file is never seen half written. The .finished file appears only after the 5 s
    // sleep.
    const QString tool = WriteProgramFile(QStringLiteral("bin/update-mime-database"),
                                          "#!/bin/sh\necho \"$1\" > \"$0.part\"\nmv \"$0.part\" \"$0.started\"\n"
                                          "sleep 5\ntouch \"$0.finished\"\n");
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Putting the program folder's bin first in PATH makes the program run this script ahead of
    // any other tool of that name.
    qputenv("PATH", ProgramFile(QStringLiteral("bin")).toLocal8Bit() + ':' + path);

    StartProgram();
    // PATH is restored as soon as the program is up, so later tests do not pick up the slow
    // script.
    qputenv("PATH", path);

    // The frame is up while the tool is still at work on the user's MIME folder.
    EXPECT_TRUE(MDIFormMain::Get().Visible());
    EXPECT_TRUE(frmMain::Get().Enabled());
    // With no .finished file yet, start-up returned before the tool's 5 s were over, so it did not
    // wait for the tool.
    EXPECT_FALSE(QFile::exists(tool + QStringLiteral(".finished")));
    // The tool may be launched after the frame shows, so its start is polled for up to 10 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(tool + QStringLiteral(".started")); }, 10000));
    // The tool's one argument must be the mime folder under xdg-data in the program folder.
    EXPECT_EQ(ReadFile(tool + QStringLiteral(".started")).trimmed(),
              ProgramFile(QStringLiteral("xdg-data/mime")).toLocal8Bit());
}

// A FIFO where the settings file belongs is ignored: the program starts with the default
// geometry and closes without writing through it.
TEST_F(StartupTest, SettingsFileThatIsAFifoIsIgnored)
{
    const QString folder = ProgramFile(QStringLiteral("settings/Ostrelo CPS"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The FIFO takes the place of the settings file in the folder made above.
    const FifoGuard guard(folder + QStringLiteral("/Ostrelo CPS.conf"));
    ASSERT_TRUE(guard.Made());
    StartProgram();
    // The guard is checked after start-up and again after exit, so neither stage may release it.
    EXPECT_FALSE(guard.Released());
    ASSERT_TRUE(MDIFormMain::Loaded());
    EXPECT_TRUE(MDIFormMain::Get().Visible());
    EXPECT_TRUE(frmMain::Get().Visible());
    MDIFormMain::Get().mnuFileExit->Trigger();
    EXPECT_FALSE(MDIFormMain::Loaded());
    EXPECT_FALSE(guard.Released());
    // At exit the FIFO must not have been replaced by a regular settings file.
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/Ostrelo CPS.conf")).isFile());
}

TEST_F(StartupTest, FrameMenusAndToolbarBeforeAnyLoad)
{
    StartProgram();
    MDIFormMain& frame = MDIFormMain::Get();
    EXPECT_EQ(frame.Caption(), QStringLiteral("Ostrelo CPS"));
    EXPECT_FALSE(frmSpla::Loaded());
    // Menus that need a loaded image start disabled, while open, read, exit and the help items
    // start enabled.
    for (MenuItem* off : {frame.mnuFileSave, frame.mnuFilePrintPreview, frame.mnuFilePrint, frame.mnuDefault, frame.mnuWrite})
        EXPECT_FALSE(off->Enabled()) << off->Caption().toStdString();
    for (MenuItem* on : {frame.mnuFileOpen, frame.mnuRead, frame.mnuFileExit, frame.mnuContents, frame.mnuHelpAbout})
        EXPECT_TRUE(on->Enabled()) << on->Caption().toStdString();
    // Toolbar buttons are numbered from 1, and this pattern follows the keys below. Open, Read and
    // Help are on; Save, Write and both print buttons are off.
    const bool enabled[] = {true, false, true, false, true, false, false, true};
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(frame.tbToolBar->ButtonEnabled(i), enabled[i - 1]) << "button " << i;
    const char* keys[] = {"Open", "Save", "Read", "Write", "", "Print Preview", "Print", "Help"};
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(frame.tbToolBar->Key(i), QString::fromLatin1(keys[i - 1]));
        // The fifth button has an empty key, and its tooltip is not checked.
        if (i != 5) {
            EXPECT_EQ(frame.tbToolBar->ButtonToolTip(i), QString::fromLatin1(keys[i - 1]));
        }
    }
    // Only Com1 is checked when no port file chose another.
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(frame.mnuPortCom(n).Checked(), n == 1);
}

TEST_F(StartupTest, MenuCaptionsAndShortcuts)
{
    StartProgram();
    MDIFormMain& frame = MDIFormMain::Get();
    struct Row {
        MenuItem* item;
        const char* caption;
        const char* shortcut;
    };
    // An empty shortcut means the item has none.
    const Row rows[] = {
        {frame.mnuFileOpen, "&Open..", "Ctrl+O"},     {frame.mnuFileSave, "&Save", "Ctrl+S"},
        {frame.mnuFilePrintPreview, "Print Pre&view", ""}, {frame.mnuFilePrint, "&Print..", "Ctrl+P"},
        {frame.mnuDefault, "Default", ""},             {frame.mnuFileExit, "E&xit", ""},
        {frame.mnuRead, "&Read", "Ctrl+R"},            {frame.mnuWrite, "&Write", "Ctrl+W"},
        {frame.mnuContents, "&Help Topics", ""},       {frame.mnuHelpAbout, "&About Ostrelo CPS...", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.item->Caption(), QString::fromLatin1(row.caption));
        EXPECT_EQ(row.item->Shortcut(), QString::fromLatin1(row.shortcut));
    }
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(frame.mnuPortCom(n).Caption(), QStringLiteral("Com%1").arg(n));
}

TEST_F(StartupTest, MenuTreeCarriesItsNamesInOrder)
{
    StartProgram();
    auto* window = qobject_cast<QMainWindow*>(MDIFormMain::Get().Widget());
    ASSERT_NE(window, nullptr);
    struct Entry {
        const char* name;
        const char* caption; // nullptr: a separator
    };
    // Each top-level entry pairs a menu with its items in menu order. A menu's QAction and its
    // QMenu must both carry the menu's name.
    const std::vector<std::pair<Entry, std::vector<Entry>>> tree = {
        {{"mnuFile", "&File"},
         {{"mnuFileOpen", "&Open.."}, {"mnuFileBar0", nullptr}, {"mnuFileSave", "&Save"}, {"mnuFileBar1", nullptr},
          {"mnuFilePrintPreview", "Print Pre&view"}, {"mnuFilePrint", "&Print.."}, {"mnuFileBar2", nullptr},
          {"mnuDefault", "Default"}, {"mnuFileBar3", nullptr}, {"mnuFileExit", "E&xit"}}},
        {{"mnuDevice", "&Device"}, {{"mnuRead", "&Read"}, {"mnuWrite", "&Write"}}},
        {{"mnuPort", "&Comm Port"},
         {{"mnuPortCom1", "Com1"}, {"mnuPortCom2", "Com2"}, {"mnuPortCom3", "Com3"}, {"mnuPortCom4", "Com4"},
          {"mnuPortCom5", "Com5"}, {"mnuPortCom6", "Com6"}, {"mnuPortCom7", "Com7"}, {"mnuPortCom8", "Com8"}}},
        {{"mnuHelp", "&Help"},
         {{"mnuContents", "&Help Topics"}, {"mnuHelpBar2", nullptr}, {"mnuHelpAbout", "&About Ostrelo CPS..."}}},
    };
    const QList<QAction*> top = window->menuBar()->actions();
    // The counts are asserted rather than expected, because the loops below index by position and
    // would otherwise run past the end.
    ASSERT_EQ(top.size(), qsizetype(tree.size()));
    for (std::size_t m = 0; m < tree.size(); ++m) {
        const auto& [menu, items] = tree[m];
        QAction* menuAction = top[qsizetype(m)];
        EXPECT_EQ(menuAction->objectName(), QString::fromLatin1(menu.name));
        EXPECT_EQ(menuAction->text(), QString::fromLatin1(menu.caption));
        ASSERT_NE(menuAction->menu(), nullptr);
        EXPECT_EQ(menuAction->menu()->objectName(), QString::fromLatin1(menu.name));
        const QList<QAction*> actions = menuAction->menu()->actions();
        ASSERT_EQ(actions.size(), qsizetype(items.size())) << menu.name;
        for (std::size_t i = 0; i < items.size(); ++i) {
            QAction* action = actions[qsizetype(i)];
            EXPECT_EQ(action->objectName(), QString::fromLatin1(items[i].name));
            // Separators carry names too, so the name check runs for every entry.
            EXPECT_EQ(action->isSeparator(), items[i].caption == nullptr) << items[i].name;
            // A Com item shows its device beside its caption, after a tab.
            if (items[i].caption) {
                // section(…, 0, 0) keeps the text before the first tab, or the whole text if there
                // is no tab.
                EXPECT_EQ(action->text().section(QLatin1Char('\t'), 0, 0), QString::fromLatin1(items[i].caption));
            }
        }
    }
}

TEST_F(StartupTest, TabsSizeTheEditorAndTabKeyTakesTheGridToItsFirstCell)
{
    StartProgram();
    UnlockEditor();
    frmMain& f = frmMain::Get();
    // The sizes are set first so the tab switch can be seen changing them. The channel tab sets
    // the height to 8150 and leaves the width at 9000.
    f.SetWidth(9000);
    f.SetHeight(6000);
    f.sstMain.SetTab(1);
    EXPECT_EQ(f.Height(), 8150);
    EXPECT_EQ(f.Width(), 9000); // the channel tab leaves the widths alone
    EXPECT_EQ(f.sstMain.Height(), 7100);
    f.fgChannel.SetRow(5);
    f.fgChannel.SetCol(3);
    // The key goes to the tab strip inside the tab control, after it gets focus and the focus
    // change has settled.
    QTabBar* strip = f.sstMain.Widget()->findChild<QTabBar*>();
    ASSERT_NE(strip, nullptr);
    strip->setFocus();
    DoEvents();
    // Starting from row 5, column 3, Tab must land on row 1, column 1 and give the grid focus.
    QTest::keyClick(strip, Qt::Key_Tab);
    DoEvents();
    EXPECT_EQ(f.fgChannel.Row(), 1);
    EXPECT_EQ(f.fgChannel.Col(), 1);
    EXPECT_TRUE(f.fgChannel.HasFocus());

    // Going back to tab 0 widens the editor to 15120 and the tab control to 12020, at the same
    // heights.
    f.sstMain.SetTab(0);
    EXPECT_EQ(f.Height(), 8150);
    EXPECT_EQ(f.Width(), 15120);
    EXPECT_EQ(f.sstMain.Height(), 7100);
    EXPECT_EQ(f.sstMain.Width(), 12020);
    // A mouse move over the tab control puts "Status" into panel 1 of the status bar.
    f.sstMain_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(f.sbStatusBar.PanelText(1), QStringLiteral("Status"));
}

TEST_F(StartupTest, EscapeKeyUpGivesTheEditorsBoxesTheirThreeDLook)
{
    StartProgram();
    UnlockEditor();
    frmMain& f = frmMain::Get();
    // Sets the ten boxes that Escape restyles: password, serial, both lists, and three receive and
    // three transmit frequency boxes.
    const auto setAll = [&](int appearance) {
        f.txtPassword.SetAppearance(appearance);
        f.txtSerial.SetAppearance(appearance);
        f.LstChannel.SetAppearance(appearance);
        f.LstScan.SetAppearance(appearance);
        for (int i = 0; i < 3; ++i) {
            f.txtTPL_RxFrequency(i).SetAppearance(appearance);
            f.txtTPL_TxFrequency(i).SetAppearance(appearance);
        }
    };
    const auto appearances = [&] {
        std::vector<int> values{f.txtPassword.Appearance(), f.txtSerial.Appearance(), f.LstChannel.Appearance(),
                                f.LstScan.Appearance()};
        for (int i = 0; i < 3; ++i) {
            values.push_back(f.txtTPL_RxFrequency(i).Appearance());
            values.push_back(f.txtTPL_TxFrequency(i).Appearance());
        }
        return values;
    };
    // Starting every box at 0 means a value of 1 can only come from the key.
    setAll(0);
    QTest::keyClick(f.txtPassword.Widget(), Qt::Key_A);
    EXPECT_EQ(appearances(), std::vector<int>(10, 0)); // other keys do nothing
    // keyClick sends both press and release; the test takes the release of Escape to set all ten
    // boxes to 1.
    QTest::keyClick(f.txtPassword.Widget(), Qt::Key_Escape);
    EXPECT_EQ(appearances(), std::vector<int>(10, 1));
}

TEST_F(StartupTest, EditorIsVisibleAndLockedButTheKitField)
{
    StartProgram();
    frmMain& f = frmMain::Get();
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.Enabled());
    // A fresh start leaves every listed control disabled; of the controls checked here, only the
    // kit field takes input.
    for (Control* c : std::initializer_list<Control*>{
             &f.txtPassword, &f.txtSerial, &f.chkScanEnable, &f.txtScanSpeedTime, &f.udScanSpeedTime,
             &f.chkPrioScanEnable, &f.udPrioScanChNo, &f.chkTotEnable, &f.udTotTime, &f.cmbButton_S1,
             &f.cmbButton_L2, &f.LstChannel, &f.LstScan, &f.chkPowerSaveEnable, &f.chkQuickKey,
             &f.chkTalkbakScan, &f.CmdAdd, &f.CmdRemove, &f.lblTPL1, &f.Label5, &f.fgChannel})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(f.txtTPL_RxFrequency(i).Enabled());
        EXPECT_FALSE(f.txtTPL_TxFrequency(i).Enabled());
    }
    EXPECT_TRUE(f.txtSuper.Enabled());
    // Grey text on the grid goes with the locked state and turns to button text on unlock.
    EXPECT_EQ(f.fgChannel.ForeColor(), vbGrayText);
    EXPECT_FALSE(f.txtChannelInput.Visible());
}

TEST_F(StartupTest, ChannelGridLayout)
{
    StartProgram();
    FlexGrid& grid = frmMain::Get().fgChannel;
    const char* heads[] = {"Ch No", "Rx Freq.", "PL Option", "SQ", "Mute", "Tx Freq.", "PL Option",
                           "PWR", "TOC", "Rx Only", "Rev Burst", "BCLO", "Band", "TA"};
    // Every column is centred the same way, with alignment 4.
    const int widths[] = {580, 1260, 1240, 725, 600, 1260, 1240, 600, 600, 740, 880, 670, 590, 590};
    ASSERT_EQ(grid.Cols(), 14);
    for (int c = 0; c < 14; ++c) {
        EXPECT_EQ(grid.TextMatrix(0, c), QString::fromLatin1(heads[c]));
        EXPECT_EQ(grid.ColWidth(c), widths[c]);
        EXPECT_EQ(grid.ColAlignment(c), 4);
    }
    // Row 0 holds the headings, so channel rows 1 to 16 show their own number in column 0.
    for (int r = 1; r <= 16; ++r) {
        EXPECT_EQ(grid.TextMatrix(r, 0), QString::number(r));
        EXPECT_EQ(grid.RowHeight(r), 315);
    }
}

TEST_F(StartupTest, UnlockFollowsTheScanBoxes)
{
    StartProgram();
    frmMain& f = frmMain::Get();
    // In the first pass, scan is ticked, priority scan is not, and the kit is filled. The ticked
    // scan box disables the priority box and its channel and look-back controls, and a filled kit
    // field is locked.
    f.chkScanEnable.SetValue(1);
    f.chkPrioScanEnable.SetValue(0);
    f.txtSuper.SetText(QStringLiteral("KIT123"));
    UnlockEditor();
    EXPECT_TRUE(f.udScanSpeedTime.Enabled());
    EXPECT_TRUE(f.txtScanDelayTime.Enabled());
    EXPECT_FALSE(f.chkPrioScanEnable.Enabled());
    EXPECT_FALSE(f.udLookBackTime.Enabled());
    EXPECT_FALSE(f.udPrioScanChNo.Enabled());
    EXPECT_FALSE(f.txtSuper.Enabled());
    EXPECT_TRUE(f.fgChannel.Enabled());
    EXPECT_EQ(f.fgChannel.ForeColor(), vbButtonText);
    MDIFormMain& frame = MDIFormMain::Get();
    for (MenuItem* on : {frame.mnuFileSave, frame.mnuFilePrintPreview, frame.mnuFilePrint, frame.mnuDefault, frame.mnuWrite})
        EXPECT_TRUE(on->Enabled());

    LockEditor();
    // The second pass flips both boxes and empties the kit. Now the ticked priority box disables
    // the scan box, its own controls come on, and the empty kit field stays editable.
    f.chkScanEnable.SetValue(0);
    f.chkPrioScanEnable.SetValue(1);
    f.txtSuper.SetText(QString());
    UnlockEditor();
    EXPECT_FALSE(f.chkScanEnable.Enabled());
    EXPECT_TRUE(f.udPrioScanChNo.Enabled());
    EXPECT_TRUE(f.udLookBackTime.Enabled());
    EXPECT_TRUE(f.udScanSpeedTime.Enabled());
    EXPECT_TRUE(f.txtSuper.Enabled());

    LockEditor();
    // Locking changes only the enabled states; ticks keep their values.
    EXPECT_EQ(f.chkPrioScanEnable.Value(), 1); // values stay, only enabled states change
    EXPECT_FALSE(f.udPrioScanChNo.Enabled());
    EXPECT_EQ(f.fgChannel.ForeColor(), vbGrayText);
}
// The frame is laid out larger than this screen: it comes up whole on it, frame and all, and so
// does the splash before it.
TEST_F(StartupTest, FrameComesUpWholeOnTheScreen)
{
    // The splash is checked before start-up because it is shown ahead of the frame.
    frmSpla::Get().Show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(frmSpla::Get().Widget()->frameGeometry()));
    StartProgram();
    const QWidget* frame = MDIFormMain::Get().Widget();
    EXPECT_TRUE(area.contains(frame->frameGeometry()))
        << frame->frameGeometry().width() << "x" << frame->frameGeometry().height() << " on " << area.width() << "x"
        << area.height();
    // The editor's right edge, with its status bar, can be scrolled into view.
    DoEvents();
    const QMdiArea* editorArea = frame->findChild<QMdiArea*>();
    ASSERT_NE(editorArea, nullptr);
    // The editor counts only if it sits inside the frame rather than in a window of its own.
    const QWidget* editor = frmMain::Get().Widget()->window() == frame ? frmMain::Get().Widget() : nullptr;
    ASSERT_NE(editor, nullptr);
    // If the editor fitted within the area there would be nothing to scroll, so the test stops
    // here instead of checking the scroll bar.
    ASSERT_GT(editor->mapTo(frame, QPoint(editor->width(), 0)).x(), editorArea->geometry().right())
        << "the editor is wider than this screen";
    // The scroll bar must be shown and have room to move, so the editor's right edge can be
    // reached.
    EXPECT_TRUE(editorArea->horizontalScrollBar()->isVisible());
    EXPECT_GT(editorArea->horizontalScrollBar()->maximum(), 0);
}
} // namespace
