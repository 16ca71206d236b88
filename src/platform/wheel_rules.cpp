#include "platform/wheel_rules.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QListView>
#include <QPointer>
#include <QTabBar>
#include <QWidget>

namespace {
// The control that holds a value the wheel would change, which `widget` is part of; nullptr
// when none (the wheel scrolls there).
QWidget* ValueControlOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTabBar*>(w) ||
            qobject_cast<QListView*>(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool HasTheKeys(const QWidget* control)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

class WheelRules : public QObject {
public:
    WheelRules() : QObject(qApp) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Polish:
            // Qt gives a combo box or spin box the keys when the wheel turns over it.
            if (widget->focusPolicy() == Qt::WheelFocus)
                widget->setFocusPolicy(Qt::StrongFocus);
            return false;
        case QEvent::Wheel:
            // A list that has dropped down is the keys' own.
            if (QApplication::activePopupWidget())
                return false;
            if (QWidget* control = ValueControlOf(widget); control && !HasTheKeys(control)) {
                // Left for the containers: Qt offers an ignored wheel to each in turn.
                event->ignore();
                return true;
            }
            return false;
        default:
            return false;
        }
    }
};
} // namespace

void KeepWheelRules()
{
    static QPointer<WheelRules> rules;
    if (!rules)
        rules = new WheelRules;
}
