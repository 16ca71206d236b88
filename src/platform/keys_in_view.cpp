#include "platform/keys_in_view.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

namespace {
// Room kept around a control scrolled into view, in pixels.
constexpr int ViewMargin = 8;

// How far the view must move along one direction so that [low, high] shows within [0, size).
int ShiftToShow(int low, int high, int size)
{
    if (high - low + 2 * ViewMargin > size) // larger than the view: its start, unless part shows
        return high < 0 || low >= size ? low - ViewMargin : 0;
    if (low - ViewMargin < 0)
        return low - ViewMargin;
    if (high + ViewMargin >= size)
        return high + ViewMargin - (size - 1);
    return 0;
}

// The area scrolls so that the control shows in its viewport.
void ScrollToShow(QAbstractScrollArea* area, const QWidget* control)
{
    QWidget* view = area->viewport();
    const QRect r(control->mapTo(view, QPoint(0, 0)), control->size());
    if (const int dx = ShiftToShow(r.left(), r.right(), view->width()))
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + dx);
    if (const int dy = ShiftToShow(r.top(), r.bottom(), view->height()))
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + dy);
}

// A scroll area whose content the control lies in (not its bars), which moves that content for
// it: lists and grids keep their own rows in view.
bool ScrollsFor(const QAbstractScrollArea* area, const QWidget* control)
{
    return area && !qobject_cast<const QAbstractItemView*>(area) && area->viewport()->isAncestorOf(control);
}

class KeysInView : public QObject {
public:
    KeysInView() : QObject(qApp)
    {
        // At once, so the keys show as soon as they arrive, and again once the event that moved
        // them has been handled, with whatever it resized meanwhile.
        connect(qApp, &QApplication::focusChanged, this, [this] {
            BringKeysIntoView();
            Schedule();
        });
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An area or its content changing size may take the control out of view (a dialog that
        // resizes for the option just chosen, a frame made smaller).
        if (event->type() == QEvent::Resize && watched->isWidgetType()) {
            const QWidget* keys = QApplication::focusWidget();
            auto* area = qobject_cast<QAbstractScrollArea*>(static_cast<QWidget*>(watched)->parentWidget());
            if (keys && area && ScrollsFor(area, keys))
                Schedule();
        }
        return false;
    }

private:
    // Once the event at hand has been handled, with whatever it moved or resized.
    void Schedule()
    {
        if (std::exchange(scheduled_, true))
            return;
        QMetaObject::invokeMethod(this, [this] {
            scheduled_ = false;
            BringKeysIntoView();
        }, Qt::QueuedConnection);
    }

    static void BringKeysIntoView()
    {
        const QWidget* keys = QApplication::focusWidget();
        if (!keys || !keys->isVisible() || keys->isWindow())
            return;
        // A press still held stays where it was made: the area under it does not move (a press on
        // a grid cell that gave the grid the keys acts on the cell under the pointer).
        const QWidget* pressed =
            QGuiApplication::mouseButtons() != Qt::NoButton ? QApplication::widgetAt(QCursor::pos()) : nullptr;
        // The innermost area first: the outer ones then show the control where it now lies.
        for (QWidget* w = keys->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w);
                area && ScrollsFor(area, keys) && !(pressed && area->isAncestorOf(pressed)))
                ScrollToShow(area, keys);
    }

    bool scheduled_ = false;
};
} // namespace

void KeepKeysInView()
{
    static QPointer<KeysInView> rule;
    if (!rule)
        rule = new KeysInView;
}


