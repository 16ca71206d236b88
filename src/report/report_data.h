#pragma once
// Everything the data report prints, read from the editor and the image at the moment of the
// command: both the preview and the printed report draw from one such snapshot, so their content
// is the same by construction. Texts are kept exactly as the controls hold them.
#include <QList>
#include <QString>
#include <array>

struct ReportData {
    // The title line's date, already formatted.
    QString date;
    // The caption of the model label.
    QString model;

    // Check-box values (0, 1, or 2 greyed).
    int batterySave = 0;
    int quickKey = 0;
    int talkbackScan = 0;
    int normalScan = 0;
    int priorityScan = 0;
    int totEnable = 0;

    // Text-box texts, without units.
    QString scanSpeed;
    QString scanHang;
    QString priorityChannel;
    QString scanInterval;
    QString totTime;
    QString totWarning;

    // Short-press values (function code minus 1, -1 while none is chosen) and long-press codes.
    int button1Short = -1;
    int button2Short = -1;
    int button1Long = 0;
    int button2Long = 0;

    // The user tones TPL1 to TPL3 as their boxes hold them.
    std::array<QString, 3> toneRx;
    std::array<QString, 3> toneTx;

    // The channel count of the image (byte 2): the preview's row count and the scan-list length.
    int imageChannelCount = 0;
    // The editor's channel count: the printed table's row count.
    int editorChannelCount = 0;
    // Grid texts of columns 1 to 13 for channel n at index n - 1, for every channel either count
    // names; a channel the grid has no row for reads as empty cells.
    QList<std::array<QString, 13>> cells;
    // Channel numbers in the scan list, in channel order, among the image's first channels.
    QList<int> scanMembers;

    // Grid text of channel n (1-based) and grid column c (1 to 13); empty outside the snapshot.
    QString Cell(int n, int c) const
    {
        if (n < 1 || n > cells.size() || c < 1 || c > 13)
            return QString();
        return cells[n - 1][c - 1];
    }
};
