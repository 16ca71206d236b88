/*
 * Maps the model and region bytes of the image to band limits, IF offset, range label, model name
 * and channel count, and blanks the channel records past that count. SetBandLimitsCore reads the
 * model byte, fills the shared band globals or resets them when the band code has no row, and
 * writes the region's channel count into the image. ApplyChannelCount stores that count in
 * gChannelCount as well, which BlankChannelsBeyondCount then reads to overwrite each record from
 * that index to 15 with the blank record. FindLastChannel scans the records from the top for the
 * highest one whose byte 2 is not 0xFC.
 */
#include "codeplug/band_plan.h"

#include "codeplug/codeplug_image.h"

#include <array>

// Band limits in whole MHz; gAddIF is -1 when the band's row asks for the IF and 0 otherwise, and
// gIFOffsetMHz is empty when no band is known.
short gBandLowMHz = 0;
short gBandHighMHz = 0;
short gAddIF = 0;
std::optional<double> gIFOffsetMHz;
short gLastChannel = 0;

namespace {

struct BandRow {
    BandEntry band;
    const char* label;
};

// Bands 0, 1 and 4 receive with the IF below the signal, bands 2 and 3 above it.
constexpr std::array<BandRow, 5> BandTable{{
    {{403, 425, true, -45.1}, "403.00000 ~ 425.00000 MHz"},
    {{450, 470, true, -45.1}, "450.00000 ~ 470.00000 MHz"},
    {{136, 150, false, 45.1}, "136.00000 ~ 150.00000 MHz"},
    {{148, 174, false, 45.1}, "150.00000 ~ 174.00000 MHz"},
    {{490, 512, true, -45.1}, "490.00000 ~ 512.00000 MHz"},
}};

// Band 3 covers 148 to 174 MHz everywhere; only region 18 shows its full range.
constexpr char Band3Region18Label[] = "148.00000 ~ 174.00000 MHz";
constexpr int Band3 = 3;
constexpr int FullBand3Region = 18;

struct ModelRow {
    int region;
    int modelByte;
    const char* name;
};

// Region 18 shares region 2's rows.
constexpr std::array<ModelRow, 21> ModelTable{{
    {1, 3, "TQM01XR70000"},  {1, 2, "TQM02XR70000"},  {2, 3, "TQM03XR70000"},
    {2, 2, "TQM04XR70000"},  {3, 3, "TQM05XR70000"},  {3, 2, "TQM06XR70000"},
    {4, 3, "TQM07XR70000"},  {4, 7, "TQM08XR70000"},  {5, 3, "TQM09XR70000"},
    {5, 7, "TQM10XR70000"},  {6, 1, "TQM11XR70000"},  {6, 0, "TQM12XR70000"},
    {7, 1, "TQM13XR70000"},  {7, 0, "TQM14XR70000"},  {8, 1, "TQM15XR70000"},
    {8, 0, "TQM16XR70000"},  {8, 4, "TQM17XR70000"},  {9, 1, "TQM18XR70000"},
    {9, 5, "TQM19XR70000"},  {10, 1, "TQM20XR70000"}, {10, 5, "TQM21XR70000"},
}};

} // namespace

std::optional<BandEntry> LookupBand(int bandCode)
{
    // Any code outside 0 to 4 has no row.
    if (bandCode < 0 || bandCode >= static_cast<int>(BandTable.size()))
        return std::nullopt;
    return BandTable[bandCode].band;
}

QString FrequencyRangeLabel(int modelByte, int regionCode)
{
    const int band = BandCodeOf(modelByte);
    if (!LookupBand(band))
        return QString();
    // Band 3 keeps its 150 MHz label in every other region.
    if (band == Band3 && regionCode == FullBand3Region)
        return QString::fromLatin1(Band3Region18Label);
    return QString::fromLatin1(BandTable[band].label);
}

std::optional<QString> ModelName(int regionCode, int modelByte)
{
    // An unknown region gives an empty name, while a known region with no matching model byte
    // gives nullopt, so callers can tell the two apart.
    const bool known = (regionCode >= 1 && regionCode <= 10) || regionCode == 18;
    if (!known)
        return QString();
    // Region 18 searches region 2's rows: model byte 3 gives the same name in both.
    const int region = regionCode == 18 ? 2 : regionCode;
    for (const ModelRow& row : ModelTable)
        if (row.region == region && row.modelByte == modelByte)
            return QString::fromLatin1(row.name);
    return std::nullopt;
}

short SetBandLimitsCore()
{
    if (const std::optional<BandEntry> band = LookupBand(BandCodeOf(gCodeplug[ModelCode]))) {
        gAddIF = band->addIF ? -1 : 0;
        gBandHighMHz = band->highMHz;
        gBandLowMHz = band->lowMHz;
        gIFOffsetMHz = band->ifOffsetMHz;
    } else {
        // No band: the state the program starts with, never the band of the codeplug before.
        gAddIF = 0;
        gBandHighMHz = 0;
        gBandLowMHz = 0;
        gIFOffsetMHz.reset();
    }
    // The count is written into the image whether or not a band was found.
    const short count = ChannelCountForRegion(gCodeplug[RegionCode]);
    gCodeplug[ChannelCount] = count;
    return count;
}

short ApplyChannelCount()
{
    gChannelCount = ChannelCountForRegion(gCodeplug[RegionCode]);
    gCodeplug[ChannelCount] = gChannelCount;
    return gChannelCount;
}

void BlankChannelsBeyondCount()
{
    // Starts at gChannelCount as ApplyChannelCount leaves it; a count of 16 or more blanks
    // nothing.
    for (int c = gChannelCount; c < 16; ++c) {
        for (int i = 0; i < ChannelRecordSize; ++i)
            gCodeplug[ChannelRecordBase + ChannelRecordSize * c + i] = BlankChannelRecord[i];
        // The step flag byte of channel c sits at its base + 1 + c.
        gCodeplug[RxStepFlagBase + 1 + c] = 0;
        gCodeplug[TxStepFlagBase + 1 + c] = 0;
    }
}

void FindLastChannel()
{
    for (int c = 15; c >= 0; --c) {
        if (gCodeplug[ChannelRecordBase + ChannelRecordSize * c + 2] != 0xFC) {
            gLastChannel = static_cast<short>(c);
            return;
        }
    }
    // -1 when all sixteen records hold 0xFC in byte 2.
    gLastChannel = -1;
}
