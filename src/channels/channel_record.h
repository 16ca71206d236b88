#pragma once
// The 10-byte channel record, its squelch codes, and the texts by which the channel grid shows
// every field. Pure logic: the grid fill writes the texts and colours computed here.
#include "codeplug/codeplug_image.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// Offsets inside a channel record.
constexpr int RecRxCount = 0;      // 24-bit receive count, little-endian
constexpr int RecTxCount = 3;      // 24-bit transmit count, little-endian
constexpr int RecRxSquelchCode = 6;
constexpr int RecTxSquelchCode = 7;
constexpr int RecFlagsA = 8;
constexpr int RecFlagsB = 9;

// ChannelFlagsA bits.
constexpr int HighPowerBit = 0x80;
constexpr int RxOnlyBit = 0x40;
constexpr int TightSquelchBit = 0x20;
constexpr int DplTurnOffBit = 0x10;
constexpr int RevBurstMask = 0x0C; // bit 3 clear: none; 1 1: 240; 1 0: 180
constexpr int MuteModeMask = 0x03;
// ChannelFlagsB bits (bits 3, 2 and 0 are carried unchanged).
constexpr int WideBandBit = 0x80;
constexpr int TxDplInvertBit = 0x40;
constexpr int RxDplInvertBit = 0x20;
constexpr int BusyLockoutBit = 0x10;
constexpr int TalkaroundBit = 0x02;

// The columns of the channel grid; a grid row is the channel number.
enum ChannelGridColumn : int {
    ColChNo = 0,
    ColRxFreq = 1,
    ColRxPL = 2,
    ColSquelch = 3,
    ColMute = 4,
    ColTxFreq = 5,
    ColTxPL = 6,
    ColPower = 7,
    ColTOC = 8,
    ColRxOnly = 9,
    ColRevBurst = 10,
    ColBCLO = 11,
    ColBand = 12,
    ColTA = 13,
};
constexpr int ChannelGridColumns = 14;
// The order in which the grid fill writes a row's cells.
constexpr std::array<int, 13> ChannelFillOrder{ColRxFreq, ColTxFreq, ColRxPL, ColTxPL, ColSquelch, ColMute, ColPower,
                                               ColRxOnly, ColTOC, ColRevBurst, ColBCLO, ColBand, ColTA};

// SquelchCode: 0 carrier squelch, 1-42 TPL tones, 43-127 DPL codes, 128-130 the user tones TPL1-3.
constexpr int SquelchCsq = 0;
constexpr int SquelchFirstTpl = 1;
constexpr int SquelchLastTpl = 42;
constexpr int SquelchFirstDpl = 43;
constexpr int SquelchLastDpl = 127;
constexpr int SquelchTpl1 = 128;
constexpr int SquelchTpl3 = 130;

// The 42 CTCSS tones in Hz (code = index + 1) and the 85 DCS codes (code = index + 43), as shown.
extern const std::array<const char*, 42> TplToneTable;
extern const std::array<const char*, 85> DplCodeTable;

// The PL Option text of a squelch code: " CSQ", " TPL: 67.0 Hz", " DPL: 023", " IDPL: 023",
// " TPL1".."TPL3"; inverted applies to DPL codes only. nullopt for codes 131 to 255: the cell keeps
// the text it had.
std::optional<QString> SquelchCodeText(int code, bool inverted);

// Option texts from the record's flag bytes.
QString SquelchLevelText(int flagsA);        // "Tight" / "Normal"
QString MuteModeText(int flagsA);            // "1" / "2" / "3"
QString PowerText(int flagsA, int modelByte); // "H" / "L"; "2W" on the single-power models 5 and 7
QString DplTurnOffText(int flagsA);          // "On" / "Off"
QString RxOnlyText(int flagsA);              // "On" / "Off"
QString RevBurstText(int flagsA);            // "None" / "180" / "240"
QString BusyLockoutText(int flagsB);         // "On" / "Off"
QString BandwidthText(int flagsB);           // "25" / "12.5"
QString TalkaroundText(int flagsB);          // "On" / "Off"

// One cell of channel n's row (columns 1 to 13), read afresh from the image. nullopt: nothing is
// written (a PL Option cell of squelch code 131 to 255). addIF: the band state's receive decoding.
// A read beyond the image, a channel below 1 or a column outside 1 to 13 raises a RuntimeError.
std::optional<QString> DecodeChannelCell(const CodeplugImage& image, int channel, int column, bool addIF);

// Every cell of channel n's row, indexed by column (index 0 unused, nullopt).
using ChannelRowTexts = std::array<std::optional<QString>, ChannelGridColumns>;
ChannelRowTexts DecodeChannel(const CodeplugImage& image, int channel, bool addIF);

// Cell fore colours: the system grey-text colour for a cell that does not apply to the channel,
// the button-text colour otherwise.
constexpr std::uint32_t CellGreyText = 0x80000011;
constexpr std::uint32_t CellButtonText = 0x80000012;

// Colour of the squelch-dependent option cells (Mute, TOC, Rev Burst) from the squelch codes.
// nullopt: leave the colour as it is (a transmit code of 131 to 255 for TOC and Rev Burst).
// Other columns raise a RuntimeError (their colour is not decided here).
std::optional<std::uint32_t> OptionCellColor(int column, int rxSquelchCode, int txSquelchCode);
