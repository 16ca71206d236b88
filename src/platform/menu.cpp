#include "platform/menu.h"

#include "platform/control.h"

#include <QAction>

MenuItem::MenuItem(QAction* action, const QString& name) : QObject(action), action_(action)
{
    action_->setObjectName(name);
    connect(action_, &QAction::triggered, this, [this] {
        // Choosing an item never moves its check mark by itself; the handler decides.
        if (action_->isCheckable())
            action_->setChecked(checked_);
        Raise(Click);
    });
}
// Qt shows the text after a tab in an item's text in the column of the shortcuts.
QString MenuItem::Caption() const { return action_->text().section(QLatin1Char('\t'), 0, 0); }
void MenuItem::SetSideText(const QString& text)
{
    action_->setText(text.isEmpty() ? Caption() : Caption() + QLatin1Char('\t') + text);
}
QString MenuItem::SideText() const { return action_->text().section(QLatin1Char('\t'), 1); }
bool MenuItem::Enabled() const { return action_->isEnabled(); }
void MenuItem::SetEnabled(bool enabled) { action_->setEnabled(enabled); }
bool MenuItem::Checked() const { return checked_; }
void MenuItem::SetChecked(bool checked)
{
    checked_ = checked;
    action_->setCheckable(true);
    action_->setChecked(checked);
}
bool MenuItem::Visible() const { return action_->isVisible(); }
void MenuItem::SetVisible(bool visible) { action_->setVisible(visible); }
QString MenuItem::Shortcut() const { return action_->shortcut().toString(); }
QString MenuItem::StatusTip() const { return action_->statusTip(); }
void MenuItem::SetStatusTip(const QString& tip) { action_->setStatusTip(tip); }
void MenuItem::Trigger()
{
    if (action_->isEnabled())
        action_->trigger();
}
