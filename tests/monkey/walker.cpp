#include "walk.h"

#include "codeplug_set.h"
#include "display_checks.h"
#include "pass_time.h"
#include "window_list.h"

#include "support/hang_guard.h"
#include "support/program_sandbox.h"

#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/cpg_format.h"
#include "codeplug/frm_password_w.h"
#include "codeplug/frm_protection.h"
#include "link/frm_program.h"
#include "link/serial_port_instance.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/frm_spla.h"
#include "mainwindow/main_state.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "platform/app.h"
#include "platform/common_dialog.h"
#include "platform/events.h"
#include "platform/msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <deque>

namespace monkey {
QStringList& EscapedErrors()
{
    static QStringList errors;
    return errors;
}
std::deque<QString>& RecentLines()
{
    static std::deque<QString> lines;
    return lines;
}

namespace {
bool gDesktop = false;
} // namespace

Walk::Walk(bool verbose, const QStringList& ignored)
    : verbose_(verbose), ignored_(ignored), input_(gDesktop ? XTestInput() : WindowSystemInput())
{
    if (!input_) {
        std::fprintf(stderr, "the X server has no XTest: input goes through the window-system interface\n");
        input_ = WindowSystemInput();
    }
    // Where the keys were in the active window when the action took them to another window (a
    // key that moved them first, then raised a box from the control it moved them from).
    QObject::connect(qApp, &QApplication::focusChanged, &timers_, [this](QWidget* old, QWidget* now) {
        if (old && f_.activeBefore && old->window() == f_.activeBefore && (!now || now->window() != old->window()))
            f_.keysLeftActive = old;
        // A menu bar or a popup holds the keys on loan, and another application takes none of the
        // program's: the control they came from keeps them as far as its handlers know.
        if (now && !qobject_cast<QMenuBar*>(now) && now->window()->windowType() != Qt::Popup &&
            !now->window()->property("monkeyHelper").toBool())
            handlersKeys_ = now;
    });
}

radio_sim::Image FreshRadio()
{
    radio_sim::Image image{};
    const CodeplugBytes bytes = RadioCodeplug();
    std::copy(bytes.begin(), bytes.end(), image.begin());
    image[0] = 0x5A;
    return image;
}

std::vector<int> PasswordBytes()
{
    std::vector<int> bytes{PasswordLength, PasswordLength2};
    for (int k = Password; k < Password + PasswordSize; ++k)
        bytes.push_back(k);
    return bytes;
}


void Walk::OwnEvents(int ms)
{
    // The walker's own pass: no action runs inside it unless the program holds it far longer.
    ownUntil_ = clock_.elapsed() + ms + 300;
    if (ms > 0)
        PassTime(ms);
    else
        DoEvents();
    ownUntil_ = 0;
}

void Walk::LetButtonsUp()
{
    // A button clicked by its access key shows itself pressed and clicks a moment later (the
    // toolkit's animated click): that click belongs to the key, not to the idle time after it.
    // The button the walk holds down stays down.
    const auto anyDown = [this] {
        for (QWidget* window : ProgramWindows())
            for (QWidget* w : VisibleWidgets(window))
                if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isDown() && button != held_)
                    return true;
        return false;
    };
    for (int n = 0; n < AnimatedClickMs / 20 + 2 && anyDown(); ++n)
        OwnEvents(20);
}

// While an action is being performed, the next one is due shortly: when the action is still
// running then (a modal window's loop, a transfer's waits), it runs inside, as a person goes on
// working in the window that came up. Only the innermost running action's timer does so: the
// timer of an action that has returned stops, or it would start actions inside the walk's own
// waits of a later one (out of order, one inside another's start).
void Walk::ArmNesting(int number, int level)
{
    QTimer::singleShot(NestedActionMs, &timers_, [this, number, level] {
        if (running_.empty() || running_.back() != number)
            return; // the action returned, or one inside it runs its own timer
        // Only a window that came up with an event loop of its own (a modal window) is worked in
        // before the action returns; short pauses inside a handler and a transfer's waits are not.
        const bool modal = QThread::currentThread()->loopLevel() > level && [this] {
            // A context menu runs a loop of its own too.
            for (QWidget* w : ProgramWindows())
                if (!f_.windowsBefore.contains(w))
                    return true;
            return false;
        }();
        if (!modal || clock_.elapsed() < ownUntil_) {
            ArmNesting(number, level);
            return;
        }
        f_.interrupted = true;
        // The windows this action opened, where the keys were then: the action is not judged itself.
        TrackWindows(Action{});
        if (finishing_ || result_.failure || next_ >= actions_->size()) {
            Finish();
            return;
        }
        ReleaseKeyDown();
        DoAction((*actions_)[next_++]);
        if (!running_.empty() && running_.back() == number)
            ArmNesting(number, level);
    });
}

void Walk::Finish()
{
    // The walk is over while a modal loop still runs: unloading every form ends it.
    if (finishing_)
        return;
    finishing_ = true;
    // A button still held is let go off the control: a release on it would press it, and a
    // window it opened then (a modal preview) would hold the walk's end for ever.
    if (held_)
        input_->ButtonRelease(Qt::LeftButton, held_->mapToGlobal(QPoint(-held_->width(), -held_->height())));
    held_ = nullptr;
    // Real boxes and context menus run loops of their own that no form's unloading ends.
    for (int n = 0; n < 8 && QApplication::activePopupWidget(); ++n)
        QApplication::activePopupWidget()->close();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            box->reject();
    // Inside an action, a handler of a control may be waiting on a box just rejected: the forms
    // are unloaded once its loop has returned and the handler is done with the control.
    if (!running_.empty())
        QTimer::singleShot(BoxReadingMs / 4, &timers_, [this] { Stop(); });
    else
        Stop();
}

void Walk::Stop()
{
    // Boxes the unloading raises (a pending edit committed) are answered at once.
    if (!stopped_)
        MsgBoxScript::Start();
    stopped_ = true;
    // Inside an action a handler of the program is still on the stack, below a loop (a menu's key
    // press that ran the preview's, a box's, a transfer's wait), and goes on with its forms once
    // the loop ends: only the windows such loops wait on are unloaded, and a real box shown since
    // is answered, until the action has returned (Run stops again there). Unloading the rest
    // would let the loop delete a form under the handler (the editor under File > Open's "Save ?"
    // box). A loop of another modal form ends only with its form: after a second every form is.
    if (!running_.empty()) {
        UnloadPreviewForm();
        UnloadWritePasswordPrompt();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                box->reject();
        if (++nestedStops_ > 10)
            ProgramSandbox::Unload();
        QTimer::singleShot(BoxReadingMs / 4, &timers_, [this] {
            if (!running_.empty())
                Stop();
        });
        return;
    }
    ProgramSandbox::Stop();
}

// An action that hangs (a loop that never ends, a wait that is never answered) ends the walk
// naming itself within a minute; the longest, a transfer, take a few seconds.
namespace {
HangGuard& ActionLimit()
{
    static HangGuard guard;
    return guard;
}
} // namespace

void Walk::DoAction(const Action& action)
{
    index_ = int(next_);
    const int number = index_;
    ++started_;
    // The program ends when its frame unloads or its last window closes; then a person starts it
    // again.
    bool restarted = false;
    if (gAppClosing || App::EndRequested() || !ProgramSandbox::Running()) {
        // Inside another action's modal loop, the handlers below it still hold the old forms.
        if (!running_.empty())
            ProgramSandbox::Unload();
        else
            ProgramSandbox::Stop();
        opened_.clear();
        lastFocus_.clear();
        held_ = nullptr;
        typed_ = false;
        sandbox_->ShowSplash();
        ++result_.sessions;
        restarted = true;
    }
    QString line = QStringLiteral("%1: %2").arg(number).arg(action.ToText());
    if (restarted && result_.sessions > 1)
        line += QStringLiteral("  (the program started again)");
    RecentLines().push_back(line);
    ActionLimit().Arm("action " + line.toStdString(), std::chrono::seconds(60));
    if (RecentLines().size() > 30)
        RecentLines().pop_front();

    input_->AwaitPlacement();
    NoteInputAfterClose();
    const ActionFrame outer = f_;
    f_ = ActionFrame{};
    f_.imageBefore = gCodeplug.Bytes();
    f_.radioBefore = RadioSent();
    f_.transferBefore = MSComm1().TransferRunning();
    f_.changedBefore = gDataChanged;
    // The keys may have moved since the last action was judged (a load gives them to a box later).
    NoteFocus();
    f_.focusBefore = QApplication::focusWidget();
    f_.handlersKeysBefore = handlersKeys_;
    f_.activeBefore = QApplication::activeWindow();
    f_.programActiveBefore = f_.activeBefore && !f_.activeBefore->property("monkeyHelper").toBool();
    f_.windowsBefore = ProgramWindows();
    f_.editorShownBefore = CellEditorShown();
    f_.editorUntouchedBefore = CellEditorUntouched();
    f_.typedBefore = typed_;
    // A new span of I3 starts with each input, unless a press is still held.
    if (!held_ && action.kind != ActionKind::Wait)
        spanPrompts_.clear();
    AnswerFor(action);
    ScheduleCancel(action);
    segmentStart_ = 0;

    running_.push_back(number);
    ArmNesting(number, QThread::currentThread()->loopLevel());
    Perform(action);
    OwnEvents();
    LetButtonsUp();
    running_.pop_back();
    // On a desktop the window manager maps and activates a window the action showed a moment
    // after it returns: the action is judged once it has, as a person sees the window come up.
    input_->AwaitPlacement();
    cancelTimer_.stop();
    if (f_.interrupted)
        line += QStringLiteral("  (actions ran inside it)");
    for (const ShownMessage& m : MsgBoxScript::Shown())
        f_.note += QStringLiteral("%1says \"%2\"").arg(f_.note.isEmpty() ? QString() : QStringLiteral("; "), m.prompt.simplified().left(50));
    if (!f_.note.isEmpty())
        line += (line.contains(QLatin1String("  # ")) ? QStringLiteral("; ") : QStringLiteral("  # ")) + f_.note;
    result_.log << line;
    if (verbose_)
        std::fprintf(stderr, "%s\n", qPrintable(line));
    ++result_.performed;
    index_ = number;

    if (!finishing_ && !f_.interrupted) {
        QStringList prompts;
        for (const ShownMessage& m : MsgBoxScript::Shown())
            prompts << m.prompt;
        // I3 judges the last key's share (the earlier keys of a burst were judged as they went).
        spanPrompts_ << prompts.mid(segmentStart_);
        const bool windowOpened = [&] {
            for (QWidget* w : ProgramWindows())
                if (!f_.windowsBefore.contains(w))
                    return true;
            return false;
        }();
        // Typing: characters, Space, Backspace and Delete change the text under the keys.
        const auto typingKey = [](int k) {
            const KeyEntry& e = KeyTable()[std::size_t(k)];
            return (e.text && e.text != u'\r') || e.key == Qt::Key_Delete || e.key == Qt::Key_Backspace;
        };
        const bool typing = ((action.kind == ActionKind::Key || action.kind == ActionKind::HoldKey) && typingKey(action.a)) ||
                            action.kind == ActionKind::Burst || action.kind == ActionKind::Password ||
                            (action.kind == ActionKind::Shortcut && ShortcutTable()[std::size_t(action.a)].key != Qt::Key_C &&
                             action.a >= 9);
        typed_ = QApplication::focusWidget() != f_.focusBefore ? typing : (typed_ || typing);

        CheckAfter(action, prompts);
        // A box or window that comes up while the button is held takes its release.
        if (held_ && (!prompts.isEmpty() || windowOpened)) {
            held_ = nullptr;
            IdleCheck(BoxReadingMs, QStringLiteral("after a box came up under a held button"));
        }
        if (action.kind == ActionKind::Wait)
            IdleCheck(action.a, QStringLiteral("idle"));
    } else if (!finishing_) {
        // Actions ran inside this one: only the standing rules apply, and what it did once they
        // were over is navigation only when it is one (a double-click's second press may act).
        typed_ = false;
        spanPrompts_.clear();
        if (!IsNavigation(action)) {
            f_.handlersKeysBefore = handlersKeys_;
            f_.imageBefore = gCodeplug.Bytes();
            f_.radioBefore = RadioSent();
            f_.changedBefore = gDataChanged;
        }
        CheckAfter(Action{ActionKind::Wait, 0}, {});
    }
    const bool interrupted = f_.interrupted;
    const bool changedImage = gCodeplug.Bytes() != f_.imageBefore;
    f_ = outer;
    if (interrupted)
        f_.interrupted = true;
    // An action run inside another's modal loop was judged on its own: what it changed (a second
    // press that fell through a window it closed may open a file) is not the outer action's, and
    // an entry waiting on a box meanwhile can no longer be judged on the image it started from.
    if (!running_.empty()) {
        if (changedImage)
            f_.entry.reset();
        f_.imageBefore = gCodeplug.Bytes();
        f_.radioBefore = RadioSent();
        f_.changedBefore = gDataChanged;
    }
}

WalkResult Walk::Run(const std::vector<Action>& actions)
{
    clock_.start();
    sandbox_ = std::make_unique<ProgramSandbox>();
    for (const WalkCodeplug& c : WalkCodeplugs())
        sandbox_->WriteProgramFile(c.name, WriteCpg(c.bytes));
    radioRest_ = FreshRadio();
    if (!actions.empty() && actions.front().kind == ActionKind::SplashOk && actions.front().a == 1)
        for (const WalkCodeplug& c : WalkCodeplugs())
            if (!c.password.isEmpty())
                for (int k : PasswordBytes())
                    radioRest_[std::size_t(k)] = c.bytes[std::size_t(k)];
    sandbox_->Radio().SetImage(radioRest_);
    RecentLines().clear();
    actions_ = &actions;
    while (next_ < actions.size() && !result_.failure && !finishing_)
        DoAction(actions[next_++]);
    Finish();
    Stop();
    // What follows (the next walk's start, or the run's end with its desktop stopped) is held to
    // the same bound.
    ActionLimit().Arm("the end of the walk", std::chrono::seconds(60));
    cancelTimer_.stop();
    sandbox_.reset();
    return result_;
}
} // namespace monkey

WalkResult RunWalk(const std::vector<Action>& actions, bool verbose, const QStringList& ignored)
{
    monkey::Walk walk(verbose, ignored);
    return walk.Run(actions);
}

void SetDesktopMode(bool desktop) { monkey::gDesktop = desktop; }
bool DesktopMode() { return monkey::gDesktop; }

void NoteEscapedError(const QString& what) { monkey::EscapedErrors() << what; }

QStringList RecentActions()
{
    QStringList lines;
    for (const QString& line : monkey::RecentLines())
        lines << line;
    return lines;
}
