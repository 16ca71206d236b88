/*
 * Builds a container holding two auto-repeating arrow buttons, stacked, that never take the focus;
 * the container takes it on a click instead. Arrow clicks, the Up and Down keys and the wheel all
 * end in StepUp or StepDown, which clamp to the range and go through SetValue. SetValue writes the
 * buddy's text and then raises Change. The buddy's own text edits flow back into value_ without
 * raising Change, so the next step starts from what the buddy shows.
 */
#include "platform/updown.h"

#include "platform/controls.h"
#include "platform/runtime_error.h"

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

UpDown::UpDown(QWidget* parent, const QString& name) : Control(new QWidget(parent))
{
    if (!name.isEmpty())
        Widget()->setObjectName(name);
    auto* layout = new QVBoxLayout(Widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = new QToolButton(Widget());
    auto* down = new QToolButton(Widget());
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    up->setAutoRepeat(true);
    down->setAutoRepeat(true);
    up->setFocusPolicy(Qt::NoFocus);
    down->setFocusPolicy(Qt::NoFocus);
    up->setObjectName(QStringLiteral("up"));
    down->setObjectName(QStringLiteral("down"));
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { ResumeNext([this] { StepUp(); }); });
    connect(down, &QToolButton::clicked, this, [this] { ResumeNext([this] { StepDown(); }); });
    up_ = up;
    down_ = down;
    WatchArrows(up, down);
}

bool UpDown::DefaultKeyAction(int keyCode, int)
{
    if (keyCode == vbKeyUp)
        StepUp();
    else if (keyCode == vbKeyDown)
        StepDown();
    else
        return false;
    // True marks the key as handled; any other key returns false and is left to the default
    // handling.
    return true;
}

void UpDown::ShowFocusMark(bool shown)
{
    for (QToolButton* arrow : {up_, down_}) {
        // Each arrow gets a fresh copy of the container's palette, so clearing the mark restores
        // the container's colours.
        QPalette palette = Widget()->palette();
        if (shown) {
            palette.setColor(QPalette::Button, palette.color(QPalette::Highlight));
            palette.setColor(QPalette::ButtonText, palette.color(QPalette::HighlightedText));
        }
        arrow->setPalette(palette);
    }
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Widget() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        ShowFocusMark(event->type() == QEvent::FocusIn);
    // Only the focused, enabled up-down takes the wheel; otherwise the event goes to the base
    // filter.
    if (event->type() == QEvent::Wheel && Widget()->hasFocus() && Widget()->isEnabled())
        return Wheel(static_cast<QWheelEvent*>(event));
    return Control::eventFilter(watched, event);
}

bool UpDown::Wheel(QWheelEvent* wheel)
{
    // A notch is 120; a finer wheel steps once its turns add up to one.
    wheelTurn_ += wheel->angleDelta().y();
    // The remainder carries over between events: 80 plus a 60 delta is 140, one step up with 20
    // kept. A turn the other way first cancels it.
    for (; wheelTurn_ >= 120; wheelTurn_ -= 120)
        ResumeNext([this] { StepUp(); });
    for (; wheelTurn_ <= -120; wheelTurn_ += 120)
        ResumeNext([this] { StepDown(); });
    // Accepted even when no step was taken, so a part-turn does not reach the container.
    wheel->accept();
    return true;
}

void UpDown::SetValue(int value)
{
    // Min may be above Max, so the bounds are taken either way round.
    const int low = std::min(min_, max_);
    const int high = std::max(min_, max_);
    if (value < low || value > high)
        throw RuntimeError(ErrInvalidPropertyValue);
    if (value == value_)
        return;
    value_ = value;
    // The buddy is written before Change, so the buddy's Change fires first and its textChanged
    // handler finds value_ already set.
    if (buddy_)
        buddy_->SetText(QString::number(value_));
    Raise(Change);
}

void UpDown::SetBuddy(TextBox* buddy)
{
    // Only this object's connections to the old buddy's edit are dropped.
    if (buddy_)
        disconnect(buddy_->Edit(), nullptr, this, nullptr);
    buddy_ = buddy;
    if (!buddy_)
        return;
    // The position is what the buddy shows: a text its own handlers put back (a refused step
    // walked back) is where the next arrow starts from. Read after the buddy's Change has run.
    connect(buddy_->Edit(), &QLineEdit::textChanged, this, [this] {
        if (!buddy_)
            return;
        bool number = false;
        // Blanks around the number are allowed: " 7 " is read as 7. A non-number or a number out
        // of range leaves value_ as it was.
        const int shown = buddy_->Text().trimmed().toInt(&number);
        if (number && shown >= std::min(min_, max_) && shown <= std::max(min_, max_))
            value_ = shown;
    });
}

void UpDown::StepUp()
{
    // Example: range 0 to 10, Increment 3, Value 9 steps to 10. A further step asks for 10 again,
    // which SetValue ignores, so no Change fires.
    const int high = std::max(min_, max_);
    SetValue(std::min(high, value_ + increment_));
}

void UpDown::StepDown()
{
    const int low = std::min(min_, max_);
    SetValue(std::max(low, value_ - increment_));
}

void UpDown::WatchArrows(QWidget* up, QWidget* down)
{
    WatchChild(up);
    WatchChild(down);
    // ClickFocus lets a press give the up-down the keys while Tab alone does not.
    Widget()->setFocusPolicy(Qt::ClickFocus);
}
