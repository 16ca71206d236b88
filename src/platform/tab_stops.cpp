#include "platform/tab_stops.h"

#include <QTabBar>
#include <QWidget>

QWidget* TabStopIn(QWidget* container, bool last)
{
    if (!container->isVisible() || !container->isEnabled())
        return nullptr;
    QWidget* window = container->window();
    auto takes = [container](const QWidget* w) {
        return w != container && container->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
               !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<const QTabBar*>(w);
    };
    QWidget* found = nullptr;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!takes(w))
            continue;
        found = w;
        if (!last)
            break;
    }
    return found;
}
