/*
 * Stateless helpers that both transfers share.
 */
#include "link/link_protocol.h"

#include <QStringDecoder>

bool IsSupportedIdentity(std::uint8_t identity)
{
    return identity == 0x22 || identity == 0x23 || identity == 0x70 || identity == 0x71;
}

// The region sits in the high nibble: region 2 with model 3 gives 2*16+3 = 35, which is 0x23.
int ExpectedIdentity(int regionCode, int modelCode) { return (regionCode & 15) * 16 + modelCode; }

std::uint8_t BlockChecksum(const std::uint8_t* data, int count)
{
    int sum = 0;
    // Reduced at each step: 200 then 100 gives 300 % 256 = 44.
    for (int i = 0; i < count; ++i)
        sum = (sum + data[i]) % 256;
    return static_cast<std::uint8_t>(sum);
}

QString RadioPasswordFromReply(const QByteArray& reply)
{
    QByteArray codes;
    // Byte 0 is skipped; a reply shorter than nine bytes simply yields fewer characters.
    for (int i = 1; i <= 8 && i < reply.size(); ++i) {
        if (reply[i] == 0)
            break;
        codes.append(reply[i]);
    }
    QStringDecoder decode("windows-1252");
    return decode(codes);
}
