#pragma once
// The identity fields of the image as text: serial number (bytes 336-345), codeplug and firmware
// versions (346-349, 350-353), regional kit number (354-369) and password (370-377 with the
// lengths in 236 and 379). Pure logic: the editor's handlers put these texts into their controls
// and show the messages. Text fields hold 8-bit character codes (windows-1252), zero-padded.
#include "codeplug/codeplug_image.h"

#include <QString>
#include <vector>

// "R" or "D", bytes 346 and 347 in decimal, ".", bytes 348 and 349 in upper-case hexadecimal.
// First rewrites byte 349 when it is below 10: 1 for model bytes 1 and 3 with kit variant "B"
// (byte 362), else 0 ("R"); from 10 on it is kept ("D").
QString CodeplugVersionCaption(CodeplugImage& image);

// The low four bits a, b, c, d of bytes 350 to 353: "R" (d up to 10) or "D", a, b, ".", c in
// decimal, d as one hexadecimal digit, then ".UV1" for model bytes 0 and 2, ".UV2" for model bytes
// 1 and 3 unless the kit variant (byte 362) is "A", nothing otherwise.
QString FirmwareVersionCaption(const CodeplugImage& image);

// The serial number: the characters before the first zero byte; empty when all ten bytes are 255.
QString SerialNumberText(const CodeplugImage& image);
// Writes up to ten characters into bytes 336-345, zero-padded (an empty text gives ten zeros).
void StoreSerialNumber(CodeplugImage& image, const QString& text);

// The kit number: the characters before the first zero byte of bytes 354-369.
QString KitNumberText(const CodeplugImage& image);
// Writes the first sixteen characters into bytes 354-369, zero-padded.
void StoreKitNumber(CodeplugImage& image, const QString& text);

// The password characters the editor admits: 0-9, A-Z, a-z.
bool IsPasswordCharacter(int code);
// A key the password field lets through: control keys 1 to 27 or a password character.
bool PasswordKeyAccepted(int keyAscii);
// Length n (up to 8) into bytes 236 and 379, the characters into 370 onwards, zeros to 377.
void StorePasswordText(CodeplugImage& image, const QString& text);
// A protected image whose second length byte (379) is 0 takes the first (236): that write, or none
// when byte 379 is set.
std::vector<ImageWrite> SecondPasswordLengthWrites(const CodeplugImage& image);
// The stored password as the protected-codeplug prompt compares it: byte 379 gives its length N,
// and it is the N bytes from 370 on (zero bytes included), as far as the end of the image.
QString StoredPassword(const CodeplugImage& image);

// A character's 8-bit code; characters without one are stored as "?", as the conversion to the
// single-byte code page gives them.
std::uint8_t StoredCode(QChar c);
// Upper case, one character at a time, so that the length never changes ("ß" stays).
QString UpperCaseText(const QString& text);
