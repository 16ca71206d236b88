#include "platform/control.h"

#include "platform/active_control.h"
#include "platform/events.h"
#include "platform/keys_in_view.h"
#include "platform/msgbox.h"
#include "platform/wheel_rules.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>
#include <utility>

namespace {
// Marks the widget a control wraps; the Qt widgets inside it (a grid's viewport and scroll bars,
// an up-down's arrows) are parts of that control.
const char* const ControlWidgetProperty = "ostreloControl";
} // namespace

QWidget* ControlWidgetOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (w->isWindow() || w->property(ControlWidgetProperty).toBool())
            return w;
    return nullptr;
}

Control::Control(QWidget* widget) : widget_(widget)
{
    KeepActiveControls();
    KeepWheelRules();
    KeepKeysInView();
    widget_->setProperty(ControlWidgetProperty, true);
    widget_->installEventFilter(this);
    widget_->setMouseTracking(true);
}

Control::~Control() = default;

void Control::WatchChild(QWidget* child)
{
    child->installEventFilter(this);
    child->setMouseTracking(true);
}

QString Control::Name() const { return widget_->objectName(); }
void Control::SetName(const QString& name) { widget_->setObjectName(name); }

bool Control::Enabled() const { return widget_->isEnabled(); }
void Control::SetEnabled(bool enabled)
{
    if (!enabled)
        KeepKeysOfDisabled(widget_);
    widget_->setEnabled(enabled);
    if (enabled)
        GiveKeysBackToEnabled(widget_);
}
// A control is visible when it is not hidden itself (its form may not be shown yet).
bool Control::Visible() const { return !widget_->isHidden(); }
void Control::SetVisible(bool visible) { widget_->setVisible(visible); }

namespace {
enum Edge { EdgeLeft, EdgeTop, EdgeWidth, EdgeHeight };
}

int Control::twipsOf(int edge, int pixels) const
{
    const GivenTwips& given = given_[edge];
    return given.set && given.pixels == pixels ? given.twips : int(PixelsToTwips(pixels));
}

int Control::pixelsFor(int edge, int twips)
{
    const int pixels = TwipsToPixels(twips);
    given_[edge] = GivenTwips{twips, pixels, true};
    return pixels;
}

int Control::Left() const { return twipsOf(EdgeLeft, widget_->x()); }
int Control::Top() const { return twipsOf(EdgeTop, widget_->y()); }
int Control::Width() const { return twipsOf(EdgeWidth, widget_->width()); }
int Control::Height() const { return twipsOf(EdgeHeight, widget_->height()); }
void Control::SetLeft(int twips) { widget_->move(pixelsFor(EdgeLeft, twips), widget_->y()); }
void Control::SetTop(int twips) { widget_->move(widget_->x(), pixelsFor(EdgeTop, twips)); }
void Control::SetWidth(int twips) { widget_->resize(pixelsFor(EdgeWidth, twips), widget_->height()); }
void Control::SetHeight(int twips) { widget_->resize(widget_->width(), pixelsFor(EdgeHeight, twips)); }

void Control::Move(int left, int top, int width, int height)
{
    widget_->move(pixelsFor(EdgeLeft, left), pixelsFor(EdgeTop, top));
    if (width >= 0 || height >= 0)
        widget_->resize(width >= 0 ? pixelsFor(EdgeWidth, width) : widget_->width(),
                        height >= 0 ? pixelsFor(EdgeHeight, height) : widget_->height());
}

QString Control::ToolTipText() const { return widget_->toolTip(); }
void Control::SetToolTipText(const QString& text) { widget_->setToolTip(text); }
bool Control::TabStop() const { return widget_->focusPolicy() & Qt::TabFocus; }
void Control::SetTabStop(bool tabStop)
{
    widget_->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}
// A control the user cannot see or use cannot take the focus: hidden (itself, its page or its
// window) or disabled. The toolkit raises an error there that its callers skip; here the call
// does nothing, so the keyboard never lands where the user does not look.
void Control::SetFocus()
{
    if (!widget_->isVisible() || !widget_->isEnabled())
        return;
    widget_->setFocus(Qt::OtherFocusReason);
}
bool Control::HasFocus() const { return widget_->hasFocus(); }

int Control::ShiftOf(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= vbAltMask;
    return shift;
}

int Control::VirtualKeyOf(int key, bool keypad)
{
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key; // '0'..'9' are 48..57 in both
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // 'A'..'Z' are 65..90 in both
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    default: return 0;
    }
}

namespace {
// The character code a key types, or 0 when it types none.
int asciiOf(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Delete: return 0; // Delete types no character, whatever the keyboard sends
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0;
    default: break;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return 0;
    const int code = text.at(0).unicode();
    return code < 256 ? code : 0;
}

int buttonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

int buttonsOf(Qt::MouseButtons buttons)
{
    int b = 0;
    if (buttons & Qt::LeftButton)
        b |= vbLeftButton;
    if (buttons & Qt::RightButton)
        b |= vbRightButton;
    if (buttons & Qt::MiddleButton)
        b |= vbMiddleButton;
    return b;
}
} // namespace

bool Control::handleKeyPress(QKeyEvent* event)
{
    QPointer<Control> self(this);
    const int pressedKey = VirtualKeyOf(event->key(), event->modifiers() & Qt::KeypadModifier);
    int keyCode = pressedKey;
    const int shift = ShiftOf(event->modifiers());
    Raise(KeyDown, keyCode, shift);
    if (!self)
        return true;
    const int original = asciiOf(event);
    // Alt with a key is a command, never a typed character: an access key never gets here (its
    // shortcut took the key), and any other one raises no KeyPress and types nothing. Ctrl+Alt
    // is the keyboard's third level on some layouts and types as usual.
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && original >= 32 && original != 127)
        return true;
    int ascii = original;
    if (ascii != 0) {
        Raise(KeyPress, ascii);
        if (!self || ascii == 0)
            return true;
        const bool printable = ascii >= 32 && ascii != 127;
        if (printable && !AcceptsCharacter())
            return true;
        if (ascii != original) {
            InsertCharacter(QChar(ascii));
            return true;
        }
    }
    // A KeyDown handler that zeroes the code cancels the key's own action.
    if (pressedKey != 0 && keyCode == 0 && original == 0)
        return true;
    return DefaultKeyAction(keyCode, shift);
}

QPointF Control::MousePosition(const QPoint& global) const { return widget_->mapFromGlobal(global); }

void Control::PassMoveToContainer(const QMouseEvent* move)
{
    QWidget* container = widget_->parentWidget();
    if (!container || widget_->isWindow())
        return;
    const QPointF global = move->globalPosition();
    QMouseEvent passed(QEvent::MouseMove, container->mapFromGlobal(global), global, Qt::NoButton, move->buttons(),
                       move->modifiers());
    QApplication::sendEvent(container, &passed);
}

bool Control::eventFilter(QObject* watched, QEvent* event)
{
    try {
        return dispatch(watched, event);
    } catch (const std::exception& error) {
        ReportUnhandledError(error);
        return true;
    }
}

void ReportUnhandledError(const std::exception& error) noexcept
{
    qWarning("%s", error.what());
}

bool Control::dispatch(QObject* watched, QEvent* event)
{
    // Paints, timers and the rest pass straight through: they are most of the traffic, and the
    // unloaded-form walk below costs a property look-up per parent.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        break;
    default:
        return false;
    }
    // The window system may still deliver input to a form on its way out; its handlers would
    // reach for a form that no longer exists.
    if (OnUnloadedForm())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return handleKeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) {
            int keyCode = VirtualKeyOf(key->key(), key->modifiers() & Qt::KeypadModifier);
            Raise(KeyUp, keyCode, ShiftOf(key->modifiers()));
        }
        return false;
    }
    // The control's focus: its widget's, or that of the part that takes the keys for it (a tab
    // control's strip).
    case QEvent::FocusIn:
        if (watched == widget_ || (watched == widget_->focusProxy() && watched != nullptr))
            FocusArrived(static_cast<QFocusEvent*>(event)->reason());
        return false;
    case QEvent::FocusOut:
        if (watched == widget_ || (watched == widget_->focusProxy() && watched != nullptr))
            FocusLeft(static_cast<QFocusEvent*>(event)->reason());
        return false;
    case QEvent::MouseButtonPress: {
        if (!widget_->isEnabled())
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF p = MousePosition(mouse->globalPosition().toPoint());
        QPointer<Control> self(this);
        BeforeMouseDown(int(std::floor(p.x())), int(std::floor(p.y())));
        if (self)
            Raise(MouseDown, buttonOf(mouse->button()), ShiftOf(mouse->modifiers()), p.x() * TwipsPerPixel, p.y() * TwipsPerPixel);
        return false;
    }
    case QEvent::MouseButtonRelease: {
        if (!widget_->isEnabled())
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF p = MousePosition(mouse->globalPosition().toPoint());
        Raise(MouseUp, buttonOf(mouse->button()), ShiftOf(mouse->modifiers()), p.x() * TwipsPerPixel, p.y() * TwipsPerPixel);
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A disabled control passes the move to its container (Qt's disabled buttons would keep
        // it); an enabled one keeps its move from its container.
        if (!widget_->isEnabled()) {
            PassMoveToContainer(mouse);
            return true;
        }
        // A move that a control inside this one (or this control's own widget within it) has
        // raised its MouseMove for already, which Qt then passes on to the containers.
        if (MoveHandledWithin(static_cast<QWidget*>(watched), mouse)) {
            mouse->accept();
            return true;
        }
        const QPointF p = MousePosition(mouse->globalPosition().toPoint());
        AfterMouseMove(int(std::floor(p.x())), int(std::floor(p.y())));
        Raise(MouseMove, buttonsOf(mouse->buttons()), ShiftOf(mouse->modifiers()), p.x() * TwipsPerPixel, p.y() * TwipsPerPixel);
        // The widget still sees the move (a drag selects text), and its containers do not raise
        // theirs for it.
        if (MouseMove)
            RememberHandledMove(mouse);
        return false;
    }
    default:
        return false;
    }
}

namespace {
// The last mouse move a control raised its MouseMove for: Qt hands an unaccepted move on to the
// containers of the widget, as a copy with the same time and place.
struct HandledMove {
    ulong time = 0;
    QPointF global;
    Qt::MouseButtons buttons;
    QPointer<QWidget> control;
};
HandledMove& LastHandledMove()
{
    static HandledMove move;
    return move;
}
} // namespace

void Control::RememberHandledMove(const QMouseEvent* move)
{
    LastHandledMove() = HandledMove{move->timestamp(), move->globalPosition(), move->buttons(), widget_};
}

bool Control::MoveHandledWithin(const QWidget* watched, const QMouseEvent* move) const
{
    const HandledMove& last = LastHandledMove();
    if (!last.control || last.time != move->timestamp() || last.global != move->globalPosition() ||
        last.buttons != move->buttons() || !(last.control == widget_ || widget_->isAncestorOf(last.control)))
        return false;
    // Passed on from that control, which lies where the move is.
    const QWidget* at = watched->childAt(move->position().toPoint());
    return at && (at == last.control || last.control->isAncestorOf(at));
}

namespace {
// The control that held the focus when the program's activation went to a message box or to
// another application, or the keys to a menu. It still holds the focus as the toolkit sees it:
// it raises LostFocus only when another control takes the focus, not when the activation or
// the keys come back to it.
QPointer<Control>& FocusOnLoan()
{
    static QPointer<Control> control;
    return control;
}
} // namespace

void Control::PostFocusNotification(bool got)
{
    QPointer<Control> self(this);
    PostNotification([self, got] {
        if (self && !self->OnUnloadedForm())
            Raise(got ? self->GotFocus : self->LostFocus);
    });
}

namespace {
// How many times a control (not a form's own surface) has taken the keys: a loss of the focus
// followed by no other control taking it is no move at all.
unsigned& ControlArrivals()
{
    static unsigned arrivals = 0;
    return arrivals;
}
} // namespace

void Control::FocusArrived(Qt::FocusReason reason)
{
    // A window's surface holding the keys of a control disabled while it had them: that control
    // still has the focus, as far as the handlers know.
    if (widget_->isWindow() && HoldsKeysOfDisabled(widget_))
        return;
    // A menu opened and closed: the keys never left, as far as the handlers know.
    if ((reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason) && notifiedFocus_) {
        if (FocusOnLoan() == this)
            FocusOnLoan() = nullptr;
        return;
    }
    if (!widget_->isWindow() && !HoldsControls())
        ++ControlArrivals();
    QPointer<Control> lent = std::exchange(FocusOnLoan(), nullptr);
    if (lent == this && reason == Qt::ActiveWindowFocusReason)
        return; // the activation came back: the focus never left, as far as the handlers know
    if (lent && lent != this && lent->notifiedFocus_) {
        lent->notifiedFocus_ = false;
        lent->PostFocusNotification(false);
    }
    // Back before its LostFocus ran, with no other control holding the keys meanwhile: the focus
    // went out and in within one event (a click on a form's bare surface makes its window take
    // the focus and hand it straight back), which the toolkit never sees as a move. The LostFocus
    // still waiting is dropped. Had another control taken the keys in between (a handler moved
    // them there and back), both moves are real and each is told.
    if (lossPending_ && lossArrivals_ + 1 == ControlArrivals()) {
        lossPending_ = false;
        notifiedFocus_ = true;
        return;
    }
    if (notifiedFocus_)
        return;
    notifiedFocus_ = true;
    PostFocusNotification(true);
}

void Control::FocusLeft(Qt::FocusReason reason)
{
    if (widget_->isWindow() && HoldsKeysOfDisabled(widget_))
        return;
    // Disabled while it has the keys, the control keeps them: no move, until another control
    // takes them from the window's surface.
    if (KeysBeingKept()) {
        FocusOnLoan() = this;
        return;
    }
    // A message box takes the activation, not the focus; another application taking the
    // activation takes no focus from the program's controls either. Moves to the program's own
    // windows (the picker, a dialog) are focus moves like any other.
    if (reason == Qt::ActiveWindowFocusReason && (MessageBoxShowing() || !QApplication::activeWindow())) {
        FocusOnLoan() = this;
        return;
    }
    // Opening a menu (a popup, or the menu bar's keyboard mode) takes the keys for the menu's
    // time only: no move of the focus, unless another control takes them from the menu.
    if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason) {
        if (notifiedFocus_)
            FocusOnLoan() = this;
        return;
    }
    if (!std::exchange(notifiedFocus_, false))
        return;
    lossPending_ = true;
    lossArrivals_ = ControlArrivals();
    QPointer<Control> self(this);
    PostNotification([self] {
        if (self && std::exchange(self->lossPending_, false) && !self->OnUnloadedForm())
            Raise(self->LostFocus);
    });
}

const char* const UnloadedFormProperty = "ostreloFormUnloaded";

bool Control::OnUnloadedForm() const
{
    for (const QWidget* w = widget_; w; w = w->parentWidget())
        if (w->property(UnloadedFormProperty).toBool())
            return true;
    return false;
}
