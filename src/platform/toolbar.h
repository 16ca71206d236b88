#pragma once
// The toolbar: buttons addressed by 1-based index (to enable) and by key (to dispatch). The mouse
// release reaches MouseUp before the button's ButtonClick, so a completed click always acts.
#include "platform/control.h"

#include <QIcon>
#include <QList>

class QToolBar;
class QAction;

struct ToolbarButtonSpec {
    QString key;      // empty for a separator
    QString toolTip;
    QIcon icon;
};

class Toolbar : public Control {
    Q_OBJECT
public:
    Toolbar(QToolBar* bar, const QList<ToolbarButtonSpec>& buttons);
    int Count() const { return int(actions_.size()); }
    QString Key(int index) const;
    bool ButtonEnabled(int index) const;
    void SetButtonEnabled(int index, bool enabled);
    QString ButtonToolTip(int index) const;
    QWidget* ButtonWidget(int index) const;
    // Clicks button `index` as the user would: press, release, click.
    void ClickButton(int index);

    std::function<void(const QString& key)> ButtonClick;

private:
    QAction* at(int index) const;
    QToolBar* bar_;
    QList<QAction*> actions_;
};
