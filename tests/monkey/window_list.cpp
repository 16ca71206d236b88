/*
 * Lists the program's visible windows, and the visible controls inside one window, in an order
 * that repeats from run to run. It also builds the names the logs use for them. ProgramWindows
 * sorts the windows by a text key: the active window or open menu first, then class, object name
 * and title. Windows with equal keys keep Qt's order.
 */
#include "window_list.h"

#include <QApplication>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

QList<QWidget*> ProgramWindows()
{
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Desktop &&
            !w->property("monkeyHelper").toBool())
            windows << w;
    QWidget* active = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::activeWindow();
    auto key = [active](QWidget* w) {
        // The active window or menu gets "0", every other window "1", so it sorts first. For
        // example, "0|QMenu|…" comes before "1|QDialog|…".
        return QStringLiteral("%1|%2|%3|%4")
            .arg(w == active ? 0 : 1)
            .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), w->windowTitle());
    };
    std::stable_sort(windows.begin(), windows.end(), [&](QWidget* x, QWidget* y) { return key(x) < key(y); });
    return windows;
}

namespace {
void Collect(QWidget* parent, QList<QWidget*>& out)
{
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Child windows are left out because ProgramWindows lists them. The children of a hidden
        // widget are never visited.
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        out << w;
        Collect(w, out);
    }
}
} // namespace

QList<QWidget*> VisibleWidgets(QWidget* window)
{
    QList<QWidget*> out;
    Collect(window, out);
    return out;
}

QString Describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(nothing)");
    QString name = widget->objectName();
    const QWidget* named = widget;
    // The inner parts of a control (a grid's viewport, a box's line edit) are named by the control.
    while (name.isEmpty() && named->parentWidget() && !named->isWindow()) {
        named = named->parentWidget();
        name = named->objectName();
    }
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    else if (named != widget)
        name += QStringLiteral("/") + QString::fromLatin1(widget->metaObject()->className());
    // A tool bar's buttons are told apart by their text alone.
    if (const auto* tool = qobject_cast<const QToolButton*>(widget); tool && widget->objectName().isEmpty())
        name += QStringLiteral(" \"") + tool->text() + QStringLiteral("\"");
    return name + QStringLiteral(" in \"") + widget->window()->windowTitle() + QStringLiteral("\"");
}
