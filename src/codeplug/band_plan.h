#pragma once
// Band plan, region and model: what the model byte (image byte 4, its low four bits the band code)
// and the region code (image byte 237) say about the radio: the band limits and receive IF offset,
// the range and model labels, and the number of channels in use.
//
// The procedures that also touch controls are thin wrappers around the functions below:
//   SetBandLimits:  n = SetBandLimitsCore(); udPrioScanChNo.Max = n.
//   ShowModelInfo:  txtPrioScanChNo.Text = udPrioScanChNo.Value;
//                   lblfrequency_range.Caption = FrequencyRangeLabel(byte 4, byte 237);
//                   then as ShowModel.
//   ShowModel:      lblModel.Caption = ModelName(byte 237, byte 4), empty without a row.
//   SetChannelCount: ApplyChannelCount(); when udPrioScanChNo.Value lies above the count
//                   (PriorityChannelFallbackWrites), its Value = 1, txtPrioScanChNo.Text = "1" and
//                   then the write of image byte 14 = 1 (the controls' events see the old byte);
//                   then the grid rows (count + 1), row heights (ChannelRowHeight) and grid height
//                   (header and channel rows).
//   ResizeChannels: ApplyChannelCount(); grid rows, row heights and height as SetChannelCount;
//                   BlankChannelsBeyondCount(); FillChannelGrid().
#include <QString>
#include <optional>

// One frequency band: limits in whole MHz, both inclusive.
struct BandEntry {
    short lowMHz;
    short highMHz;
    bool addIF;         // the receive count decodes by adding 45.1 MHz
    double ifOffsetMHz; // added to a typed receive frequency before it is encoded
};

// The band code of a model byte. Codes 0 to 4 name a band; 5 to 15 name none.
constexpr int BandCodeOf(int modelByte) { return modelByte & 0x0F; }
// BandTable: the band of a band code, or nothing for a code that names no band.
std::optional<BandEntry> LookupBand(int bandCode);

// The range label for a model byte and region code; empty when the band code names no band.
QString FrequencyRangeLabel(int modelByte, int regionCode);

// ModelTable: the model number for a region code and whole model byte. An unknown region
// (not 1 to 10 or 18) gives the empty text; a known region with a model byte that has no row gives
// nothing, and the label keeps its caption.
std::optional<QString> ModelName(int regionCode, int modelByte);

// Channels in use: 8 for region codes 4 and 9, 16 for every other value.
constexpr short ChannelCountForRegion(int regionCode) { return regionCode == 4 || regionCode == 9 ? 8 : 16; }

// Band state, kept from the last image whose band code named a band. Before the first such image
// the limits are 0, gAddIF is False and gIFOffsetMHz is empty (which counts as 0 in arithmetic).
extern short gBandLowMHz;
extern short gBandHighMHz;
extern short gAddIF; // 16-bit boolean: -1 True, 0 False
extern std::optional<double> gIFOffsetMHz;

// The highest 0-based channel index whose receive count is programmed, -1 when none is.
extern short gLastChannel;

// SetBandLimits without its control: for band codes 0 to 4 sets gAddIF, gBandHighMHz, gBandLowMHz
// and gIFOffsetMHz, other codes give them their start-up values (no band); then image byte 2 = the
// region's channel count.
// gChannelCount is not changed. Returns the count, which the caller sets as udPrioScanChNo's Max.
short SetBandLimitsCore();

// gChannelCount and image byte 2 = the region's channel count. Returns the count.
short ApplyChannelCount();

// Blanks the channel records beyond gChannelCount and sets their raster flags to 0; scan-list,
// scan-mask and sub-band bytes are left alone. Does not mark the data as changed.
void BlankChannelsBeyondCount();

// gLastChannel from the receive counts of all sixteen records, whatever the channel count.
void FindLastChannel();

// Every row of the channel grid is 315 twips high.
constexpr int ChannelRowHeight = 315;
