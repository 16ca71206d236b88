#pragma once
// Forms: windows that hold controls. Each form exists at most once and is reached through its
// class's Get(), which creates it and runs its Form_Load on first use. Unload runs Form_Unload
// (which may cancel), then hides and detaches the form; it is deleted later, never while one of
// its handlers is on the stack. A later Get() loads a fresh one.
//
// "Modal" dialogs are shown modeless over a disabled owner. They get no QObject parent, so a
// disabled owner leaves them usable; they are made transient for it before they are shown, so the
// window manager keeps them above it (see window_owner.h).
#include "platform/control.h"

#include <QPointer>

class QMdiArea;
class QMdiSubWindow;

// Where a form comes up the first time it is shown after being hidden.
enum StartUpPositions : int { vbStartUpManual = 0, vbStartUpOwner = 1, vbStartUpScreen = 2 };
// The window's border: 2 sizable, 3 a fixed dialog (title bar and close box only, not resizable).
enum FormBorderStyles : int { vbSizable = 2, vbFixedDialog = 3 };

class Form : public Control {
    Q_OBJECT
public:
    ~Form() override;

    QString Caption() const;
    void SetCaption(const QString& caption);
    // Where the form's controls live; positions are relative to it.
    QWidget* Body() const { return body_; }

    // Shows the form, transient for owner's window when there is one, above it and active.
    void Show(Form* owner = nullptr);
    void SetStartUpPosition(int position) { startUpPosition_ = position; }
    void SetBorderStyle(int style);
    // A fixed dialog keeps the size code gives it; the user cannot resize it.
    void Move(int left, int top, int width = -1, int height = -1);
    void SetWidth(int twips);
    void SetHeight(int twips);
    void Hide();
    // Gives the keys back to the form's active control (the control that last had them in it)
    // when it can still take them; else to the form's first tab stop that can, on the shown tab
    // page when the form holds a tab control, or with `last` to its last one. A form with no such
    // control keeps the keys where they are.
    void SetFocus(bool last = false);
    // Runs Form_Unload; returns false when it cancelled the unload.
    bool Unload();
    bool Unloaded() const { return unloaded_; }
    // Form_Unload is running.
    bool Unloading() const { return unloading_; }
    void Refresh();
    // 0 normal, 1 minimised, 2 maximised
    int WindowState() const;
    // KeyUp of any control of the form reaches the form's KeyUp first.
    void SetKeyPreview(bool preview);

    virtual void Form_Load() {}
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }
    virtual void Form_Activate() {}

protected:
    // A top-level window (a frame or a dialog).
    explicit Form(QWidget* window, QWidget* body = nullptr);
    // The form's slot in its single-instance holder is cleared here.
    virtual void Detach() {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool HoldsControls() const override { return true; }

    // A dialog's window; one that scrolls holds its controls in a ScrollingBody, which a fixed
    // dialog larger than the screen scrolls (one that lays out its own scrolling does not).
    static QWidget* NewDialogWindow(bool scrolls = true);
    static QMdiSubWindow* NewMdiChild(QMdiArea* area, QWidget* body);

private:
    QWidget* body_;
    QPointer<QWidget> window_;
    bool unloaded_ = false;
    bool unloading_ = false;
    bool keyPreview_ = false;
    // Shown and asked to be activated; the window system has not activated it yet.
    bool activationPending_ = false;
    int startUpPosition_ = vbStartUpManual;
    int borderStyle_ = vbSizable;
    // Watches the whole program for the key preview, apart from the form's own filter, and
    // passes on only the key-ups of the form's own controls.
    QObject* keyPreviewFilter_ = nullptr;

    // The window of the program's active form: the form whose Activate ran last.
    static QPointer<QWidget>& ActiveFormWindow();
    // Hides the window; an active one hands the activation back to its owner.
    void HideWindow();
    // Runs a resize by code with the fixed dialog's size let go meanwhile.
    template <class Resize>
    void ResizeByCode(Resize resize);
    // Sizes and places the shown window whole on the screen, frame and all.
    void FitWindow();
};

// The single instance of form T.
template <class T>
class SingleForm : public Form {
public:
    static T& Get()
    {
        if (!slot()) {
            slot() = new T;
            slot()->Form_Load();
        }
        return *slot();
    }
    // The form when it is loaded, else nullptr; never loads it.
    static T* Loaded() { return slot(); }
    static bool IsVisible() { return slot() && slot()->Visible(); }

protected:
    using Form::Form;
    void Detach() override
    {
        if (slot() == this)
            slot() = nullptr;
    }

private:
    static T*& slot()
    {
        static T* instance = nullptr;
        return instance;
    }
};
