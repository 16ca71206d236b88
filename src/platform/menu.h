#pragma once
// Menu items of a frame: caption, shortcut, check mark, enabled state and Click.
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;

class MenuItem : public QObject {
    Q_OBJECT
public:
    MenuItem(QAction* action, const QString& name);
    // The caption, without the text shown beside it.
    QString Caption() const;
    // A text shown beside the caption, in the column of the shortcuts ("" shows none).
    void SetSideText(const QString& text);
    QString SideText() const;
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Checked() const;
    void SetChecked(bool checked);
    bool Visible() const;
    void SetVisible(bool visible);
    QString Shortcut() const;
    QString StatusTip() const;
    void SetStatusTip(const QString& tip);
    QAction* Action() const { return action_; }
    // Chooses the item as the user would (nothing when disabled).
    void Trigger();

    std::function<void()> Click;

private:
    QAction* action_;
    bool checked_ = false;
};
