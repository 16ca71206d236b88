// Opening the squelch-tone picker on one side of a channel: the stored code selects the option
// and the list entry that take the focus; the frame is disabled while the picker is open.
#include "channels/tone_picker.h"

#include "channels/channel_record.h"
#include "channels/frm_channel_tone_option.h"
#include "channels/tone_list_rules.h"
#include "codeplug/codeplug_image.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "platform/runtime_error.h"

short gToneChannel = 0;
bool gToneIsTx = false;
std::array<std::uint8_t, 17> gRxToneOption{};
std::array<std::uint8_t, 17> gTxToneOption{};

std::uint8_t& ToneOptionEntry(std::array<std::uint8_t, 17>& options, int ch)
{
    if (ch < 0 || ch >= int(options.size()))
        throw RuntimeError(ErrSubscriptOutOfRange);
    return options[std::size_t(ch)];
}

namespace {
void ShowToneOption(int row, bool tx)
{
    gToneIsTx = tx;
    gToneChannel = short(row - 1);
    const int record = ChannelRecordOffset(row);
    const int code = gCodeplug[record + (tx ? RecTxSquelchCode : RecRxSquelchCode)];
    const bool inverted = (gCodeplug[record + RecFlagsB] & (tx ? TxDplInvertBit : RxDplInvertBit)) != 0;
    std::array<std::uint8_t, 17>& options = tx ? gTxToneOption : gRxToneOption;
    const ToneOptionDecode decoded = DecodeToneOption(code, inverted);
    if (decoded.option)
        ToneOptionEntry(options, gToneChannel) = std::uint8_t(*decoded.option);

    frmChannelToneOption& picker = frmChannelToneOption::Get();
    const frmMain& editor = frmMain::Get();
    // The editor's place inside the frame, used as it stands for the picker's place on the screen.
    picker.SetLeft(editor.Left() + 4500);
    picker.SetTop(editor.Top() + 3000);
    MDIFormMain& frame = MDIFormMain::Get();
    frame.SetEnabled(false);
    const int option = ToneOptionEntry(options, gToneChannel);
    picker.optChOption(option).SetValue(true);
    picker.LayOutForOption(option);
    picker.Show(&frame);
    // A box takes the focus only once its window shows.
    if (option == OptionDpl || option == OptionIdpl)
        picker.txtDcsData(decoded.position).SetFocus();
    else if (option == OptionTpl)
        picker.txtToneData(decoded.position).SetFocus();
}
} // namespace

void ShowRxToneOption(int Row) { ShowToneOption(Row, false); }
void ShowTxToneOption(int Row) { ShowToneOption(Row, true); }

void UnloadToneOptionForm()
{
    if (frmChannelToneOption* picker = frmChannelToneOption::Loaded())
        picker->Unload();
}
