#include "walk.h"

#include "codeplug_set.h"
#include "display_checks.h"
#include "window_list.h"

#include "support/program_sandbox.h"

#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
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

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <deque>

namespace monkey {
QWidget* Walk::KeyTarget() const
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    // A minimised window has no keys to give: the window system sends it none.
    if (target && target->window()->isMinimized())
        return nullptr;
    return target;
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
    // The window system delivers Shift+Tab as Backtab with Shift held.
    if (key == Qt::Key_Backtab)
        modifiers |= Qt::ShiftModifier;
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

void Walk::DoubleClick(QPointer<QWidget> target, QPoint local)
{
    // As the window system delivers it: press, release, then a second press soon after (with its
    // double-click event) and its release. The second press goes to what is under the pointer
    // then: a window the first press or its click opened may be there now.
    const QPoint global = target->mapToGlobal(local);
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, local);
    const int firstPress = QTest::lastMouseTimestamp;
    if (target)
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, local);
    OwnEvents();
    if (QApplication::activePopupWidget())
        return; // a menu the click opened: the walk goes on in it
    QPointer<QWidget> second = QApplication::widgetAt(global);
    if (!second || !ProgramWindows().contains(second->window()))
        second = target;
    if (!second)
        return;
    const QPoint at = second->mapFromGlobal(global);
    f_.secondPressElsewhere = !target || second->window() != target->window();
    // A scripted box the first click showed was answered at once, so the second press reaches the
    // program as a click of its own (a real box would have taken it): each press is judged apart.
    CheckSegment();
    segmentStart_ = MsgBoxScript::Shown().size();
    QTest::lastMouseTimestamp = firstPress + DoubleClickGapMs;
    QTest::mousePress(second, Qt::LeftButton, Qt::NoModifier, at);
    if (second)
        QTest::mouseDClick(second, Qt::LeftButton, Qt::NoModifier, at);
    if (second)
        QTest::mouseRelease(second, Qt::LeftButton, Qt::NoModifier, at);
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
    case ActionKind::DoubleClick: DoubleClick(target, local); break;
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
    // A control that took the keys by a click but is no tab stop (an up-down) is left by Tab and
    // not come back to: the round is judged from the first tab stop Tab reaches.
    const bool startIsStop = start->focusPolicy() & Qt::TabFocus;
    const int before = MsgBoxScript::Shown().size();
    const CodeplugBytes image = gCodeplug.Bytes();
    const Qt::Key key = action.a ? Qt::Key_Backtab : Qt::Key_Tab;
    QStringList visited{Describe(start)};
    QList<QWidget*> visitedWidgets{start};
    QWidget* last = start;
    int stuck = 0;
    // A stop that hands the keys on (a tab control to its strip) or holds other stops (an MDI child
    // window) is a container, not a place Tab leaves the keys: only the controls inside count.
    const QList<QWidget*> widgets = VisibleWidgets(window);
    const auto isStop = [](const QWidget* w) { return w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy(); };
    int stops = 0;
    for (QWidget* w : widgets)
        if (isStop(w) && std::none_of(widgets.begin(), widgets.end(),
                                      [&](const QWidget* c) { return c != w && isStop(c) && w->isAncestorOf(c); }))
            ++stops;
    const int limit = stops + TabWalkLimit;
    // A tab strip sends Tab into its shown page: a walk that starts outside the tab control and
    // enters it goes round the strip and the page, and only a click brings the keys back out.
    const auto outsideTabs = [](const QWidget* w) {
        for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
            if (qobject_cast<const QTabWidget*>(p))
                return false;
        return true;
    };
    bool throughStrip = false;
    for (int n = 0; n < limit; ++n) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, key,
                        action.a ? Qt::ShiftModifier : Qt::NoModifier);
        OwnEvents();
        QWidget* now = QApplication::focusWidget();
        // The walk judges only a page where Tab moved the keys and did nothing else.
        if (MsgBoxScript::Shown().size() != before || gCodeplug.Bytes() != image ||
            QApplication::activeWindow() != window || !now || CellEditorShown())
            return;
        if (!startIsStop && n == 0 && now != start) {
            start = now;
            visitedWidgets << now;
            visited << Describe(now);
            last = now;
            continue;
        }
        stuck = now == last ? stuck + 1 : 0;
        const bool again = now != last && visitedWidgets.contains(now);
        if (now != last) {
            visited << Describe(now);
            visitedWidgets << now;
        }
        throughStrip = throughStrip || qobject_cast<QTabBar*>(now);
        if (now == start && stuck == 0)
            return; // round the page and back
        if (again && outsideTabs(start) && throughStrip)
            return; // round the strip and its page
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

} // namespace monkey
