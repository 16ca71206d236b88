/*
 * Holds the global image and channel count, and sends every byte access through checkIndex, so an
 * index outside 0 to 383 raises a RuntimeError before anything is read or stored. Decisions return
 * ImageWrite lists that ApplyImageWrites stores in order; the start-up procedures write into
 * gCodeplug directly.
 */
#include "codeplug/codeplug_image.h"

#include "platform/runtime_error.h"

CodeplugImage gCodeplug;
short gChannelCount = 0;

int CodeplugImage::checkIndex(int index)
{
    if (index < 0 || index >= CodeplugSize)
        throw RuntimeError(ErrSubscriptOutOfRange);
    return index;
}

CodeplugImage::ByteRef CodeplugImage::operator[](int index) { return ByteRef(*this, checkIndex(index)); }

int CodeplugImage::operator[](int index) const { return bytes_[checkIndex(index)]; }

// Stores through the index checked when the ByteRef was made; the value passes through CByte
// before it reaches the byte.
CodeplugImage::ByteRef& CodeplugImage::ByteRef::operator=(long long value)
{
    image_.bytes_[index_] = CByte(value);
    return *this;
}

void ApplyImageWrites(CodeplugImage& image, const std::vector<ImageWrite>& writes)
{
    for (const ImageWrite& w : writes)
        image[w.index] = w.value;
}

// Reads with the const, checked operator[], so the image itself is untouched; an image that
// differs from bytes only at 14 and 237 gives two writes, 14 first.
std::vector<ImageWrite> WritesRestoring(const CodeplugImage& image, const CodeplugBytes& bytes)
{
    std::vector<ImageWrite> writes;
    for (int k = 0; k < CodeplugSize; ++k)
        if (image[k] != bytes[k])
            writes.push_back({k, bytes[k]});
    return writes;
}

std::vector<ImageWrite> ReservedByteWrites() { return {{Reserved11, 60}, {Reserved12, 20}}; }

std::vector<ImageWrite> SerialWriteFlagOffWrites() { return {{SerialWriteFlag, 0}}; }

void SetDefaultChannels()
{
    // Channel c's record starts at 16 + 10c, so the sixteen records fill bytes 16 to 175.
    for (int c = 0; c < 16; ++c) {
        for (int i = 0; i < ChannelRecordSize; ++i)
            gCodeplug[ChannelRecordBase + ChannelRecordSize * c + i] = BlankChannelRecord[i];
        gCodeplug[ToneFlags] = 63;
        gCodeplug[ToneFlagsRx] = 21;
    }
    gCodeplug[ScanMaskLo] = 0;
    gCodeplug[ScanMaskHi] = 0;
}

void InitChannelCount()
{
    // Only the low byte of gChannelCount is kept, so the stored value always lies in 0 to 255; a
    // count of 16 stores 16.
    gCodeplug[ChannelCount] = gChannelCount & 0xFF;
    gCodeplug[PrioScanChannel] = 1;
}

void SetDefaultTimers()
{
    gCodeplug[ScanSpeedTime] = 10;
    gCodeplug[ScanDelayTime] = 8;
    gCodeplug[LookBackTime] = 16;
    gCodeplug[TotTime] = 18;
    gCodeplug[TotPenaltyTime] = 5;
    ApplyImageWrites(gCodeplug, ReservedByteWrites());
    gCodeplug[Reserved13] = 10;
}
