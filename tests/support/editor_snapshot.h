/*
 * Builds a map sorted by key from line names to what the editor shows, so two program states can
 * be compared key by key. EditorSnapshot walks the editor's named descendant widgets, then the
 * channel grid, then the report data, then every codeplug byte. SnapshotDifferences lists the keys
 * whose values differ or that exist on one side only. It reads frmMain::Get() and the global
 * codeplug, so it must run while the editor is loaded.
 */
#pragma once
// Everything the editor shows, as one list of "name: value" lines: every named control's text,
// state, entries, enabled state and visibility, every grid cell's text and colour, the report's
// texts, and the image. Two editors that show the same codeplug give equal lists; a test compares
// a program that loaded one image after another with a fresh one that loaded only the second.
#include "codeplug/codeplug_image.h"
#include "mainwindow/frm_main.h"
#include "platform/flex_grid.h"
#include "report/report_data_from_editor.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>

#include <map>

inline std::map<QString, QString> EditorSnapshot()
{
    std::map<QString, QString> out;
    frmMain& editor = frmMain::Get();
    QWidget* root = editor.Widget();
    // findChildren reaches every descendant; unnamed widgets and those named with Qt's internal
    // qt_ prefix are skipped.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        QString value;
        // Types are tried in turn; a widget of none of these types still gets a line, holding only
        // its enabled and visible states.
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            value = QStringLiteral("text=") + edit->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            value = QStringLiteral("checked=%1 text=%2").arg(button->isChecked()).arg(button->text());
        else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            value = QStringLiteral("index=%1 items=%2").arg(combo->currentIndex()).arg(items.join(QLatin1Char('|')));
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->item(i)->text() + (list->item(i)->isSelected() ? QStringLiteral("*") : QString());
            value = QStringLiteral("items=") + items.join(QLatin1Char('|'));
        } else if (auto* label = qobject_cast<QLabel*>(w))
            value = QStringLiteral("text=%1 colour=%2")
                        .arg(label->text())
                        .arg(label->palette().color(QPalette::WindowText).name());
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            value = QStringLiteral("text=") + spin->text();
        // The key joins name and class, as in "txtName/QLineEdit"; isVisibleTo(root) judges
        // visibility relative to the editor, so it does not depend on whether the editor window
        // itself is shown.
        out[QStringLiteral("%1/%2").arg(name, QString::fromLatin1(w->metaObject()->className()))] =
            value + QStringLiteral(" enabled=%1 visible=%2").arg(w->isEnabled()).arg(w->isVisibleTo(root));
    }
    FlexGrid& grid = editor.fgChannel;
    out[QStringLiteral("fgChannel size")] = QStringLiteral("%1x%2").arg(grid.Rows()).arg(grid.Cols());
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            out[QStringLiteral("fgChannel(%1,%2)").arg(r, 2, 10, QLatin1Char('0')).arg(c, 2, 10, QLatin1Char('0'))] =
                grid.TextMatrix(r, c) + QStringLiteral(" colour=%1").arg(grid.CellForeColorAt(r, c));
    const ReportData report = ReportDataFromEditor();
    out[QStringLiteral("report model")] = report.model;
    out[QStringLiteral("report boxes")] = QStringLiteral("%1 %2 %3 %4 %5 %6")
                                              .arg(report.batterySave)
                                              .arg(report.quickKey)
                                              .arg(report.talkbackScan)
                                              .arg(report.normalScan)
                                              .arg(report.priorityScan)
                                              .arg(report.totEnable);
    out[QStringLiteral("report fields")] =
        QStringList{report.scanSpeed, report.scanHang, report.priorityChannel, report.scanInterval, report.totTime,
                    report.totWarning}
            .join(QLatin1Char('|'));
    out[QStringLiteral("report buttons")] = QStringLiteral("%1 %2 %3 %4")
                                                .arg(report.button1Short)
                                                .arg(report.button2Short)
                                                .arg(report.button1Long)
                                                .arg(report.button2Long);
    // Three tone pairs, each written as receive/transmit.
    for (int k = 0; k < 3; ++k)
        out[QStringLiteral("report tone %1").arg(k)] = report.toneRx[k] + QLatin1Char('/') + report.toneTx[k];
    // Channels are numbered from 1, and each gives its 13 cells joined by |, under a two-digit key
    // such as "report channel 07".
    for (int n = 1; n <= report.cells.size(); ++n) {
        QStringList cells;
        for (int c = 1; c <= 13; ++c)
            cells << report.Cell(n, c);
        out[QStringLiteral("report channel %1").arg(n, 2, 10, QLatin1Char('0'))] = cells.join(QLatin1Char('|'));
    }
    QStringList members;
    for (int m : report.scanMembers)
        members << QString::number(m);
    out[QStringLiteral("report scan list")] = members.join(QLatin1Char(' '));
    // Every image byte gets its own line, keyed with a three-digit index such as "byte 007", so
    // equal snapshots mean equal images.
    for (int k = 0; k < CodeplugSize; ++k)
        out[QStringLiteral("byte %1").arg(k, 3, 10, QLatin1Char('0'))] = QString::number(gCodeplug[k]);
    return out;
}

// The lines in which two snapshots differ, at most `limit` of them.
inline QStringList SnapshotDifferences(const std::map<QString, QString>& got, const std::map<QString, QString>& want,
                                       int limit = 12)
{
    QStringList out;
    // The first pass finds wanted keys that are missing or different; the second finds keys
    // present only in got. Lines beyond limit are dropped, though both scans still run to the end.
    for (const auto& [key, value] : want) {
        const auto it = got.find(key);
        const QString other = it == got.end() ? QStringLiteral("<missing>") : it->second;
        // For example, want "byte 005" = "5" against got "6" gives "byte 005: 6  (fresh: 5)".
        if (other != value && out.size() < limit)
            out << key + QStringLiteral(": ") + other + QStringLiteral("  (fresh: ") + value + QLatin1Char(')');
    }
    for (const auto& [key, value] : got)
        if (!want.count(key) && out.size() < limit)
            out << key + QStringLiteral(": ") + value + QStringLiteral("  (fresh: <missing>)");
    return out;
}
