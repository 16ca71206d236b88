#include "display_checks.h"

#include "window_list.h"

#include "channels/channel_record.h"
#include "codeplug/band_plan.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/frm_password_w.h"
#include "codeplug/frm_protection.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/settings_codec.h"
#include "platform/text_rules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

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
                picture << at + QStringLiteral("current %1,%2").arg(table->currentRow()).arg(table->currentColumn());
                for (int r = 0; r < table->rowCount(); ++r)
                    for (int c = 0; c < table->columnCount(); ++c)
                        if (const QTableWidgetItem* item = table->item(r, c))
                            picture << at + QStringLiteral("(%1,%2) %3").arg(r).arg(c).arg(item->text());
            }
        }
    }
    QString image;
    for (int k = 0; k < CodeplugSize; ++k)
        image += QStringLiteral("%1 ").arg(int(gCodeplug[k]), 2, 16, QLatin1Char('0'));
    picture << QStringLiteral("image ") + image << QStringLiteral("changed %1").arg(gDataChanged);
    return picture;
}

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
    return CellEditorShown() &&
           editor->txtChannelInput.Text() == editor->fgChannel.TextMatrix(editor->EditedRow, editor->EditedCol);
}

namespace {
// A codeplug is loaded and the editor shows it: unlocked, no password prompt up.
bool EditorShowsImage()
{
    frmMain* editor = frmMain::Loaded();
    MDIFormMain* frame = MDIFormMain::Loaded();
    if (!editor || !frame || !frame->mnuFileSave || !frame->mnuFileSave->Enabled())
        return false;
    if (frmProtection::IsVisible() || frmPasswordW::IsVisible() || gLoadingCodeplug)
        return false;
    return gCodeplug[ChannelCount] > 0;
}

std::optional<QString> GridMismatch(frmMain& editor)
{
    const FlexGrid& grid = editor.fgChannel;
    const int count = gCodeplug[ChannelCount];
    const bool editing = CellEditorShown();
    for (int row = 1; row <= count && row < grid.Rows(); ++row)
        for (int col = 1; col < ChannelGridColumns && col < grid.Cols(); ++col) {
            if (editing && row == editor.EditedRow && col == editor.EditedCol)
                continue;
            std::optional<QString> expected;
            try {
                expected = DecodeChannelCell(gCodeplug, row, col, gAddIF != 0);
            } catch (const std::exception&) {
                continue; // a record the fill cannot decode either
            }
            if (expected && grid.TextMatrix(row, col) != *expected)
                return QStringLiteral("grid cell (%1,%2) shows \"%3\", the image gives \"%4\"")
                    .arg(row).arg(col).arg(grid.TextMatrix(row, col), *expected);
        }
    return std::nullopt;
}

std::optional<QString> TimerMismatch(frmMain& editor)
{
    const std::pair<TextBox*, TimerField> fields[] = {
        {&editor.txtTotTime, TimerField::TotTime},           {&editor.txtTotPenaltyTime, TimerField::TotPenaltyTime},
        {&editor.txtScanSpeedTime, TimerField::ScanSpeedTime}, {&editor.txtScanDelayTime, TimerField::ScanDelayTime},
        {&editor.txtLookBackTime, TimerField::LookBackTime}};
    for (const auto& [box, field] : fields) {
        if (box->HasFocus() || !box->Enabled())
            continue; // being typed in, or not in use
        const TimerScale& scale = ScaleOf(field);
        const int shown = int(Val(box->Text()));
        if (shown < scale.min || shown > scale.max)
            continue; // refused texts are the refusal's matter
        const int stored = gCodeplug[scale.byte];
        if (shown != stored * scale.step)
            return QStringLiteral("%1 shows \"%2\", byte %3 holds %4 (%5)")
                .arg(box->Name(), box->Text()).arg(scale.byte).arg(stored).arg(stored * scale.step);
    }
    return std::nullopt;
}

std::optional<QString> ScanListMismatch(frmMain& editor)
{
    const ScanListView view = ScanListOf(gCodeplug, ListedChannels(gCodeplug[RegionCode]));
    QStringList members, others;
    for (int i = 0; i < editor.LstScan.ListCount(); ++i)
        members << editor.LstScan.List(i);
    for (int i = 0; i < editor.LstChannel.ListCount(); ++i)
        others << editor.LstChannel.List(i);
    if (members != view.members)
        return QStringLiteral("the scan list shows [%1], the image gives [%2]")
            .arg(members.join(QLatin1Char(' ')), view.members.join(QLatin1Char(' ')));
    if (others != view.others)
        return QStringLiteral("the channel list shows [%1], the image gives [%2]")
            .arg(others.join(QLatin1Char(' ')), view.others.join(QLatin1Char(' ')));
    return std::nullopt;
}
} // namespace

std::optional<QString> DisplayMismatch()
{
    if (!EditorShowsImage())
        return std::nullopt;
    frmMain& editor = *frmMain::Loaded();
    if (auto m = GridMismatch(editor))
        return m;
    if (auto m = TimerMismatch(editor))
        return m;
    return ScanListMismatch(editor);
}

std::optional<QString> FocusProblem()
{
    QWidget* active = QApplication::activeWindow();
    if (!active || QApplication::activePopupWidget() || active->property("monkeyHelper").toBool())
        return std::nullopt;
    QWidget* focus = QApplication::focusWidget();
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
    if (!active->isEnabled())
        return QStringLiteral("the active window \"%1\" is disabled").arg(active->windowTitle());
    for (QWidget* w : VisibleWidgets(active))
        if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QTabBar*>(w))
            return QStringLiteral("the keys are on no control of \"%1\", which has %2 to take them")
                .arg(active->windowTitle(), Describe(w));
    return std::nullopt;
}
