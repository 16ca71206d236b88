#pragma once
// The whole program started offscreen with a known codeplug in the editor: non-default settings,
// both buttons, three user tones, every channel's grid row filled with texts of its own and a
// scan list of channels 2, 5 and 16. The controls are set as a load would leave them, so the
// report reads them by name as it does in use.
#include "support/app_fixture.h"

#include "channels/channel_grid.h"
#include "codeplug/band_plan.h"
#include "codeplug/codeplug_state.h"
#include "mainwindow/editor_lock.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/settings_decoders.h"
#include "platform/events.h"

#include <QString>

class ReportFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartProgram();
    }

public:
    // The grid text the fixture puts in channel n's grid column c.
    static QString CellText(int n, int c)
    {
        static const char* kinds[13] = {"Rx", "RxPL", "SQ", "Mu", "Tx", "TxPL", "PW", "TC", "RO", "RB", "BC", "BW", "TA"};
        return QStringLiteral("%1%2").arg(QString::fromLatin1(kinds[c - 1])).arg(n);
    }

protected:
    // Region code 1 gives 16 channels, 4 gives 8.
    void LoadKnownCodeplug(int regionCode = 1)
    {
        CodeplugImage image;
        for (int n = 1; n <= 16; ++n)
            for (int i = 0; i < ChannelRecordSize; ++i)
                image[ChannelRecordOffset(n) + i] = BlankChannelRecord[i];
        image[ModelCode] = 1;
        image[RegionCode] = regionCode;
        for (int n : {2, 5, 16})
            image[ScanMemberBase + n] = n;
        image[ButtonS1] = 5;
        image[ButtonL1] = 11;
        image[ButtonS2] = 3;
        image[ButtonL2] = 4;
        gCodeplug.Assign(image.Bytes());
        SetBandLimitsCore();
        ApplyChannelCount();
        UnlockEditor();
        FillChannelGrid();

        frmMain& editor = frmMain::Get();
        FlexGrid& grid = editor.fgChannel;
        // One grid row per channel in use, as the channel count leaves the grid.
        grid.SetRows(gChannelCount + 1);
        for (int n = 1; n < grid.Rows(); ++n)
            for (int c = 1; c <= 13; ++c)
                grid.SetTextMatrix(n, c, CellText(n, c));
        editor.lblModel.SetCaption(QStringLiteral("QZ4417BKA"));
        editor.chkPowerSaveEnable.SetValue(1);
        editor.chkQuickKey.SetValue(0);
        editor.chkTalkbakScan.SetValue(2);
        editor.chkScanEnable.SetValue(1);
        editor.chkPrioScanEnable.SetValue(0);
        editor.chkTotEnable.SetValue(1);
        editor.txtScanSpeedTime.SetText(QStringLiteral("60"));
        editor.txtScanDelayTime.SetText(QStringLiteral("350"));
        editor.txtPrioScanChNo.SetText(QStringLiteral("5"));
        editor.txtLookBackTime.SetText(QStringLiteral("3000"));
        editor.txtTotTime.SetText(QStringLiteral("90"));
        editor.txtTotPenaltyTime.SetText(QStringLiteral("10"));
        const char* rx[3] = {"120.0", "200.0", "255.0"};
        const char* tx[3] = {"67.0", "151.4", "88.5"};
        for (int k = 0; k < 3; ++k) {
            editor.txtTPL_RxFrequency(k).SetText(QString::fromLatin1(rx[k]));
            editor.txtTPL_TxFrequency(k).SetText(QString::fromLatin1(tx[k]));
        }
        // Button 1: Scan with Nuisance Channel Delete; button 2: Monitor with Sticky Monitor.
        gButton1Short = 4;
        gButton2Short = 2;
        DoEvents();
    }
};
