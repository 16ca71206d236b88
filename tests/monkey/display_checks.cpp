/*
 * Checks, between a walk's actions, that the program's windows agree with the loaded codeplug
 * image and that the keys sit on a usable control. StillPicture turns every program window's
 * visible widgets, the image bytes and the changed flag into text lines, and FirstDifference names
 * the first line on which two such pictures part. DisplayMismatch runs a fixed chain of area
 * checks against values the oracle derives from the image and returns the first disagreement. Each
 * check passes over a control that is being typed in. FocusProblem reports keys on a hidden,
 * disabled or foreign control, or on none when one could take them.
 */
#include "display_checks.h"

#include "image_reader.h"
#include "window_list.h"

#include "codeplug/band_plan.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/frm_password_w.h"
#include "codeplug/frm_protection.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/active_control.h"
#include "platform/text_rules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

// Each window gives a header line (class, title, enabled), then one line per visible widget. The
// widget line is tagged with the widget's description and its index in VisibleWidgets order. The
// index counts every visible widget, including kinds that add no line, so the tags of two pictures
// line up.
QStringList StillPicture()
{
    QStringList picture;
    for (QWidget* window : ProgramWindows()) {
        picture << QStringLiteral("window %1 \"%2\" %3")
                       .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle())
                       .arg(window->isEnabled());
        int n = 0;
        for (QWidget* w : VisibleWidgets(window)) {
            const QString at = QStringLiteral("  %1#%2 ").arg(Describe(w)).arg(n++);
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                picture << at + edit->text();
            else if (auto* label = qobject_cast<QLabel*>(w))
                picture << at + label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                picture << at + QStringLiteral("%1 down=%2").arg(button->isChecked()).arg(button->isDown());
            else if (auto* combo = qobject_cast<QComboBox*>(w))
                picture << at + combo->currentText();
            else if (auto* list = qobject_cast<QListWidget*>(w))
                picture << at + QStringLiteral("%1 of %2").arg(list->currentRow()).arg(list->count());
            else if (auto* tabs = qobject_cast<QTabWidget*>(w))
                picture << at + QString::number(tabs->currentIndex());
            else if (auto* table = qobject_cast<QTableWidget*>(w)) {
                // A table gives its current cell and then one line for each cell that holds an
                // item, so an edit anywhere in the grid changes the picture.
                picture << at + QStringLiteral("current %1,%2").arg(table->currentRow()).arg(table->currentColumn());
                for (int r = 0; r < table->rowCount(); ++r)
                    for (int c = 0; c < table->columnCount(); ++c)
                        if (const QTableWidgetItem* item = table->item(r, c))
                            picture << at + QStringLiteral("(%1,%2) %3").arg(r).arg(c).arg(item->text());
            }
        }
    }
    // Each byte is written as two hex digits and a space, all on one line, so a change to any byte
    // changes that line.
    QString image;
    for (int k = 0; k < CodeplugSize; ++k)
        image += QStringLiteral("%1 ").arg(int(gCodeplug[k]), 2, 16, QLatin1Char('0'));
    picture << QStringLiteral("image ") + image << QStringLiteral("changed %1").arg(gDataChanged);
    return picture;
}

// Returns the first pair of differing lines, each trimmed and cut to 300 characters. When one list
// is a prefix of the other, it returns the two counts and the first extra line, for example "3
// entries -> 4 entries (...)" with after[3]. It returns an empty string when the lists are equal.
QString FirstDifference(const QStringList& before, const QStringList& after)
{
    for (int i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before[i] != after[i])
            return before[i].trimmed().left(300) + QStringLiteral("  ->  ") + after[i].trimmed().left(300);
    if (before.size() != after.size())
        return QStringLiteral("%1 entries -> %2 entries (%3)")
            .arg(before.size())
            .arg(after.size())
            .arg(after.size() > before.size() ? after[before.size()].trimmed() : before[after.size()].trimmed());
    return {};
}

bool CellEditorShown()
{
    frmMain* editor = frmMain::Loaded();
    return editor && editor->txtChannelInput.Widget()->isVisible();
}

bool CellEditorUntouched()
{
    frmMain* editor = frmMain::Loaded();
    // The cell editor counts as untouched while its text still equals the text of the cell it
    // edits.
    return CellEditorShown() &&
           editor->txtChannelInput.Text() == editor->fgChannel.TextMatrix(editor->EditedRow, editor->EditedCol);
}

namespace {
// A codeplug is loaded and the editor shows it: unlocked, no password prompt up.
bool EditorShowsImage()
{
    frmMain* editor = frmMain::Loaded();
    MDIFormMain* frame = MDIFormMain::Loaded();
    // The frame's Save command being enabled is taken as the sign that a codeplug is loaded.
    if (!editor || !frame || !frame->mnuFileSave || !frame->mnuFileSave->Enabled())
        return false;
    if (frmProtection::IsVisible() || frmPasswordW::IsVisible() || gLoadingCodeplug)
        return false;
    // An image whose channel count byte is zero is never checked.
    return gCodeplug[ChannelCount] > 0;
}

using Mismatch = std::optional<QString>;

QString Quote(const QString& shown, const QString& expected)
{
    return QStringLiteral("shows \"%1\", the image gives \"%2\"").arg(shown, expected);
}

// A box being typed in: it has the keys of its window (also while the window is inactive), or
// may have had them when they went to the menu bar (lent, not taken) or to no control.
bool BeingTyped(const Control& control)
{
    // Uses the focus widget of the control's own window, which is set even while that window is
    // inactive.
    QWidget* w = control.Widget();
    QWidget* focus = w->window()->focusWidget();
    return !focus || qobject_cast<QMenuBar*>(focus) || focus == w || w->isAncestorOf(focus) ||
           KeptActiveControl(w->window()) == w;
}

Mismatch GridMismatch(frmMain& editor, const CodeplugBytes& image)
{
    const FlexGrid& grid = editor.fgChannel;
    // The grid must have one row per channel in use plus its header row. Cells are then read up to
    // the count byte, the grid's rows and 16, over columns 1 to 13.
    const int count = image[oracle::at::ChannelCount];
    if (grid.Rows() != oracle::ChannelsInUse(image) + 1)
        return QStringLiteral("the grid has %1 channel rows, the region gives %2")
            .arg(grid.Rows() - 1).arg(oracle::ChannelsInUse(image));
    const bool editing = CellEditorShown();
    for (int row = 1; row <= count && row < grid.Rows() && row <= 16; ++row)
        for (int col = 1; col <= 13 && col < grid.Cols(); ++col) {
            // The cell under the editor may legitimately differ while it is typed in.
            if (editing && row == editor.EditedRow && col == editor.EditedCol)
                continue;
            // Cells for which CellText gives no text are not compared, and gAddIF decides how the
            // oracle renders frequencies.
            const auto expected = oracle::CellText(image, row, col, gAddIF != 0);
            if (expected && grid.TextMatrix(row, col) != *expected)
                return QStringLiteral("grid cell (%1,%2) ").arg(row).arg(col) + Quote(grid.TextMatrix(row, col), *expected);
        }
    return std::nullopt;
}

// The timers and the priority channel: each text box and its up-down show the byte times the step.
Mismatch SettingMismatch(frmMain& editor, const CodeplugBytes& image)
{
    const std::pair<TextBox*, UpDown*> fields[] = {{&editor.txtTotTime, &editor.udTotTime},
                                                   {&editor.txtTotPenaltyTime, &editor.udTotPenaltyTime},
                                                   {&editor.txtScanSpeedTime, &editor.udScanSpeedTime},
                                                   {&editor.txtScanDelayTime, &editor.udScanDelayTime},
                                                   {&editor.txtLookBackTime, &editor.udLookBackTime}};
    // The order of fields must match oracle::Timers, because both are read by the same index i.
    for (int i = 0; i < 5; ++i) {
        const oracle::TimerShown& timer = oracle::Timers[i];
        const auto [box, upDown] = fields[i];
        // For example, if the step were 10, a byte of 18 would have to show as 180, both in the
        // box and in its up-down.
        const int shown = image[std::size_t(timer.byte)] * timer.step;
        if (box->HasFocus())
            continue; // its keys step the text and the byte together; looked at when it is left
        if (box->Text() != QString::number(shown))
            return QStringLiteral("%1 ").arg(box->Name()) + Quote(box->Text(), QString::number(shown));
        if (upDown->Value() != shown)
            return QStringLiteral("%1 is at %2, the image gives %3").arg(upDown->Name()).arg(upDown->Value()).arg(shown);
    }
    // The priority box must show the raw byte in decimal.
    const QString prio = QString::number(image[oracle::at::PrioChannel]);
    if (editor.txtPrioScanChNo.Text() != prio)
        return QStringLiteral("txtPrioScanChNo ") + Quote(editor.txtPrioScanChNo.Text(), prio);
    return std::nullopt;
}

Mismatch ScanListMismatch(frmMain& editor, const CodeplugBytes& image)
{
    // LstScan must hold exactly the members, in order, and LstChannel exactly the other channels.
    const oracle::ScanLists lists = oracle::ScanListsOf(image);
    if (editor.LstScan.Items() != lists.members)
        return QStringLiteral("LstScan ") + Quote(editor.LstScan.Items().join(QLatin1Char(' ')), lists.members.join(QLatin1Char(' ')));
    if (editor.LstChannel.Items() != lists.others)
        return QStringLiteral("LstChannel ") + Quote(editor.LstChannel.Items().join(QLatin1Char(' ')), lists.others.join(QLatin1Char(' ')));
    return std::nullopt;
}

// A user-tone box left (its text encoded) shows its stored word; an empty box or a zero word says
// nothing (a refused value empties the box and keeps the word, a zero word keeps the box's text).
Mismatch ToneBoxMismatch(frmMain& editor, const CodeplugBytes& image)
{
    for (const bool rx : {true, false})
        for (int k = 0; k < 3; ++k) {
            const TextBox& box = rx ? editor.txtTPL_RxFrequency(k) : editor.txtTPL_TxFrequency(k);
            const auto expected = oracle::ToneText(oracle::ToneWord(image, rx, k));
            // A box is skipped while it is being typed in, while it is empty, or when its word has
            // no text.
            if (BeingTyped(box) || box.Text().isEmpty() || !expected)
                continue;
            if (box.Text() != *expected)
                return QStringLiteral("%1(%2) ").arg(box.Name()).arg(k) + Quote(box.Text(), *expected);
        }
    return std::nullopt;
}

Mismatch OptionMismatch(frmMain& editor, const CodeplugBytes& image)
{
    const int options = image[oracle::at::Options];
    std::vector<std::pair<CheckBox*, int>> boxes = {{&editor.chkQuickKey, 0x01}, {&editor.chkTotEnable, 0x04},
                                                    {&editor.chkPowerSaveEnable, 0x40}, {&editor.chkTalkbakScan, 0x80}};
    // Priority scan is bit 0x02 and scan is bit 0x08. Only when both are set are those two boxes
    // left out. The other four boxes are always compared.
    if ((options & 0x0A) != 0x0A) // both scan bits set: how that shows is not settled
        boxes.insert(boxes.end(), {{&editor.chkPrioScanEnable, 0x02}, {&editor.chkScanEnable, 0x08}});
    // A box must be ticked, with value 1, exactly when its bit is set. With options 0x44, only
    // chkTotEnable and chkPowerSaveEnable may be ticked.
    for (const auto& [box, bit] : boxes)
        if ((box->Value() == 1) != bool(options & bit))
            return QStringLiteral("%1 is %2, the option byte %3 has %4 %5")
                .arg(box->Name(), box->Value() == 1 ? QStringLiteral("ticked") : QStringLiteral("unticked"))
                .arg(options)
                .arg(options & bit ? QStringLiteral("its bit") : QStringLiteral("no bit"))
                .arg(bit, 0, 16);
    return std::nullopt;
}

Mismatch ButtonMismatch(frmMain& editor, const CodeplugBytes& image)
{
    const int model = image[oracle::at::Model];
    const std::pair<ComboBox*, ComboBox*> buttons[2] = {{&editor.cmbButton_S1, &editor.cmbButton_L1},
                                                       {&editor.cmbButton_S2, &editor.cmbButton_L2}};
    for (int b = 0; b < 2; ++b) {
        const auto [shortList, longList] = buttons[b];
        const int shortCode = image[std::size_t(oracle::at::Buttons + 2 * b)];
        const int longCode = image[std::size_t(oracle::at::Buttons + 2 * b + 1)];
        const bool shortOffered = oracle::ShortPressCodes(model).contains(shortCode);
        const QString shortText = shortOffered ? oracle::ButtonName(shortCode) : QString();
        // A short-press code the model does not offer must leave the list with empty text and no
        // selection.
        if (shortList->Text() != shortText || (!shortOffered && shortList->ListIndex() != -1))
            return QStringLiteral("%1 ").arg(shortList->Name()) + Quote(shortList->Text(), shortText);
        if (!shortOffered)
            continue; // the long-press list keeps whatever it held
        // The long-press list must offer exactly the names of LongPressCodes for the chosen short
        // code, in that order.
        QStringList entries;
        for (int code : oracle::LongPressCodes(shortCode, model))
            entries << oracle::ButtonName(code);
        QStringList shownEntries;
        for (int i = 0; i < longList->ListCount(); ++i)
            shownEntries << longList->List(i);
        if (shownEntries != entries)
            return QStringLiteral("%1 offers ").arg(longList->Name()) +
                   Quote(shownEntries.join(QStringLiteral(", ")), entries.join(QStringLiteral(", ")));
        const bool longOffered = oracle::LongPressCodes(shortCode, model).contains(longCode);
        const QString longText = longOffered ? oracle::ButtonName(longCode) : QString();
        if (longList->Text() != longText || (!longOffered && longList->ListIndex() != -1))
            return QStringLiteral("%1 ").arg(longList->Name()) + Quote(longList->Text(), longText);
    }
    return std::nullopt;
}

// The identity fields and labels. The serial and kit fields mirror the image while they are
// disabled and not empty (an enabled field holds what is being typed; the Default command empties
// the serial field and the firmware label and keeps their bytes; a write to the radio marks the
// serial bytes not set, 255, and leaves the field).
Mismatch IdentityMismatch(frmMain& editor, const CodeplugBytes& image)
{
    // The serial comparison is also skipped when the image gives no serial text.
    if (!editor.txtSerial.Enabled() && !editor.txtSerial.Text().isEmpty() && !oracle::SerialText(image).isEmpty() &&
        editor.txtSerial.Text() != oracle::SerialText(image))
        return QStringLiteral("txtSerial ") + Quote(editor.txtSerial.Text(), oracle::SerialText(image));
    if (!editor.txtSuper.Enabled() && !editor.txtSuper.Text().isEmpty() && editor.txtSuper.Text() != oracle::KitText(image))
        return QStringLiteral("txtSuper ") + Quote(editor.txtSuper.Text(), oracle::KitText(image));
    // A label whose expected text is absent is not compared.
    const std::pair<const Label*, std::optional<QString>> labels[] = {
        {&editor.lblModel, oracle::ModelText(image)},
        {&editor.lblfrequency_range, oracle::RangeText(image)},
        {&editor.lblCodeplug, oracle::CodeplugVersionText(image)}};
    for (const auto& [label, expected] : labels)
        if (expected && label->Caption() != *expected)
            return QStringLiteral("%1 ").arg(label->Name()) + Quote(label->Caption(), *expected);
    const QString firmware = oracle::FirmwareVersionText(image);
    // The firmware label is compared only when it shows text.
    if (!editor.lblVersion.Caption().isEmpty() && editor.lblVersion.Caption() != firmware)
        return QStringLiteral("lblVersion ") + Quote(editor.lblVersion.Caption(), firmware);
    return std::nullopt;
}
} // namespace

std::optional<QString> DisplayMismatch()
{
    if (!EditorShowsImage())
        return std::nullopt;
    frmMain& editor = *frmMain::Loaded();
    // The bytes are copied once, so every check sees the same image.
    const CodeplugBytes image = gCodeplug.Bytes();
    // The checks run in this order, and only the first mismatch found is reported.
    for (auto check : {GridMismatch, SettingMismatch, ScanListMismatch, ToneBoxMismatch, OptionMismatch,
                       ButtonMismatch, IdentityMismatch})
        if (auto m = check(editor, image))
            return m;
    return std::nullopt;
}

std::optional<QString> FocusProblem()
{
    QWidget* active = QApplication::activeWindow();
    // No check is made without an active window, while a popup is open, or when the active window
    // carries the monkeyHelper property.
    if (!active || QApplication::activePopupWidget() || active->property("monkeyHelper").toBool())
        return std::nullopt;
    QWidget* focus = QApplication::focusWidget();
    // A focus widget must be visible, enabled and inside the active window; any one of these
    // failing is reported.
    if (focus) {
        if (!focus->isVisible())
            return QStringLiteral("the keys are on %1, which is hidden").arg(Describe(focus));
        if (!focus->isEnabled())
            return QStringLiteral("the keys are on %1, which is disabled").arg(Describe(focus));
        if (focus->window() != active)
            return QStringLiteral("the keys are on %1, not in the active window \"%2\"")
                .arg(Describe(focus), active->windowTitle());
        return std::nullopt;
    }
    // With no focus widget, a disabled active window is itself reported. Otherwise the first
    // visible, enabled widget that takes Tab focus, tab bars excepted, shows that the keys had
    // somewhere to go.
    if (!active->isEnabled())
        return QStringLiteral("the active window \"%1\" is disabled").arg(active->windowTitle());
    for (QWidget* w : VisibleWidgets(active))
        if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QTabBar*>(w))
            return QStringLiteral("the keys are on no control of \"%1\", which has %2 to take them")
                .arg(active->windowTitle(), Describe(w));
    return std::nullopt;
}
