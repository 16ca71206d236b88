/*
 * Builds one QAction on the toolbar for each spec, in order, a separator for an empty key, and
 * keeps them all in actions_, so 1-based indexes count separators too. A triggered button raises
 * ButtonClick with its key.
 */
#include "platform/toolbar.h"

#include "platform/runtime_error.h"

#include <QAction>
#include <QIcon>
#include <QMouseEvent>
#include <QToolBar>

Toolbar::Toolbar(QToolBar* bar, const QList<ToolbarButtonSpec>& buttons) : Control(bar), bar_(bar)
{
    for (const ToolbarButtonSpec& spec : buttons) {
        QAction* action = nullptr;
        if (spec.key.isEmpty()) {
            action = bar_->addSeparator();
        } else {
            action = bar_->addAction(spec.icon, spec.key);
            action->setToolTip(spec.toolTip);
            action->setData(spec.key);
            // The key is captured by value, so each button's handler carries its own key.
            connect(action, &QAction::triggered, this, [this, key = spec.key] {
                Raise(ButtonClick, key);
            });
            // Only a button the bar has made a widget for is watched.
            if (QWidget* w = bar_->widgetForAction(action))
                WatchChild(w);
        }
        actions_.append(action);
    }
}

QAction* Toolbar::at(int index) const
{
    // Valid indexes run from 1 to Count(); 0 or Count() + 1 throws ErrSubscriptOutOfRange.
    if (index < 1 || index > actions_.size())
        throw RuntimeError(ErrSubscriptOutOfRange);
    return actions_[index - 1];
}

QString Toolbar::Key(int index) const { return at(index)->data().toString(); }
bool Toolbar::ButtonEnabled(int index) const { return at(index)->isEnabled(); }
void Toolbar::SetButtonEnabled(int index, bool enabled) { at(index)->setEnabled(enabled); }
QString Toolbar::ButtonToolTip(int index) const { return at(index)->toolTip(); }
QWidget* Toolbar::ButtonWidget(int index) const { return bar_->widgetForAction(at(index)); }

void Toolbar::ClickButton(int index)
{
    QAction* action = at(index);
    // A disabled button or a separator raises nothing.
    if (!action->isEnabled() || action->isSeparator())
        return;
    // MouseDown and MouseUp reach handlers before trigger raises ButtonClick, the order a real
    // click takes.
    Raise(MouseDown, vbLeftButton, 0, 0, 0);
    Raise(MouseUp, vbLeftButton, 0, 0, 0);
    action->trigger();
}
