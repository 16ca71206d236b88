#pragma once
// Forms: windows that hold controls. Each form exists at most once and is reached through its
// class's Get(), which creates it and runs its Form_Load on first use. Unload runs Form_Unload
// (which may cancel), then hides and detaches the form; it is deleted later, never while one of
// its handlers is on the stack. A later Get() loads a fresh one.
//
// "Modal" dialogs are shown modeless over a disabled owner. They get no QObject parent, so a
// disabled owner leaves them usable; they are kept above it as transient windows.
#include "platform/control.h"

#include <QPointer>

class QMdiArea;
class QMdiSubWindow;

class Form : public Control {
    Q_OBJECT
public:
    ~Form() override;

    QString Caption() const;
    void SetCaption(const QString& caption);
    // Where the form's controls live; positions are relative to it.
    QWidget* Body() const { return body_; }

    void Show(Form* owner = nullptr);
    void Hide();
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

    static QWidget* NewDialogWindow();
    static QMdiSubWindow* NewMdiChild(QMdiArea* area, QWidget* body);

private:
    QWidget* body_;
    QPointer<QWidget> window_;
    bool unloaded_ = false;
    bool unloading_ = false;
    bool keyPreview_ = false;
    // Watches the whole program for the key preview, apart from the form's own filter, and
    // passes on only the key-ups of the form's own controls.
    QObject* keyPreviewFilter_ = nullptr;

    // Hides the window; an active one hands the activation back to its owner.
    void HideWindow();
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
