#pragma once
// The standard controls. Values set from code fire the control's event, as the handlers expect:
// Text fires Change, a check box's or option button's Value fires Click, ListIndex fires Click.
// Setting the same value again fires nothing.
#include "platform/control.h"
#include "platform/progress_bar.h"

#include <QStringList>

class QLineEdit;
class QLabel;
class QCheckBox;
class QAbstractButton;
class QPixmap;
class QRadioButton;
class QComboBox;
class QListWidget;
class QPushButton;
class QGroupBox;
class QTimer;

class TextBox : public Control {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent, const QString& name = {});
    QString Text() const;
    void SetText(const QString& text);
    // 0 = no limit. Unlike QLineEdit's own limit, a shorter limit keeps a longer existing text.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength) { maxLength_ = maxLength; }
    bool Locked() const;
    void SetLocked(bool locked);
    int SelStart() const;
    void SetSelStart(int start); // clamped to the text's length
    int SelLength() const;
    void SetSelLength(int length);
    void SetPasswordChar(const QString& character);
    int Appearance() const { return appearance_; }
    void SetAppearance(int appearance) { appearance_ = appearance; }
    // 0 left, 1 right, 2 centre
    void SetAlignment(int alignment);
    OleColor ForeColor() const { return foreColor_; }
    void SetForeColor(OleColor color);
    QLineEdit* Edit() const { return edit_; }

    std::function<void()> Change;

protected:
    void InsertCharacter(QChar c) override;
    bool AcceptsCharacter() const override;

private:
    QLineEdit* edit_;
    int maxLength_ = 0;
    int appearance_ = 1;
    OleColor foreColor_ = vbWindowText;

public:
    // The box's background; kept as a value so tests read it.
    OleColor BackColor() const { return backColor_; }
    void SetBackColor(OleColor color);
    // A left-button release inside the box, after its MouseUp.
    std::function<void()> Click;

private:
    OleColor backColor_ = vbWindowBackground;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class Label : public Control {
    Q_OBJECT
public:
    explicit Label(QWidget* parent, const QString& name = {}, const QString& caption = {});
    QString Caption() const;
    void SetCaption(const QString& caption);
    OleColor ForeColor() const { return foreColor_; }
    void SetForeColor(OleColor color);
    void SetAlignment(int alignment);
    void SetWordWrap(bool wrap);
    QLabel* Inner() const { return label_; }
    std::function<void()> Click;

private:
    QLabel* label_;
    OleColor foreColor_ = vbButtonText;
};

// A check box's Style: a tick box beside its caption, or a button that stays down while ticked
// and shows its Picture above the caption.
enum CheckBoxStyle : int { vbButtonStandard = 0, vbButtonGraphical = 1 };

class CheckBox : public Control {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent, const QString& name = {}, const QString& caption = {},
                      int style = vbButtonStandard);
    // 0 unticked, 1 ticked, 2 greyed (a graphical box has no greyed state: 2 puts it down as 1)
    int Value() const;
    void SetValue(int value);
    QString Caption() const;
    void SetCaption(const QString& caption);
    int Style() const { return style_; }
    // The picture of a graphical box.
    QPixmap Picture() const;
    void SetPicture(const QPixmap& picture);
    std::function<void()> Click;

private:
    QAbstractButton* box_;
    int style_;
};

// The option buttons of one container are one group. The keyboard enters the group on its
// selected button (the only tab stop of the group); an arrow key selects the next usable option
// (Right, Down) or the previous one (Left, Up), wrapping round, and raises its Click.
class OptionButton : public Control {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent, const QString& name = {}, const QString& caption = {});
    bool Value() const;
    void SetValue(bool value);
    QString Caption() const;
    void SetCaption(const QString& caption);
    std::function<void()> Click;

protected:
    bool DefaultKeyAction(int keyCode, int shift) override;

private:
    QRadioButton* button_;
    void TabStopOnSelected();
};

// A drop-down list. ListIndex -1 = nothing selected.
class ComboBox : public Control {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent, const QString& name = {});
    void AddItem(const QString& item);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    int ListIndex() const;
    // Raises RuntimeError ErrInvalidPropertyValue for an index outside -1 to ListCount - 1.
    void SetListIndex(int index);
    QString Text() const;
    QComboBox* Inner() const { return combo_; }
    std::function<void()> Click;

private:
    QComboBox* combo_;
};

// A list with one selected entry at most. ListIndex is the selected entry, -1 when none is: the
// current row alone (left unselected by a click below the entries or Ctrl+click) is none.
class ListBox : public Control {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent, const QString& name = {});
    void AddItem(const QString& item);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    QStringList Items() const;
    int ListIndex() const;
    void SetListIndex(int index);
    bool Selected(int index) const;
    int Appearance() const { return appearance_; }
    void SetAppearance(int appearance) { appearance_ = appearance; }
    QListWidget* Inner() const { return list_; }
    std::function<void()> Click;
    std::function<void()> DblClick;

private:
    QListWidget* list_;
    bool filling_ = false;
    int appearance_ = 1;
};

class CommandButton : public Control {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent, const QString& name = {}, const QString& caption = {});
    QString Caption() const;
    void SetCaption(const QString& caption);
    void SetDefault(bool isDefault);
    // Presses the button as a click would (when enabled).
    void Press();
    std::function<void()> Click;

protected:
    // Enter on the focused button presses it, as Space does.
    bool DefaultKeyAction(int keyCode, int shift) override;

private:
    QPushButton* button_;
};

// A frame: a captioned container for other controls.
class Frame : public Control {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent, const QString& name = {}, const QString& caption = {});
    QWidget* Body() const;
    QString Caption() const;
    void SetCaption(const QString& caption);

private:
    QGroupBox* box_;
};

// A picture box or image: a container that can show a pixmap and a fill colour.
class PictureBox : public Control {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent, const QString& name = {});
    QWidget* Body() const { return Widget(); }
    OleColor BackColor() const { return backColor_; }
    void SetBackColor(OleColor color);
    void SetPicture(const QString& resource);
    void SetPicture(const QPixmap& picture);
    QPixmap Picture() const;

private:
    QLabel* label_;
    OleColor backColor_ = vbButtonFace;
};

// A filled shape (the transfer lamp): its colour is kept as a value so tests read it.
class Shape : public Control {
    Q_OBJECT
public:
    explicit Shape(QWidget* parent, const QString& name = {});
    OleColor FillColor() const { return fillColor_; }
    void SetFillColor(OleColor color);

private:
    OleColor fillColor_ = vbButtonFace;
};


// The status bar: panels addressed from 1.
// A status-bar panel's Style: text set by the program, or a key state the bar keeps itself.
enum PanelStyles : int { sbrText = 0, sbrNum = 2 };

class StatusBar : public Control {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent, int panels, const QString& name = {});
    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);
    // sbrNum: the panel shows "NUM", dimmed while Num Lock is off, and stays empty where the
    // desktop does not tell the state (keyboard_lights.h).
    int PanelStyle(int panel) const;
    void SetPanelStyle(int panel, int style);
    // Whether the panel's text is shown dimmed.
    bool PanelDimmed(int panel) const;

private:
    QLabel* panel(int index) const;
    void showKeyStates();
    QList<QLabel*> panels_;
    QList<int> styles_;
    class KeyboardLightsWatcher* lights_ = nullptr;
};

// A timer: Timer runs every Interval milliseconds while Enabled.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);
    int Interval() const;
    void SetInterval(int milliseconds);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    std::function<void()> Tick;

private:
    QTimer* timer_;
    bool enabled_ = false;
};
