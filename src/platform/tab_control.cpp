#include "platform/tab_control.h"

#include "platform/runtime_error.h"
#include "platform/tab_stops.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>

namespace {
// Ctrl+Tab and Ctrl+Page Down show the next tab, Ctrl+Shift+Tab and Ctrl+Page Up the previous
// one, wrapping round, from any control inside the tab control: before that control sees the
// key, as the toolkit's tab control takes them.
class TabKeys : public QObject {
public:
    explicit TabKeys(QTabWidget* tabs) : QObject(tabs), tabs_(tabs) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) ||
            !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != tabs_ && !tabs_->isAncestorOf(widget))
            return false;
        const int step = StepOf(static_cast<QKeyEvent*>(event));
        if (step == 0 || !tabs_->isEnabled() || tabs_->count() == 0)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // the key is ours, not a menu shortcut's
            return true;
        }
        const int next = (tabs_->currentIndex() + step + tabs_->count()) % tabs_->count();
        // The keys go to the strip, as after a click on the header; a control of the page going
        // out of view must not keep them.
        tabs_->tabBar()->setFocus(Qt::ShortcutFocusReason);
        tabs_->setCurrentIndex(next);
        return true;
    }

private:
    QTabWidget* tabs_;

    static int StepOf(const QKeyEvent* key)
    {
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (mods == Qt::ControlModifier && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_PageDown))
            return 1;
        if (mods == Qt::ControlModifier && key->key() == Qt::Key_PageUp)
            return -1;
        if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && (key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab))
            return -1;
        return 0;
    }
};
} // namespace

TabControl::TabControl(QWidget* parent, const QStringList& captions, const QString& name)
    : Control(new QTabWidget(parent))
{
    tabs_ = static_cast<QTabWidget*>(Widget());
    if (!name.isEmpty())
        tabs_->setObjectName(name);
    for (const QString& caption : captions)
        tabs_->addTab(new QWidget(tabs_), caption);
    WatchChild(tabs_->tabBar());
    // A click on a tab header gives the tab strip the keyboard, as the toolkit's tab control
    // takes it: the keys then never reach a control of the page that went out of view.
    tabs_->tabBar()->setFocusPolicy(Qt::StrongFocus);
    WatchPages();
    new TabKeys(tabs_);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = current_;
        current_ = index;
        if (previous != index)
            Raise(Click, previous);
    });
}

int TabControl::Tab() const { return current_; }
void TabControl::SetTab(int tab)
{
    if (tab < 0 || tab >= tabs_->count())
        throw RuntimeError(ErrInvalidPropertyValue);
    tabs_->setCurrentIndex(tab);
}
int TabControl::Tabs() const { return tabs_->count(); }
QString TabControl::TabCaption(int tab) const { return tabs_->tabText(tab); }
QWidget* TabControl::Page(int tab) const { return tabs_->widget(tab); }

void TabControl::FocusShownPage(bool last)
{
    if (QWidget* control = TabStopIn(tabs_->currentWidget(), last))
        control->setFocus(last ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void TabControl::WatchPages()
{
    for (int tab = 0; tab < tabs_->count(); ++tab)
        WatchChild(tabs_->widget(tab));
}
