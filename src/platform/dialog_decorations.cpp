/*
 * Keeps a dialog's window-manager hints on X11 by an event filter that is a child of the window,
 * found again through its object name. On each Show of that window the filter writes the
 * _MOTIF_WM_HINTS property, asking for moving and a border and title, plus closing and the window
 * menu when closeBox is set. AskForDialogDecorations updates the flag of an existing filter rather
 * than stacking a second one, so the next show writes the new hints.
 */
#include "platform/dialog_decorations.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <X11/Xlib.h>
#endif

namespace {
class DialogDecorations : public QObject {
public:
    static inline const QString Name = QStringLiteral("dialogDecorations");

    DialogDecorations(QWidget* window, bool closeBox) : QObject(window), closeBox_(closeBox)
    {
        setObjectName(Name);
        window->installEventFilter(this);
    }
    void SetCloseBox(bool closeBox) { closeBox_ = closeBox; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the window's own Show counts; returning false lets the show go on as usual.
        if (event->type() == QEvent::Show && watched == parent())
            Ask(static_cast<QWidget*>(watched)->winId());
        return false;
    }

private:
    bool closeBox_;

    void Ask([[maybe_unused]] WId window) const
    {
#if QT_CONFIG(xcb)
        // Off X11, or with no display, nothing is written.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        Display* display = x11 ? x11->display() : nullptr;
        if (!display)
            return;
        // The Motif hints: which fields are set, the functions, the decorations.
        constexpr long HasFunctions = 1, HasDecorations = 2;
        constexpr long FuncMove = 4, FuncClose = 32;
        constexpr long DecorBorder = 2, DecorTitle = 8, DecorMenu = 16;
        // Five longs: flags, functions, decorations, then two unused fields. With a close box the
        // functions are 4|32 = 36 and the decorations 2|8|16 = 26; without one they are 4 and 10.
        long hints[5] = {HasFunctions | HasDecorations, FuncMove | (closeBox_ ? FuncClose : 0),
                         DecorBorder | DecorTitle | (closeBox_ ? DecorMenu : 0), 0, 0};
        const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
        XChangeProperty(display, window, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(hints), 5);
        // Sends the request at once rather than leaving it buffered.
        XFlush(display);
#endif
    }
};
} // namespace

void AskForDialogDecorations(QWidget* window, bool closeBox)
{
    // Found by name: findChild goes by the meta-object, which a class without Q_OBJECT shares with
    // every QObject.
    QObject* child = window->findChild<QObject*>(DialogDecorations::Name, Qt::FindDirectChildrenOnly);
    // The cast guards against another child that happens to carry the same name.
    if (auto* asked = dynamic_cast<DialogDecorations*>(child))
        asked->SetCloseBox(closeBox);
    else
        new DialogDecorations(window, closeBox);
}
