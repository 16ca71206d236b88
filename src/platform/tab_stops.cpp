#include "platform/tab_stops.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace {
// The control lies on a tab page (the page shown, as it is visible).
bool OnTabPage(const QWidget* w, const QWidget* container)
{
    for (const QWidget* p = w->parentWidget(); p && p != container; p = p->parentWidget())
        if (qobject_cast<const QStackedWidget*>(p) && qobject_cast<const QTabWidget*>(p->parentWidget()))
            return true;
    return false;
}
} // namespace

QWidget* TabStopIn(QWidget* container, bool last)
{
    if (!container->isVisible() || !container->isEnabled())
        return nullptr;
    QWidget* window = container->window();
    auto takes = [container](const QWidget* w) {
        return w != container && container->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
               !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<const QTabBar*>(w);
    };
    // A form that holds a tab control starts on its shown page.
    QWidget* found = nullptr;
    QWidget* foundOnPage = nullptr;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!takes(w))
            continue;
        if (!found || last)
            found = w;
        if (OnTabPage(w, container) && (!foundOnPage || last))
            foundOnPage = w;
    }
    return foundOnPage ? foundOnPage : found;
}
