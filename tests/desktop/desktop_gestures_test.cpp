// A person's gestures where they meet a window that opens, closes or scrolls, driven through the
// X server under a window manager: a held key's repeats do nothing in a window that opened or
// closed since its press, the rest of a double-click does nothing in what a closing window
// uncovered, a drag selects the text of a box whose handler watches the pointer, the wheel over
// an up-down with the keys steps it, Esc during a read or write aborts it, on a small screen
// every scroll area brings the control with the keys into view, Tab and Shift+Tab walk the
// same stops of the editor the opposite ways, the programming dialog's own buttons open a port
// the program closed when the cable was pulled, and a tone box the keys leave by way of the menu
// bar is left once.
#include "desktop_fixture.h"
#include "desktop_session.h"

#include "channels/channel_record.h"
#include "channels/frm_channel_tone_option.h"
#include "channels/tone_list_rules.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/cpg_format.h"
#include "codeplug/frm_password_w.h"
#include "codeplug/frm_protection.h"
#include "link/frm_program.h"
#include "link/link_captions.h"
#include "link/serial_port_instance.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/settings_codec.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QTabBar>
#include <QTableWidget>

#include <memory>
#include <unistd.h>

namespace {
// Turns the server's key repeat on where it is off; false when the server cannot be reached.
bool KeyRepeatOn();
// The key of that name (an X keysym name) is held down, as the server has it.
bool KeyDownOnServer(const char* name);

// Counts the repeats of held keys that reach the program, whatever the program then does with them.
class RepeatCounter : public QObject {
public:
    RepeatCounter() { qApp->installEventFilter(this); }
    int Count() const { return int(times_.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType() && static_cast<QKeyEvent*>(event)->isAutoRepeat())
            times_.insert(static_cast<QKeyEvent*>(event)->timestamp()); // once, whichever widget sees it
        return false;
    }

private:
    QSet<ulong> times_;
};

class DesktopGesturesTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The server repeats a held key, as a desktop's does by default.
        ASSERT_TRUE(KeyRepeatOn());
    }

    bool ActiveWindowIs(QWidget* window) const
    {
        return window && Active() == XId(window) && QApplication::activeWindow() == window;
    }
    static bool HasKeys(const Control& control)
    {
        QWidget* keys = QApplication::focusWidget();
        return keys && (keys == control.Widget() || control.Widget()->isAncestorOf(keys));
    }
    static std::string KeysName()
    {
        QWidget* keys = QApplication::focusWidget();
        for (QWidget* w = keys; w; w = w->parentWidget())
            if (!w->objectName().isEmpty())
                return w->objectName().toStdString();
        return keys ? keys->metaObject()->className() : "(none)";
    }
    // The window is active for the window manager and for the program, and the control has the
    // keys: input sent now reaches it.
    ::testing::AssertionResult ReadyForInput(QWidget* window, const Control& control) const
    {
        if (!window)
            return ::testing::AssertionFailure() << "no window for " << control.Name().toStdString();
        if (WaitUntil([&] { return ActiveWindowIs(window) && HasKeys(control); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << window->objectName().toStdString() << " did not become active with the keys on "
               << control.Name().toStdString() << " (active X window " << Active() << ", its own " << XId(window)
               << ", keys on " << KeysName() << ")";
    }
    // Input through the X server while the program runs on: windows open during a hold.
    static void XdotoolLive(const QStringList& args)
    {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), args);
        WaitUntil([&] { return xdotool.state() == QProcess::NotRunning; }, 20000);
    }
    // Holds the key down for the time, as a person does; returns how many of its repeats reached
    // the program.
    static int HoldKey(const QString& key, double seconds)
    {
        RepeatCounter repeats;
        XdotoolLive({QStringLiteral("keydown"), key, QStringLiteral("sleep"), QString::number(seconds),
                     QStringLiteral("keyup"), key});
        Settle();
        return repeats.Count();
    }
    // Lets what the X server has sent arrive and be handled.
    static void Settle() { WaitUntil([] { return false; }, 400); }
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
    static FlexGrid& Grid() { return frmMain::Get().fgChannel; }
    static QRect CellOnScreen(int row, int col)
    {
        QTableWidget* table = Grid().Table();
        const QRect cell = table->visualRect(table->model()->index(row, col));
        return QRect(table->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
};

// Repeats of Enter held 1.2 s on File > Open of a protected codeplug: the prompt the first press
// opened takes none of them (each would answer it with an empty password).
TEST_F(DesktopGesturesTest, HeldEnterDoesNothingInThePromptItsPressOpened)
{
    StartWithCodeplug();
    MsgBoxScript::ClearShown();
    DialogScript::AnswerFile(WriteProgramFile(QStringLiteral("locked.cpg"), WriteCpg(LockedImage())));
    frmMain& editor = frmMain::Get();
    ASSERT_TRUE(ReadyForInput(Frame(), editor.sstMain));
    ASSERT_FALSE(gDataChanged);
    Keys(QStringLiteral("alt+f"));
    QMenu* menu = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->activeAction() == MDIFormMain::Get().mnuFileOpen->Action();
    })) << "the File menu with Open highlighted";

    const int repeats = HoldKey(QStringLiteral("Return"), 1.2);

    ASSERT_GE(repeats, 3) << "the server repeated the held key";
    QWidget* prompt = WaitForWindow(QStringLiteral("frmProtection"));
    ASSERT_NE(prompt, nullptr) << "the prompt is up " << frmProtection::IsVisible() << " tries " << gPasswordTries << " " << ShownPrompts().join(", ").toStdString();
    frmProtection& p = frmProtection::Get();
    EXPECT_TRUE(ReadyForInput(prompt, p.txtPassword));
    EXPECT_EQ(gPasswordTries, 0) << "answered with an empty password";
    EXPECT_EQ(p.Label1.Caption(), QStringLiteral("Codeplug is protected."));
    EXPECT_TRUE(ShownPrompts().isEmpty()) << ShownPrompts().join(", ").toStdString();
    // The prompt still takes the user's answer.
    Xdotool({QStringLiteral("type"), QStringLiteral("7")});
    Keys(QStringLiteral("Return"));
    EXPECT_TRUE(WaitUntil([] { return !frmProtection::IsVisible(); })) << "the right password unlocks";
    EXPECT_TRUE(WaitUntil([&] { return editor.txtPassword.Enabled(); }));
}

// A write the radio cut short: Enter held 1 s on Cancel closes the dialog, whose close tells of
// the cut; the repeats leave that box up for the user to read.
TEST_F(DesktopGesturesTest, HeldEnterDoesNotAnswerTheBoxItsPressBroughtUp)
{
    sim.SetFaults({.silentAt = radio_sim::Step::Block, .silentBlock = 10});
    StartWithCodeplug();
    Keys(QStringLiteral("ctrl+w"));
    QWidget* dialog = WaitForWindow(QStringLiteral("frmProgram"));
    ASSERT_NE(dialog, nullptr);
    frmProgram& program = frmProgram::Get();
    ASSERT_TRUE(ReadyForInput(dialog, program.cmdWrite));
    Keys(QStringLiteral("Return"));
    ASSERT_TRUE(WaitUntil([&] { return program.lblProgram.Caption() == QStringLiteral("Communication Error."); }, 30000))
        << "the radio went silent at block 10: " << program.lblProgram.Caption().toStdString();
    ASSERT_TRUE(ReadyForInput(dialog, program.cmdClose));
    MsgBoxScript::Record(); // real boxes, activated by the window manager
    // Looked at from inside the box's own loop, once the key is up.
    bool upAfterTheHold = false;
    When([] { return MessageBoxShowing() && QApplication::activeModalWidget(); }, [&] {
        const QPointer<QWidget> box = QApplication::activeModalWidget();
        EXPECT_TRUE(WaitUntil([] { return !KeyDownOnServer("Return"); }, 10000)) << "Return let go";
        Settle();
        upAfterTheHold = box && box->isVisible();
        if (upAfterTheHold) {
            ASSERT_TRUE(WaitUntil([&] { return ActiveWindowIs(box); })) << "the box did not become active";
            Keys(QStringLiteral("Return"));
        }
    });

    const int repeats = HoldKey(QStringLiteral("Return"), 1.0);

    ASSERT_TRUE(WaitUntil([] { return !MessageBoxShowing() && !frmProgram::IsVisible(); }));
    EXPECT_GE(repeats, 3) << "the server repeated the held key";
    EXPECT_TRUE(upAfterTheHold) << "a repeat answered the box";
    EXPECT_EQ(ShownPrompts(), QStringList{WriteCutShortMessage});
    MsgBoxScript::Start();
}

// A double-click on a tone in the picker: its first click picks the tone and closes the picker;
// its second press, on the grid the picker uncovered, opens nothing there and moves no cursor.
TEST_F(DesktopGesturesTest, RestOfADoubleClickDoesNothingWhereThePickerItClosedLay)
{
    CodeplugBytes image = RadioImage(1);
    image[std::size_t(ChannelRecordOffset(10) + RecTxSquelchCode)] = SquelchFirstTpl + 3;
    StartWithCodeplug(image);
    frmMain& editor = frmMain::Get();
    editor.sstMain.SetTab(1);
    ASSERT_TRUE(WaitUntil([] { return Grid().Table()->isVisible(); }));
    Grid().SetCol(ColTxPL);
    Grid().SetRow(10);
    Grid().SetFocus();
    ASSERT_TRUE(ReadyForInput(Frame(), Grid()));
    Keys(QStringLiteral("Return")); // opens the picker, as a press on the cell would
    QWidget* picker = WaitForWindow(QStringLiteral("frmChannelToneOption"));
    ASSERT_NE(picker, nullptr);
    frmChannelToneOption& options = *frmChannelToneOption::Loaded();
    ASSERT_TRUE(ReadyForInput(picker, options.txtToneData(3)));

    // A tone that lies over another channel's PL Option cell.
    int tone = -1, channel = 0;
    QPoint at;
    for (int i = 0; i < 42 && tone < 0; ++i) {
        QWidget* box = options.txtToneData(i).Widget();
        const QRect onScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
        for (int row = 1; row <= 16 && tone < 0; ++row)
            for (int col : {ColRxPL, ColTxPL}) {
                const QRect both = onScreen.adjusted(2, 2, -2, -2) & CellOnScreen(row, col).adjusted(2, 2, -2, -2);
                if (row != 10 && tone < 0 && !both.isEmpty()) {
                    tone = i;
                    channel = row;
                    at = both.center();
                }
            }
    }
    ASSERT_GE(tone, 0) << "no tone of the picker lies over a PL Option cell";
    const CodeplugBytes before = Image();

    XdotoolLive({QStringLiteral("mousemove"), QString::number(ToDevicePixels(at).x()),
                 QString::number(ToDevicePixels(at).y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                 QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("120"), QStringLiteral("1")});
    Settle();

    EXPECT_FALSE(frmChannelToneOption::IsVisible()) << "a picker opened for channel " << channel;
    EXPECT_EQ(Grid().Row(), 10) << "the second press moved the cursor to channel " << channel;
    const std::string changes = Changes(before);
    const int record = ChannelRecordOffset(10);
    EXPECT_NE(changes.find(std::to_string(record + RecTxSquelchCode) + ":"), std::string::npos)
        << "channel 10 took tone " << tone << ": " << changes;
    for (int i = 0; i < CodeplugSize; ++i) {
        if (i < record || i >= record + ChannelRecordSize) {
            EXPECT_EQ(gCodeplug[i], before[std::size_t(i)]) << "byte " << i << " outside channel 10's record";
        }
    }
    if (frmChannelToneOption::IsVisible())
        Keys(QStringLiteral("Escape"));
}
// A drag over an editor's box selects its text (the box's MouseMove writes the status bar
// meanwhile), and what is typed then replaces it.
TEST_F(DesktopGesturesTest, DragSelectsTheTextOfTheEditorsBoxes)
{
    StartWithCodeplug();
    frmMain& editor = frmMain::Get();
    editor.sstMain.SetTab(0);
    editor.txtPassword.SetText(QStringLiteral("ABCD"));
    const struct {
        TextBox& box;
        const char* typed; // then Tab leaves the box
        QString left;      // what the box shows then
    } cases[] = {
        {editor.txtPassword, "X", QStringLiteral("X")},
        {editor.txtTPL_RxFrequency(0), "67", QStringLiteral("67.0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.Name().toStdString());
        c.box.SetFocus();
        ASSERT_TRUE(ReadyForInput(Frame(), c.box));
        QLineEdit* edit = c.box.Edit();
        const QString shown = edit->text();
        const QPoint from = ToDevicePixels(edit->mapToGlobal(QPoint(3, edit->height() / 2)));
        const QPoint to = ToDevicePixels(edit->mapToGlobal(QPoint(edit->width() - 3, edit->height() / 2)));
        XdotoolLive({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                     QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                     QString::number((from.x() + to.x()) / 2), QString::number(from.y()), QStringLiteral("mousemove"),
                     QString::number(to.x()), QString::number(to.y()), QStringLiteral("mouseup"), QStringLiteral("1")});
        EXPECT_TRUE(WaitUntil([&] { return edit->selectedText() == shown; }, 3000))
            << "the drag selected \"" << edit->selectedText().toStdString() << "\" of \"" << shown.toStdString() << "\"";
        Xdotool({QStringLiteral("type"), QString::fromLatin1(c.typed)});
        Keys(QStringLiteral("Tab"));
        EXPECT_TRUE(WaitUntil([&] { return !c.box.HasFocus() && edit->text() == c.left; }))
            << "the box shows \"" << edit->text().toStdString() << "\"";
    }
    EXPECT_EQ(gCodeplug[UserToneRx], 670 & 0xFF) << "the tone's word is 670";
    EXPECT_EQ(gCodeplug[UserToneRx + 1], 670 >> 8);
}
// The wheel over TOT Warning's up-down, which has the keys: two notches up step it twice, as its
// up arrow does, and no further than its Max.
TEST_F(DesktopGesturesTest, WheelOverTheUpDownWithTheKeysStepsIt)
{
    CodeplugBytes image = RadioImage(1);
    image[OptionFlags] = std::uint8_t(WithOption(image[OptionFlags], OptionSwitch::TotEnable, true));
    image[TotPenaltyTime] = 6;
    StartWithCodeplug(image);
    frmMain& editor = frmMain::Get();
    editor.sstMain.SetTab(0);
    UpDown& warning = editor.udTotPenaltyTime;
    warning.SetFocus();
    ASSERT_TRUE(ReadyForInput(Frame(), warning));
    ASSERT_EQ(warning.Value(), 6);
    const QPoint over = ToDevicePixels(warning.Widget()->mapToGlobal(warning.Widget()->rect().center()));
    const auto wheelUp = [&](int notches) {
        XdotoolLive({QStringLiteral("mousemove"), QString::number(over.x()), QString::number(over.y()),
                     QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(notches),
                     QStringLiteral("--delay"), QStringLiteral("150"), QStringLiteral("4")});
    };

    wheelUp(2);
    EXPECT_TRUE(WaitUntil([&] { return gCodeplug[TotPenaltyTime] == 8; }))
        << "byte " << TotPenaltyTime << " is " << int(gCodeplug[TotPenaltyTime]);
    EXPECT_EQ(editor.txtTotPenaltyTime.Text(), QStringLiteral("8"));
    wheelUp(3);
    EXPECT_TRUE(WaitUntil([&] { return warning.Value() == 10; }));
    Settle();
    EXPECT_EQ(gCodeplug[TotPenaltyTime], 10) << "stopped at its Max";
    EXPECT_TRUE(HasKeys(warning)) << "the keys on " << KeysName();
}
// Esc while a read or a write runs, with the keys on the dialog's surface (the transfer button
// that holds the Esc handler is disabled meanwhile): the transfer stops and the dialog closes, as
// the button's Esc does; a write cut short says so.
TEST_F(DesktopGesturesTest, EscDuringATransferAbortsIt)
{
    sim.SetPacing(true); // a transfer of several seconds, as on the line
    MSComm1().SetTiming(LinkTiming::Production());
    StartWithCodeplug();
    const struct {
        const char* name;
        const char* start;
        CommandButton& (*button)(frmProgram&);
        QStringList told; // the boxes shown; a read leaves the image as it was
    } cases[] = {
        {"write", "ctrl+w", [](frmProgram& p) -> CommandButton& { return p.cmdWrite; }, {WriteCutShortMessage}},
        {"read", "ctrl+r", [](frmProgram& p) -> CommandButton& { return p.cmdRead; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The radio finishes with the bytes of the exchange the last case cut short (it answers at
        // the line's rate) before it is made ready for the next one.
        std::size_t logged = 0;
        ASSERT_TRUE(WaitUntil([&] {
            const std::size_t now = sim.Log().size();
            const bool quiet = now == logged;
            logged = now;
            WaitUntil([] { return false; }, 300);
            return quiet;
        }, 10000)) << "the radio fell quiet";
        sim.Reset();
        sim.SetImage(radioImage);
        MsgBoxScript::ClearShown();
        const CodeplugBytes loaded = Image();
        ASSERT_TRUE(WaitUntil([&] { return ActiveWindowIs(Frame()); })) << "the frame active";
        Keys(QString::fromLatin1(c.start));
        QWidget* dialog = WaitForWindow(QStringLiteral("frmProgram"));
        ASSERT_NE(dialog, nullptr);
        frmProgram& program = frmProgram::Get();
        ASSERT_TRUE(ReadyForInput(dialog, c.button(program)));
        bool escaped = false;
        std::string seen;
        When([&] {
            seen = program.lblProgram.Caption().toStdString() + ", keys on " + KeysName();
            return MSComm1().TransferRunning() && program.pgrProgram.Value() > 0 && ActiveWindowIs(dialog) &&
                   QApplication::focusWidget() == dialog;
        }, [&] {
            Keys(QStringLiteral("Escape"));
            escaped = true;
        });
        Keys(QStringLiteral("Return"));
        ASSERT_TRUE(WaitUntil([&] { return escaped; }, 20000)) << "the transfer ran with the keys on the dialog " << seen;
        EXPECT_TRUE(WaitUntil([] { return !frmProgram::IsVisible() && !MSComm1().TransferRunning(); }, 3000))
            << "Esc ended the " << c.name;
        EXPECT_TRUE(MDIFormMain::Get().Enabled());
        EXPECT_FALSE(sim.WriteComplete());
        EXPECT_TRUE(WaitUntil([&] { return ShownPrompts() == c.told; }))
            << ShownPrompts().join(", ").toStdString();
        if (c.told.isEmpty()) {
            EXPECT_EQ(Changes(loaded), "") << "the image as loaded";
        }
    }
}
// On both tabs, from the strip: Tab enters the page, walks it, the password beside the tabs and
// comes back to the strip; Shift+Tab walks the same stops the other way.
TEST_F(DesktopGesturesTest, TabAndShiftTabWalkTheSameStopsTheOppositeWays)
{
    StartWithCodeplug();
    frmMain& editor = frmMain::Get();
    QTabBar* strip = editor.sstMain.Widget()->findChild<QTabBar*>();
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        QStringList walks[2];
        for (int back = 0; back < 2; ++back) {
            editor.sstMain.SetTab(tab);
            strip->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(WaitUntil([&] { return ActiveWindowIs(Frame()) && QApplication::focusWidget() == strip; }))
                << "the frame active with the keys on the strip, not on " << KeysName();
            for (int i = 0; i < 80; ++i) {
                QWidget* previous = QApplication::focusWidget();
                Keys(back ? QStringLiteral("shift+Tab") : QStringLiteral("Tab"));
                ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() != previous; }))
                    << "the keys stayed on " << KeysName() << " after " << walks[back].join(", ").toStdString();
                if (QApplication::focusWidget() == strip)
                    break;
                walks[back] << QString::fromStdString(KeysName());
            }
        }
        ASSERT_FALSE(walks[0].isEmpty());
        EXPECT_EQ(walks[0].first(), tab == 0 ? QStringLiteral("chkScanEnable") : QStringLiteral("fgChannel"))
            << "Tab on the strip enters the page";
        EXPECT_TRUE(walks[0].contains(QStringLiteral("txtPassword"))) << walks[0].join(", ").toStdString();
        const QStringList reversed(walks[1].rbegin(), walks[1].rend());
        EXPECT_EQ(walks[0].join(QStringLiteral(", ")).toStdString(), reversed.join(QStringLiteral(", ")).toStdString())
            << "Shift+Tab walks the stops of Tab the other way";
    }
}

// The cable pulled while the programming dialog is up, then plugged back: Enter on the dialog's
// own Read or Write opens the port the program closed when its line hung up, and the transfer
// goes on; while the device is still missing, the press says so and the button stays usable.
TEST_F(DesktopGesturesTest, DialogsOwnButtonAfterThePulledCableReopensThePort)
{
    // Com1 names a link in the program folder that the test points at a radio's device, or removes.
    const std::string device = ProgramFile(QStringLiteral("ttyRadio")).toStdString();
    const auto plugIn = [&](const radio_sim::RadioSim* radio) {
        unlink(device.c_str());
        return !radio || symlink(radio->DevicePath().c_str(), device.c_str()) == 0;
    };
    ASSERT_TRUE(plugIn(&sim));
    qputenv("OSTRELO_COM1", QByteArray::fromStdString(device));
    StartWithCodeplug(RadioImage(2)); // an image the radio takes, other than its own
    ASSERT_NE(gCodeplug[ChannelRecordOffset(1)], radioImage[ChannelRecordOffset(1)]);
    const struct {
        const char* name;
        bool read;
        bool back; // a radio is at the device's path again when the button is pressed
    } cases[] = {
        {"Read, radio back", true, true},
        {"Write, radio back", false, true},
        {"Write, device still missing", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        radio_sim::RadioSim before;
        ASSERT_TRUE(plugIn(&before));
        MDIFormMain::Get().mnuPortCom(1).Trigger();
        ASSERT_TRUE(MSComm1().PortOpen());
        ASSERT_TRUE(WaitUntil([&] { return ActiveWindowIs(Frame()); })) << "the frame active";
        Keys(c.read ? QStringLiteral("ctrl+r") : QStringLiteral("ctrl+w"));
        QWidget* dialog = WaitForWindow(QStringLiteral("frmProgram"));
        ASSERT_NE(dialog, nullptr);
        frmProgram& program = frmProgram::Get();
        CommandButton& button = c.read ? program.cmdRead : program.cmdWrite;
        ASSERT_TRUE(ReadyForInput(dialog, button));

        before.PullCable();
        ASSERT_TRUE(WaitUntil([] { return !MSComm1().PortOpen(); })) << "the hung-up port closed";
        std::unique_ptr<radio_sim::RadioSim> back;
        if (c.back) {
            back = std::make_unique<radio_sim::RadioSim>();
            back->SetImage(radioImage);
        }
        ASSERT_TRUE(plugIn(back.get()));
        MsgBoxScript::ClearShown();
        ASSERT_TRUE(ReadyForInput(dialog, button));
        Keys(QStringLiteral("Return"));

        if (!back) {
            EXPECT_TRUE(WaitUntil([] { return !ShownPrompts().isEmpty(); }));
            EXPECT_EQ(ShownPrompts(), QStringList{PortUnavailableMessage + QStringLiteral("\r\n\r\nCom1 (") +
                                                  QString::fromStdString(device) + QStringLiteral("): no such device.")});
            EXPECT_TRUE(button.Enabled()) << "the button stays usable";
            EXPECT_NE(program.lblProgram.Caption(), CaptionCheckProgrammingMode);
            program.cmdClose.SetFocus();
            ASSERT_TRUE(ReadyForInput(dialog, program.cmdClose));
            Keys(QStringLiteral("Return"));
            EXPECT_TRUE(WaitUntil([] { return !frmProgram::IsVisible(); }));
            continue;
        }
        EXPECT_TRUE(WaitUntil([] { return !frmProgram::IsVisible(); }, 20000))
            << "the transfer went on: " << (frmProgram::Loaded() ? program.lblProgram.Caption().toStdString() : "");
        if (c.read) {
            EXPECT_EQ(gCodeplug[ChannelRecordOffset(1)], radioImage[ChannelRecordOffset(1)]) << "the radio's image read";
        } else {
            EXPECT_TRUE(back->WriteComplete());
        }
        EXPECT_TRUE(ShownPrompts().isEmpty()) << ShownPrompts().join(", ").toStdString();
    }
    unlink(device.c_str());
}

// A user tone typed, Alt (the menu bar borrows the keys), then a double-click or a click on the
// tab strip, which takes them: the box is left, and its commit or its refusal runs, once.
TEST_F(DesktopGesturesTest, ToneBoxLeftByWayOfTheMenuBarCommitsOrRefusesOnce)
{
    StartWithCodeplug();
    frmMain& editor = frmMain::Get();
    editor.sstMain.SetTab(0);
    TextBox& box = editor.txtTPL_RxFrequency(1);
    QTabBar* strip = editor.sstMain.Widget()->findChild<QTabBar*>();
    const int word = UserToneRx + 2; // TPL2's receive word
    // A refused box takes the keys back once its message is answered: the refusal is taken by a
    // single click (a second one would leave the emptied box again, which tells once more).
    const struct {
        const char* typed;
        int clicks;
        int stored;       // the word then
        const char* told; // the message of a refusal, or none
    } cases[] = {
        {"123", 2, 1230, nullptr},
        {"3", 1, 1230, "Invalid Frequency"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        MsgBoxScript::ClearShown();
        box.SetFocus();
        ASSERT_TRUE(ReadyForInput(Frame(), box));
        Keys(QStringLiteral("ctrl+a"));
        Xdotool({QStringLiteral("type"), QString::fromLatin1(c.typed)});
        ASSERT_TRUE(WaitUntil([&] { return box.Text() == QString::fromLatin1(c.typed); })) << box.Text().toStdString();
        Keys(QStringLiteral("alt"));
        ASSERT_TRUE(WaitUntil([] { return qobject_cast<QMenuBar*>(QApplication::focusWidget()) != nullptr; }))
            << "the menu bar took the keys";
        const QPoint header = ToDevicePixels(strip->mapToGlobal(strip->tabRect(0).center()));
        XdotoolLive({QStringLiteral("mousemove"), QString::number(header.x()), QString::number(header.y()),
                     QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(c.clicks),
                     QStringLiteral("--delay"), QStringLiteral("120"), QStringLiteral("1")});
        EXPECT_TRUE(WaitUntil([&] { return gCodeplug[word] + 256 * gCodeplug[word + 1] == c.stored; }))
            << "the word is " << gCodeplug[word] + 256 * gCodeplug[word + 1];
        Settle();
        EXPECT_EQ(ShownPrompts().join(", ").toStdString(), c.told ? c.told : "") << "told once";
        EXPECT_NE(box.Text(), QString::fromLatin1(c.typed)) << "the box was never left";
    }
}

// The control with the keys shows whole in every scroll area that holds it, or, larger than an
// area's view, at least in part: "" when it does, else where it lies.
std::string OutOfView(const QWidget* keys)
{
    for (const QWidget* w = keys->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(w);
        if (!area || qobject_cast<const QAbstractItemView*>(area) || !area->viewport()->isAncestorOf(keys))
            continue;
        const QWidget* view = area->viewport();
        const QRect r(keys->mapTo(view, QPoint(0, 0)), keys->size());
        const bool larger = r.width() > view->width() || r.height() > view->height();
        if (larger ? !view->rect().intersects(r) : !view->rect().contains(r))
            return QStringLiteral("%1 at %2,%3 %4x%5 in a view of %6x%7")
                .arg(keys->objectName())
                .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                .arg(view->width()).arg(view->height())
                .toStdString();
    }
    return {};
}

// On a screen smaller than the windows' layout (run again on a desktop of that size, as the
// small-screen tests are): the keys moved by arrows and Tab never land out of view.
class KeysInViewOnThisScreen : public DesktopGesturesTest {
protected:
    void SetUp() override
    {
        if (OwnScreen().size.empty())
            GTEST_SKIP() << "run by DesktopGesturesTest.KeysStayInViewOnSmallScreens on a screen of its own";
        DesktopGesturesTest::SetUp();
    }
    // Presses the key and waits until the keys have left `from` and the control with them shows.
    ::testing::AssertionResult StepAndSee(const QString& key, QWidget* window)
    {
        QWidget* from = QApplication::focusWidget();
        Keys(key);
        if (!WaitUntil([&] { return QApplication::focusWidget() != from && ActiveWindowIs(window); }))
            return ::testing::AssertionFailure() << key.toStdString() << " did not move the keys from "
                                                 << (from ? from->objectName().toStdString() : "(none)");
        std::string why;
        if (WaitUntil([&] { why = OutOfView(QApplication::focusWidget()); return why.empty(); }, 3000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "out of view after " << key.toStdString() << ": " << why;
    }
};

TEST_F(KeysInViewOnThisScreen, ArrowsAmongThePickersOptionsKeepTheOptionInView)
{
    CodeplugBytes image = RadioImage(1);
    image[std::size_t(ChannelRecordOffset(1) + RecRxSquelchCode)] = SquelchFirstTpl;
    StartWithCodeplug(image);
    frmMain::Get().sstMain.SetTab(1);
    Grid().SetCol(ColRxPL);
    Grid().SetRow(1);
    Grid().SetFocus();
    ASSERT_TRUE(ReadyForInput(Frame(), Grid()));
    Keys(QStringLiteral("Return"));
    QWidget* picker = WaitForWindow(QStringLiteral("frmChannelToneOption"));
    ASSERT_NE(picker, nullptr);
    frmChannelToneOption& options = *frmChannelToneOption::Loaded();
    options.optChOption(0).SetFocus();
    ASSERT_TRUE(ReadyForInput(picker, options.optChOption(0)));
    for (int option = 1; option <= OptionTpl3; ++option) {
        SCOPED_TRACE(option);
        ASSERT_TRUE(StepAndSee(QStringLiteral("Right"), picker));
        EXPECT_TRUE(HasKeys(options.optChOption(option))) << "keys on " << KeysName();
    }
    Keys(QStringLiteral("Escape"));
    EXPECT_TRUE(WaitUntil([] { return !frmChannelToneOption::IsVisible(); }));
}

TEST_F(KeysInViewOnThisScreen, TabThroughTheEditorKeepsEachControlInView)
{
    StartWithCodeplug();
    frmMain& editor = frmMain::Get();
    editor.sstMain.SetTab(0);
    ASSERT_TRUE(ReadyForInput(Frame(), editor.sstMain));
    QWidget* strip = QApplication::focusWidget();
    int stops = 0;
    do {
        ASSERT_TRUE(StepAndSee(QStringLiteral("Tab"), Frame())) << "after " << stops << " stops";
    } while (QApplication::focusWidget() != strip && ++stops < 60);
    EXPECT_GT(stops, 10) << "Tab walked the page";
}

// The rule above, on the screens where the windows do not fit.
TEST_F(DesktopGesturesTest, KeysStayInViewOnSmallScreens)
{
    if (!OwnScreen().size.empty())
        GTEST_SKIP() << "already on a screen of its own";
    for (const auto& [size, scale] : {std::pair{"1024x768", "2"}, std::pair{"1600x1000", "2"}}) {
        SCOPED_TRACE(std::string(size) + " at scale " + scale);
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--screen"), QString::fromLatin1(size),
                                                           QStringLiteral("--gtest_filter=KeysInViewOnThisScreen.*")});
        const bool finished = WaitUntil([&] { return run.state() == QProcess::NotRunning; }, 120000);
        if (!finished) {
            run.kill();
            run.waitForFinished();
        }
        const QString output = QString::fromLocal8Bit(run.readAll());
        ASSERT_TRUE(finished) << "still running after 120 s:\n" << output.toStdString();
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("[  SKIPPED ]"))) << output.toStdString();
    }
}
} // namespace

// Xlib's names (KeyPress, None, ...) clash with Qt's: it comes last.
#include <X11/Xlib.h>

namespace {
bool KeyRepeatOn()
{
    Display* x = XOpenDisplay(nullptr);
    if (!x)
        return false;
    XKeyboardState keyboard{};
    XGetKeyboardControl(x, &keyboard);
    if (!keyboard.global_auto_repeat) {
        XAutoRepeatOn(x);
        XSync(x, False);
    }
    XCloseDisplay(x);
    return true;
}

bool KeyDownOnServer(const char* name)
{
    Display* x = XOpenDisplay(nullptr);
    if (!x)
        return false;
    char keys[32] = {};
    XQueryKeymap(x, keys);
    const KeyCode code = XKeysymToKeycode(x, XStringToKeysym(name));
    XCloseDisplay(x);
    return code != 0 && (keys[code / 8] & (1 << (code % 8)));
}
} // namespace
