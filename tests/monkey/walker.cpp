#include "walker.h"

#include "codeplug_set.h"
#include "display_checks.h"
#include "window_list.h"

#include "support/activation.h"
#include "support/program_sandbox.h"

#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/cpg_format.h"
#include "link/frm_program.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/frm_spla.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/common_dialog.h"
#include "platform/events.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <deque>

namespace {
QStringList& escapedErrors()
{
    static QStringList errors;
    return errors;
}
std::deque<QString>& recent()
{
    static std::deque<QString> lines;
    return lines;
}

// How long a person looks at a box that came up under a held button before doing anything.
constexpr int BoxReadingMs = 400;
// Tab presses a walk round a page may take before it must be back where it started.
constexpr int TabWalkLimit = 60;

// A window that opened over `owner` while the keys were on `focus` there, and the image then:
// when it closes having changed nothing, the keys must be back on `focus`.
struct OpenedWindow {
    QPointer<QWidget> window;
    QPointer<QWidget> owner;
    QPointer<QWidget> focus;
    CodeplugBytes image;
};

class Walk {
public:
    explicit Walk(bool verbose) : verbose_(verbose) {}
    WalkResult Run(const std::vector<Action>& actions);

private:
    // Delivering actions.
    void Perform(const Action& action);
    void Key(int key, char text, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QWidget* KeyTarget() const;
    bool Locate(const Action& action, QPointer<QWidget>& target, QPoint& local);
    void Pointer(const Action& action);
    void Away(const Action& action);
    void CloseRequest(QWidget* window);
    void TabWalk(const Action& action);
    void AnswerFor(const Action& action);
    void ScheduleCancel(const Action& action);

    // Checking.
    void Fail(const QString& invariant, const QString& message);
    void CheckAfter(const Action& action, const QStringList& prompts);
    void IdleCheck(int ms, const QString& why);
    bool IsNavigation(const Action& action) const;
    void TrackWindows(const Action& action);

    bool verbose_;
    std::unique_ptr<ProgramSandbox> sandbox_;
    WalkResult result_;
    int index_ = 0;

    // The left button held by a Press, until a Release or a window that takes it.
    QPointer<QWidget> held_;
    QPoint heldAt_;
    QStringList spanPrompts_;
    // State at the start of the action being performed.
    CodeplugBytes imageBefore_{};
    bool changedBefore_ = false;
    QPointer<QWidget> focusBefore_;
    QPointer<QWidget> activeBefore_;
    QList<QWidget*> windowsBefore_;
    bool editorUntouchedBefore_ = false;
    bool editorShownBefore_ = false;
    bool targetDisabled_ = false;
    QPointer<QWidget> closeTarget_;
    QPointer<QWidget> clickedControl_;
    bool typed_ = false; // text typed since the keys last moved
    std::vector<OpenedWindow> opened_;
    // A write that left the radio with part of a codeplug, not yet told.
    bool partialWriteUntold_ = false;
    QTimer cancelTimer_;
    std::optional<QString> tabWalkProblem_;
    std::optional<int> pointerTouched_;
};

QWidget* Walk::KeyTarget() const
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

void Walk::Key(int key, char text, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = KeyTarget();
    if (!target)
        return; // another application has the keys
    if (text)
        QTest::keyClick(target, text, modifiers);
    else
        QTest::keyClick(target, Qt::Key(key), modifiers);
}

bool Walk::Locate(const Action& action, QPointer<QWidget>& target, QPoint& local)
{
    const QList<QWidget*> windows = ProgramWindows();
    if (windows.isEmpty())
        return false;
    // Mostly the active window, as a person works in it; now and then any window.
    QWidget* window = action.a < 6000 ? windows.first() : windows.value(Pick((action.a - 6000) * 10 / 4, windows.size()));
    if (!window)
        window = windows.first();
    if (action.b == 1) {
        const QList<QWidget*> widgets = VisibleWidgets(window);
        if (widgets.isEmpty())
            return false;
        target = widgets[Pick(action.c, widgets.size())];
        local = QPoint(int(double(action.d % 100) / 100 * target->width()),
                       int(double(action.d / 100) / 100 * target->height()));
    } else {
        const QPoint p(int(double(action.c) / FractionScale * window->width()),
                       int(double(action.d) / FractionScale * window->height()));
        QWidget* child = window->childAt(p);
        target = child ? child : window;
        local = target->mapFrom(window, p);
    }
    // A menu that is open closes on a press outside it, which does nothing else.
    if (QWidget* popup = QApplication::activePopupWidget(); popup && target->window() != popup) {
        for (int n = 0; n < 4 && QApplication::activePopupWidget(); ++n)
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        return false;
    }
    return true;
}

void Walk::Pointer(const Action& action)
{
    if (action.kind == ActionKind::Release) {
        if (held_)
            QTest::mouseRelease(held_, Qt::LeftButton, Qt::NoModifier, heldAt_);
        held_ = nullptr;
        return;
    }
    if (held_ && action.kind != ActionKind::Move)
        return; // the button is still down: a person presses no other
    QPointer<QWidget> target;
    QPoint local;
    if (!Locate(action, target, local))
        return;
    clickedControl_ = target;
    targetDisabled_ = !target->isEnabled();
    switch (action.kind) {
    case ActionKind::Click: QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local); break;
    case ActionKind::RightClick: QTest::mouseClick(target, Qt::RightButton, Qt::NoModifier, local); break;
    case ActionKind::DoubleClick: QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, local); break;
    case ActionKind::Press:
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, local);
        held_ = target;
        heldAt_ = local;
        break;
    case ActionKind::Move:
        if (held_)
            break; // a drag is not in the repertoire
        QTest::mouseMove(target, local);
        break;
    default: break;
    }
}

void Walk::Away(const Action& action)
{
    QWidget* back = QApplication::activeWindow();
    auto other = std::make_unique<QWindow>();
    other->resize(200, 100);
    other->show();
    other->requestActivate();
    (void)QTest::qWaitForWindowActive(other.get(), 1000);
    DoEvents();
    const QList<QWidget*> windows = ProgramWindows();
    if (windows.isEmpty())
        return;
    if (action.a == 1 || !back || !back->isVisible())
        back = windows.value(Pick(action.c, windows.size()));
    if (!back)
        return;
    QApplication::setActiveWindow(back);
    back->activateWindow();
    (void)QTest::qWaitForWindowActive(back, 1000);
    DoEvents();
    other.reset();
    DoEvents();
    if (action.a == 2) {
        Action click{ActionKind::Click};
        click.b = 1;
        click.c = action.c;
        click.d = action.d;
        Pointer(click);
    }
}

void Walk::CloseRequest(QWidget* window)
{
    closeTarget_ = window;
    targetDisabled_ = !window->isEnabled();
    // The window system's close box and Alt+F4 arrive as the same close event on the window.
    if (QWindow* handle = window->windowHandle()) {
        QCloseEvent close;
        QCoreApplication::sendEvent(handle, &close);
    }
}

void Walk::TabWalk(const Action& action)
{
    QWidget* start = QApplication::focusWidget();
    QWidget* window = QApplication::activeWindow();
    if (!start || !window || QApplication::activePopupWidget() || CellEditorShown())
        return;
    const int before = MsgBoxScript::Shown().size();
    const CodeplugBytes image = gCodeplug.Bytes();
    const Qt::Key key = action.a ? Qt::Key_Backtab : Qt::Key_Tab;
    QStringList visited{Describe(start)};
    QWidget* last = start;
    int stuck = 0;
    for (int n = 0; n < TabWalkLimit; ++n) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, key);
        DoEvents();
        QWidget* now = QApplication::focusWidget();
        // The walk judges only a page where Tab moved the keys and did nothing else.
        if (MsgBoxScript::Shown().size() != before || gCodeplug.Bytes() != image ||
            QApplication::activeWindow() != window || !now || CellEditorShown())
            return;
        if (now == start)
            return;
        visited << Describe(now);
        stuck = now == last ? stuck + 1 : 0;
        if (stuck >= 2) {
            tabWalkProblem_ = QStringLiteral("%1 keeps the keys: %2 presses of %3 leave them there (walk: %4)")
                                  .arg(Describe(now)).arg(stuck + 1).arg(action.a ? "Shift+Tab" : "Tab")
                                  .arg(visited.mid(0, 12).join(QStringLiteral(", ")));
            return;
        }
        last = now;
    }
    tabWalkProblem_ = QStringLiteral("%1 presses of %2 from %3 never come back to it (walk: %4)")
                          .arg(TabWalkLimit).arg(action.a ? "Shift+Tab" : "Tab", Describe(start))
                          .arg(visited.mid(0, 12).join(QStringLiteral(", ")));
}

void Walk::AnswerFor(const Action& action)
{
    MsgBoxScript::Start();
    const int answers[4] = {0, vbYes, vbNo, vbCancel};
    if (action.box > 0)
        for (int n = 0; n < 3; ++n)
            MsgBoxScript::Answer(answers[action.box & 3]);
    DialogScript::Start();
    for (int n = 0; n < 2; ++n) {
        if (action.file <= 0)
            DialogScript::AnswerCancel();
        else if (action.file <= 4)
            DialogScript::AnswerFile(sandbox_->ProgramFile(WalkCodeplugs()[std::size_t(action.file - 1)].name));
        else
            DialogScript::AnswerFile(sandbox_->ProgramFile(QStringLiteral("saved.cpg")));
    }
}

void Walk::ScheduleCancel(const Action& action)
{
    cancelTimer_.stop();
    if (action.cancelAt <= 0)
        return;
    cancelTimer_.setSingleShot(true);
    cancelTimer_.setInterval(action.cancelAt);
    cancelTimer_.disconnect();
    QObject::connect(&cancelTimer_, &QTimer::timeout, [] {
        // A person presses the programming dialog's Close (Cancel during a transfer).
        if (frmProgram* dialog = frmProgram::Loaded(); dialog && dialog->cmdClose.Widget()->isVisible())
            QTest::mouseClick(dialog->cmdClose.Widget(), Qt::LeftButton);
    });
    cancelTimer_.start();
}

void Walk::Perform(const Action& action)
{
    const auto& keys = KeyTable();
    switch (action.kind) {
    case ActionKind::Key: {
        const KeyEntry& k = keys[std::size_t(std::clamp(action.a, 0, int(keys.size()) - 1))];
        Key(k.key, k.text);
        break;
    }
    case ActionKind::Burst:
        // Several keys in one batch of the window system: no event-loop pass between them.
        for (int k : {action.a, action.b, action.c, action.d})
            if (k >= 0 && k < int(keys.size()))
                Key(keys[std::size_t(k)].key, keys[std::size_t(k)].text);
        break;
    case ActionKind::Modifier: {
        QWidget* target = KeyTarget();
        if (!target)
            break;
        const Qt::Key key[3] = {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt};
        const Qt::KeyboardModifier mod[3] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
        QTest::keyPress(target, key[action.a % 3], mod[action.a % 3]);
        if (QWidget* now = KeyTarget())
            QTest::keyRelease(now, key[action.a % 3], Qt::NoModifier);
        break;
    }
    case ActionKind::AltKey: Key(Qt::Key_A + action.a % 26, char('a' + action.a % 26), Qt::AltModifier); break;
    case ActionKind::Shortcut: {
        const KeyEntry& k = ShortcutTable()[std::size_t(action.a) % ShortcutTable().size()];
        Qt::KeyboardModifiers mods = Qt::ControlModifier;
        if (k.key == Qt::Key_Backtab)
            mods |= Qt::ShiftModifier;
        Key(k.key, 0, mods);
        break;
    }
    case ActionKind::Click:
    case ActionKind::RightClick:
    case ActionKind::DoubleClick:
    case ActionKind::Press:
    case ActionKind::Release:
    case ActionKind::Move: Pointer(action); break;
    case ActionKind::Away: Away(action); break;
    case ActionKind::Minimise: {
        const QList<QWidget*> windows = ProgramWindows();
        QWidget* window = windows.value(Pick(action.a, windows.size()));
        if (!window || window->windowType() == Qt::Popup)
            break;
        window->showMinimized();
        DoEvents();
        window->showNormal();
        window->activateWindow();
        DoEvents();
        break;
    }
    case ActionKind::Close: {
        const QList<QWidget*> windows = ProgramWindows();
        QWidget* window = windows.value(Pick(action.a, windows.size()));
        if (window && window->windowType() != Qt::Popup)
            CloseRequest(window);
        break;
    }
    case ActionKind::TabWalk: TabWalk(action); break;
    case ActionKind::Wait: break; // the idle check runs after it
    case ActionKind::OpenFile: Key(Qt::Key_O, 0, Qt::ControlModifier); break;
    case ActionKind::Password: {
        if (!qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            break;
        const QString text = action.a ? QStringLiteral("zz9") : QStringLiteral("Ab1");
        for (QChar ch : text)
            Key(0, ch.toLatin1());
        Key(Qt::Key_Return, 0);
        break;
    }
    case ActionKind::SplashOk:
        if (frmSpla* splash = frmSpla::Loaded(); splash && splash->cmdPassOk.Widget()->isVisible())
            QTest::mouseClick(splash->cmdPassOk.Widget(), Qt::LeftButton);
        break;
    }
}

void Walk::Fail(const QString& invariant, const QString& message)
{
    if (!result_.failure)
        result_.failure = Failure{index_, invariant, message};
}

bool Walk::IsNavigation(const Action& action) const
{
    // An untouched cell editor committed by Enter, an arrow or Tab stores what it showed.
    const bool commitKey = action.kind == ActionKind::Key &&
                           QList<int>{17, 19, 20, 23, 24}.contains(action.a);
    if (editorShownBefore_ && editorUntouchedBefore_ && !typed_ && commitKey)
        return true;
    if (typed_ || editorShownBefore_)
        return false; // a pending entry may be committed by any move
    switch (action.kind) {
    case ActionKind::Key: {
        const int key = KeyTable()[std::size_t(action.a)].key;
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape)
            return true;
        // Arrows, Home, End and the page keys on the grid.
        const bool onGrid = focusBefore_ && frmMain::Loaded() &&
                            (focusBefore_ == frmMain::Loaded()->fgChannel.Widget() ||
                             frmMain::Loaded()->fgChannel.Widget()->isAncestorOf(focusBefore_));
        return onGrid && QList<int>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home,
                                    Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown}
                             .contains(key);
    }
    case ActionKind::Modifier:
    case ActionKind::Away:
    case ActionKind::Minimise:
    case ActionKind::TabWalk:
    case ActionKind::Wait: return true;
    case ActionKind::Close:
        // Closing a dialog is cancelling it; closing the frame is leaving (with a save).
        return closeTarget_ && MDIFormMain::Loaded() && closeTarget_ != MDIFormMain::Loaded()->Widget()->window();
    case ActionKind::Click: {
        // Tab headers, grid headers and bare surfaces.
        QWidget* c = clickedControl_;
        return c && (qobject_cast<QTabBar*>(c) || qobject_cast<QHeaderView*>(c->parentWidget()) ||
                     qobject_cast<QHeaderView*>(c) || qobject_cast<QLabel*>(c) ||
                     QString::fromLatin1(c->metaObject()->className()) == QLatin1String("QWidget"));
    }
    default: return false;
    }
}

void Walk::TrackWindows(const Action& action)
{
    const QList<QWidget*> now = ProgramWindows();
    for (QWidget* w : now)
        if (!windowsBefore_.contains(w) && w->windowType() != Qt::Popup && activeBefore_ && w != activeBefore_.data()) {
            QWidget* focus = focusBefore_ && focusBefore_->window() == activeBefore_ ? focusBefore_.data() : nullptr;
            // A click that opened the window gave the keys to what it clicked first.
            if (clickedControl_ && clickedControl_->window() == activeBefore_ &&
                (clickedControl_->focusPolicy() & Qt::ClickFocus))
                focus = clickedControl_->focusProxy() ? clickedControl_->focusProxy() : clickedControl_.data();
            opened_.push_back({w, activeBefore_, focus, imageBefore_});
        }
    for (auto it = opened_.begin(); it != opened_.end();) {
        if (it->window && it->window->isVisible()) {
            ++it;
            continue;
        }
        const OpenedWindow closed = *it;
        it = opened_.erase(it);
        if (!closed.owner || !closed.focus || gCodeplug.Bytes() != closed.image || !closed.focus->isVisible() ||
            !closed.focus->isEnabled() || QApplication::activeWindow() != closed.owner || CellEditorShown())
            continue;
        QWidget* focus = QApplication::focusWidget();
        if (focus != closed.focus && !(focus && closed.focus->isAncestorOf(focus)))
            Fail(QStringLiteral("I5"), QStringLiteral("a window closed having changed nothing and the keys went to %1, "
                                                      "not back to %2 that had them")
                                           .arg(Describe(focus), Describe(closed.focus)));
    }
    (void)action;
}

void Walk::IdleCheck(int ms, const QString& why)
{
    if (held_ || result_.failure)
        return;
    DoEvents();
    const QStringList before = StillPicture();
    const int shown = MsgBoxScript::Shown().size();
    QTest::qWait(ms);
    const QStringList after = StillPicture();
    if (MsgBoxScript::Shown().size() != shown)
        Fail(QStringLiteral("I2"), QStringLiteral("%1: with no input for %2 ms a message box came up: \"%3\"")
                                       .arg(why).arg(ms).arg(MsgBoxScript::Shown().last().prompt.simplified()));
    else if (before != after)
        Fail(QStringLiteral("I2"), QStringLiteral("%1: with no input for %2 ms the program changed: %3")
                                       .arg(why).arg(ms).arg(FirstDifference(before, after)));
}

void Walk::CheckAfter(const Action& action, const QStringList& prompts)
{
    if (!escapedErrors().isEmpty()) {
        Fail(QStringLiteral("I1"), QStringLiteral("an error reached the event loop: ") + escapedErrors().join(QStringLiteral("; ")));
        escapedErrors().clear();
    }
    // I3: one action (a held press counts as one) shows a given message once.
    for (int i = 0; i < spanPrompts_.size(); ++i)
        if (spanPrompts_.indexOf(spanPrompts_[i], i + 1) > i)
            Fail(QStringLiteral("I3"), QStringLiteral("one action showed \"%1\" %2 times")
                                           .arg(spanPrompts_[i].simplified())
                                           .arg(spanPrompts_.count(spanPrompts_[i])));
    // I4: navigation changes no byte and no changed mark.
    if (IsNavigation(action) && (gCodeplug.Bytes() != imageBefore_ || gDataChanged != changedBefore_)) {
        QStringList bytes;
        for (int k = 0; k < CodeplugSize && bytes.size() < 8; ++k)
            if (gCodeplug[k] != imageBefore_[std::size_t(k)])
                bytes << QStringLiteral("%1: %2->%3").arg(k).arg(imageBefore_[std::size_t(k)]).arg(int(gCodeplug[k]));
        Fail(QStringLiteral("I4"), QStringLiteral("navigation changed the codeplug (bytes %1; changed mark %2->%3)")
                                       .arg(bytes.join(QStringLiteral(", "))).arg(changedBefore_).arg(gDataChanged));
    }
    // I5: the keys on a usable control; Tab round a page; back where they were after a window.
    if (tabWalkProblem_)
        Fail(QStringLiteral("I5"), *tabWalkProblem_);
    if (auto problem = FocusProblem())
        Fail(QStringLiteral("I5"), *problem);
    TrackWindows(action);
    // I6: a running program has a visible window; a disabled window ignores close requests.
    if (ProgramSandbox::Running() && ProgramWindows().isEmpty())
        Fail(QStringLiteral("I6"), QStringLiteral("the program runs on with no visible window"));
    if (action.kind == ActionKind::Close && targetDisabled_ &&
        (!closeTarget_ || !closeTarget_->isVisible() || !prompts.isEmpty() || !ProgramSandbox::Running()))
        Fail(QStringLiteral("I6"), QStringLiteral("a window disabled behind a dialog took a close request (%1)")
                                       .arg(prompts.isEmpty() ? QStringLiteral("it closed")
                                                              : QStringLiteral("\"") + prompts.first().simplified() + QStringLiteral("\"")));
    // I7: the controls show what the image holds.
    if (!QApplication::activePopupWidget())
        if (auto mismatch = DisplayMismatch())
            Fail(QStringLiteral("I7"), *mismatch);
    // I8: a write that did not finish is told.
    if (sandbox_) {
        const radio_sim::Image radio = sandbox_->Radio().GetImage();
        const radio_sim::Image fresh = [] {
            radio_sim::Image i{};
            const CodeplugBytes b = RadioCodeplug();
            std::copy(b.begin(), b.end(), i.begin());
            i[0] = 0x5A;
            return i;
        }();
        if (radio != fresh) {
            if (!sandbox_->Radio().WriteComplete())
                partialWriteUntold_ = true;
            sandbox_->Radio().SetImage(fresh);
        }
        if (!prompts.isEmpty())
            partialWriteUntold_ = false;
        if (partialWriteUntold_ && !frmProgram::IsVisible()) {
            Fail(QStringLiteral("I8"), QStringLiteral("a write stopped part-way and nothing says so"));
            partialWriteUntold_ = false;
        }
    }
}

WalkResult Walk::Run(const std::vector<Action>& actions)
{
    sandbox_ = std::make_unique<ProgramSandbox>();
    for (const WalkCodeplug& c : WalkCodeplugs())
        sandbox_->WriteProgramFile(c.name, WriteCpg(c.bytes));
    {
        radio_sim::Image radio{};
        const CodeplugBytes b = RadioCodeplug();
        std::copy(b.begin(), b.end(), radio.begin());
        radio[0] = 0x5A;
        sandbox_->Radio().SetImage(radio);
    }
    recent().clear();
    for (const Action& action : actions) {
        ++index_;
        if (!ProgramSandbox::Running()) {
            opened_.clear();
            held_ = nullptr;
            typed_ = false;
            sandbox_->ShowSplash();
            ++result_.sessions;
        }
        const QString line = QStringLiteral("%1: %2").arg(index_).arg(action.ToText());
        result_.log << line;
        recent().push_back(line);
        if (recent().size() > 30)
            recent().pop_front();
        if (verbose_)
            std::fprintf(stderr, "%s\n", qPrintable(line));

        imageBefore_ = gCodeplug.Bytes();
        changedBefore_ = gDataChanged;
        focusBefore_ = QApplication::focusWidget();
        activeBefore_ = QApplication::activeWindow();
        windowsBefore_ = ProgramWindows();
        editorShownBefore_ = CellEditorShown();
        editorUntouchedBefore_ = CellEditorUntouched();
        targetDisabled_ = false;
        closeTarget_ = nullptr;
        clickedControl_ = nullptr;
        tabWalkProblem_.reset();
        // A new span of I3 starts with each input, unless a press is still held.
        if (!held_ && action.kind != ActionKind::Wait)
            spanPrompts_.clear();
        AnswerFor(action);
        ScheduleCancel(action);

        Perform(action);
        DoEvents();
        cancelTimer_.stop();

        QStringList prompts;
        for (const ShownMessage& m : MsgBoxScript::Shown())
            prompts << m.prompt;
        spanPrompts_ << prompts;
        const bool windowOpened = [&] {
            for (QWidget* w : ProgramWindows())
                if (!windowsBefore_.contains(w))
                    return true;
            return false;
        }();
        // Typing: characters, Space, Backspace and Delete change the text under the keys.
        const bool typing =
            (action.kind == ActionKind::Key && ((KeyTable()[std::size_t(action.a)].text && action.a != 17) || action.a >= 29)) ||
            action.kind == ActionKind::Burst || action.kind == ActionKind::Password;
        typed_ = QApplication::focusWidget() != focusBefore_ ? typing : (typed_ || typing);

        CheckAfter(action, prompts);
        // A box or window that comes up while the button is held takes its release.
        if (held_ && (!prompts.isEmpty() || windowOpened)) {
            held_ = nullptr;
            IdleCheck(BoxReadingMs, QStringLiteral("after a box came up under a held button"));
        }
        if (action.kind == ActionKind::Wait)
            IdleCheck(action.a, QStringLiteral("idle"));
        ++result_.performed;
        if (result_.failure)
            break;
    }
    if (held_)
        QTest::mouseRelease(held_, Qt::LeftButton, Qt::NoModifier, heldAt_);
    held_ = nullptr;
    cancelTimer_.stop();
    ProgramSandbox::Stop();
    sandbox_.reset();
    return result_;
}
} // namespace

WalkResult RunWalk(const std::vector<Action>& actions, bool verbose)
{
    Walk walk(verbose);
    return walk.Run(actions);
}

void NoteEscapedError(const QString& what) { escapedErrors() << what; }

QStringList RecentActions()
{
    QStringList lines;
    for (const QString& line : recent())
        lines << line;
    return lines;
}
