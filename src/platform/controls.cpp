/*
 * Wraps one Qt widget per control and turns its signals into the toolkit's events, each raised
 * through Raise so that a throwing handler stops at that handler. Each control's constructor
 * builds and names its widget inline, passes it to Control, and then casts Widget() back to keep a
 * typed pointer. A user's action raises Click. Code that refills a list goes through signal
 * blockers or the list box's filling_ flag, so it raises none. Key and mouse behaviour comes
 * through Control's hooks (DefaultKeyAction, AcceptsCharacter, InsertCharacter and an eventFilter
 * override). Timer stands apart as a plain QObject around a QTimer.
 */
#include "platform/controls.h"

#include "platform/keyboard_lights.h"
#include "platform/runtime_error.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <QToolButton>

namespace {
// Sets the object name only when one is given; it returns the widget so the call can sit inside a
// Control constructor's initializer.
template <class W>
W* named(W* widget, const QString& name)
{
    if (!name.isEmpty())
        widget->setObjectName(name);
    return widget;
}

// Sets both Text (used by edit fields) and WindowText (used by labels), in the Active and Inactive
// groups, so the colour stays when the window loses activation. The Disabled group is left alone,
// so disabled text keeps the style's greyed colour.
void setTextColor(QWidget* widget, OleColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, QPalette::Text, ToQColor(color));
    palette.setColor(QPalette::Inactive, QPalette::Text, ToQColor(color));
    palette.setColor(QPalette::Active, QPalette::WindowText, ToQColor(color));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, ToQColor(color));
    widget->setPalette(palette);
}

// Maps 1 to right and 2 to centred; 0 and any other value give left. Text is always centred
// vertically.
Qt::Alignment alignmentOf(int alignment)
{
    switch (alignment) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
} // namespace

// ---- TextBox ----
TextBox::TextBox(QWidget* parent, const QString& name) : Control(named(new QLineEdit(parent), name))
{
    // Widget() is the QLineEdit made in the initializer, so this cast is exact.
    edit_ = static_cast<QLineEdit*>(Widget());
    // QLineEdit emits textChanged for SetText as well as for typing, so Change is raised for
    // changes made by code too.
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        Raise(Change);
    });
}

QString TextBox::Text() const { return edit_->text(); }
void TextBox::SetText(const QString& text) { edit_->setText(text); }
bool TextBox::Locked() const { return edit_->isReadOnly(); }
void TextBox::SetLocked(bool locked) { edit_->setReadOnly(locked); }
// With a selection this is where the selection starts; without one it is the caret, so SelStart
// still answers when SelLength is 0.
int TextBox::SelStart() const { return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition(); }
// Clamps to the text: with "abc", SetSelStart(10) puts the caret at 3 and SetSelStart(-2) puts it
// at 0.
void TextBox::SetSelStart(int start) { edit_->setCursorPosition(qBound(0, start, int(edit_->text().size()))); }
int TextBox::SelLength() const { return int(edit_->selectedText().size()); }
void TextBox::SetSelLength(int length)
{
    // The selection starts at the caret and its length is clamped to the characters after it. With
    // "hello" and the caret at 3, SetSelLength(10) selects 2 characters, and a negative length
    // selects none.
    const int start = edit_->cursorPosition();
    edit_->setSelection(start, qBound(0, length, int(edit_->text().size()) - start));
}
namespace {
// QLineEdit masks with the character its style names; this style names the box's own.
class PasswordMaskStyle : public QProxyStyle {
public:
    // Built on a fresh copy of the application's style, so the box looks like every other one.
    explicit PasswordMaskStyle(QChar mask)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), mask_(mask) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Only the password-character hint is replaced; every other hint is answered by the
        // wrapped style.
        if (hint == SH_LineEdit_PasswordCharacter)
            return mask_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar mask_;
};
} // namespace

// Only the first character is used: "*x" masks with '*'. An empty string turns masking off and
// leaves the current style in place. Each non-empty call installs a new style parented to the edit
// box. The replaced style is deleted later, and only when it is one of these mask styles, so the
// application's own style is never deleted.
void TextBox::SetPasswordChar(const QString& character)
{
    if (!character.isEmpty()) {
        auto* style = new PasswordMaskStyle(character.at(0));
        style->setParent(edit_); // a widget does not own its style
        QStyle* previous = edit_->style();
        edit_->setStyle(style);
        if (dynamic_cast<PasswordMaskStyle*>(previous))
            previous->deleteLater();
    }
    edit_->setEchoMode(character.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}
void TextBox::SetAlignment(int alignment) { edit_->setAlignment(alignmentOf(alignment)); }
void TextBox::SetForeColor(OleColor color)
{
    foreColor_ = color;
    setTextColor(edit_, color);
}

// A replacement character from KeyPress goes through the same read-only and maximum-length test as
// a typed one.
void TextBox::InsertCharacter(QChar c)
{
    if (AcceptsCharacter())
        edit_->insert(QString(c));
}

// A read-only box accepts nothing, and a maximum of 0 or less means no limit. Otherwise the
// selection is left out of the count because typing replaces it: with a maximum of 5 and "abcde"
// holding "cd" selected, 5 - 2 = 3 < 5, so the character is accepted.
bool TextBox::AcceptsCharacter() const
{
    return edit_->isReadOnly() ? false
           : maxLength_ <= 0   ? true
                               : edit_->text().size() - edit_->selectedText().size() < maxLength_;
}

// ---- Label ----
Label::Label(QWidget* parent, const QString& name, const QString& caption)
    : Control(named(new QLabel(caption, parent), name))
{
    label_ = static_cast<QLabel*>(Widget());
}
QString Label::Caption() const { return label_->text(); }
void Label::SetCaption(const QString& caption) { label_->setText(caption); }
void Label::SetForeColor(OleColor color)
{
    foreColor_ = color;
    setTextColor(label_, color);
}
void Label::SetAlignment(int alignment) { label_->setAlignment(alignmentOf(alignment)); }
void Label::SetWordWrap(bool wrap) { label_->setWordWrap(wrap); }

// ---- CheckBox ----
namespace {
// The graphical style makes a checkable tool button with its text under a 24-pixel icon; any other
// style makes an ordinary check box.
QAbstractButton* newCheckButton(int style, const QString& caption, QWidget* parent)
{
    if (style != vbButtonGraphical)
        return new QCheckBox(caption, parent);
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(24, 24));
    return button;
}
} // namespace

CheckBox::CheckBox(QWidget* parent, const QString& name, const QString& caption, int style)
    : Control(named(newCheckButton(style, caption, parent), name)), style_(style)
{
    box_ = static_cast<QAbstractButton*>(Widget());
    // A check box raises Click on every state change, including a change to or from the grey
    // state; the graphical button raises Click on each toggle. Both also fire when SetValue
    // changes the state.
    if (auto* tick = qobject_cast<QCheckBox*>(box_)) {
        connect(tick, &QCheckBox::stateChanged, this, [this] {
            Raise(Click);
        });
    } else {
        connect(box_, &QAbstractButton::toggled, this, [this] {
            Raise(Click);
        });
    }
}
// 0 is unchecked, 1 checked and 2 grey. A graphical button reads only 0 or 1.
int CheckBox::Value() const
{
    if (auto* tick = qobject_cast<QCheckBox*>(box_)) {
        switch (tick->checkState()) {
        case Qt::Checked: return 1;
        case Qt::PartiallyChecked: return 2;
        default: return 0;
        }
    }
    return box_->isChecked() ? 1 : 0;
}
// Values outside 0 to 2 raise an error. The first request for 2 switches the check box to three
// states so that it can hold the grey state, and it stays that way. A graphical button treats 2 as
// checked.
void CheckBox::SetValue(int value)
{
    if (value < 0 || value > 2)
        throw RuntimeError(ErrInvalidPropertyValue);
    if (auto* tick = qobject_cast<QCheckBox*>(box_)) {
        if (value == 2)
            tick->setTristate(true);
        tick->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        return;
    }
    box_->setChecked(value != 0);
}
QString CheckBox::Caption() const { return box_->text(); }
void CheckBox::SetCaption(const QString& caption) { box_->setText(caption); }
QPixmap CheckBox::Picture() const { return box_->icon().pixmap(box_->iconSize()); }
void CheckBox::SetPicture(const QPixmap& picture) { box_->setIcon(QIcon(picture)); }

// ---- OptionButton ----
OptionButton::OptionButton(QWidget* parent, const QString& name, const QString& caption)
    : Control(named(new QRadioButton(caption, parent), name))
{
    button_ = static_cast<QRadioButton*>(Widget());
    // Selecting one option clears another, which emits toggled(false). Only the newly selected
    // button acts, so one selection gives one Click and moves the tab stop once.
    connect(button_, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        TabStopOnSelected();
        Raise(Click);
    });
}

namespace {
// The option buttons of one container form one group, in the order they were made.
QList<QRadioButton*> GroupOf(QRadioButton* button)
{
    // Buttons that share a parent form one group. A button without a parent is a group of one.
    QWidget* container = button->parentWidget();
    return container ? container->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly) : QList<QRadioButton*>{button};
}
} // namespace

// The keyboard enters a group on its selected button: only that one is a tab stop.
void OptionButton::TabStopOnSelected()
{
    // The selected button takes StrongFocus and the others take ClickFocus, so Tab skips the
    // unselected options but a click still focuses them.
    for (QRadioButton* member : GroupOf(button_))
        member->setFocusPolicy(member == button_ ? Qt::StrongFocus : Qt::ClickFocus);
}

// An arrow key selects the next (Right, Down) or the previous (Left, Up) usable option of the
// group, wrapping round, and gives it the focus; its Click follows from the selection.
bool OptionButton::DefaultKeyAction(int keyCode, int)
{
    // Only codes 37 to 40 (Left, Up, Right, Down) are handled here; every other key goes back to
    // Qt.
    if (keyCode < vbKeyLeft || keyCode > vbKeyDown)
        return false;
    const QList<QRadioButton*> group = GroupOf(button_);
    const int step = keyCode == vbKeyRight || keyCode == vbKeyDown ? 1 : -1;
    const int count = int(group.size());
    const int at = int(group.indexOf(button_));
    // Tries each other button at most once. The index wraps both ways: with count 3, at 0 and step
    // -1, ((0 - 1) % 3 + 3) % 3 = 2, the last button. The added count is needed because C++ %
    // keeps the sign of a negative left side.
    for (int i = 1; i < count; ++i) {
        QRadioButton* next = group[((at + step * i) % count + count) % count];
        if (!next->isVisible() || !next->isEnabled())
            continue;
        // Moving the focus can run LostFocus and GotFocus handlers that delete the button, so the
        // guard is checked before the button is selected.
        QPointer<QRadioButton> guard(next);
        next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        if (guard)
            next->setChecked(true);
        return true;
    }
    // The arrow is consumed even when no other option is usable, so Qt does not move the focus by
    // itself.
    return true;
}
bool OptionButton::Value() const { return button_->isChecked(); }
void OptionButton::SetValue(bool value) { button_->setChecked(value); }
QString OptionButton::Caption() const { return button_->text(); }
void OptionButton::SetCaption(const QString& caption) { button_->setText(caption); }

// ---- ComboBox ----
ComboBox::ComboBox(QWidget* parent, const QString& name) : Control(named(new QComboBox(parent), name))
{
    combo_ = static_cast<QComboBox*>(Widget());
    // Only a user's choice comes through here; code sets go through SetListIndex.
    connect(combo_, &QComboBox::activated, this, [this] {
        Raise(Click);
    });
}
void ComboBox::AddItem(const QString& item)
{
    // Blocking signals keeps code from raising Click. After an add, the old index is put back: Qt
    // would make the first item of an empty combo current, but -1 must stay -1.
    const QSignalBlocker block(combo_);
    const int before = combo_->currentIndex();
    combo_->addItem(item);
    combo_->setCurrentIndex(before); // the first item must not select itself
}
void ComboBox::RemoveItem(int index)
{
    if (index < 0 || index >= combo_->count())
        throw RuntimeError(ErrInvalidPropertyValue);
    // Removing the current item raises no Click, even though the current index changes.
    const QSignalBlocker block(combo_);
    combo_->removeItem(index);
}
void ComboBox::Clear()
{
    const QSignalBlocker block(combo_);
    combo_->clear();
}
int ComboBox::ListCount() const { return combo_->count(); }
// An index outside the list reads as an empty string rather than raising an error.
QString ComboBox::List(int index) const { return index >= 0 && index < combo_->count() ? combo_->itemText(index) : QString(); }
int ComboBox::ListIndex() const { return combo_->currentIndex(); }
// -1 clears the choice. Setting the index that is already current raises nothing. Any other change
// is made with signals blocked and then raises exactly one Click.
void ComboBox::SetListIndex(int index)
{
    if (index < -1 || index >= combo_->count())
        throw RuntimeError(ErrInvalidPropertyValue);
    if (index == combo_->currentIndex())
        return;
    {
        const QSignalBlocker block(combo_);
        combo_->setCurrentIndex(index);
    }
    Raise(Click);
}
QString ComboBox::Text() const { return combo_->currentText(); }

// ---- ListBox ----
namespace {
// Qt makes the first row current when an item view without a current row gets the focus; the list
// box keeps nothing selected until the user or the code chooses a row.
class ListView : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // Without a current row, the item view's own focus handling, which would make row 0 current,
    // is skipped. The scroll area's handling still runs, and the repaint draws the focus rectangle
    // that paintEvent adds.
    void focusInEvent(QFocusEvent* event) override
    {
        if (currentRow() >= 0) {
            QListWidget::focusInEvent(event);
            return;
        }
        QAbstractScrollArea::focusInEvent(event);
        viewport()->update();
    }
    // With the keys and no current row, the focus rectangle stands on the first row, where the
    // arrow keys start; it makes no row current (that would select it and raise Click).
    void paintEvent(QPaintEvent* event) override
    {
        QListWidget::paintEvent(event);
        // Draws the rectangle only while the list has the keys, has rows and has no current row;
        // otherwise Qt's painting already shows the focus.
        if (!hasFocus() || currentRow() >= 0 || count() == 0)
            return;
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = visualItemRect(item(0));
        option.backgroundColor = palette().color(QPalette::Base);
        QPainter painter(viewport());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
};
} // namespace

ListBox::ListBox(QWidget* parent, const QString& name) : Control(named(new ListView(parent), name))
{
    list_ = static_cast<QListWidget*>(Widget());
    // The list's mouse events arrive on its viewport, so the viewport is watched as well.
    WatchChild(list_->viewport());
    // currentRowChanged fires for code as well as for the user, so SetListIndex raises Click.
    // filling_ silences it while adding, removing or clearing rows, which can move the current
    // row.
    connect(list_, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_)
            Raise(Click);
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        Raise(DblClick);
    });
}
void ListBox::AddItem(const QString& item)
{
    filling_ = true;
    list_->addItem(item);
    filling_ = false;
}
void ListBox::RemoveItem(int index)
{
    if (index < 0 || index >= list_->count())
        throw RuntimeError(ErrInvalidPropertyValue);
    filling_ = true;
    // takeItem only detaches the item from the list; deleting it here frees it.
    delete list_->takeItem(index);
    filling_ = false;
}
void ListBox::Clear()
{
    filling_ = true;
    list_->clear();
    filling_ = false;
}
int ListBox::ListCount() const { return list_->count(); }
QString ListBox::List(int index) const
{
    const QListWidgetItem* item = list_->item(index);
    return item ? item->text() : QString();
}
QStringList ListBox::Items() const
{
    QStringList items;
    for (int i = 0; i < list_->count(); ++i)
        items << list_->item(i)->text();
    return items;
}
// The selected row: the current row counts only while it is selected (a click on the empty
// space below the entries leaves the current row and selects nothing).
int ListBox::ListIndex() const
{
    // No current row (-1) gives a null item and so reads as -1.
    const int row = list_->currentRow();
    const QListWidgetItem* item = list_->item(row);
    return item && item->isSelected() ? row : -1;
}
void ListBox::SetListIndex(int index)
{
    if (index < -1 || index >= list_->count())
        throw RuntimeError(ErrInvalidPropertyValue);
    // -1 clears both the selection and the current row. If a row was current, moving to -1 raises
    // Click through currentRowChanged.
    if (index < 0) {
        list_->clearSelection();
        list_->setCurrentRow(-1);
        return;
    }
    // ClearAndSelect leaves this row as the only selected one.
    list_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}
bool ListBox::Selected(int index) const
{
    const QListWidgetItem* item = list_->item(index);
    return item && item->isSelected();
}

// ---- CommandButton ----
CommandButton::CommandButton(QWidget* parent, const QString& name, const QString& caption)
    : Control(named(new QPushButton(caption, parent), name))
{
    button_ = static_cast<QPushButton*>(Widget());
    // Turning auto-default off means a button does not become the default just by having the
    // focus; only SetDefault makes a default button.
    button_->setAutoDefault(false);
    connect(button_, &QPushButton::clicked, this, [this] {
        Raise(Click);
    });
}
QString CommandButton::Caption() const { return button_->text(); }
void CommandButton::SetCaption(const QString& caption) { button_->setText(caption); }
void CommandButton::SetDefault(bool isDefault) { button_->setDefault(isDefault); }
// A disabled button ignores Press. Otherwise click() emits clicked, which raises Click.
void CommandButton::Press()
{
    if (button_->isEnabled())
        button_->click();
}
bool CommandButton::DefaultKeyAction(int keyCode, int)
{
    // Return is consumed even when the button cannot be pressed, so Qt does not act on it as well.
    if (keyCode != vbKeyReturn)
        return false;
    // A handler of the key may have closed the button's form already.
    if (button_->isVisible() && !OnUnloadedForm())
        Press();
    return true;
}

// ---- Frame ----
Frame::Frame(QWidget* parent, const QString& name, const QString& caption)
    : Control(named(new QGroupBox(caption, parent), name))
{
    box_ = static_cast<QGroupBox*>(Widget());
}
// The group box itself is the container that holds the frame's children.
QWidget* Frame::Body() const { return box_; }
QString Frame::Caption() const { return box_->title(); }
void Frame::SetCaption(const QString& caption) { box_->setTitle(caption); }

// ---- PictureBox ----
PictureBox::PictureBox(QWidget* parent, const QString& name) : Control(named(new QLabel(parent), name))
{
    label_ = static_cast<QLabel*>(Widget());
    label_->setAlignment(Qt::AlignCenter);
}
void PictureBox::SetBackColor(OleColor color)
{
    backColor_ = color;
    // A QLabel paints the Window role as its background only when auto-fill is on.
    label_->setAutoFillBackground(true);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    label_->setPalette(palette);
}
// A resource that fails to load gives a null pixmap, which clears the picture.
void PictureBox::SetPicture(const QString& resource) { label_->setPixmap(QPixmap(resource)); }
void PictureBox::SetPicture(const QPixmap& picture) { label_->setPixmap(picture); }
QPixmap PictureBox::Picture() const { return label_->pixmap(); }

// ---- Shape ----
namespace {
class ShapeWidget : public QWidget {
public:
    // Holds a reference to the Shape's fill colour and reads it at each paint, so SetFillColor
    // only has to call update().
    ShapeWidget(QWidget* parent, const OleColor& color) : QWidget(parent), color_(color) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(ToQColor(color_));
        painter.setPen(Qt::black);
        // Insets the ellipse by a pixel on each side so the black outline is not clipped at the
        // widget's edges.
        painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
    }

private:
    const OleColor& color_;
};
} // namespace

Shape::Shape(QWidget* parent, const QString& name) : Control(named(new ShapeWidget(parent, fillColor_), name)) {}
void Shape::SetFillColor(OleColor color)
{
    fillColor_ = color;
    Widget()->update();
}

// ---- StatusBar ----
StatusBar::StatusBar(QWidget* parent, int panels, const QString& name) : Control(named(new QWidget(parent), name))
{
    // The first panel gets stretch 1 and the others 0, so the first takes any spare width. Every
    // panel starts as a text panel.
    auto* layout = new QHBoxLayout(Widget());
    layout->setContentsMargins(2, 1, 2, 1);
    for (int i = 0; i < panels; ++i) {
        auto* label = new QLabel(Widget());
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        layout->addWidget(label, i == 0 ? 1 : 0);
        panels_.append(label);
        styles_.append(sbrText);
    }
}
// Panels are numbered from 1: index 0, or any index above the number of panels, raises a subscript
// error.
QLabel* StatusBar::panel(int index) const
{
    if (index < 1 || index > panels_.size())
        throw RuntimeError(ErrSubscriptOutOfRange);
    return panels_[index - 1];
}
QString StatusBar::PanelText(int index) const { return panel(index)->text(); }
void StatusBar::SetPanelText(int index, const QString& text) { panel(index)->setText(text); }
int StatusBar::PanelStyle(int index) const { return panel(index) ? styles_[index - 1] : sbrText; }
// A panel counts as dimmed when showKeyStates has given it the placeholder role.
bool StatusBar::PanelDimmed(int index) const { return panel(index)->foregroundRole() == QPalette::PlaceholderText; }
void StatusBar::SetPanelStyle(int index, int style)
{
    // Called only for its check, so a bad index raises the error before styles_ is written. The
    // lights watcher is made once, the first time a panel becomes a Num Lock panel, and is kept
    // afterwards.
    panel(index);
    styles_[index - 1] = style;
    if (style == sbrNum && !lights_) {
        lights_ = new KeyboardLightsWatcher(this);
        lights_->Changed = [this] { showKeyStates(); };
    }
    showKeyStates();
}
void StatusBar::showKeyStates()
{
    // An unknown Num Lock state blanks the panel. A known state shows "NUM", in normal text when
    // on and in the greyed placeholder colour when off.
    const std::optional<bool> numLock = NumLockState();
    for (int i = 0; i < panels_.size(); ++i) {
        if (styles_[i] != sbrNum)
            continue;
        panels_[i]->setText(numLock ? QStringLiteral("NUM") : QString());
        // Off: the text in the palette's greyed colour (the label itself stays enabled, so a
        // disabled window around it does not make an "on" look like an "off").
        panels_[i]->setForegroundRole(numLock.value_or(false) ? QPalette::WindowText : QPalette::PlaceholderText);
    }
}

// ---- Timer ----
Timer::Timer(QObject* parent) : QObject(parent), timer_(new QTimer(this))
{
    // Ticks keep to the interval (a coarse timer may shift each by a twentieth of it): ten ticks
    // of a 200 ms timer are the link's 1.8 to 2 s time-out.
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] {
        Raise(Tick);
    });
}
int Timer::Interval() const { return timer_->interval(); }
void Timer::SetInterval(int milliseconds)
{
    // While enabled, a positive interval restarts the timer, so the next tick comes a full new
    // interval later. 0 stops it. While disabled, the interval is only stored.
    timer_->setInterval(milliseconds);
    if (enabled_ && milliseconds > 0)
        timer_->start();
    else if (milliseconds == 0)
        timer_->stop();
}
bool Timer::Enabled() const { return enabled_; }
void Timer::SetEnabled(bool enabled)
{
    // The flag is kept even when the interval is 0, so a later positive SetInterval starts the
    // timer.
    enabled_ = enabled;
    if (enabled && timer_->interval() > 0)
        timer_->start();
    else
        timer_->stop();
}

// ---- TextBox: background and click ----
void TextBox::SetBackColor(OleColor color)
{
    backColor_ = color;
    QPalette palette = edit_->palette();
    // Base is the role an edit field paints its background with.
    palette.setColor(QPalette::Base, ToQColor(color));
    edit_->setPalette(palette);
}

bool TextBox::eventFilter(QObject* watched, QEvent* event)
{
    // The base filter runs first, so MouseUp is raised before Click; its result is returned
    // unchanged.
    const bool handled = Control::eventFilter(watched, event);
    // Only the user's own release clicks: the one sent when a window ends the press does not, and
    // nothing clicks on a form on its way out.
    if (watched == edit_ && event->type() == QEvent::MouseButtonRelease && event->spontaneous() &&
        edit_->isEnabled() && !OnUnloadedForm()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left-button release inside the box clicks: a drag that ends outside the box
        // raises no Click.
        if (mouse->button() == Qt::LeftButton && edit_->rect().contains(mouse->position().toPoint()))
            Raise(Click);
    }
    return handled;
}
