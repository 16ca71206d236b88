// The walk's data entry, its answers to real message boxes and its window moves: what a person does
// with the values and the windows, delivered through the window system like every other action.
#include "walk.h"

#include "window_list.h"

#include "codeplug/codeplug_state.h"
#include "mainwindow/frm_main.h"

#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>

namespace monkey {
namespace {
// The control an Entry types into and the name the oracle knows it by.
struct EntryTarget {
    QWidget* widget = nullptr;
    QString name;
};

EntryTarget PickTextBox(frmMain& editor, int kind, int c)
{
    switch (kind) {
    case 4: {
        const int k = c % 3;
        return (c / 3) % 2 == 0 ? EntryTarget{editor.txtTPL_RxFrequency(k).Widget(), QStringLiteral("txtTPL_RxFrequency(%1)").arg(k)}
                                : EntryTarget{editor.txtTPL_TxFrequency(k).Widget(), QStringLiteral("txtTPL_TxFrequency(%1)").arg(k)};
    }
    case 5: {
        const TextBox* boxes[5] = {&editor.txtTotTime, &editor.txtTotPenaltyTime, &editor.txtScanSpeedTime,
                                   &editor.txtScanDelayTime, &editor.txtLookBackTime};
        const TextBox* box = boxes[c % 5];
        return {box->Widget(), box->Widget()->objectName()};
    }
    case 6: return {editor.txtPrioScanChNo.Widget(), QStringLiteral("txtPrioScanChNo")};
    default: {
        const TextBox* boxes[3] = {&editor.txtSerial, &editor.txtPassword, &editor.txtSuper};
        const TextBox* box = boxes[c % 3];
        return {box->Widget(), box->Widget()->objectName()};
    }
    }
}

QPoint Centre(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }
} // namespace

void Walk::Entry(const Action& action)
{
    frmMain* editor = frmMain::Loaded();
    if (held_ || !editor || !editor->Widget()->isVisible() || QApplication::activePopupWidget() ||
        QApplication::activeWindow() != editor->Widget()->window())
        return;
    const int kind = Pick(action.a, 10); // 0-3 a grid cell, 4-7 a text box, 8-9 the scan list
    QWidget* control = nullptr;
    if (kind <= 3)
        control = editor->fgChannel.Widget();
    else if (kind <= 7)
        control = PickTextBox(*editor, kind, action.c).widget;
    else
        control = action.c % 2 ? editor->LstScan.Widget() : editor->LstChannel.Widget();
    // A control on the other page: a person shows that page first.
    if (!control->isVisible())
        for (int tab = 0; tab < 2; ++tab)
            if (editor->sstMain.Page(tab)->isAncestorOf(control))
                if (auto* strip = editor->sstMain.Widget()->findChild<QTabBar*>(); strip && strip->isVisible())
                    ClickAt(strip->mapToGlobal(strip->tabRect(tab).center()));
    OwnEvents();
    const QList<QWidget*> windowsBefore = ProgramWindows();
    if (!control->isVisible() || !control->isEnabled() || QApplication::activeWindow() != editor->Widget()->window())
        return;

    oracle::TypedEntry entry;
    if (kind >= 8) {
        // A scan list add or remove: an item, then the button.
        auto* list = editor->LstScan.Widget() == control ? editor->LstScan.Inner() : editor->LstChannel.Inner();
        if (list->count() == 0)
            return;
        const int row = (action.c / 2) % list->count();
        const QRect item = list->visualItemRect(list->item(row));
        if (!list->viewport()->rect().contains(item.center()))
            return;
        const CodeplugBytes before = gCodeplug.Bytes();
        ClickAt(list->viewport()->mapToGlobal(item.center()));
        OwnEvents();
        QWidget* button = list == editor->LstScan.Inner() ? editor->CmdRemove.Widget() : editor->CmdAdd.Widget();
        entry = {button->objectName(), row, -1, list->item(row) ? list->item(row)->text() : QString()};
        f_.entryBefore = before;
        f_.note = QStringLiteral("entry: %1 of %2 by %3").arg(entry.text, control->objectName(), entry.control);
        if (button->isVisible() && button->isEnabled())
            ClickAt(Centre(button));
        f_.entry = entry;
        return;
    }
    int row = -1, col = -1;
    if (kind <= 3) {
        QTableWidget* table = editor->fgChannel.Table();
        const int rows = editor->fgChannel.Rows(), cols = editor->fgChannel.Cols();
        if (rows < 2 || cols < 2)
            return;
        row = 1 + (action.c / 100) % (rows - 1);
        col = 1 + (action.c % 100) % (cols - 1);
        const QPoint centre = editor->fgChannel.CellCentre(row, col);
        if (!table->viewport()->rect().contains(centre))
            return;
        ClickAt(table->viewport()->mapToGlobal(centre));
        entry.control = QStringLiteral("fgChannel");
    } else {
        const EntryTarget target = PickTextBox(*editor, kind, action.c);
        ClickAt(Centre(control));
        entry.control = target.name;
        OwnEvents();
        // The old value selected, so that the typing replaces it.
        if (QApplication::focusWidget() == control) {
            input_->KeyPress(Qt::Key_End, Qt::NoModifier, QString());
            input_->KeyRelease(Qt::Key_End, Qt::NoModifier, QString());
            input_->KeyPress(Qt::Key_Home, Qt::ShiftModifier, QString());
            input_->KeyRelease(Qt::Key_Home, Qt::ShiftModifier, QString());
        }
    }
    OwnEvents();
    // A window the click opened (a picker, a box) is worked in by the next actions instead.
    for (QWidget* w : ProgramWindows())
        if (!windowsBefore.contains(w))
            return;
    const CodeplugBytes image = gCodeplug.Bytes();
    QString text = oracle::SampleEntryText(entry.control, row, col, unsigned(action.d), image);
    if (text.isEmpty())
        text = QString::number(unsigned(action.d) * 7919u % 1000000u);
    entry.row = row;
    entry.col = col;
    entry.text = text;
    f_.entry = entry;
    f_.entryBefore = image;
    f_.note = QStringLiteral("entry: \"%1\" into %2%3").arg(text, entry.control,
                                                            row >= 0 ? QStringLiteral(" %1,%2").arg(row).arg(col) : QString());
    Type(text);
    switch (action.b) {
    case 1: Key(Qt::Key_Tab, 0); break;
    case 2:
        // A click on a label beside the fields: nothing there takes the keys.
        if (QWidget* label = editor->lblModel_Num.Widget(); label->isVisible())
            ClickAt(Centre(label));
        break;
    default: Key(Qt::Key_Return, '\r'); break;
    }
}

void Walk::AnswerBox(const Action& action)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    f_.note = QStringLiteral("answers \"%1\"").arg(box->text().simplified().left(40));
    switch (action.a % 4) {
    case 0: Key(Qt::Key_Return, '\r'); break;
    case 1: Key(Qt::Key_Escape, 0); break;
    case 2:
        Key(Qt::Key_Tab, 0);
        Key(Qt::Key_Space, ' ');
        break;
    default: CloseRequest(box); break;
    }
}

void Walk::Geometry(const Action& action)
{
    const QList<QWidget*> windows = ProgramWindows();
    QWidget* window = windows.value(Pick(action.a, windows.size()));
    // Only a window with a border that resizes, and never while a menu holds the pointer.
    if (!window || held_ || window->windowType() == Qt::Popup || QApplication::activePopupWidget() ||
        window->minimumSize() == window->maximumSize())
        return;
    f_.note = QStringLiteral("%1 \"%2\"").arg(action.b == 0 ? "maximise" : action.b == 1 ? "resize" : "move",
                                               window->windowTitle());
    const QRect screen = window->screen()->availableGeometry();
    QRect g = window->geometry();
    if (action.b == 0) {
        if (window->isMaximized())
            input_->Restore(window);
        else
            input_->Maximise(window);
    } else if (action.b == 1) {
        g.setSize(QSize(200 + Pick(action.c, screen.width() - 200), 150 + Pick(action.d, screen.height() - 150)));
        input_->MoveResize(window, g);
    } else {
        g.moveTopLeft(QPoint(Pick(action.c, screen.width() - 100), Pick(action.d, screen.height() - 100)));
        input_->MoveResize(window, g);
    }
}

} // namespace monkey
