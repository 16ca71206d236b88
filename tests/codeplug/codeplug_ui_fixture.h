#pragma once
// The program started in a temporary folder, with helpers to put images into .cpg files and to
// open and save them through the File menu.
#include "support/app_fixture.h"

#include "codeplug/cpg_format.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"

#include <initializer_list>

class CodeplugUiTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartProgram();
        // What the start-up said (a serial port that cannot be opened, say) is not these tests' matter.
        MsgBoxScript::ClearShown();
    }

    // An unprotected 16-channel image of model 3 in region 1, with blank channels, a serial number,
    // user tones of 100 Hz, non-zero bytes where nothing interprets them, and bytes 11, 12 and 378 off the values that
    // a save writes.
    static CodeplugBytes GoodImage()
    {
        CodeplugBytes b{};
        for (int c = 0; c < 16; ++c)
            for (int i = 0; i < ChannelRecordSize; ++i)
                b[ChannelRecordBase + ChannelRecordSize * c + i] = BlankChannelRecord[i];
        const std::initializer_list<std::pair<int, int>> fields{
            {ChannelCount, 16}, {StartMarker, 165}, {ModelCode, 3},   {TotTime, 18},       {ScanSpeedTime, 10},
            {ScanDelayTime, 8}, {LookBackTime, 16}, {TotPenaltyTime, 5}, {Reserved13, 10}, {PrioScanChannel, 1},
            {RegionCode, 1},    {ToneFlagsRx, 21},  {ToneFlags, 63},  {ButtonS1, 3},       {ButtonL1, 8},
            {ButtonS2, 1},      {ButtonL2, 8},      {Reserved11, 7},  {Reserved12, 9},     {SerialWriteFlag, 1}};
        for (const auto& [k, v] : fields)
            b[k] = std::uint8_t(v);
        const char serial[] = "SN00012345";
        for (int j = 0; j < SerialNumberSize; ++j)
            b[SerialNumber + j] = std::uint8_t(serial[j]);
        // The six user tones at 100.0 Hz (units of 0.1 Hz), as FillToneBoxes shows them.
        for (int k = UserToneRx; k < UserToneTx + 6; k += 2) {
            b[k] = 1000 & 0xFF;
            b[k + 1] = 1000 >> 8;
        }
        for (int k : {0, 1, 15, 246, 250, 255, 319, 380, 383})
            b[k] = std::uint8_t(0xA0 + k % 16);
        return b;
    }

    QString WriteImage(const QString& name, const CodeplugBytes& bytes) const
    {
        return WriteProgramFile(name, WriteCpg(bytes));
    }

    static CodeplugBytes FileImage(const QString& path)
    {
        const CpgReadResult result = ReadCpgFile(path);
        EXPECT_EQ(result.status, CpgReadStatus::Ok) << path.toStdString();
        return result.bytes;
    }

    // File > Open with the dialog answering `path` (a null string cancels it).
    static void Open(const QString& path)
    {
        if (path.isNull())
            DialogScript::AnswerCancel();
        else
            DialogScript::AnswerFile(path);
        MDIFormMain::Get().mnuFileOpen_Click();
    }

    static void Save(const QString& path)
    {
        DialogScript::AnswerFile(path);
        MDIFormMain::Get().mnuFileSave_Click();
    }

    // The save refuses user tones below 67 Hz; until their decoder fills the boxes from the
    // image, the tests fill them.
    static void FillToneBoxes()
    {
        for (int i = 0; i < 3; ++i) {
            frmMain::Get().txtTPL_RxFrequency(i).SetText(QStringLiteral("100.0"));
            frmMain::Get().txtTPL_TxFrequency(i).SetText(QStringLiteral("100.0"));
        }
    }

    // A good file opened and the tone boxes filled: the editor is unlocked and Save enabled.
    QString OpenGoodFile()
    {
        const QString path = WriteImage(QStringLiteral("good.cpg"), GoodImage());
        Open(path);
        FillToneBoxes();
        return path;
    }
};
