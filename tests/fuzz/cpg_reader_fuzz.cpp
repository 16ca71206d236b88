// libFuzzer target for the .cpg reader. For any input: the reader never touches the image (a
// load commits only a complete read); what it reads writes back to a file that reads back the
// same; a failure names a value index inside the image. For an input of 384 bytes or more, its
// first 384 bytes as an image survive a write and a read unchanged.
#include "codeplug/codeplug_image.h"
#include "codeplug/cpg_format.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void Check(bool holds)
{
    if (!holds)
        std::abort();
}

void RoundTrip(const CodeplugBytes& image)
{
    const QByteArray file = WriteCpg(image);
    const CpgReadResult back = ParseCpg(file);
    Check(back.status == CpgReadStatus::Ok);
    Check(back.bytes == image);
    Check(WriteCpg(back.bytes) == file);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const CodeplugBytes before = gCodeplug.Bytes();

    const CpgReadResult result = ParseCpg(input);
    Check(gCodeplug.Bytes() == before);
    switch (result.status) {
    case CpgReadStatus::Ok:
        Check(result.index == -1);
        RoundTrip(result.bytes);
        break;
    case CpgReadStatus::WrongHeader:
        Check(result.index == -1);
        break;
    case CpgReadStatus::TooShort:
    case CpgReadStatus::NotANumber:
    case CpgReadStatus::OutOfRange:
        Check(result.index >= 0 && result.index < CodeplugSize);
        break;
    case CpgReadStatus::Unreadable:
        std::abort(); // only a file can be unreadable
    }

    if (size >= std::size_t(CodeplugSize)) {
        CodeplugBytes image{};
        std::copy_n(data, CodeplugSize, image.begin());
        RoundTrip(image);
    }
    return 0;
}
