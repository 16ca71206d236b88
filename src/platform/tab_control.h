#pragma once
// The tab control: pages addressed from 0; setting Tab from code raises Click as the user's choice does.
#include "platform/control.h"

class QTabWidget;

class TabControl : public Control {
    Q_OBJECT
public:
    TabControl(QWidget* parent, const QStringList& captions, const QString& name = {});
    int Tab() const;
    void SetTab(int tab);
    int Tabs() const;
    QString TabCaption(int tab) const;
    // The container of page `tab`; controls placed on it are positioned relative to it.
    QWidget* Page(int tab) const;

    // Gives the keys to the shown page's first tab stop, or its last; nothing when it has none.
    void FocusShownPage(bool last);

    std::function<void(int PreviousTab)> Click;

private:
    QTabWidget* tabs_;
    int current_ = 0;

    // Mouse moves over a page's own surface, between the controls on it, are the tab control's.
    void WatchPages();
};
