#include "platform/tab_control.h"

#include "platform/runtime_error.h"

#include <QTabBar>
#include <QTabWidget>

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

void TabControl::WatchPages()
{
    for (int tab = 0; tab < tabs_->count(); ++tab)
        WatchChild(tabs_->widget(tab));
}
