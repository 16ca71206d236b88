// Status-bar help: moving the mouse over a control of the editor writes its help text into the
// first panel of the status bar, where it stays until another control writes its own.
#include "codeplug/codeplug_image.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/settings_codec.h"

void frmMain::ShowStatusHelp(const Control& control)
{
    const QString name = control.Name();
    // The priority channel's text names the channel count of the image as it stands now.
    if (name == QLatin1String("txtPrioScanChNo") || name == QLatin1String("udPrioScanChNo"))
        sbStatusBar.SetPanelText(1, PrioScanHelpText(gCodeplug[ChannelCount]));
    else
        sbStatusBar.SetPanelText(1, StatusHelpText(name));
}

void frmMain::CmdAdd_MouseMove(int, int, double, double) { ShowStatusHelp(CmdAdd); }
void frmMain::CmdRemove_MouseMove(int, int, double, double) { ShowStatusHelp(CmdRemove); }
void frmMain::LstChannel_MouseMove(int, int, double, double) { ShowStatusHelp(LstChannel); }
void frmMain::LstScan_MouseMove(int, int, double, double) { ShowStatusHelp(LstScan); }
