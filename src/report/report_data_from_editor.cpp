/*
 * Builds one report snapshot from the main editor's controls, the button globals and the codeplug
 * image. Texts are taken as the controls show them, and only the date is formatted here, with the
 * system locale.
 */
#include "report/report_data_from_editor.h"

#include "codeplug/band_plan.h"
#include "codeplug/codeplug_image.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/settings_decoders.h"
#include "report/report_texts.h"

#include <QDate>
#include <QLocale>
#include <algorithm>

ReportData ReportDataFromEditor()
{
    frmMain& editor = frmMain::Get();
    ReportData data;
    data.date = ReportDate(QDate::currentDate(), QLocale::system());
    data.model = editor.lblModel.Caption();

    data.batterySave = editor.chkPowerSaveEnable.Value();
    data.quickKey = editor.chkQuickKey.Value();
    data.talkbackScan = editor.chkTalkbakScan.Value();
    data.normalScan = editor.chkScanEnable.Value();
    data.priorityScan = editor.chkPrioScanEnable.Value();
    data.totEnable = editor.chkTotEnable.Value();

    data.scanSpeed = editor.txtScanSpeedTime.Text();
    data.scanHang = editor.txtScanDelayTime.Text();
    data.priorityChannel = editor.txtPrioScanChNo.Text();
    data.scanInterval = editor.txtLookBackTime.Text();
    data.totTime = editor.txtTotTime.Text();
    data.totWarning = editor.txtTotPenaltyTime.Text();

    // Short presses come from globals; long presses are read straight from the image bytes.
    data.button1Short = gButton1Short;
    data.button2Short = gButton2Short;
    data.button1Long = gCodeplug[ButtonL1];
    data.button2Long = gCodeplug[ButtonL2];

    for (int k = 0; k < 3; ++k) {
        data.toneRx[k] = editor.txtTPL_RxFrequency(k).Text();
        data.toneTx[k] = editor.txtTPL_TxFrequency(k).Text();
    }

    data.imageChannelCount = gCodeplug[ChannelCount];
    data.editorChannelCount = gChannelCount;
    // A grid row that does not exist reads as empty cells rather than failing the whole report.
    const int rows = std::max(data.imageChannelCount, data.editorChannelCount);
    const FlexGrid& grid = editor.fgChannel;
    for (int n = 1; n <= rows; ++n) {
        std::array<QString, 13> row;
        // Grid row 0 is never read; a row n at or past Rows(), or a grid without column 13, leaves
        // that row empty.
        if (n < grid.Rows() && grid.Cols() > 13)
            for (int c = 1; c <= 13; ++c)
                row[c - 1] = grid.TextMatrix(n, c);
        data.cells.append(row);
    }
    // The membership bytes follow the image's channel count; none lies beyond the image.
    for (int n = 1; n <= data.imageChannelCount && ScanMemberBase + n < CodeplugSize; ++n)
        if (gCodeplug[ScanMemberBase + n] != 0)
            data.scanMembers.append(n);
    return data;
}
