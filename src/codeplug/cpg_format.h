#pragma once
// The ".cpg" codeplug data file: a header line, then the 384 image bytes in decimal, one per line.
// Nothing here touches a control; the frame's CopyToBox and CopyToFile show the messages. A load
// parses into a scratch image, so the image is replaced only when all 384 values were read.
//
// A save (CopyToFile) runs:
//   ApplyImageWrites(gCodeplug, BeforeSaveWrites());   // bytes 11, 12 and 378
//   password and user tones into gCodeplug;
//   SaveCpgFile(gCodeplug, path, serial field text)    // the file, then the serial number it got
// A load (CopyToBox) runs OpenCpgFile(gCodeplug, path).
#include "codeplug/codeplug_image.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The first line of every data file, compared exactly (case-sensitive).
inline constexpr char CpgHeader[] = "Ostrelo programmer data file";

// The file bytes for an image: the header, CR LF, then " value " CR LF for each byte, 8-bit text,
// nothing after the last CR LF.
QByteArray WriteCpg(const CodeplugBytes& bytes);

enum class CpgReadStatus {
    Ok,          // all 384 values read; bytes holds the whole image
    Unreadable,  // the file could not be opened or read (ReadCpgFile only)
    WrongHeader, // the first item is not CpgHeader; the caller shows "Error! invalid data type     "
    TooShort,    // the data ends before the 384th value
    NotANumber,  // a value item is not a plain decimal number (empty, sign, fraction, letters)
    OutOfRange,  // a value item is a decimal number above 255
};

struct CpgReadResult {
    CpgReadStatus status = CpgReadStatus::Unreadable;
    // The image read; complete and meaningful only when status is Ok.
    CodeplugBytes bytes{};
    // The image index where reading stopped: the bad value (NotANumber, OutOfRange) or the first
    // missing value (TooShort); -1 otherwise.
    int index = -1;
};

// Reads data-file bytes. Items are separated by line ends (CR LF, CR or LF) or commas; a value
// item also ends at a blank; blanks before an item are skipped. The first item (up to the first
// comma or line end) must equal CpgHeader; the next 384 items are the bytes 0 to 383, each a
// decimal number 0 to 255 (leading zeros allowed). Anything after the 384th value is ignored.
CpgReadResult ParseCpg(const QByteArray& data);

// ParseCpg of the file's contents, or Unreadable when it cannot be opened or read.
CpgReadResult ReadCpgFile(const QString& path);

// Writes WriteCpg(bytes) with WriteRegularFile: the file is replaced only once it is completely
// written, and only a regular file is replaced. On failure returns false, leaves any existing file
// as it was and puts the reason into *error (when given).
bool WriteCpgFile(const QString& path, const CodeplugBytes& bytes, QString* error = nullptr);

enum class SerialFieldResult {
    Kept,       // the image carries a serial number (a serial byte is not 255); nothing changed
    Filled,     // bytes 336 to 345 now hold the field's codes padded with zeros
    TooLong,    // the field holds more than ten characters; nothing changed
};

// The save's serial rule: when all ten SerialNumber bytes are 255 (not set), they take the 8-bit
// codes of the serial field's text, zero-padded (an empty field gives ten zeros); a character
// without an 8-bit code is stored as "?", as the field's Enter stores it.
SerialFieldResult ApplySerialField(CodeplugBytes& bytes, const QString& serialText);

// ---- The image and its file ----

// A file open: ReadCpgFile, and the image takes all 384 bytes only when the status is Ok; with any
// other status it is left as it was.
CpgReadResult OpenCpgFile(CodeplugImage& image, const QString& path);

// The writes a save makes before anything else: bytes 11 and 12 (ReservedByteWrites), then the
// serial write flag off (SerialWriteFlagOffWrites).
std::vector<ImageWrite> BeforeSaveWrites();

enum class CpgSaveStatus {
    Saved,         // the file holds the image; an unset serial number took the field's text in both
    SerialTooLong, // the serial number was unset and the field holds more than ten characters
    NotWritten,    // the file could not be written; the old file is still whole
};

// Saves the image: ApplySerialField on a copy, then WriteCpgFile of the copy. Only a Saved image
// takes the copy's serial number; otherwise the image is left as it was. On NotWritten, *error
// (when given) holds the reason.
CpgSaveStatus SaveCpgFile(CodeplugImage& image, const QString& path, const QString& serialText,
                          QString* error = nullptr);

// Regional templates are read more leniently: the first line is discarded whole, whatever it holds;
// each of the next items, up to 384, that reads as a byte replaces its image byte, and one that
// does not leaves that byte as it was; a file with fewer values leaves the bytes beyond its end.
// Returns the number of value items met.
int ApplyTemplateData(const QByteArray& data, CodeplugBytes& bytes);
// ApplyTemplateData of a file; false (and nothing changed) when it cannot be opened or read.
bool ApplyTemplateFile(const QString& path, CodeplugBytes& bytes);

// Text fields of the image hold 8-bit character codes (windows-1252). AnsiCode gives a
// character's code, or nothing when it has none; AnsiChar the character of a code.
std::optional<std::uint8_t> AnsiCode(QChar c);
QChar AnsiChar(std::uint8_t code);
