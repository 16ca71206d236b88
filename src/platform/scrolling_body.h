#pragma once
// A dialog's controls inside a scroll area that fills its window. At its designed size the window
// shows them all, unscrolled and without bars, as a window without the area would; a window made
// smaller to fit a small screen scrolls to every control, and the control with the keys comes into
// view there (keys_in_view.h). The area takes neither the focus nor any key: keys stay with the
// controls.
#include <QScrollArea>
#include <QSize>

class ScrollingBody : public QScrollArea {
public:
    // Fills window (a top-level window without a layout) with the area and its empty body.
    explicit ScrollingBody(QWidget* window);
    // The area of window, or nullptr for a window without one.
    static ScrollingBody* Of(const QWidget* window);

    // The size the controls are laid out for: the body is never smaller.
    QSize DesignedSize() const;
    void SetDesignedSize(QSize size);
    // The window's client size that shows the designed size, or as much of it as fits in room
    // with the bars it then needs.
    QSize WindowSizeFor(QSize room) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
