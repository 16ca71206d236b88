// The editor form's own life: start-up with the blank image, activation, the close prompt with the
// port file and geometry written back, and its two tabs.
#include "mainwindow/frm_main.h"

#include "channels/channel_grid.h"
#include "channels/user_tones.h"
#include "codeplug/band_plan.h"
#include "codeplug/band_plan_display.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/file_commands.h"
#include "mainwindow/geometry_setting.h"
#include "mainwindow/main_state.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "mainwindow/port_file.h"
#include "mainwindow/settings_decoders.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/settings_store.h"

#include <QFile>

namespace {
const QString SettingsSection = QStringLiteral("Settings");

struct GridColumn {
    const char* head;
    int width;
};
// The channel grid's columns: 0 is the channel number, the rest one field of the channel each.
constexpr GridColumn ChannelGridColumns[14] = {
    {"Ch No", 580},    {"Rx Freq.", 1260}, {"PL Option", 1240}, {"SQ", 725},        {"Mute", 600},
    {"Tx Freq.", 1260}, {"PL Option", 1240}, {"PWR", 600},      {"TOC", 600},       {"Rx Only", 740},
    {"Rev Burst", 880}, {"BCLO", 670},      {"Band", 590},      {"TA", 590},
};

// A setting as a single-precision number, as the geometry keys hold them.
int settingTwips(const QString& key, const QString& fallback)
{
    return GeometryTwips(GetSetting(AppTitle, SettingsSection, key, fallback));
}

void restorePortChoice()
{
    const QString path = App::ProgramFile(PortFileName);
    if (!QFile::exists(path)) {
        WritePortWord(path, WordOfPort(1));
        return;
    }
    const int port = PortOfWord(ReadPortWord(path));
    MDIFormMain& frame = MDIFormMain::Get();
    for (int n = 1; n <= 8; ++n)
        frame.mnuPortCom(n).SetChecked(n == port);
}

int checkedPort()
{
    MDIFormMain& frame = MDIFormMain::Get();
    for (int n = 1; n <= 7; ++n)
        if (frame.mnuPortCom(n).Checked())
            return n;
    return 8;
}
} // namespace

void frmMain::Form_Load()
{
    ResumeNext([&] { SetLeft(settingTwips(QStringLiteral("MainLeft"), QStringLiteral("1000"))); });
    ResumeNext([&] { SetTop(settingTwips(QStringLiteral("MainTop"), QStringLiteral("2000"))); });
    ResumeNext([&] { SetWidth(settingTwips(QStringLiteral("MainWidth"), QStringLiteral("6500"))); });
    ResumeNext([&] { SetHeight(settingTwips(QStringLiteral("MainHeight"), QStringLiteral("6400"))); });
    // The fixed placement replaces the saved geometry at once.
    Move(0, 0, 15120, 8150);
    sstMain.SetTab(0);
    sstMain.SetHeight(7150);
    sstMain.SetWidth(12020);

    ResumeNext([&] {
        fgChannel.SetAppearance(1);
        fgChannel.SetCols(14);
        fgChannel.SetRows(17);
        for (int c = 0; c < 14; ++c)
            fgChannel.SetColWidth(c, ChannelGridColumns[c].width);
        fgChannel.SetWidth(11660);
        fgChannel.SetHeight(5400);
        for (int c = 0; c < 14; ++c)
            fgChannel.SetTextMatrix(0, c, QString::fromLatin1(ChannelGridColumns[c].head));
    });
    ResumeNext([] { ApplyImageWrites(gCodeplug, StartupButtonWrites()); });
    ResumeNext([&] { cmbButton_S1.SetListIndex(2); });
    ResumeNext([&] { cmbButton_S2.SetListIndex(0); });
    ResumeNext([&] {
        for (int c = 0; c < 14; ++c)
            fgChannel.SetColAlignment(c, 4);
        for (int r = 1; r <= 16; ++r) {
            fgChannel.SetTextMatrix(r, 0, QString::number(r));
            fgChannel.SetRowHeight(r, ChannelRowHeight);
        }
    });
    ResumeNext([] { ApplyImageWrites(gCodeplug, StartupModelWrites()); });
    ResumeNext([] { SetDefaultChannels(); });
    gChannelDataInvalid = false;
    for (void (*step)() : {SetBandLimits, InitChannelCount, ShowModelInfo, ShowTplFrequency, FillChannelList,
                           ShowOptions, SetDefaultTimers, ShowTimers, SyncTimerText, FillChannelGrid})
        ResumeNext(step);
    ResumeNext([&] { Show(); });
    ResumeNext([] { restorePortChoice(); });
    ResumeNext([] { ApplyImageWrites(gCodeplug, StartMarkerWrites()); });
    gExiting = false;
    // The editor stays visible: the rest of the program expects it shown and usable after start-up.
}

void frmMain::Form_Activate()
{
    // The grid takes part in keyboard navigation only while its tab is shown.
    fgChannel.SetTabStop(sstMain.Tab() == 1);
}

void frmMain::Form_KeyUp(int& KeyCode, int)
{
    if (KeyCode != vbKeyEscape)
        return;
    txtPassword.SetAppearance(1);
    txtSerial.SetAppearance(1);
    for (int i = 0; i < 3; ++i) {
        txtTPL_RxFrequency(i).SetAppearance(1);
        txtTPL_TxFrequency(i).SetAppearance(1);
    }
    LstChannel.SetAppearance(1);
    LstScan.SetAppearance(1);
}

void frmMain::Form_Unload(int& Cancel)
{
    // A value still being typed into a channel cell counts, as it does for Open and Save: it is
    // committed first, and the save question then knows of it.
    if (MDIFormMain* frame = MDIFormMain::Loaded())
        frame->CommitPendingEdit(false);
    if (!SaveChangesFirst(UnsavedAfterYes::Stops)) {
        Cancel = 1;
        return;
    }
    // A port file that cannot be written is skipped: the choice is simply not remembered.
    WritePortWord(App::ProgramFile(PortFileName), WordOfPort(checkedPort()));
    if (WindowState() != 1) {
        SaveSetting(AppTitle, SettingsSection, QStringLiteral("MainLeft"), QString::number(Left()));
        SaveSetting(AppTitle, SettingsSection, QStringLiteral("MainTop"), QString::number(Top()));
        SaveSetting(AppTitle, SettingsSection, QStringLiteral("MainWidth"), QString::number(Width()));
        SaveSetting(AppTitle, SettingsSection, QStringLiteral("MainHeight"), QString::number(Height()));
    }
    if (!gExiting) {
        UnloadToneOptionForm();
        UnloadProgramForm();
        // This form is already on its way out; the frame follows it.
        if (MDIFormMain* frame = MDIFormMain::Loaded())
            frame->Unload();
    }
}

void frmMain::sstMain_Click(int)
{
    // The grid is a tab stop while its tab shows, as Form_Activate makes it, so that Shift+Tab
    // reaches it on the way Tab came.
    fgChannel.SetTabStop(sstMain.Tab() == 1);
    if (sstMain.Tab() == 0) {
        txtChannelInput.SetVisible(false);
        SetHeight(8150);
        SetWidth(15120);
        sstMain.SetHeight(7100);
        sstMain.SetWidth(12020);
    } else {
        SetHeight(8150);
        sstMain.SetHeight(7100);
        ResumeNext([] { ResizeChannels(); });
    }
}

void frmMain::sstMain_KeyDown(int& KeyCode, int Shift)
{
    // Shift+Tab steps back along the tab order (to the identity fields beside the tabs), so that
    // it walks the stops Tab walks, the other way round.
    if (KeyCode != vbKeyTab || (Shift & vbShiftMask))
        return;
    ResumeNext([&] {
        if (sstMain.Tab() == 0) {
            // Tab enters the page at its first tab stop.
            sstMain.FocusShownPage(false);
        } else {
            fgChannel.SetCol(1);
            fgChannel.SetRow(1);
            fgChannel.SetFocus();
        }
    });
    KeyCode = 0; // the focus stays where the handler put it
}

void frmMain::sstMain_MouseMove(int, int, double, double)
{
    sbStatusBar.SetPanelText(1, QStringLiteral("Status"));
}
