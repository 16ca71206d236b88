#include "walk.h"

#include "codeplug_set.h"
#include "pass_time.h"
#include "display_checks.h"
#include "window_list.h"

#include "support/program_sandbox.h"

#include "channels/channel_record.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/frm_password_w.h"
#include "codeplug/frm_protection.h"
#include "link/frm_program.h"
#include "link/serial_port_instance.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/frm_spla.h"
#include "mainwindow/main_state.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/common_dialog.h"
#include "platform/events.h"
#include "platform/msgbox.h"
#include "platform/toolbar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <memory>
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

namespace {
// The Qt key of a character a person types.
int KeyOfChar(QChar ch)
{
    if (ch == QLatin1Char('\r'))
        return Qt::Key_Return;
    return ch.toUpper().unicode();
}
} // namespace

namespace {
// The access letters (lower case) of the shown and enabled actions of a menu or menu bar.
QList<QChar> AccessLetters(const QList<QAction*>& actions)
{
    QList<QChar> letters;
    for (const QAction* a : actions) {
        const QString text = a->text();
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        if (a->isVisible() && a->isEnabled() && !a->isSeparator() && at >= 0 && at + 1 < text.size() &&
            text[at + 1].isLetter())
            letters << text[at + 1].toLower();
    }
    return letters;
}
} // namespace

void Walk::Key(int key, char16_t text, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = KeyTarget();
    if (!target)
        return; // another application has the keys
    if (f_.note.isEmpty())
        f_.note = QStringLiteral("keys to ") + Describe(target);
    // The control the keys are on as the key goes: Alt lends them to the menu bar, and a window
    // the menu opens gives them back to this control when it closes.
    if (!QApplication::activePopupWidget() && !qobject_cast<QMenuBar*>(target) && !target->isWindow() &&
        target->window() == QApplication::activeWindow())
        lastFocus_[target->window()] = target;
    // Each key of a burst is an input of its own: what one key shows is judged apart, and a box
    // an earlier key raised and that is answered since is left where the later keys move on.
    NoteInputAfterClose();
    CheckSegment();
    segmentStart_ = MsgBoxScript::Shown().size();
    // The window system delivers Shift+Tab as Backtab with Shift held.
    if (key == Qt::Key_Backtab)
        modifiers |= Qt::ShiftModifier;
    if (key == 0)
        key = KeyOfChar(QChar(text));
    // With Ctrl a letter types its control character, as the window system reports it.
    QString typed = text ? QString(QChar(text)) : QString();
    if ((modifiers & Qt::ControlModifier) && !typed.isEmpty() && typed[0].isLetter())
        typed = QString(QChar(typed[0].toUpper().unicode() - 'A' + 1));
    KeyStroke(key, modifiers, typed);
}

void Walk::KeyStroke(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    keyDown_ = KeyDown{key, modifiers, text};
    input_->KeyPress(key, modifiers, text);
    ReleaseKeyDown();
}

void Walk::ReleaseKeyDown()
{
    if (const std::optional<KeyDown> down = std::exchange(keyDown_, std::nullopt))
        input_->KeyRelease(down->key, down->modifiers, down->text);
}

void Walk::Type(const QString& text)
{
    for (QChar ch : text)
        Key(KeyOfChar(ch), ch.unicode());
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
    return true;
}

// On a desktop the X server keeps the pointer on its screen: a point beyond the edge (of a window
// moved partly off it) would be pressed wherever the pointer stops, where no person aimed. A
// control laid out beyond its window's edge (a window resized smaller than its form) is not
// there either: the point is on the desktop, whose clicks and wheel belong to the window manager
// (a click there takes the activation, the wheel switches desktops).
bool Walk::Reachable(QPoint global) const
{
    if (!input_->Desktop())
        return true;
    const QWidget* window = QApplication::topLevelAt(global);
    return QGuiApplication::screenAt(global) != nullptr && window && !window->property("monkeyHelper").toBool();
}

void Walk::ClickAt(QPoint global, Qt::MouseButton button)
{
    if (!Reachable(global))
        return;
    // Each click is an input of its own (an entry clicks more than once).
    NoteInputAfterClose();
    CheckSegment();
    segmentStart_ = MsgBoxScript::Shown().size();
    pointer_ = global;
    // The control a click opened a window from may have taken the keys first (I5 allows it).
    if (QWidget* under = QApplication::widgetAt(global))
        f_.clickedControl = under;
    input_->ButtonPress(button, global);
    input_->ButtonRelease(button, global);
}

void Walk::DoubleClick(QPointer<QWidget> target, QPoint global, QPoint second)
{
    // Two presses and releases soon after each other: the window system makes the second a
    // double-click where it goes with the first. The second press comes when a person's would,
    // whatever the first click started (a window it opened runs a loop of its own), and goes to
    // what is under the pointer then: a window the first click opened may be there now.
    struct State {
        bool sent = false;
        bool inWindowOfFirst = false;
        CodeplugBytes beforeSecond{};
    };
    auto state = std::make_shared<State>();
    QWidget* firstWindow = target ? target->window() : nullptr;
    const QList<QWidget*> windowsAtFirst = ProgramWindows();
    const std::size_t radioAtFirst = RadioSent();
    // The first click, with no other action inside it before the second press; the second press
    // is armed once the first is down (the release may open a window with a loop of its own).
    ownUntil_ = clock_.elapsed() + DoubleClickGapMs + 300;
    CheckSegment();
    segmentStart_ = MsgBoxScript::Shown().size();
    pointer_ = global;
    if (QWidget* under = QApplication::widgetAt(global))
        f_.clickedControl = under;
    input_->ButtonPress(Qt::LeftButton, global);
    QTimer::singleShot(DoubleClickGapMs, &timers_, [this, state, second, firstWindow, windowsAtFirst] {
        // The first click closed the window it was in, and the bare desktop is under the pointer
        // now: that press would end the program's activation, as for any press there.
        if (!Reachable(second)) {
            state->sent = true;
            return;
        }
        QWidget* under = QApplication::widgetAt(second);
        f_.secondPressElsewhere = !under || under->window() != firstWindow;
        // A window that came up since the first press; the frame shown again as the preview
        // closed is none the first press opened.
        MDIFormMain* frame = MDIFormMain::Loaded();
        state->inWindowOfFirst = under && !windowsAtFirst.contains(under->window()) &&
                                 !(frame && under->window() == frame->Widget()->window());
        state->beforeSecond = gCodeplug.Bytes();
        state->sent = true;
        NoteInputAfterClose();
        // A scripted box the first click showed was answered at once, so the second press reaches
        // the program as a click of its own (a real box would have taken it): each press is judged apart.
        CheckSegment();
        segmentStart_ = MsgBoxScript::Shown().size();
        input_->ButtonPress(Qt::LeftButton, second, DoubleClickGapMs);
        input_->ButtonRelease(Qt::LeftButton, second);
    });
    input_->ButtonRelease(Qt::LeftButton, global);
    for (int n = 0; n < 100 && !state->sent; ++n)
        OwnEvents(10);
    ownUntil_ = 0;
    pointer_ = second;
    // Actions performed inside the first click's window are judged on their own.
    if (!state->sent || f_.interrupted)
        return;
    // The rest of a double-click does nothing in the window its first press opened.
    if (state->inWindowOfFirst && gCodeplug.Bytes() != state->beforeSecond)
        Fail(QStringLiteral("I4"), QStringLiteral("the second press of a double-click changed the codeplug in the window its first opened"));
    // A double-click on a grid cell changes no other channel with its second press (its first may
    // have done anything: a read the first click started loads every channel).
    frmMain* editor = frmMain::Loaded();
    QTableWidget* table = editor ? editor->fgChannel.Table() : nullptr;
    if (!table || !table->isVisible() || QApplication::widgetAt(second) != table->viewport())
        return;
    // Not when the first click ran a transfer or opened or closed a window (a read loads every
    // channel, a picker stores a tone): the second press is judged alone only on a still editor.
    if (RadioSent() != radioAtFirst || ProgramWindows() != windowsAtFirst)
        return;
    const int row = table->rowAt(table->viewport()->mapFromGlobal(second).y());
    for (int channel = 1; channel <= 16; ++channel)
        for (int k = ChannelRecordBase + ChannelRecordSize * (channel - 1); channel != row && k < ChannelRecordBase + ChannelRecordSize * channel; ++k)
            if (gCodeplug[k] != state->beforeSecond[std::size_t(k)]) {
                Fail(QStringLiteral("I4"), QStringLiteral("a double-click ending on channel %1's row changed channel %2 (byte %3: %4 -> %5)")
                                               .arg(row).arg(channel).arg(k).arg(state->beforeSecond[std::size_t(k)]).arg(int(gCodeplug[k])));
                return;
            }
}

// Where a double-click's presses go: mostly both on the point aimed at; now and then, on the grid,
// across its lower border onto a power cell (the first press just below the grid, the second a
// few pixels higher on the last row; at times after a click on the power cell of the row above),
// or on the right part of a PL Option cell, where the first click opens the tone picker under the
// pointer.
std::pair<QPoint, QPoint> Walk::DoubleClickPoints(const Action& action, QPoint global)
{
    frmMain* editor = frmMain::Loaded();
    QTableWidget* table = editor ? editor->fgChannel.Table() : nullptr;
    if (action.c % 4 != 0 || !table || !table->isVisible() || table->window() != QApplication::activeWindow())
        return {global, global};
    QWidget* viewport = table->viewport();
    const int rows = editor->fgChannel.Rows();
    if (rows < 2)
        return {global, global};
    if (action.d % 4 == 0) {
        const int row = rows - 1;
        const QPoint cell = editor->fgChannel.CellCentre(row, ColPower);
        const QPoint below = viewport->mapToGlobal(QPoint(cell.x(), viewport->height() + 1));
        const QPoint onRow = below - QPoint(0, 4);
        if (QApplication::widgetAt(onRow) != viewport || QApplication::widgetAt(below) == viewport)
            return {global, global};
        return {below, onRow};
    }
    if (action.d % 4 == 2) {
        // The same after a click on the power cell of the row above: the grid's current cell.
        ClickAt(viewport->mapToGlobal(editor->fgChannel.CellCentre(rows - 2, ColPower)));
        OwnEvents();
        return DoubleClickPoints({action.kind, action.a, action.b, action.c, 0}, global);
    }
    const int row = 1 + (action.d / 2) % (rows - 1);
    const int col = action.d % 4 == 1 ? ColRxPL : ColTxPL; // 1 or 3
    const QPoint cell = editor->fgChannel.CellCentre(row, col);
    const QPoint right = viewport->mapToGlobal(QPoint(cell.x() + editor->fgChannel.Table()->columnWidth(col) / 2 - 4, cell.y()));
    if (QApplication::widgetAt(right) != viewport)
        return {global, global};
    return {right, right};
}

void Walk::Pointer(const Action& action)
{
    if (action.kind == ActionKind::Release) {
        if (held_)
            input_->ButtonRelease(Qt::LeftButton, pointer_);
        held_ = nullptr;
        return;
    }
    if (held_ && action.kind != ActionKind::Move)
        return; // the button is still down: a person presses no other
    QPointer<QWidget> target;
    QPoint local;
    if (!Locate(action, target, local))
        return;
    const QPoint global = target->mapToGlobal(local);
    if (!Reachable(global)) {
        f_.note = QStringLiteral("at %1,%2 of %3, beyond the screen or its window: not pressed").arg(local.x()).arg(local.y()).arg(Describe(target));
        return;
    }
    f_.clickedControl = target;
    f_.targetDisabled = !target->isEnabled();
    f_.note = QStringLiteral("at %1,%2 of %3%4").arg(local.x()).arg(local.y()).arg(Describe(target))
                .arg(f_.targetDisabled ? QStringLiteral(" (disabled)") : QString());
    switch (action.kind) {
    case ActionKind::Click: ClickAt(global); break;
    case ActionKind::RightClick: ClickAt(global, Qt::RightButton); break;
    case ActionKind::DoubleClick: {
        const auto [first, second] = DoubleClickPoints(action, global);
        if (!Reachable(first) || !Reachable(second))
            break;
        if (first != global)
            f_.note = QStringLiteral("at %1 then %2 of the grid").arg(Describe(QApplication::widgetAt(first)), Describe(QApplication::widgetAt(second)));
        DoubleClick(target, first, second);
        break;
    }
    case ActionKind::Press:
        pointer_ = global;
        if (QWidget* under = QApplication::widgetAt(global))
            f_.clickedControl = under;
        input_->ButtonPress(Qt::LeftButton, global);
        held_ = target;
        break;
    case ActionKind::Move:
        // With the button held this drags to another control.
        pointer_ = global;
        input_->Move(global);
        break;
    default: break;
    }
}

void Walk::AltKey(const Action& action)
{
    // Now and then where a letter typed would be refused: in a user-tone box, or in the cell
    // editor a digit opened on a frequency cell.
    frmMain* editor = frmMain::Loaded();
    if (editor && editor->Widget()->isVisible() && !held_ && QApplication::activeWindow() == editor->Widget()->window() &&
        !QApplication::activePopupWidget() && action.c % 3 == 0) {
        if (action.c % 2 == 0) {
            QWidget* box = (action.d % 2 ? editor->txtTPL_TxFrequency(action.d / 2 % 3) : editor->txtTPL_RxFrequency(action.d / 2 % 3)).Widget();
            ShowPageOf(*editor, box);
            if (box->isVisible() && box->isEnabled())
                ClickAt(box->mapToGlobal(box->rect().center()));
        } else if (QTableWidget* table = editor->fgChannel.Table(); (ShowPageOf(*editor, table), table->isVisible() && table->isEnabled())) {
            const int row = 1 + action.d % std::max(1, editor->fgChannel.Rows() - 1);
            const QPoint cell = editor->fgChannel.CellCentre(row, ColRxFreq);
            if (table->viewport()->visibleRegion().contains(cell)) {
                ClickAt(table->viewport()->mapToGlobal(cell));
                OwnEvents();
                Key(Qt::Key_1, '1');
            }
        }
        OwnEvents();
    }
    // I4: Alt with a letter is an access key or nothing; it types no letter (a letter typed where
    // none may go is refused with a message). Judged as soon as a person would see the message:
    // a real one holds the key's handler until it is answered.
    const qsizetype shownBefore = MsgBoxScript::Shown().size();
    const QChar letter('A' + action.a % 26);
    // Judged once: by the timer while a box holds the key's handler, else when the key returns
    // (a timer still pending then would blame the boxes of later actions on this key).
    const auto judged = std::make_shared<bool>(false);
    const auto judge = [this, shownBefore, letter, judged] {
        if (*judged)
            return;
        *judged = true;
        for (const ShownMessage& m : MsgBoxScript::Shown().mid(shownBefore))
            if (m.prompt.startsWith(QLatin1String("Invalid")))
                Fail(QStringLiteral("I4"), QStringLiteral("Alt+%1 was typed: \"%2\"").arg(letter, m.prompt.simplified()));
    };
    QTimer::singleShot(BoxReadingMs / 2, &timers_, judge);
    ownUntil_ = clock_.elapsed() + BoxReadingMs;
    // Now and then a command of the frame's menus by its access keys, as a person picks one: Alt
    // with the menu's letter, then the letter of one of its commands (the print preview is
    // reached so).
    MDIFormMain* frame = MDIFormMain::Loaded();
    if (frame && action.c % 3 == 1 && !held_ && !QApplication::activePopupWidget() &&
        QApplication::activeWindow() == frame->Widget()->window()) {
        const QList<QChar> menus = AccessLetters(frame->Widget()->findChild<QMenuBar*>()->actions());
        if (!menus.isEmpty()) {
            const QChar menu = menus[Pick(action.d, int(menus.size()))];
            Key(Qt::Key_A + (menu.unicode() - 'a'), menu.unicode(), Qt::AltModifier);
            OwnEvents();
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                const QList<QChar> commands = AccessLetters(popup->actions());
                if (!commands.isEmpty()) {
                    const QChar command = commands[Pick(action.d * 7 % FractionScale, int(commands.size()))];
                    // A command commits the edit in progress first, and refuses an invalid one
                    // with its message: that message is the command's, not a typed letter's.
                    *judged = true;
                    Key(Qt::Key_A + (command.unicode() - 'a'), command.unicode());
                }
            }
            ownUntil_ = 0;
            judge();
            return;
        }
    }
    Key(Qt::Key_A + action.a % 26, char16_t('a' + action.a % 26), Qt::AltModifier);
    ownUntil_ = 0;
    judge();
}

bool Walk::TypePassword(bool right, int enters)
{
    // Only where a password is asked for.
    const QWidget* box = QApplication::focusWidget();
    if (!qobject_cast<const QLineEdit*>(box) ||
        !((frmProtection::Loaded() && box->window() == frmProtection::Loaded()->Widget()->window()) ||
          (frmPasswordW::Loaded() && box->window() == frmPasswordW::Loaded()->Widget()->window())))
        return false;
    QPointer<QWidget> prompt = box->window();
    Type(right ? QStringLiteral("Ab1") : QStringLiteral("zz9"));
    if (enters == 3) {
        CheckSegment();
        segmentStart_ = MsgBoxScript::Shown().size();
        input_->HoldKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), 900);
        segmentStart_ = MsgBoxScript::Shown().size();
        return true;
    }
    // The prompt's record is taken before Enter: the answer may unload and delete it at once.
    const OpenedWindow* opened = OpenedRecord(prompt);
    const std::optional<OpenedWindow> record = opened ? std::optional(*opened) : std::nullopt;
    Key(Qt::Key_Return, '\r');
    if (record)
        CheckKeysAfterPrompt(*record);
    if (enters == 2) {
        // One more Enter to be sure, a moment after the window behind the prompt has the keys
        // again (the window manager activates it after the prompt has gone).
        OwnEvents(SecondEnterMs);
        Key(Qt::Key_Return, '\r');
    }
    return true;
}

void Walk::Wheel(const Action& action)
{
    if (held_)
        return;
    Action at = action;
    at.b = 1;
    QPointer<QWidget> target;
    QPoint local;
    if (!Locate(at, target, local))
        return;
    if (!Reachable(target->mapToGlobal(local)))
        return;
    f_.clickedControl = target;
    f_.note = QStringLiteral("wheel %1 over %2").arg(action.b).arg(Describe(target));
    pointer_ = target->mapToGlobal(local);
    input_->Move(pointer_);
    input_->Wheel(pointer_, action.b);
}

void Walk::Away(const Action& action)
{
    QWidget* back = QApplication::activeWindow();
    QPointer<QWidget> focus = QApplication::focusWidget();
    ownUntil_ = clock_.elapsed() + 1300;
    input_->ActivateOther();
    OwnEvents();
    // A person comes back through a window the task bar or the window switcher lists: never a menu.
    QList<QWidget*> windows = ProgramWindows();
    windows.removeIf([](const QWidget* w) { return w->windowType() == Qt::Popup; });
    if (windows.isEmpty()) {
        input_->CloseOther();
        return;
    }
    if (action.a == 1 || !back || !back->isVisible())
        back = windows.value(Pick(action.c, windows.size()));
    if (!back) {
        input_->CloseOther();
        return;
    }
    ownUntil_ = clock_.elapsed() + 1300;
    input_->Activate(back);
    for (const QDeadlineTimer deadline(1000); back && !back->isActiveWindow() && !deadline.hasExpired();)
        PassTime(10);
    OwnEvents();
    input_->CloseOther();
    OwnEvents();
    f_.note = QStringLiteral("back through \"%1\"").arg(back->windowTitle());
    if (action.a != 2)
        CheckKeysBack(focus);
    if (action.a == 2) {
        Action click{ActionKind::Click};
        click.b = 1;
        click.c = action.c;
        click.d = action.d;
        Pointer(click);
    }
}

void Walk::CheckKeysBack(const QPointer<QWidget>& focus)
{
    // The window manager activates the window that comes back a moment after it is asked to,
    // and the program gives the keys back on that activation: judged once both have settled.
    // A menu open or the menu bar in its keyboard mode is left by the activation going away.
    if (!focus || qobject_cast<QMenuBar*>(focus.data()) || focus->windowType() == Qt::Popup)
        return;
    for (int n = 0; n < 50 && QApplication::activeWindow() != focus->window(); ++n)
        OwnEvents(20);
    OwnEvents(KeysSettleMs);
    if (focus && focus->isVisible() && focus->isEnabled() && QApplication::focusWidget() != focus &&
        QApplication::activeWindow() == focus->window() && gCodeplug.Bytes() == f_.imageBefore)
        Fail(QStringLiteral("I5"), QStringLiteral("%1: the keys went to %2, not back to %3")
                                       .arg(f_.note, Describe(QApplication::focusWidget()), Describe(focus)));
}

void Walk::CheckKeysAfterPrompt(const OpenedWindow& opened)
{
    // The window the prompt came up over, and the control that had the keys there then.
    const QPointer<QWidget> prompt = opened.window;
    const QPointer<QWidget> owner = opened.owner;
    const QPointer<QWidget> focus = opened.focus;
    if (!owner || !focus)
        return;
    for (int n = 0; n < 50 && ((prompt && prompt->isVisible()) || QApplication::activeWindow() != owner); ++n)
        OwnEvents(20);
    if ((prompt && prompt->isVisible()) || !owner || !focus || QApplication::activeWindow() != owner)
        return;
    // A control disabled while the prompt was up keeps the keys: no button of its window takes
    // them, which one more Enter would press (a tab strip or a box may: Enter does nothing there).
    QWidget* keys = QApplication::focusWidget();
    if (!focus->isEnabled() && qobject_cast<QAbstractButton*>(keys) && keys != focus.data() && keys->window() == owner)
        Fail(QStringLiteral("I5"), QStringLiteral("the prompt \"%1\" closed and the keys went to %2: %3 had them and was "
                                                  "disabled meanwhile, and no button takes them")
                                       .arg(opened.title, Describe(keys), Describe(focus)));
}

void Walk::CloseRequest(QWidget* window)
{
    f_.closeTarget = window;
    f_.targetDisabled = !window->isEnabled();
    f_.note = QStringLiteral("close request to \"%1\"%2").arg(window->windowTitle())
                .arg(f_.targetDisabled ? QStringLiteral(" (disabled)") : QString());
    // The window manager's close box and Alt+F4 arrive as the same close request.
    input_->CloseRequest(window);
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
        const Qt::KeyboardModifiers shift = action.a ? Qt::ShiftModifier : Qt::NoModifier;
        KeyStroke(key, shift, QString());
        OwnEvents();
        QWidget* now = QApplication::focusWidget();
        // The walk judges only a page where Tab moved the keys and did nothing else: a box a Tab
        // raised that actions then answered (they start the box list afresh) ended the walk too.
        if (f_.interrupted || MsgBoxScript::Shown().size() != before || gCodeplug.Bytes() != image ||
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
    // The list of boxes starts afresh below: a box an outer action raised and this one answers may
    // be the one that tells a write did not complete.
    NoteWriteTold();
    // On a desktop the boxes are real windows, answered by the walk's keys and clicks; each one
    // shown is still recorded for the checks.
    if (DesktopMode())
        MsgBoxScript::Record();
    else
        MsgBoxScript::Start();
    const int answers[4] = {0, vbYes, vbNo, vbCancel};
    if (action.box > 0 && MsgBoxScript::Active())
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
    QObject::connect(&cancelTimer_, &QTimer::timeout, [this] {
        // A person presses the programming dialog's Close to cancel the transfer the action started
        // (a dialog that waits for its Read or Write is left to the next actions).
        if (frmProgram* dialog = frmProgram::Loaded();
            dialog && dialog->cmdClose.Widget()->isVisible() && MSComm1().TransferRunning()) {
            QWidget* close = dialog->cmdClose.Widget();
            ClickAt(close->mapToGlobal(close->rect().center()));
        }
    });
    cancelTimer_.start();
}

void Walk::Perform(const Action& action)
{
    const auto& keys = KeyTable();
    const auto keyOf = [&](int index) -> const KeyEntry& { return keys[std::size_t(std::clamp(index, 0, int(keys.size()) - 1))]; };
    const auto keypad = [](const KeyEntry& k) { return k.keypad ? Qt::KeypadModifier : Qt::NoModifier; };
    switch (action.kind) {
    case ActionKind::Key: {
        const KeyEntry& k = keyOf(action.a);
        Key(k.key, k.text, keypad(k));
        break;
    }
    case ActionKind::HoldKey: {
        // Held down: the window system repeats it until it is let go.
        const KeyEntry& k = keyOf(action.a);
        if (QWidget* target = KeyTarget()) {
            f_.note = QStringLiteral("%1 held to %2").arg(QString::fromLatin1(k.name), Describe(target));
            CheckSegment();
            segmentStart_ = MsgBoxScript::Shown().size();
            const Qt::KeyboardModifiers mods = k.key == Qt::Key_Backtab ? Qt::ShiftModifier : keypad(k);
            input_->HoldKey(k.key, mods, k.text ? QString(QChar(k.text)) : QString(), std::clamp(action.b, 100, 2000));
            // Each repeat is an input of its own: a scripted box it showed was answered before the
            // next (a real one takes the rest of the repeats).
            segmentStart_ = MsgBoxScript::Shown().size();
            spanPrompts_.clear();
        }
        break;
    }
    case ActionKind::Burst:
        // A burst of typing where a password is asked for is now and then the password, right or
        // wrong, as a person who knows it types it.
        if (action.a % 2 == 0 && TypePassword(action.a % 3 != 0, action.a % 4))
            break;
        // Several keys in one batch of the window system: no event-loop pass between them.
        for (int k : {action.a, action.b, action.c, action.d})
            if (k >= 0 && k < int(keys.size()))
                Key(keys[std::size_t(k)].key, keys[std::size_t(k)].text, keypad(keys[std::size_t(k)]));
        break;
    case ActionKind::Modifier: {
        if (!KeyTarget())
            break;
        const Qt::Key key[3] = {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt};
        const Qt::KeyboardModifier mod[3] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
        input_->KeyPress(key[action.a % 3], mod[action.a % 3], QString());
        input_->KeyRelease(key[action.a % 3], Qt::NoModifier, QString());
        break;
    }
    case ActionKind::AltKey: AltKey(action); break;
    case ActionKind::Shortcut: {
        const KeyEntry& k = ShortcutTable()[std::size_t(action.a) % ShortcutTable().size()];
        Qt::KeyboardModifiers mods = Qt::ControlModifier;
        if (k.key == Qt::Key_Backtab)
            mods |= Qt::ShiftModifier;
        Key(k.key, k.text, mods);
        break;
    }
    case ActionKind::Click:
    case ActionKind::RightClick:
    case ActionKind::DoubleClick:
    case ActionKind::Press:
    case ActionKind::Release:
    case ActionKind::Move: Pointer(action); break;
    case ActionKind::Wheel: Wheel(action); break;
    case ActionKind::Away: Away(action); break;
    case ActionKind::Minimise: {
        const QList<QWidget*> windows = ProgramWindows();
        QWidget* window = windows.value(Pick(action.a, windows.size()));
        // A menu that is open holds the pointer, and so does a button held down: no title bar or
        // task bar can be reached.
        if (!window || held_ || window->windowType() == Qt::Popup || QApplication::activePopupWidget())
            break;
        // Brought back through itself or, now and then, by activating the frame (as its task-bar
        // entry does). A window modal over the frame has no task-bar entry of its own: it comes
        // back through the frame's. Either way the keys are back where they were.
        MDIFormMain* frame = MDIFormMain::Loaded();
        QWidget* frameWindow = frame ? frame->Widget()->window() : nullptr;
        const bool modalOverFrame = frameWindow && window != frameWindow && !frameWindow->isEnabled();
        // A person who sends a dialog away has often been working in it: the keys are now and
        // then moved on by Tab first (off the control its activation gives them to).
        if (modalOverFrame && action.c % 2 == 1 && QApplication::activeWindow() == window) {
            QPointer<QWidget> tabbed = window;
            Key(Qt::Key_Tab, 0);
            OwnEvents();
            if (!tabbed || !tabbed->isVisible() || QApplication::activeWindow() != tabbed)
                break;
        }
        QPointer<QWidget> focus = QApplication::focusWidget();
        QPointer<QWidget> through = frameWindow && (action.c % 3 == 0 || modalOverFrame) ? frameWindow : window;
        QPointer<QWidget> minimised = window;
        f_.note = QStringLiteral("\"%1\" minimised and brought back through \"%2\"").arg(window->windowTitle(), through->windowTitle());
        input_->Minimise(window);
        OwnEvents();
        if (through && through != minimised)
            input_->Activate(through);
        if (minimised && minimised->isMinimized())
            input_->Restore(minimised);
        OwnEvents();
        CheckKeysBack(focus);
        break;
    }
    case ActionKind::Close: {
        const QList<QWidget*> windows = ProgramWindows();
        QWidget* window = windows.value(Pick(action.a, windows.size()));
        // A menu that is open holds the pointer and the keys: neither the close box nor Alt+F4
        // reaches the window manager then.
        if (window && window->windowType() != Qt::Popup && !QApplication::activePopupWidget())
            CloseRequest(window);
        break;
    }
    case ActionKind::TabWalk: TabWalk(action); break;
    case ActionKind::Wait: break; // the idle check runs after it
    case ActionKind::OpenFile: Key(Qt::Key_O, 'o', Qt::ControlModifier); break;
    case ActionKind::Password: TypePassword(action.a == 0, action.b); break;
    case ActionKind::SplashOk:
        if (frmSpla* splash = frmSpla::Loaded(); splash && splash->cmdPassOk.Widget()->isVisible()) {
            // A person reads it a moment first, and clicks again a splash that took no click (a
            // splash the window manager has only just mapped, on the desktop).
            for (int n = 0; n < 3 && frmSpla::Loaded() && frmSpla::Loaded()->cmdPassOk.Widget()->isVisible(); ++n) {
                OwnEvents(BoxReadingMs / 4);
                QWidget* ok = frmSpla::Loaded()->cmdPassOk.Widget();
                ClickAt(ok->mapToGlobal(ok->rect().center()));
                OwnEvents();
            }
        }
        break;
    case ActionKind::Entry: Entry(action); break;
    case ActionKind::AnswerBox: AnswerBox(action); break;
    case ActionKind::Geometry: Geometry(action); break;
    case ActionKind::Write: {
        // Ctrl+W from the editor, or the Write button of the programming dialog that is up. Each
        // is an action of its own: the transfer's waits are not a window's loop to work in.
        if (held_ || QApplication::activePopupWidget())
            break;
        if (!frmProgram::IsVisible()) {
            frmMain* editor = frmMain::Loaded();
            if (editor && QApplication::activeWindow() == editor->Widget()->window())
                Key(Qt::Key_W, 'w', Qt::ControlModifier);
        } else if (frmProgram* dialog = frmProgram::Loaded()) {
            QWidget* write = dialog->cmdWrite.Widget();
            if (write->isVisible() && write->isEnabled() && write->window() == QApplication::activeWindow()) {
                f_.note = QStringLiteral("writes the codeplug");
                ClickAt(write->mapToGlobal(write->rect().center()));
            }
        }
        break;
    }
    case ActionKind::Preview: {
        // From the frame, as a person opens it: the toolbar's button, or File > Print Preview by its
        // access keys (a menu item that is disabled leaves the menu open for the next action).
        MDIFormMain* frame = MDIFormMain::Loaded();
        if (held_ || QApplication::activePopupWidget() || !frame || QApplication::activeWindow() != frame->Widget()->window())
            break;
        f_.note = QStringLiteral("the print preview");
        if (action.a == 0) {
            Toolbar& bar = *frame->tbToolBar;
            for (int i = 1; i <= bar.Count(); ++i) // buttons count from 1
                if (QWidget* button = bar.ButtonWidget(i); bar.Key(i) == QLatin1String("Print Preview") && button && button->isVisible())
                    ClickAt(button->mapToGlobal(button->rect().center()));
        } else {
            Key(Qt::Key_F, 'f', Qt::AltModifier);
            OwnEvents();
            if (QApplication::activePopupWidget())
                Key(Qt::Key_V, 'v');
        }
        break;
    }
    case ActionKind::RadioFault: {
        // The link's faults a person meets: a radio that stops answering part-way, or keeps
        // refusing one frame. A write they end after its first frame must be told (I8).
        radio_sim::Faults faults;
        if (action.a == 1) {
            faults.silentAt = radio_sim::Step::Block;
            faults.silentBlock = action.b;
        } else if (action.a == 2) {
            faults.badBlock = action.b;
            faults.badCount = 4;
        }
        sandbox_->Radio().SetFaults(faults);
        f_.note = QStringLiteral("the radio %1").arg(action.a == 0 ? QStringLiteral("answers again")
                                                   : action.a == 1 ? QStringLiteral("goes silent at block %1").arg(action.b)
                                                                   : QStringLiteral("refuses block %1").arg(action.b));
        break;
    }
    }
}

} // namespace monkey
