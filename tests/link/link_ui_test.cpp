// The radio link through the user interface: the Read and Write commands of the frame, the
// programming dialog and its buttons, against the simulated radio on a pseudo-terminal.
#include "link_ui_fixture.h"

#include "codeplug/codeplug_state.h"
#include "link/frm_program.h"
#include "link/link_captions.h"
#include "link/link_commands.h"
#include "link/link_state.h"
#include "link/serial_port_instance.h"
#include "mainwindow/editor_lock.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/events.h"
#include "platform/msgbox.h"
#include "platform/settings_store.h"
#include "platform/units.h"
#include "radio_sim.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <set>
#include <thread>

namespace {

using radio_sim::Step;

// Adds to the fixture the two helpers these tests share: opening the read dialog from the frame's
// menu, and waiting until the simulated radio stops receiving bytes.
class LinkUiTest : public LinkUiFixture {
protected:
    // Read menu, then the dialog's Read button; returns once the read handler has ended.
    frmProgram* OpenReadDialog()
    {
        // Only triggers the menu; the returned pointer is whatever dialog the menu left loaded,
        // and it is nullptr when none came, as with a port that cannot be opened, so callers
        // assert on it before use.
        MDIFormMain::Get().mnuRead->Trigger();
        return frmProgram::Loaded();
    }
    // Polls the simulator's log of received bytes every 60 ms until two counts taken 60 ms apart
    // agree; for counts 98, 100, 100 it returns 100. A byte still on its way to the radio's thread
    // is therefore counted before the test compares.
    std::size_t ReceivedCountWhenQuiet()
    {
        std::size_t count = 0;
        do {
            count = sim.Received().size();
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        } while (sim.Received().size() != count);
        return count;
    }
};

TEST_F(LinkUiTest, PortThatCannotBeOpenedIsReportedAndReadOpensNoDialog)
{
    // Set before StartProgram so that the port open at start-up already fails on this path.
    qputenv("OSTRELO_COM1", "/nonexistent/ttyOSTRELO");
    StartProgram();
    // Exactly one box at start-up: the unavailable port is reported once, not once per attempt.
    ASSERT_EQ(MsgBoxScript::Shown().size(), 1);
    const ShownMessage& box = MsgBoxScript::Shown().first();
    EXPECT_EQ(box.prompt, QStringLiteral("Comm. Port Unavailable !\r\n\r\nPlease Change the Port selection.\r\n\r\n"
                                         "Com1 (/nonexistent/ttyOSTRELO): no such device."));
    EXPECT_EQ(box.title, QStringLiteral("Ostrelo CPS"));
    EXPECT_EQ(box.buttons, vbOKOnly);

    // Clears the start-up box so the next check sees only what the Read command showed.
    MsgBoxScript::ClearShown();
    MDIFormMain::Get().mnuRead->Trigger();
    EXPECT_EQ(frmProgram::Loaded(), nullptr);
    EXPECT_EQ(ShownPrompts(), QStringList{box.prompt}); // the Read retried the port
    // The frame stays enabled because no modal dialog was opened.
    EXPECT_TRUE(MDIFormMain::Get().Enabled());
}

// Each Com item shows beside its caption the device it opens: a variable, a setting, or the
// USB adapter's device by default.
TEST_F(LinkUiTest, ComItemsShowTheDeviceTheyOpenBesideTheirCaption)
{
    // Com3 takes its device from its variable; Com4 and Com5 have theirs removed so that the
    // setting and the default decide for them.
    qputenv("OSTRELO_COM3", "/dev/ttyACM0");
    qunsetenv("OSTRELO_COM4");
    qunsetenv("OSTRELO_COM5");
    // A setting for com4 only; Com5 has neither a variable nor a setting.
    SaveSetting(AppTitle, QStringLiteral("Ports"), QStringLiteral("com4"), QStringLiteral("/dev/ttyUSB3"));
    StartProgram();
    MDIFormMain& frame = MDIFormMain::Get();
    // Com1 comes from the fixture's variable, Com3 from its variable, Com4 from the saved setting,
    // and Com5, with neither, expects /dev/ttyUSB4.
    const std::pair<int, QString> shown[] = {{1, QString::fromStdString(sim.DevicePath())},
                                             {3, QStringLiteral("/dev/ttyACM0")},
                                             {4, QStringLiteral("/dev/ttyUSB3")},
                                             {5, QStringLiteral("/dev/ttyUSB4")}};
    for (const auto& [n, device] : shown) {
        // What the menu draws: the caption, then, in the column of shortcuts, the device.
        EXPECT_EQ(frame.mnuPortCom(n).Action()->text(), QStringLiteral("Com%1\t").arg(n) + device);
        // The caption itself carries no device; the device is in the action's text after the tab
        // and in the status tip alone.
        EXPECT_EQ(frame.mnuPortCom(n).Caption(), QStringLiteral("Com%1").arg(n));
        EXPECT_EQ(frame.mnuPortCom(n).StatusTip(), device);
    }
}

TEST_F(LinkUiTest, GoodReadPutsTheRadioImageIntoTheUnlockedEditor)
{
    StartProgram();
    // Com1 opens on the simulator's pseudo-terminal, so start-up shows no box.
    EXPECT_TRUE(ShownPrompts().isEmpty());
    EXPECT_EQ(MDIFormMain::Get().mnuPortCom(1).StatusTip(), QString::fromStdString(sim.DevicePath()));
    frmProgram* dialog = OpenReadDialog();
    ASSERT_NE(dialog, nullptr);
    // The programming dialog is modal over the frame: the frame stays disabled until the dialog
    // goes.
    EXPECT_FALSE(MDIFormMain::Get().Enabled());
    EXPECT_EQ(dialog->lblProgram.Caption(), QStringLiteral("Click Read Button"));
    EXPECT_EQ(dialog->lblGreenLED.BackColor(), LampGreenLit);
    // A QPointer turns null only when the object is deleted, so it tells an unloaded dialog apart
    // from a destroyed one.
    const QPointer<frmProgram> unloaded(dialog);

    // Press runs the whole read before it returns, so every check below sees the finished
    // transfer.
    dialog->cmdRead.Press();

    ASSERT_FALSE(unloaded.isNull()); // unloaded, not yet deleted
    EXPECT_EQ(dialog->lblProgram.Caption(), CaptionReadDone);
    EXPECT_EQ(frmProgram::Loaded(), nullptr);
    // Every byte but SerialWriteFlag must match the radio; that flag is 1 in the radio's image and
    // is checked apart for 0.
    for (int i = 0; i < CodeplugSize; ++i) {
        if (i != SerialWriteFlag) {
            EXPECT_EQ(gCodeplug[i], radioImage[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(gCodeplug[SerialWriteFlag], 0);
    // A fresh read leaves no changed mark and no loading flag behind.
    EXPECT_FALSE(gDataChanged);
    EXPECT_FALSE(gLoadingCodeplug);
    MDIFormMain& frame = MDIFormMain::Get();
    EXPECT_TRUE(frame.Enabled());
    // Save and Write become available once a codeplug has been read.
    EXPECT_TRUE(frame.mnuFileSave->Enabled());
    EXPECT_TRUE(frame.mnuWrite->Enabled());
    EXPECT_TRUE(ShownPrompts().isEmpty());
}

// Records the value the progress bar shows each time it is painted.
class PaintedValues : public QObject {
public:
    // Filters the bar's widget, so the bar must outlive this recorder.
    explicit PaintedValues(ProgressBar& bar) : bar_(bar) { bar.Widget()->installEventFilter(this); }
    // The values painted, each change once, without the empty bar.
    std::vector<int> Changes() const
    {
        // Drops zeros and repeats: painted values 0, 8, 8, 16, 16 give {8, 16}.
        std::vector<int> changes;
        for (int v : painted_)
            if (v != 0 && (changes.empty() || changes.back() != v))
                changes.push_back(v);
        return changes;
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Reads the bar's value at the moment of painting; returning false lets the paint go on.
        if (event->type() == QEvent::Paint)
            painted_.push_back(bar_.Value());
        return false;
    }

private:
    ProgressBar& bar_;
    std::vector<int> painted_;
};

TEST_F(LinkUiTest, ProgressBarIsPaintedOnceForEveryBlockBetweenTheBlocks)
{
    // Painting belongs to the event loop between two blocks, not to the moment a byte is stored:
    // the bar shows each block's end, up to its maximum of 310 bytes.
    StartProgram();
    frmProgram* dialog = OpenReadDialog();
    ASSERT_NE(dialog, nullptr);
    PaintedValues painted(dialog->pgrProgram);

    dialog->cmdRead.Press();

    std::vector<int> expected;
    // One value every 8 up to 304; the next step, 312, would pass the maximum, so 310 is added on
    // its own as the last paint.
    for (int done = 8; done < 310; done += 8)
        expected.push_back(done);
    expected.push_back(310);
    // Equal lists prove that no step was skipped by a missing paint and none painted twice with
    // different values.
    EXPECT_EQ(painted.Changes(), expected);
}

// Records the repeating timers that fire.
class RepeatingTimers : public QObject {
public:
    // An application-wide filter sees the timer events of every object, not only of one widget.
    RepeatingTimers() { qApp->installEventFilter(this); }
    std::set<QObject*> fired;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only repeating QTimers are kept; single-shot timers are left out of the set.
        if (event->type() == QEvent::Timer)
            if (auto* timer = qobject_cast<QTimer*>(watched); timer && !timer->isSingleShot())
                fired.insert(timer);
        return false;
    }
};

TEST_F(LinkUiTest, AReadRunsOnTheEditorsOneTimer)
{
    // The countdown and the lamp share the editor form's timer: no second timer wakes the
    // program during a transfer, and the lamp still blinks on its ticks. The radio answers at the
    // line's rate, so the read lasts the seconds it lasts on a cable: several ticks.
    sim.SetPacing(true);
    // Pacing at the line's rate keeps the read running across several of the editor timer's ticks.
    StartProgram();
    frmProgram* dialog = OpenReadDialog();
    ASSERT_NE(dialog, nullptr);
    Timer& editorTimer = frmMain::Get().tmrTimer1;
    std::vector<OleColor> lamp;
    // The original handler is kept to be called from the wrapper and put back afterwards.
    const std::function<void()> tick = editorTimer.Tick;
    // The wrapper still runs the real tick, then records the lamp colour of the loaded dialog each
    // time it changes.
    editorTimer.Tick = [&] {
        tick();
        const frmProgram* shown = frmProgram::Loaded();
        if (shown && (lamp.empty() || lamp.back() != shown->lblGreenLED.BackColor()))
            lamp.push_back(shown->lblGreenLED.BackColor());
    };
    RepeatingTimers timers;

    dialog->cmdRead.Press();
    // Restored at once so that no later tick calls a lambda bound to this test's locals.
    editorTimer.Tick = tick;

    ASSERT_EQ(frmProgram::Loaded(), nullptr); // the read ended well
    // Exactly one repeating timer fired during the read: the QTimer owned by the editor form's
    // Timer.
    EXPECT_EQ(timers.fired, (std::set<QObject*>{editorTimer.findChild<QTimer*>()}));
    // At least three colour changes mean the lamp went lit, pale, lit on successive ticks.
    EXPECT_GE(lamp.size(), 3u); // lit and pale in turn, a tick each
}

TEST_F(LinkUiTest, FailedReadKeepsTheImageAndItsChangedMark)
{
    // Short time-outs keep both silent cases within a fraction of their production length.
    ShortTimeouts(); // the radio falls silent
    struct Case {
        const char* name;
        radio_sim::Faults faults;
        QString caption;
    };
    const Case cases[] = {
        {"silent radio", {.silentAt = Step::Identity}, CaptionCheckProgrammingMode},
        {"silent at block 10", {.silentAt = Step::Block, .silentBlock = 10}, CaptionCommunicationError},
    };
    StartProgram();
    for (const Case& c : cases) {
        // Seed 7 differs from the radio's seed 1, so any byte a failed read wrote into the editor
        // shows in the comparison below.
        CodeplugBytes before = RadioImage(7);
        // The flag is set to 1 as well, since a good read leaves it at 0 and a changed flag would
        // reveal a partial read.
        before[SerialWriteFlag] = 1;
        gCodeplug.Assign(before);
        // With the mark set the Read asks to save first; the scripted No lets it go on.
        gDataChanged = true;
        // Reset before each case so the previous case's faults and state do not carry over.
        sim.Reset();
        sim.SetFaults(c.faults);
        MsgBoxScript::Answer(vbNo); // "Save Current Data to File ?": the read goes on
        frmProgram* dialog = OpenReadDialog();
        ASSERT_NE(dialog, nullptr) << c.name;

        dialog->cmdRead.Press();

        ASSERT_EQ(frmProgram::Loaded(), dialog) << c.name; // the dialog stays up with the reason
        EXPECT_EQ(dialog->lblProgram.Caption(), c.caption) << c.name;
        // The failed dialog keeps Read disabled; only Cancel is left to the user.
        EXPECT_FALSE(dialog->cmdRead.Enabled()) << c.name;
        EXPECT_TRUE(gDataChanged) << c.name;
        EXPECT_EQ(gCodeplug.Bytes(), before) << c.name;
        dialog->cmdClose.Press();
        EXPECT_EQ(frmProgram::Loaded(), nullptr) << c.name;
        EXPECT_TRUE(MDIFormMain::Get().Enabled()) << c.name;
        // Closing the failed dialog clears the loading flag and hands the frame back.
        EXPECT_FALSE(gLoadingCodeplug) << c.name;
    }
}

// A failure in the block transfer leaves the keyboard on Cancel, as every other failure does:
// Enter closes the dialog and hands the frame back.
TEST_F(LinkUiTest, AfterABlockFailureTheKeysAreOnCancel)
{
    // Short time-outs bound the wait on the silent radio in the first case.
    ShortTimeouts(); // the radio falls silent
    struct Case {
        const char* name;
        bool read;
        radio_sim::Faults faults;
    };
    const Case cases[] = {
        {"read, silent at block 10", true, {.silentAt = Step::Block, .silentBlock = 10}},
        {"read, four bad checksums", true, {.badBlock = 3, .badCount = 4}},
        {"write, four refusals", false, {.badBlock = 5, .badCount = 4}},
    };
    StartProgram();
    // An image the radio accepts, so the write case fails only through its injected refusals.
    gCodeplug.Assign(radioImage); // an image the radio takes
    // Unlocked so the Write menu opens the dialog as Read does.
    UnlockEditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.Reset();
        sim.SetFaults(c.faults);
        (c.read ? MDIFormMain::Get().mnuRead : MDIFormMain::Get().mnuWrite)->Trigger();
        frmProgram* dialog = frmProgram::Loaded();
        ASSERT_NE(dialog, nullptr);
        // Waits until the dialog is the active window, so the key press reaches the widget holding
        // the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog->Widget()));
        DoEvents();
        // The dialog opens with focus on its transfer button, so Return starts the transfer.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // the transfer button
        DoEvents();
        ASSERT_EQ(frmProgram::Loaded(), dialog);
        EXPECT_EQ(dialog->lblProgram.Caption(), CaptionCommunicationError);
        // After the failure the focus has moved to Cancel, which is why the next Return closes the
        // dialog.
        ASSERT_EQ(QApplication::focusWidget(), dialog->cmdClose.Widget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        DoEvents();
        EXPECT_EQ(frmProgram::Loaded(), nullptr);
        EXPECT_TRUE(MDIFormMain::Get().Enabled());
    }
}

TEST_F(LinkUiTest, GoodWriteLeavesTheProgramImageInTheRadio)
{
    StartProgram();
    CodeplugBytes program = RadioImage(3);
    // With the flag at 0 the serial number is written as 0xFF, and the editor keeps that value.
    program[SerialWriteFlag] = 0; // the serial number goes out, and stays, as 0xFF
    gCodeplug.Assign(program);
    UnlockEditor();
    MDIFormMain::Get().mnuWrite->Trigger();
    frmProgram* dialog = frmProgram::Loaded();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->lblProgram.Caption(), QStringLiteral("Click Write Button"));
    EXPECT_EQ(dialog->lblRedLED.BackColor(), LampRedLit);

    dialog->cmdWrite.Press();

    EXPECT_EQ(frmProgram::Loaded(), nullptr);
    EXPECT_TRUE(sim.WriteComplete());
    // The radio holds the editor's bytes exactly, serial-number bytes included.
    EXPECT_EQ(sim.GetImage(), gCodeplug.Bytes());
    for (int i = SerialNumber; i < SerialNumber + SerialNumberSize; ++i)
        EXPECT_EQ(gCodeplug[i], 0xFF) << "byte " << i;
    EXPECT_EQ(gCodeplug[Reserved11], 60);
    EXPECT_EQ(gCodeplug[Reserved12], 20);
    EXPECT_TRUE(MDIFormMain::Get().Enabled());
}

TEST_F(LinkUiTest, ReadAndWritePrepareTheDialogWithTheirOwnTextsAndLamp)
{
    // Steps 1 to 4 are the same for both commands; only the first line and step 5 differ.
    const QString shared = QStringLiteral("\r\n"
                                          "\r\n"
                                          "  1. Turn off radio.\r\n"
                                          "  2. Connect programming cable to radio.\r\n"
                                          "  3. Press and hold Programmable Button 1 while turning on radio.\r\n"
                                          "  4. Radio will beep once. Release Programmable Button 1.\r\n"
                                          "      ORANGE LED will be shown on radio.\r\n");
    const QString last = QStringLiteral("\r\n  6. CPS will show reading progress bar. Once completed, it will close by itself.");
    struct Case {
        const char* name;
        bool read;
        QString prompt;
        QString help;
        unsigned green;
        unsigned red;
    };
    const Case cases[] = {
        {"read", true, QStringLiteral("Click Read Button"),
         QStringLiteral("  To read codeplug data from radio:") + shared + QStringLiteral("  5. Click Read button on CPS.") + last,
         LampGreenLit, LampRedPale},
        {"write", false, QStringLiteral("Click Write Button"),
         QStringLiteral("  To write codeplug data to radio:") + shared + QStringLiteral("  5. Click Write button on CPS.") + last,
         LampGreenPale, LampRedLit},
    };
    StartProgram();
    UnlockEditor();
    for (const Case& c : cases) {
        MDIFormMain& frame = MDIFormMain::Get();
        (c.read ? frame.mnuRead : frame.mnuWrite)->Trigger();
        frmProgram* dialog = frmProgram::Loaded();
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_EQ(dialog->Caption(), QStringLiteral("Program")) << c.name;
        EXPECT_EQ(dialog->lblProgram.Caption(), c.prompt) << c.name;
        EXPECT_EQ(dialog->lblProgramHelp.Caption(), c.help) << c.name;
        // Each mode shows only its own button and lamp: Read with the green one, Write with the
        // red one.
        EXPECT_EQ(dialog->cmdRead.Visible(), c.read) << c.name;
        EXPECT_EQ(dialog->cmdWrite.Visible(), !c.read) << c.name;
        EXPECT_EQ(dialog->lblGreenLED.Visible(), c.read) << c.name;
        EXPECT_EQ(dialog->lblRedLED.Visible(), !c.read) << c.name;
        EXPECT_EQ(dialog->lblGreenLED.BackColor(), c.green) << c.name;
        EXPECT_EQ(dialog->lblRedLED.BackColor(), c.red) << c.name;
        // The lamp shown is drawn in its colour, edge to edge.
        const LampLabel& lamp = c.read ? dialog->lblGreenLED : dialog->lblRedLED;
        // Renders the lamp widget to an image and samples a corner, the centre and the opposite
        // corner for its colour.
        const QImage drawn = lamp.Widget()->grab().toImage();
        for (const QPoint at : {QPoint(0, 0), drawn.rect().center(), drawn.rect().bottomRight()})
            EXPECT_EQ(drawn.pixelColor(at), ToQColor(lamp.BackColor())) << c.name;
        // The bar's maximum is 310 in both modes.
        EXPECT_EQ(dialog->pgrProgram.Max(), 310) << c.name;
        EXPECT_EQ(dialog->cmdRead.Caption(), QStringLiteral("Read"));
        EXPECT_EQ(dialog->cmdWrite.Caption(), QStringLiteral("Write"));
        EXPECT_EQ(dialog->cmdClose.Caption(), QStringLiteral("&Cancel"));
        EXPECT_FALSE(frame.Enabled()) << c.name;

        // Pointing at the buttons explains them in the editor's status bar.
        const std::pair<CommandButton*, QString> hovers[] = {
            {c.read ? &dialog->cmdRead : &dialog->cmdWrite,
             c.read ? QStringLiteral("Read Codeplug Data From Radio To PC") : QStringLiteral("Write Radio Codeplug Data PC To Radio")},
            {&dialog->cmdClose, QStringLiteral("Close Program")},
        };
        for (const auto& [button, text] : hovers) {
            // A point one pixel inside the button; a move with no button held is enough to show
            // its tip text.
            const QPointF local(1, 1);
            QMouseEvent move(QEvent::MouseMove, local, button->Widget()->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(button->Widget(), &move);
            // The tip appears in panel 1 of the editor form's status bar, not in the dialog.
            EXPECT_EQ(frmMain::Get().sbStatusBar.PanelText(1), text) << c.name;
        }

        // Esc aborts only from the transfer button; on Cancel it does nothing.
        QTest::keyClick(dialog->cmdClose.Widget(), Qt::Key_Escape);
        ASSERT_EQ(frmProgram::Loaded(), dialog) << c.name;
        // Esc on the transfer button unloads the dialog and enables the frame again.
        QTest::keyClick((c.read ? dialog->cmdRead : dialog->cmdWrite).Widget(), Qt::Key_Escape);
        EXPECT_EQ(frmProgram::Loaded(), nullptr) << c.name;
        EXPECT_TRUE(frame.Enabled()) << c.name;
        // After the abort both lamps are pale, whichever was lit.
        EXPECT_EQ(dialog->lblGreenLED.BackColor(), LampGreenPale) << c.name;
        EXPECT_EQ(dialog->lblRedLED.BackColor(), LampRedPale) << c.name;
    }
}

TEST_F(LinkUiTest, EveryInstructionLineFitsTheDialogOnOneLine)
{
    StartProgram();
    UnlockEditor();
    for (bool read : {true, false}) {
        (read ? MDIFormMain::Get().mnuRead : MDIFormMain::Get().mnuWrite)->Trigger();
        frmProgram* dialog = frmProgram::Loaded();
        ASSERT_NE(dialog, nullptr);
        QWidget* help = dialog->lblProgramHelp.Widget();
        const QFontMetrics metrics(help->font());
        // Splits the help on CRLF and measures each line in the label's own font against the
        // label's inner width.
        for (const QString& line : dialog->lblProgramHelp.Caption().split(QStringLiteral("\r\n")))
            EXPECT_LE(metrics.horizontalAdvance(line), help->contentsRect().width()) << line.toStdString();
        // The label itself must also end inside the dialog.
        EXPECT_LE(help->geometry().right(), dialog->Widget()->width());
        // Closed so that the next mode's menu opens a new dialog.
        dialog->cmdClose.Press();
    }
}

TEST_F(LinkUiTest, EnterOnAFocusedButtonPressesIt)
{
    StartProgram();
    frmProgram* dialog = OpenReadDialog();
    ASSERT_NE(dialog, nullptr);
    // Return on the focused Read button presses it; the read runs to its end inside the key click.
    QTest::keyClick(dialog->cmdRead.Widget(), Qt::Key_Return);
    EXPECT_EQ(frmProgram::Loaded(), nullptr); // the read ran to its end
    // The dialog is gone before the radio's thread has received every byte, so the test waits up
    // to 10 s for all 100.
    ASSERT_TRUE(sim.WaitReceived(100, std::chrono::seconds(10))); // its last acknowledge has reached the radio
    EXPECT_EQ(gCodeplug[ModelCode], radioImage[ModelCode]);
    EXPECT_EQ(gCodeplug[CodeplugSize - 1], radioImage[CodeplugSize - 1]);

    MDIFormMain::Get().mnuWrite->Trigger();
    dialog = frmProgram::Loaded();
    ASSERT_NE(dialog, nullptr);
    // Key_Enter, the keypad key, also presses the focused Cancel.
    QTest::keyClick(dialog->cmdClose.Widget(), Qt::Key_Enter);
    EXPECT_EQ(frmProgram::Loaded(), nullptr);
    // Still 100: only the read's bytes, so Cancel sent nothing to the radio.
    EXPECT_EQ(ReceivedCountWhenQuiet(), 100u); // the read's bytes only: Cancel wrote nothing
    EXPECT_TRUE(MDIFormMain::Get().Enabled());

    MDIFormMain::Get().mnuWrite->Trigger();
    dialog = frmProgram::Loaded();
    ASSERT_NE(dialog, nullptr);
    // Return on Write runs the write to completion.
    QTest::keyClick(dialog->cmdWrite.Widget(), Qt::Key_Return);
    EXPECT_EQ(frmProgram::Loaded(), nullptr);
    EXPECT_TRUE(sim.WriteComplete());
}

TEST_F(LinkUiTest, ClosingThePromptingDialogByItsCloseBoxHandsBackTheFrame)
{
    StartProgram();
    frmProgram* dialog = OpenReadDialog();
    ASSERT_NE(dialog, nullptr);
    // Both flags are already set while the dialog only prompts, before any byte is sent.
    EXPECT_TRUE(gLoadingCodeplug);
    EXPECT_TRUE(gReadSession);
    // Closing the window directly, as its close box does, must clear the same state as Cancel.
    dialog->Widget()->close();
    DoEvents();
    EXPECT_EQ(frmProgram::Loaded(), nullptr);
    EXPECT_TRUE(MDIFormMain::Get().Enabled());
    EXPECT_FALSE(gLoadingCodeplug);
    EXPECT_FALSE(gReadSession);
}

TEST_F(LinkUiTest, ClosingDuringAReadEndsItAtOnceAndSendsNothingMore)
{
    struct Case {
        const char* name;
        std::function<void(frmProgram&)> close;
    };
    const Case cases[] = {
        {"Cancel", [](frmProgram& dialog) { dialog.cmdClose.Press(); }},
        {"Esc on Read", [](frmProgram& dialog) {
             // cmdRead_KeyDown takes the key through a variable, so it is passed one rather than a
             // literal.
             int key = vbKeyEscape;
             dialog.cmdRead_KeyDown(key, 0);
         }},
        {"program exit", [](frmProgram&) { MDIFormMain::Get().mnuFileExit_Click(); }},
    };
    // Production time-outs: a close that waited for the countdown would take about two seconds and
    // fail the 1000 ms bound.
    MSComm1().SetTiming(LinkTiming::Production()); // only the close can end the wait quickly
    for (const Case& c : cases) {
        // Started anew for each case because the program-exit case ends the program; CloseProgram
        // closes it at the end.
        StartProgram();
        sim.Reset();
        sim.ClearLog();
        // The radio goes silent at block 10, so the read is still waiting when the close comes.
        sim.SetFaults({.silentAt = Step::Block, .silentBlock = 10});
        CodeplugBytes before = RadioImage(5);
        gCodeplug.Assign(before);
        gDataChanged = true;
        MsgBoxScript::Answer(vbNo); // "Save Current Data to File ?": the read goes on
        frmProgram* dialog = OpenReadDialog();
        ASSERT_NE(dialog, nullptr) << c.name;
        std::size_t sentAtClose = 0;
        QElapsedTimer clock;
        // Fires from inside the transfer's waits once the radio has received at least 24 bytes,
        // and starts the clock at that moment.
        When([&] { return sim.Received().size() >= 4 + 2 * 10; }, [&] {
            sentAtClose = sim.Received().size();
            clock.start();
            // The changed mark stays set for Cancel and Esc, and is cleared for exit so that exit
            // shows no save prompt.
            gDataChanged = c.name != std::string("program exit"); // no save prompt on exit
            c.close(*dialog);
        });

        dialog->cmdRead.Press();

        // Measured from the close to the return of Press.
        EXPECT_LT(clock.elapsed(), 1000) << c.name; // at once, not at the 2-second countdown
        EXPECT_EQ(frmProgram::Loaded(), nullptr) << c.name;
        EXPECT_FALSE(MSComm1().TransferRunning()) << c.name;
        // The radio received nothing after the close.
        EXPECT_EQ(ReceivedCountWhenQuiet(), sentAtClose) << c.name;
        // The aborted read left the editor's bytes as they were before it.
        EXPECT_EQ(gCodeplug.Bytes(), before) << c.name;
        CloseProgram();
    }
}

TEST_F(LinkUiTest, SecondReadWhileOneRunsIsRefused)
{
    StartProgram();
    frmProgram* dialog = OpenReadDialog();
    ASSERT_NE(dialog, nullptr);
    frmProgram* duringTransfer = nullptr;
    // After at least 14 bytes a second read is started from within the first one's waits.
    When([&] { return sim.Received().size() >= 4 + 2 * 5; }, [&] {
        StartRead();
        duringTransfer = frmProgram::Loaded();
    });

    dialog->cmdRead.Press();

    // The same dialog stayed loaded through the refused second start.
    EXPECT_EQ(duringTransfer, dialog); // the running dialog was neither replaced nor closed
    EXPECT_EQ(gCodeplug[ModelCode], radioImage[ModelCode]);
    // The last byte matching proves the first read ran to completion after the refusal.
    EXPECT_EQ(gCodeplug[CodeplugSize - 1], radioImage[CodeplugSize - 1]); // the read went on to the end
    EXPECT_EQ(frmProgram::Loaded(), nullptr);
}

} // namespace
