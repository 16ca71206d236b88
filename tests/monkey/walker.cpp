#include "walker.h"

#include "codeplug_set.h"
#include "display_checks.h"
#include "window_list.h"

#include "support/activation.h"
#include "support/program_sandbox.h"

#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/cpg_format.h"
#include "codeplug/frm_password_w.h"
#include "codeplug/frm_protection.h"
#include "link/frm_program.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/frm_spla.h"
#include "mainwindow/main_state.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/common_dialog.h"
#include "platform/events.h"
#include "platform/msgbox.h"

#include <QAbstractScrollArea>
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QThread>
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
// Tab presses beyond the window's tab stops a walk round a page may take to be back where it started.
constexpr int TabWalkLimit = 10;

// A window that opened over `owner` while the keys were on `focus` there, and the image then:
// when it closes having changed nothing, the keys must be back on `focus`.
struct OpenedWindow {
    QPointer<QWidget> window;
    QPointer<QWidget> owner;
    QPointer<QWidget> focus;
    CodeplugBytes image;
    QString title;
};

// How long an action may run before the next one is performed inside it.
constexpr int NestedActionMs = 40;

// The radio's image before any write: byte 0 differs from every codeplug's, so the first frame a
// write sends changes it.
radio_sim::Image FreshRadio()
{
    radio_sim::Image image{};
    const CodeplugBytes bytes = RadioCodeplug();
    std::copy(bytes.begin(), bytes.end(), image.begin());
    image[0] = 0x5A;
    return image;
}

class Walk {
public:
    Walk(bool verbose, const QStringList& ignored) : verbose_(verbose), ignored_(ignored) {}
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
    QStringList ignored_;
    std::unique_ptr<ProgramSandbox> sandbox_;
    WalkResult result_;
    int index_ = 0;

    // The left button held by a Press, until a Release or a window that takes it.
    QPointer<QWidget> held_;
    QPoint heldAt_;
    QStringList spanPrompts_;
    bool typed_ = false; // text typed since the keys last moved
    std::vector<OpenedWindow> opened_;
    // The control each window last gave the keys to (a menu that opens takes none).
    QHash<QWidget*, QPointer<QWidget>> lastFocus_;
    // A write that left the radio with part of a codeplug, not yet told.
    bool partialWriteUntold_ = false;
    QTimer cancelTimer_;
    // The action being performed: the state at its start and where it landed. An action
    // performed inside another's nested event loop (a modal window, a transfer's waits) has its
    // own, and the outer one's is put back when it returns.
    struct ActionFrame {
        CodeplugBytes imageBefore{};
        bool changedBefore = false;
        QPointer<QWidget> focusBefore;
        QPointer<QWidget> activeBefore;
        QList<QWidget*> windowsBefore;
        bool editorUntouchedBefore = false;
        bool editorShownBefore = false;
        bool targetDisabled = false;
        QPointer<QWidget> closeTarget;
        QPointer<QWidget> clickedControl;
        std::optional<QString> tabWalkProblem;
        QString note; // where the action landed, for the log
        bool interrupted = false; // other actions ran inside it
        bool typedBefore = false;
    };
    ActionFrame f_;
    int depth_ = 0; // actions being performed, nested ones included
    const std::vector<Action>* actions_ = nullptr;
    std::size_t next_ = 0;
    bool finishing_ = false;
    QElapsedTimer clock_;
    qint64 ownUntil_ = 0; // the walker's own event processing runs until then
    void DoAction(const Action& action);
    // I3 within the keys of one action: the boxes shown since the last key.
    void CheckSegment();
    qsizetype segmentStart_ = 0;
    void OwnEvents(int ms = 0);
    void ArmNesting(int level);
    void Finish();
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
    if (f_.note.isEmpty())
        f_.note = QStringLiteral("keys to ") + Describe(target);
    // Each key of a burst is an input of its own: what one key shows is judged apart.
    CheckSegment();
    segmentStart_ = MsgBoxScript::Shown().size();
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
    if (action.b == 2) {
        // The small buttons a person aims at: command buttons, arrows, check boxes, options.
        QList<QWidget*> buttons;
        for (QWidget* w : VisibleWidgets(window))
            if (qobject_cast<QAbstractButton*>(w))
                buttons << w;
        if (buttons.isEmpty())
            return false;
        target = buttons[Pick(action.c, buttons.size())];
        local = QPoint(target->width() / 2, target->height() / 2);
    } else if (action.b == 1) {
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
    f_.clickedControl = target;
    f_.targetDisabled = !target->isEnabled();
    f_.note = QStringLiteral("at %1,%2 of %3%4").arg(local.x()).arg(local.y()).arg(Describe(target))
                .arg(f_.targetDisabled ? QStringLiteral(" (disabled)") : QString());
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
    ownUntil_ = clock_.elapsed() + 1300;
    (void)QTest::qWaitForWindowActive(other.get(), 1000);
    OwnEvents();
    const QList<QWidget*> windows = ProgramWindows();
    if (windows.isEmpty())
        return;
    if (action.a == 1 || !back || !back->isVisible())
        back = windows.value(Pick(action.c, windows.size()));
    if (!back)
        return;
    QApplication::setActiveWindow(back);
    back->activateWindow();
    ownUntil_ = clock_.elapsed() + 1300;
    (void)QTest::qWaitForWindowActive(back, 1000);
    OwnEvents();
    other.reset();
    OwnEvents();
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
    f_.closeTarget = window;
    f_.targetDisabled = !window->isEnabled();
    f_.note = QStringLiteral("close request to \"%1\"%2").arg(window->windowTitle())
                .arg(f_.targetDisabled ? QStringLiteral(" (disabled)") : QString());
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
    if (!start || !window || QApplication::activePopupWidget() || CellEditorShown() || qobject_cast<QMenuBar*>(start))
        return;
    const int before = MsgBoxScript::Shown().size();
    const CodeplugBytes image = gCodeplug.Bytes();
    const Qt::Key key = action.a ? Qt::Key_Backtab : Qt::Key_Tab;
    QStringList visited{Describe(start)};
    QWidget* last = start;
    int stuck = 0;
    int stops = 0;
    for (QWidget* w : VisibleWidgets(window))
        stops += w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) ? 1 : 0;
    const int limit = stops + TabWalkLimit;
    for (int n = 0; n < limit; ++n) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, key);
        OwnEvents();
        QWidget* now = QApplication::focusWidget();
        // The walk judges only a page where Tab moved the keys and did nothing else.
        if (MsgBoxScript::Shown().size() != before || gCodeplug.Bytes() != image ||
            QApplication::activeWindow() != window || !now || CellEditorShown())
            return;
        stuck = now == last ? stuck + 1 : 0;
        if (now != last)
            visited << Describe(now);
        if (now == start && stuck == 0)
            return; // round the page and back
        if (stuck >= 2 && stops < 2)
            return;
        if (stuck >= 2) {
            f_.tabWalkProblem = QStringLiteral("%1 keeps the keys: %2 presses of %3 leave them there, %4 tab stops "
                                               "in the window (walk: %5)")
                                    .arg(Describe(now)).arg(stuck + 1).arg(action.a ? "Shift+Tab" : "Tab").arg(stops)
                                    .arg(visited.mid(0, 12).join(QStringLiteral(", ")));
            return;
        }
        last = now;
    }
    f_.tabWalkProblem = QStringLiteral("%1 presses of %2 from %3 never come back to it (walk: %4)")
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
        OwnEvents();
        window->showNormal();
        window->activateWindow();
        OwnEvents();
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
        // Only where a password is asked for.
        const QWidget* box = QApplication::focusWidget();
        if (!qobject_cast<const QLineEdit*>(box) ||
            !((frmProtection::Loaded() && box->window() == frmProtection::Loaded()->Widget()->window()) ||
              (frmPasswordW::Loaded() && box->window() == frmPasswordW::Loaded()->Widget()->window())))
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

void Walk::CheckSegment()
{
    const QList<ShownMessage>& shown = MsgBoxScript::Shown();
    QStringList prompts = held_ ? spanPrompts_ : QStringList();
    for (qsizetype i = segmentStart_; i < shown.size(); ++i)
        prompts << shown[i].prompt;
    for (int i = 0; i < prompts.size(); ++i)
        if (prompts.indexOf(prompts[i], i + 1) > i) {
            Fail(QStringLiteral("I3"), QStringLiteral("one input showed \"%1\" %2 times")
                                           .arg(prompts[i].simplified()).arg(prompts.count(prompts[i])));
            return;
        }
}

void Walk::Fail(const QString& invariant, const QString& message)
{
    if (ignored_.contains(invariant)) {
        ++result_.ignored[invariant];
        return;
    }
    if (!result_.failure)
        result_.failure = Failure{index_, invariant, message};
}

bool Walk::IsNavigation(const Action& action) const
{
    // An untouched cell editor committed by Enter, an arrow or Tab stores what it showed.
    const bool commitKey = action.kind == ActionKind::Key &&
                           QList<int>{17, 19, 20, 23, 24}.contains(action.a);
    if (f_.editorShownBefore && f_.editorUntouchedBefore && !f_.typedBefore && commitKey)
        return true;
    if (f_.typedBefore || f_.editorShownBefore)
        return false; // a pending entry may be committed by any move
    switch (action.kind) {
    case ActionKind::Key: {
        const int key = KeyTable()[std::size_t(action.a)].key;
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape)
            return true;
        // Arrows, Home, End and the page keys on the grid.
        const bool onGrid = f_.focusBefore && frmMain::Loaded() &&
                            (f_.focusBefore == frmMain::Loaded()->fgChannel.Widget() ||
                             frmMain::Loaded()->fgChannel.Widget()->isAncestorOf(f_.focusBefore));
        return onGrid && QList<int>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home,
                                    Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown}
                             .contains(key);
    }
    case ActionKind::Away: return action.a != 2; // coming back by a click is a click
    case ActionKind::Modifier:
    case ActionKind::Minimise:
    case ActionKind::TabWalk:
    case ActionKind::Wait: return true;
    case ActionKind::Close:
        // Closing a dialog is cancelling it; closing the frame is leaving (with a save).
        return f_.closeTarget && MDIFormMain::Loaded() && f_.closeTarget != MDIFormMain::Loaded()->Widget()->window();
    case ActionKind::Click: {
        // Tab headers, grid headers and bare surfaces.
        QWidget* c = f_.clickedControl;
        return c && (qobject_cast<QTabBar*>(c) || qobject_cast<QHeaderView*>(c->parentWidget()) ||
                     qobject_cast<QHeaderView*>(c) || qobject_cast<QLabel*>(c) ||
                     (QString::fromLatin1(c->metaObject()->className()) == QLatin1String("QWidget") &&
                      !qobject_cast<QAbstractScrollArea*>(c->parentWidget())));
    }
    default: return false;
    }
}

void Walk::TrackWindows(const Action& action)
{
    const QList<QWidget*> now = ProgramWindows();
    for (QWidget* w : now)
        if (!f_.windowsBefore.contains(w) && w->windowType() != Qt::Popup && f_.activeBefore && w != f_.activeBefore.data()) {
            const bool onControl = f_.focusBefore && f_.focusBefore->window() == f_.activeBefore &&
                                   !qobject_cast<QMenuBar*>(f_.focusBefore);
            QWidget* focus = onControl ? f_.focusBefore.data() : lastFocus_.value(f_.activeBefore).data();
            // A click that opened the window may have given the keys to what it clicked first:
            // then where they were is not known, unless the click was on the control that had them.
            bool clickTakesKeys = false;
            for (QWidget* c = f_.clickedControl; c && !c->isWindow(); c = c->parentWidget())
                if (c->focusPolicy() & Qt::ClickFocus)
                    clickTakesKeys = true;
            const QWidget* clicked = f_.clickedControl;
            if (clickTakesKeys && !(focus && (focus == clicked || focus->isAncestorOf(clicked) ||
                                              (clicked && clicked->isAncestorOf(focus)))))
                focus = nullptr;
            opened_.push_back({w, f_.activeBefore, focus, f_.imageBefore, w->windowTitle()});
        }
    if (QWidget* active = QApplication::activeWindow();
        active && !QApplication::activePopupWidget() && QApplication::focusWidget() &&
        QApplication::focusWidget()->window() == active && !qobject_cast<QMenuBar*>(QApplication::focusWidget()))
        lastFocus_[active] = QApplication::focusWidget();
    for (auto it = opened_.begin(); it != opened_.end();) {
        if (it->window && it->window->isVisible()) {
            ++it;
            continue;
        }
        const OpenedWindow closed = *it;
        it = opened_.erase(it);
        if (!closed.owner || !closed.focus || qobject_cast<QMenuBar*>(closed.focus) || gCodeplug.Bytes() != closed.image || !closed.focus->isVisible() ||
            !closed.focus->isEnabled() || QApplication::activeWindow() != closed.owner || CellEditorShown())
            continue;
        QWidget* focus = QApplication::focusWidget();
        if (focus != closed.focus && !(focus && closed.focus->isAncestorOf(focus)))
            Fail(QStringLiteral("I5"), QStringLiteral("\"%1\" closed having changed nothing and the keys went to %2, "
                                                      "not back to %3 that had them")
                                           .arg(closed.title, Describe(focus), Describe(closed.focus)));
    }
    (void)action;
}

void Walk::IdleCheck(int ms, const QString& why)
{
    // A transfer's dialog shows its own progress and closes itself when the transfer is done.
    if (held_ || result_.failure || frmProgram::IsVisible())
        return;
    OwnEvents();
    const QStringList before = StillPicture();
    const int shown = MsgBoxScript::Shown().size();
    OwnEvents(ms);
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
            Fail(QStringLiteral("I3"), QStringLiteral("one input showed \"%1\" %2 times")
                                           .arg(spanPrompts_[i].simplified())
                                           .arg(spanPrompts_.count(spanPrompts_[i])));
    // I4: navigation changes no byte and no changed mark.
    if (IsNavigation(action) && (gCodeplug.Bytes() != f_.imageBefore || gDataChanged != f_.changedBefore)) {
        QStringList bytes;
        for (int k = 0; k < CodeplugSize && bytes.size() < 8; ++k)
            if (gCodeplug[k] != f_.imageBefore[std::size_t(k)])
                bytes << QStringLiteral("%1: %2->%3").arg(k).arg(f_.imageBefore[std::size_t(k)]).arg(int(gCodeplug[k]));
        Fail(QStringLiteral("I4"), QStringLiteral("navigation changed the codeplug (bytes %1; changed mark %2->%3)")
                                       .arg(bytes.join(QStringLiteral(", "))).arg(f_.changedBefore).arg(gDataChanged));
    }
    // I4 for commands: Save, Print, Write and the tab keys with nothing typed store no channel byte
    // (a modifier key of the shortcut is no edit).
    const bool command = action.kind == ActionKind::Shortcut && !QList<int>{0, 3}.contains(action.a);
    if (command && !f_.typedBefore && !f_.editorShownBefore && !result_.failure)
        for (int k = ChannelRecordBase; k < TxStepFlagBase + 16; ++k)
            if (gCodeplug[k] != f_.imageBefore[std::size_t(k)]) {
                Fail(QStringLiteral("I4"), QStringLiteral("%1 with nothing typed changed channel byte %2: %3 -> %4")
                                               .arg(QString::fromLatin1(ShortcutTable()[std::size_t(action.a)].name))
                                               .arg(k).arg(f_.imageBefore[std::size_t(k)]).arg(int(gCodeplug[k])));
                break;
            }
    // I5: the keys on a usable control; Tab round a page; back where they were after a window.
    if (f_.tabWalkProblem)
        Fail(QStringLiteral("I5"), *f_.tabWalkProblem);
    if (auto problem = FocusProblem())
        Fail(QStringLiteral("I5"), *problem);
    TrackWindows(action);
    // I6: a running program has a visible window; a disabled window ignores close requests.
    if (!gAppClosing && ProgramWindows().isEmpty())
        Fail(QStringLiteral("I6"), QStringLiteral("the program runs on with no visible window"));
    if (action.kind == ActionKind::Close && f_.targetDisabled &&
        (!f_.closeTarget || !f_.closeTarget->isVisible() || !prompts.isEmpty() || gAppClosing))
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
        const radio_sim::Image fresh = FreshRadio();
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

void Walk::OwnEvents(int ms)
{
    // The walker's own pass: no action runs inside it unless the program holds it far longer.
    ownUntil_ = clock_.elapsed() + ms + 300;
    if (ms > 0)
        QTest::qWait(ms);
    else
        DoEvents();
    ownUntil_ = 0;
}

// While an action is being performed, the next one is due shortly: when the action is still
// running then (a modal window's loop, a transfer's waits), it runs inside, as a person goes on
// working in the window that came up.
void Walk::ArmNesting(int level)
{
    QTimer::singleShot(NestedActionMs, [this, depth = depth_, level] {
        if (depth_ < depth || depth_ == 0)
            return; // the action returned
        // Only a window that came up with an event loop of its own (a modal window) is worked in
        // before the action returns; short pauses inside a handler and a transfer's waits are not.
        const bool modal = QThread::currentThread()->loopLevel() > level && [this] {
            for (QWidget* w : ProgramWindows())
                if (!f_.windowsBefore.contains(w) && w->windowType() != Qt::Popup)
                    return true;
            return false;
        }();
        if (!modal || clock_.elapsed() < ownUntil_) {
            ArmNesting(level);
            return;
        }
        f_.interrupted = true;
        if (finishing_ || result_.failure || next_ >= actions_->size()) {
            Finish();
            return;
        }
        DoAction((*actions_)[next_++]);
        if (depth_ >= depth)
            ArmNesting(level);
    });
}

void Walk::Finish()
{
    // The walk is over while a modal loop still runs: unloading every form ends it.
    if (finishing_)
        return;
    finishing_ = true;
    if (held_)
        QTest::mouseRelease(held_, Qt::LeftButton, Qt::NoModifier, heldAt_);
    held_ = nullptr;
    ProgramSandbox::Stop();
}

void Walk::DoAction(const Action& action)
{
    index_ = int(next_);
    const int number = index_;
    // The program ends when its frame unloads; then a person starts it again.
    if (gAppClosing || !ProgramSandbox::Running()) {
        ProgramSandbox::Stop();
        opened_.clear();
        lastFocus_.clear();
        held_ = nullptr;
        typed_ = false;
        sandbox_->ShowSplash();
        ++result_.sessions;
    }
    QString line = QStringLiteral("%1: %2").arg(number).arg(action.ToText());
    recent().push_back(line);
    if (recent().size() > 30)
        recent().pop_front();

    const ActionFrame outer = f_;
    f_ = ActionFrame{};
    f_.imageBefore = gCodeplug.Bytes();
    f_.changedBefore = gDataChanged;
    f_.focusBefore = QApplication::focusWidget();
    f_.activeBefore = QApplication::activeWindow();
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

    ++depth_;
    ArmNesting(QThread::currentThread()->loopLevel());
    Perform(action);
    OwnEvents();
    --depth_;
    cancelTimer_.stop();
    if (f_.interrupted)
        line += QStringLiteral("  (actions ran inside it)");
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
        const bool typing = (action.kind == ActionKind::Key &&
                             ((KeyTable()[std::size_t(action.a)].text && action.a != 17) || action.a >= 29)) ||
                            action.kind == ActionKind::Burst || action.kind == ActionKind::Password;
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
        // Actions ran inside this one: what it changed is theirs too; only the standing rules apply.
        typed_ = false;
        spanPrompts_.clear();
        CheckAfter(Action{ActionKind::Wait, 0}, {});
    }
    const bool interrupted = f_.interrupted;
    f_ = outer;
    if (interrupted)
        f_.interrupted = true;
}

WalkResult Walk::Run(const std::vector<Action>& actions)
{
    clock_.start();
    sandbox_ = std::make_unique<ProgramSandbox>();
    for (const WalkCodeplug& c : WalkCodeplugs())
        sandbox_->WriteProgramFile(c.name, WriteCpg(c.bytes));
    sandbox_->Radio().SetImage(FreshRadio());
    recent().clear();
    actions_ = &actions;
    while (next_ < actions.size() && !result_.failure && !finishing_)
        DoAction(actions[next_++]);
    Finish();
    cancelTimer_.stop();
    sandbox_.reset();
    return result_;
}
} // namespace

WalkResult RunWalk(const std::vector<Action>& actions, bool verbose, const QStringList& ignored)
{
    Walk walk(verbose, ignored);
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
