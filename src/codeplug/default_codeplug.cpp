/*
 * Builds the image a kit's template starts from, and the default byte groups that go into it.
 * BuildTemplateImage blanks a fresh image, takes the model byte from the template file name's
 * prefix and the channel count from the region, then adds the default settings, button codes, scan
 * list and channel 1, the kit number and an unset serial number. Channel 1's counts come from
 * Region18Channel for region 18, otherwise from ModelChannels by model byte. The Startup writes
 * lists are applied by their handlers.
 */
#include "codeplug/default_codeplug.h"

#include "codeplug/band_plan.h"
#include "codeplug/identity_fields.h"

#include <QString>

#include <initializer_list>

namespace {
// rx and tx are the first six bytes of a channel record, in record order; subBand goes to
// SubBandBase plus the channel number.
struct DefaultChannel {
    std::uint8_t rx[3];
    std::uint8_t tx[3];
    std::uint8_t subBand;
};

// Receive and transmit counts (24-bit little-endian) and sub-band of channel 1.
constexpr DefaultChannel Region18Channel{{68, 122, 0}, {20, 94, 0}, 4};     // 150.525 MHz
// Indexed by model byte 0 to 3; model byte 4 has no row, so outside region 18 its channel 1 stays
// blank.
constexpr DefaultChannel ModelChannels[] = {
    {{4, 224, 0}, {52, 252, 0}, 0},   // model 0: 403.525 MHz
    {{16, 253, 0}, {64, 25, 1}, 0},   // model 1: 450.0 MHz
    {{48, 113, 0}, {0, 85, 0}, 1},    // model 2: 136.0 MHz
    {{228, 132, 0}, {180, 104, 0}, 4}, // model 3: 167.525 MHz
};

// Stores consecutive bytes from `from` on; each store is checked, so a list running past 383
// raises at the first byte beyond.
void WriteBytes(CodeplugImage& image, int from, std::initializer_list<int> values)
{
    for (int v : values)
        image[from++] = v;
}

void WriteChannel1(CodeplugImage& image, const DefaultChannel& channel)
{
    for (int i = 0; i < 3; ++i) {
        image[ChannelRecordBase + i] = channel.rx[i];
        image[ChannelRecordBase + 3 + i] = channel.tx[i];
    }
    image[SubBandBase + 1] = channel.subBand;
}
} // namespace

void ApplyDefaultSettings(CodeplugImage& image)
{
    // Bytes 5 to 10; bytes 11 and 12 follow from ReservedByteWrites, and the next call fills 13
    // and 14, so PrioScanChannel becomes 1.
    WriteBytes(image, OptionFlags, {236, 6, 35, 6, 8, 10});
    ApplyImageWrites(image, ReservedByteWrites());
    WriteBytes(image, Reserved13, {10, 1});
    // Twelve bytes, 208 to 219, spanning both UserToneRx and UserToneTx.
    WriteBytes(image, UserToneRx, {176, 4, 208, 7, 246, 9, 176, 4, 208, 7, 246, 9});
}

void ApplyDefaultScanAndChannel1(CodeplugImage& image)
{
    // Only channel 1 is a scan member, and the scan mask is set to low byte 1, high byte 0.
    image[ScanMemberBase + 1] = 1;
    for (int n = 2; n <= 16; ++n)
        image[ScanMemberBase + n] = 0;
    image[ScanMaskLo] = 1;
    image[ScanMaskHi] = 0;
    const int model = image[ModelCode];
    // Region 18 comes before the model byte: a region-18 kit with a V2 template still gets
    // Region18Channel.
    if (image[RegionCode] == 18)
        WriteChannel1(image, Region18Channel);
    else if (model >= 0 && model <= 3)
        WriteChannel1(image, ModelChannels[model]);
    image[RxStepFlagBase + 1] = 1;
    image[TxStepFlagBase + 1] = 1;
}

int TemplateModelByte(const KitRow& kit)
{
    const QString name = QString::fromLatin1(kit.templateFile);
    if (name.startsWith(QLatin1String("V2")))
        return 3;
    if (name.startsWith(QLatin1String("V1")))
        return 2;
    if (name.startsWith(QLatin1String("U2")))
        return 1;
    if (name.startsWith(QLatin1String("U1")))
        return 0;
    // Any name not starting with V2, V1, U2 or U1 gives 4.
    return 4; // U4
}

CodeplugBytes BuildTemplateImage(const KitRow& kit)
{
    // A new image is zero-filled, so every byte not written below stays 0.
    CodeplugImage image;
    // The blank image of the editor's start-up.
    image[StartMarker] = 165;
    for (int c = 1; c <= 16; ++c)
        for (int i = 0; i < ChannelRecordSize; ++i)
            image[ChannelRecordOffset(c) + i] = BlankChannelRecord[i];
    image[ToneFlagsRx] = 21;
    image[ToneFlags] = 63;

    image[ModelCode] = TemplateModelByte(kit);
    image[RegionCode] = kit.regionCode;
    // Region 4 gives 8 channels; region 18 gives 16.
    image[ChannelCount] = ChannelCountForRegion(kit.regionCode);
    ApplyDefaultSettings(image);
    WriteBytes(image, ButtonS1, {DefaultButtonS1, DefaultButtonL1, DefaultButtonS2, DefaultButtonL2});
    ApplyDefaultScanAndChannel1(image);
    StoreKitNumber(image, QString::fromLatin1(kit.kit));
    // Ten bytes of 255 mark the serial number as unset, so the first save fills it from the serial
    // field.
    for (int k = SerialNumber; k < SerialNumber + SerialNumberSize; ++k)
        image[k] = 255;
    return image.Bytes();
}

std::vector<ImageWrite> StartupButtonWrites() { return {{ButtonS1, 3}, {ButtonL1, 8}, {ButtonS2, 1}, {ButtonL2, 8}}; }

std::vector<ImageWrite> StartupModelWrites() { return {{ModelCode, 0x0F}}; }

std::vector<ImageWrite> StartMarkerWrites() { return {{StartMarker, 0xA5}}; }
