// The scan list: LstChannel holds the channels outside it, LstScan its members, both in channel
// order; Add and Remove move the selected channel and update the member byte and mask bit at once.
#include "channels/frequency_codec.h"
#include "channels/frequency_entry.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/settings_codec.h"
#include "mainwindow/settings_decoders.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/text_rules.h"

namespace {
void CopyScanMasks()
{
    gScanMaskLow = short(gCodeplug[ScanMaskLo]);
    gScanMaskHigh = short(gCodeplug[ScanMaskHi]);
}

// Moves entry `index` of `from` into `to` (which keeps its order), as `listed` when given, and
// leaves neither selected.
void MoveEntry(ListBox& from, int index, ListBox& to, const QString& listed = {})
{
    to.AddItem(listed.isEmpty() ? from.List(index) : listed);
    from.RemoveItem(index);
    from.SetListIndex(-1);
}

// Enter with nothing selected selects the first entry; any key clears the other list's choice.
void ListKeyDown(ListBox& list, ListBox& other, int keyCode)
{
    if (keyCode == vbKeyReturn && list.ListIndex() < 0)
        ResumeNext([&] { list.SetListIndex(0); });
    other.SetListIndex(-1);
}
} // namespace

void FillChannelList()
{
    frmMain& f = frmMain::Get();
    f.LstScan.Clear();
    f.LstChannel.Clear();
    const int channels = ListedChannels(gCodeplug[RegionCode]);
    for (int n = 1; n <= channels; ++n)
        f.LstChannel.AddItem(ChannelEntryText(n));
}

void FillScanList()
{
    frmMain& f = frmMain::Get();
    CopyScanMasks();
    f.LstChannel.Clear();
    const ScanListView view = ScanListOf(gCodeplug, ListedChannels(gCodeplug[RegionCode]));
    for (const QString& entry : view.members)
        f.LstScan.AddItem(entry);
    for (const QString& entry : view.others)
        f.LstChannel.AddItem(entry);
}

void frmMain::CmdAdd_Click()
{
    gDataChanged = true;
    const int index = LstChannel.ListIndex();
    if (index >= 0) {
        const int n = int(Val(LstChannel.List(index)));
        bool empty = true;
        ResumeNext([&] { empty = fgChannel.TextMatrix(n, 1).isEmpty() || fgChannel.TextMatrix(n, 5).isEmpty(); });
        if (empty) {
            MsgBox(QStringLiteral("Empty Channel  "), vbOKOnly, AppTitle);
            return;
        }
        ResumeNext([&] { PutIntoScanList(gCodeplug, n); });
        MoveEntry(LstChannel, index, LstScan);
    }
    CopyScanMasks();
}

void frmMain::CmdRemove_Click()
{
    gDataChanged = true;
    const int index = LstScan.ListIndex();
    if (index >= 0) {
        const int n = int(Val(LstScan.List(index)));
        if (chkPrioScanEnable.Value() == 1 && n == gCodeplug[PrioScanChannel]) {
            MsgBox(QStringLiteral("Not Allowed To Remove Priority Channel  "), vbOKOnly, AppTitle);
            CopyScanMasks();
            return;
        }
        // An entry of a damaged image (a member byte outside 1 to 16) stands for the channel whose
        // byte holds it: that byte is cleared and the channel listed, so list and image agree.
        const int channel = ScanMemberChannel(gCodeplug, n, ListedChannels(gCodeplug[RegionCode]));
        ResumeNext([&] { TakeOutOfScanList(gCodeplug, channel); });
        MoveEntry(LstScan, index, LstChannel, channel != 0 ? ChannelEntryText(channel) : QString());
    }
    CopyScanMasks();
}

void frmMain::LstChannel_KeyDown(int& KeyCode, int) { ListKeyDown(LstChannel, LstScan, KeyCode); }
void frmMain::LstScan_KeyDown(int& KeyCode, int) { ListKeyDown(LstScan, LstChannel, KeyCode); }
void frmMain::LstChannel_MouseDown(int, int, double, double) { LstScan.SetListIndex(-1); }
void frmMain::LstScan_MouseDown(int, int, double, double) { LstChannel.SetListIndex(-1); }
