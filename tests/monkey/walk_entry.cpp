// The walk's data entry, its answers to real message boxes and its window moves: what a person does
// with the values and the windows, delivered through the window system like every other action.
#include "walk.h"

#include "display_checks.h"
#include "image_reader.h"
#include "window_list.h"

#include "codeplug/codeplug_state.h"
#include "mainwindow/frm_main.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <algorithm>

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

// The flags of a side follow the texts of its three boxes (an empty one counts as 0 Hz), and the
// oracle reads them from the stored words: it judges a tone only while the other boxes of its side
// show their words (a refusal empties a box and leaves its word).
bool SiblingTonesShown(const frmMain& editor, int c, const CodeplugBytes& image)
{
    const int index = c % 3;
    const bool rx = (c / 3) % 2 == 0;
    for (int k = 0; k < 3; ++k) {
        const TextBox& box = rx ? editor.txtTPL_RxFrequency(k) : editor.txtTPL_TxFrequency(k);
        if (k != index && box.Text() != oracle::ToneText(oracle::ToneWord(image, rx, k)).value_or(box.Text()))
            return false;
    }
    return true;
}

// The middle of the part of a control a person sees (a scrolled or clipped control is clicked
// where it shows); none when nothing of it shows.
std::optional<QPoint> SeenCentre(const QWidget* w)
{
    const QRect seen = w->visibleRegion().boundingRect();
    if (seen.isEmpty() || !w->visibleRegion().contains(seen.center()))
        return std::nullopt;
    return w->mapToGlobal(seen.center());
}
} // namespace

void Walk::ShowPageOf(frmMain& editor, QWidget* control)
{
    // A control on the other page: a person shows that page first.
    if (!control->isVisible())
        for (int tab = 0; tab < 2; ++tab)
            if (editor.sstMain.Page(tab)->isAncestorOf(control))
                if (auto* strip = editor.sstMain.Widget()->findChild<QTabBar*>(); strip && strip->isVisible())
                    ClickAt(strip->mapToGlobal(strip->tabRect(tab).center()));
    OwnEvents();
}

void Walk::Entry(const Action& action)
{
    // Where a password is asked for, the value entered is the password, mostly the right one.
    if (!held_ && !QApplication::activePopupWidget() && TypePassword(action.d % 4 != 0, action.c % 4)) {
        f_.note = QStringLiteral("entry: the password");
        return;
    }
    frmMain* editor = frmMain::Loaded();
    if (held_ || !editor || !editor->Widget()->isVisible()) {
        f_.note = QStringLiteral("entry: none, no codeplug is shown");
        return;
    }
    if (QApplication::activePopupWidget() || QApplication::activeWindow() != editor->Widget()->window()) {
        f_.note = QStringLiteral("entry: none, the editor is not the active window (%1 is)").arg(Describe(QApplication::activeWindow()));
        return;
    }
    const qsizetype boxesBefore = MsgBoxScript::Shown().size();
    const int kind = Pick(action.a, 10); // 0-3 a grid cell, 4-7 a text box, 8-9 the scan list
    QWidget* control = nullptr;
    if (kind <= 3)
        control = editor->fgChannel.Widget();
    else if (kind <= 7)
        control = PickTextBox(*editor, kind, action.c).widget;
    else
        control = action.c % 2 ? editor->LstScan.Widget() : editor->LstChannel.Widget();
    ShowPageOf(*editor, control);
    const QList<QWidget*> windowsBefore = ProgramWindows();
    if (!control->isVisible() || !control->isEnabled() || QApplication::activeWindow() != editor->Widget()->window()) {
        f_.note = QStringLiteral("entry: none, %1 is not shown and enabled in the active editor").arg(Describe(control));
        return;
    }

    oracle::TypedEntry entry;
    if (kind >= 8) {
        // A scan list add or remove: an item, then the button.
        auto* list = editor->LstScan.Widget() == control ? editor->LstScan.Inner() : editor->LstChannel.Inner();
        if (list->count() == 0)
            return;
        const int row = (action.c / 2) % list->count();
        const QRect item = list->visualItemRect(list->item(row));
        if (!list->viewport()->visibleRegion().contains(item.center()))
            return;
        const CodeplugBytes before = gCodeplug.Bytes();
        ClickAt(list->viewport()->mapToGlobal(item.center()));
        OwnEvents();
        QWidget* button = list == editor->LstScan.Inner() ? editor->CmdRemove.Widget() : editor->CmdAdd.Widget();
        entry = {button->objectName(), row, -1, list->item(row) ? list->item(row)->text() : QString()};
        f_.entryBefore = before;
        f_.note = QStringLiteral("entry: %1 of %2 by %3").arg(entry.text, control->objectName(), entry.control);
        if (const auto seen = SeenCentre(button); seen && button->isEnabled())
            ClickAt(*seen);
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
        if (!table->viewport()->visibleRegion().contains(centre))
            return;
        ClickAt(table->viewport()->mapToGlobal(centre));
        entry.control = QStringLiteral("fgChannel");
        OwnEvents();
        // Typed onto the clicked cell with its editor closed, or not at all.
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !(focus == control || control->isAncestorOf(focus)) || CellEditorShown() ||
            editor->fgChannel.Row() != row || editor->fgChannel.Col() != col) {
            f_.note = QStringLiteral("entry: the click on cell %1,%2 left the keys on %3").arg(row).arg(col).arg(Describe(focus));
            return;
        }
    } else {
        const EntryTarget target = PickTextBox(*editor, kind, action.c);
        const auto seen = SeenCentre(control);
        if (!seen)
            return;
        ClickAt(*seen);
        entry.control = target.name;
        OwnEvents();
        // Typed into the clicked box with its whole text selected, or not at all.
        if (QApplication::focusWidget() != control) {
            f_.note = QStringLiteral("entry: the click on %1 left the keys on %2").arg(target.name, Describe(QApplication::focusWidget()));
            return;
        }
        // A timer is stepped by its arrows, not typed: held to the end of its range and pressed
        // once more there.
        if (kind == 5 && action.b >= 3) {
            StepTimerPastEdge(action.c % 5, action.b == 3);
            return;
        }
        // The old value selected, so that the typing replaces it.
        input_->KeyPress(Qt::Key_End, Qt::NoModifier, QString());
        input_->KeyRelease(Qt::Key_End, Qt::NoModifier, QString());
        input_->KeyPress(Qt::Key_Home, Qt::ShiftModifier, QString());
        input_->KeyRelease(Qt::Key_Home, Qt::ShiftModifier, QString());
        OwnEvents();
        const auto* box = qobject_cast<QLineEdit*>(control);
        if (QApplication::focusWidget() != control || (box && box->selectedText() != box->text())) {
            f_.note = QStringLiteral("entry: %1 did not select its text").arg(target.name);
            return;
        }
    }
    OwnEvents();
    // A window the click opened (a picker, a box) is worked in by the next actions instead.
    for (QWidget* w : ProgramWindows())
        if (!windowsBefore.contains(w))
            return;
    // So is a message the clicks brought (a commit of the cell editor left): its answer is not
    // the typed value's.
    if (MsgBoxScript::Shown().size() != boxesBefore) {
        f_.note = QStringLiteral("entry: none, the way to %1 showed \"%2\"").arg(entry.control, MsgBoxScript::Shown().last().prompt.simplified());
        return;
    }
    const CodeplugBytes image = gCodeplug.Bytes();
    QString text = oracle::SampleEntryText(entry.control, row, col, unsigned(action.d), image);
    if (text.isEmpty())
        text = QString::number(unsigned(action.d) * 7919u % 1000000u);
    entry.row = row;
    entry.col = col;
    entry.text = text;
    const bool judged = kind != 4 || SiblingTonesShown(*editor, action.c, image);
    if (judged) {
        f_.entry = entry;
        f_.entryBefore = image;
    }
    f_.note = QStringLiteral("entry: \"%1\" into %2%3%4").arg(text, entry.control,
                                                              row >= 0 ? QStringLiteral(" %1,%2").arg(row).arg(col) : QString(),
                                                              judged ? QString() : QStringLiteral(" (a box beside it shows no stored tone: not judged)"));
    Type(text);
    // The grid's cell editor also commits with Up and Down (other boxes take them as Enter here):
    // the cursor then goes to the cell the key names, as Enter goes one column on.
    const bool arrow = action.b == 3 || action.b == 4;
    if (kind <= 3 && CellEditorShown() && (action.b == 0 || arrow)) {
        const int rows = editor->fgChannel.Rows();
        const int to = action.b == 3 ? std::max(1, row - 1) : action.b == 4 ? std::min(rows - 1, row + 1) : row;
        f_.cursorAfterEntry = GridLanding{row, col, to, arrow ? col : col + 1, rows,
                                          QString::fromLatin1(action.b == 3 ? "Up" : action.b == 4 ? "Down" : "Enter")};
    }
    switch (action.b) {
    case 3:
    case 4:
        if (kind <= 3) {
            Key(action.b == 3 ? Qt::Key_Up : Qt::Key_Down, 0);
            break;
        }
        Key(Qt::Key_Return, '\r');
        break;
    case 1: Key(Qt::Key_Tab, 0); break;
    case 2: {
        // A click elsewhere that takes the keys and changes nothing: the header of the page shown
        // (a click on a label would leave the keys, and the entry uncommitted, where they are).
        auto* strip = editor->sstMain.Widget()->findChild<QTabBar*>();
        const QRect header = strip ? strip->tabRect(strip->currentIndex()) : QRect();
        if (strip && strip->isVisible() && strip->visibleRegion().contains(header.center()))
            ClickAt(strip->mapToGlobal(header.center()));
        else
            Key(Qt::Key_Tab, 0);
        break;
    }
    default: Key(Qt::Key_Return, '\r'); break;
    }
    // The grid commits as its cell editor loses the keys. On a desktop the click that takes them
    // can reach the program a moment after the walk has sent it (the frame just moved): the entry
    // is judged once the editor has closed or a message about it has come up.
    const qsizetype boxes = MsgBoxScript::Shown().size();
    const auto pending = [&] {
        return kind <= 3 && CellEditorShown() && MsgBoxScript::Shown().size() == boxes && !QApplication::activeModalWidget();
    };
    for (int n = 0; n < 150 && pending(); ++n)
        OwnEvents(20);
    // Not handled yet on a loaded machine: judged by nothing rather than half-way.
    if (pending()) {
        f_.entry.reset();
        f_.note += QStringLiteral(" (its commit not seen within 3 s: not judged)");
    }
}

void Walk::StepTimerPastEdge(int timer, bool up)
{
    const oracle::TimerShown& t = oracle::Timers[timer];
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!box)
        return;
    const QList<QWidget*> windowsBefore = ProgramWindows();
    const qsizetype boxesBefore = MsgBoxScript::Shown().size();
    f_.note = QStringLiteral("entry: %1 stepped %2 past its end").arg(QString::fromLatin1(t.box), up ? "up" : "down");
    // Enough presses for the whole range; the one after the edge is the last.
    const int presses = (t.max - t.min) / t.step + 2;
    for (int n = 0; n < presses; ++n) {
        const bool atEdge = up ? box->text().toInt() >= t.max : box->text().toInt() <= t.min;
        Key(up ? Qt::Key_Up : Qt::Key_Down, 0);
        OwnEvents();
        if (atEdge || QApplication::focusWidget() != box || MsgBoxScript::Shown().size() != boxesBefore ||
            ProgramWindows() != windowsBefore)
            return;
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
