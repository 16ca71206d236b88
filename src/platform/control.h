#pragma once
// The base of every control: a Qt widget seen through the toolkit's properties and events.
//
// Keys arrive as KeyDown(KeyCode, Shift) with Windows virtual-key codes, then KeyPress(KeyAscii),
// which the handler may replace or set to 0 to swallow, then the control's own change. KeyPress
// goes to the control that got the KeyDown; Alt with a key that is no access key raises none and
// types nothing. GotFocus and LostFocus are queued (see events.h). A control disabled while it has
// the keys keeps them (see active_control.h).
// SetFocus on a control that is hidden (itself, its tab page or its window) or disabled does
// nothing. The program losing the activation to another application or lending it to a message
// box, and getting it back, raises neither, nor does a menu opened and closed; every other move
// raises one LostFocus and one GotFocus, a handler's move there and back within one event too.
// Mouse events carry Button (1 left, 2 right, 4 middle), Shift (1 Shift, 2 Ctrl, 4 Alt) and X, Y
// in twips relative to the control. A MouseMove handler never keeps the move from the widget (a
// drag selects text in every text box); the containers raise no MouseMove of theirs for it.
#include "platform/units.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <functional>
#include <utility>

class QWidget;

// Raises an event: runs the handler when one is set. A run-time error a handler lets out ends
// that handler only; nothing reaches Qt's event loop.
void ReportUnhandledError(const std::exception& error) noexcept;
template <class Handler, class... Args>
void Raise(const Handler& handler, Args&&... args) noexcept
{
    if (!handler)
        return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (const std::exception& error) {
        ReportUnhandledError(error);
    }
}

enum KeyCodes : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
};

enum ShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
enum MouseButtons : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

class Control : public QObject {
    Q_OBJECT
public:
    // Wraps a widget created by the subclass; the widget belongs to its Qt parent.
    explicit Control(QWidget* widget);
    ~Control() override;

    QWidget* Widget() const { return widget_; }
    QString Name() const;
    void SetName(const QString& name);

    bool Enabled() const;
    virtual void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);

    // Geometry in twips, relative to the container.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int twips);
    void SetTop(int twips);
    void SetWidth(int twips);
    void SetHeight(int twips);
    void Move(int left, int top, int width = -1, int height = -1);

    QString ToolTipText() const;
    void SetToolTipText(const QString& text);
    bool TabStop() const;
    void SetTabStop(bool tabStop);
    void SetFocus();
    bool HasFocus() const;

    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void(int& KeyCode, int Shift)> KeyDown;
    std::function<void(int& KeyCode, int Shift)> KeyUp;
    std::function<void(int& KeyAscii)> KeyPress;
    std::function<void(int Button, int Shift, double X, double Y)> MouseDown;
    std::function<void(int Button, int Shift, double X, double Y)> MouseMove;
    std::function<void(int Button, int Shift, double X, double Y)> MouseUp;

    // Translations used by the key pipeline (public for the tests).
    static int VirtualKeyOf(int qtKey, bool keypad);
    static int ShiftOf(Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Also watch a child widget for keys and mouse (the viewport of a grid, the line edit of a box).
    void WatchChild(QWidget* child);
    // A KeyPress handler replaced the character: the control puts the new one in place of the old.
    virtual void InsertCharacter(QChar) {}
    // May a typed character be added? (text boxes enforce their maximum length here)
    virtual bool AcceptsCharacter() const { return true; }
    // The default action of the key after KeyDown and KeyPress (the grid moves its cell here);
    // return true when handled, false to let Qt handle it.
    virtual bool DefaultKeyAction(int /*keyCode*/, int /*shift*/) { return false; }
    // A form: its own surface taking the keys is no control taking them.
    virtual bool HoldsControls() const { return false; }
    // Where the pointer is in pixels of the control's own area, from its screen position: the
    // mouse events' X and Y are these in twips. The grid measures from its cells.
    virtual QPointF MousePosition(const QPoint& global) const;
    // Mouse presses before the MouseDown event (the grid moves its current cell here); x and y
    // are the pixel of MousePosition.
    virtual void BeforeMouseDown(int /*x*/, int /*y*/) {}
    virtual void AfterMouseMove(int /*x*/, int /*y*/) {}

private:
    bool dispatch(QObject* watched, QEvent* event);
    void PassMoveToContainer(const class QMouseEvent* move);
    // The move this control raised its MouseMove for, and whether this control or one inside it
    // did so for this move already.
    void RememberHandledMove(const class QMouseEvent* move);
    bool MoveHandledWithin(const QWidget* watched, const class QMouseEvent* move) const;
    bool handleKeyPress(class QKeyEvent* event);
    QWidget* widget_;

    // The twips last given for each of left, top, width and height, and the pixels they became.
    // While the widget still has those pixels the twips read back as given: a size that did not
    // change must not lose twips on the way to pixels and back.
    struct GivenTwips {
        int twips = 0;
        int pixels = 0;
        bool set = false;
    };
    GivenTwips given_[4];
    int twipsOf(int edge, int pixels) const;
    int pixelsFor(int edge, int twips);
    // The focus as the handlers are told of it: GotFocus when the control takes the focus,
    // LostFocus once when it loses it; a loan of the activation (a message box, another
    // application, a menu) is neither, nor is a loss undone before its LostFocus ran with no
    // other control taking the keys meanwhile.
    bool notifiedFocus_ = false;
    bool lossPending_ = false;
    unsigned lossArrivals_ = 0; // the count of arrivals when the pending loss happened
    void FocusArrived(Qt::FocusReason reason);
    void FocusLeft(Qt::FocusReason reason);
    void PostFocusNotification(bool got);

public:
    // The control lies on a form that has been unloaded: its events are no longer raised.
    bool OnUnloadedForm() const;
};

// The widget of the control that `widget` is part of: the widget itself or its nearest container
// that a control wraps (a window counts as one control); nullptr for nullptr. Qt's widgets are
// finer than the toolkit's windows: a grid's viewport and scroll bars are the grid.
QWidget* ControlWidgetOf(QWidget* widget);

// The widget property by which an unloaded form marks its window (set by Form::Unload).
extern const char* const UnloadedFormProperty;
