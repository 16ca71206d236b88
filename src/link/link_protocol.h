#pragma once
// The bytes of the radio protocol and the small rules both transfers share. Every byte the
// computer sends goes out as the byte itself followed by 0x00; the radio's bytes come unpadded.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace radio_bytes {
inline constexpr std::uint8_t ReadRequest = 0x52;   // 'R': start of a read; in a write, "go"
inline constexpr std::uint8_t WriteRequest = 0x50;  // 'P'
inline constexpr std::uint8_t TypeRequest = 0x54;   // 'T': the identity again, for the model check
inline constexpr std::uint8_t DataRequest = 0x0B;
inline constexpr std::uint8_t Repeat = 0x46;        // 'F'
inline constexpr std::uint8_t Positive = 0x4F;      // 'O'
} // namespace radio_bytes

inline constexpr int BlockSize = 8;
inline constexpr int BlockCount = 48;
inline constexpr int FrameSize = 2 * BlockSize;     // each data byte followed by 0x00
inline constexpr int MaxRetries = 3;                // a block is taken at most four times

// The identity bytes of the radios this program knows: region 2 with model 2 or 3, region 7 with
// model 0 or 1.
bool IsSupportedIdentity(std::uint8_t identity);

// The identity an image describes: (RegionCode And 15) * 16 + ModelCode. Not reduced to a byte:
// a value above 255 never matches a radio's answer.
int ExpectedIdentity(int regionCode, int modelCode);

// The sum of the block's data bytes, modulo 256.
std::uint8_t BlockChecksum(const std::uint8_t* data, int count = BlockSize);

// The radio's password from its first reply (bytes 1 to 8): character codes (windows-1252) up to
// the first zero byte.
QString RadioPasswordFromReply(const QByteArray& reply);
