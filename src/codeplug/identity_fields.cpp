/*
 * Converts the identity bytes of the image to and from text. Two private helpers read a field up
 * to its first zero byte and write one zero-padded, and the public functions apply them at fixed
 * offsets. CodeplugVersionCaption may rewrite byte 349 while it reads, and the password length is
 * written twice and read back from the second copy.
 */
#include "codeplug/identity_fields.h"

#include "codeplug/cpg_format.h"

#include <algorithm>

namespace {
// Offset 8 is the kit number's ninth character, its variant letter.
constexpr int VariantLetter = KitNumber + 8; // byte 362

// The characters of bytes [from, from + count) before the first zero byte.
QString TextBeforeZero(const CodeplugImage& image, int from, int count)
{
    QString text;
    // A field with no zero gives all count characters; one that starts with a zero gives an empty
    // text.
    for (int k = from; k < from + count && image[k] != 0; ++k)
        text += AnsiChar(static_cast<std::uint8_t>(image[k]));
    return text;
}

void StorePadded(CodeplugImage& image, int from, int count, const QString& text)
{
    // Longer texts are cut to count characters; shorter ones are zero-filled up to count.
    for (int k = 0; k < count; ++k)
        image[from + k] = k < text.size() ? StoredCode(text.at(k)) : 0;
}
} // namespace

std::uint8_t StoredCode(QChar c) { return AnsiCode(c).value_or(std::uint8_t('?')); }

QString UpperCaseText(const QString& text)
{
    QString upper = text;
    for (QChar& c : upper) {
        const QString one = QString(c).toUpper();
        if (one.size() == 1)
            c = one.at(0);
    }
    return upper;
}

QString CodeplugVersionCaption(CodeplugImage& image)
{
    QString prefix = QStringLiteral("D");
    if (image[CodeplugVersion + 3] < 10) {
        const int model = image[ModelCode];
        // Example: byte 349 is 4, the model byte is 1 and the variant is 'B', so the byte becomes
        // 1 and bytes 3, 1, 5 give the caption R31.51.
        image[CodeplugVersion + 3] = (model == 1 || model == 3) && image[VariantLetter] == 'B' ? 1 : 0;
        prefix = QStringLiteral("R");
    }
    const auto hex = [&](int k) { return QString::number(image[k], 16).toUpper(); };
    return prefix + QString::number(image[CodeplugVersion]) + QString::number(image[CodeplugVersion + 1]) +
           QStringLiteral(".") + hex(CodeplugVersion + 2) + hex(CodeplugVersion + 3);
}

QString FirmwareVersionCaption(const CodeplugImage& image)
{
    const int a = image[FirmwareVersion] & 0x0F;
    const int b = image[FirmwareVersion + 1] & 0x0F;
    const int c = image[FirmwareVersion + 2] & 0x0F;
    const int d = image[FirmwareVersion + 3] & 0x0F;
    const int model = image[ModelCode];
    QString suffix;
    if (model == 0 || model == 2)
        suffix = QStringLiteral(".UV1");
    else if ((model == 1 || model == 3) && image[VariantLetter] != 'A')
        suffix = QStringLiteral(".UV2");
    // Example: low bits 1, 2, 0 and 11 give D12.0B; with d = 10 the digit is A and the prefix is
    // R, as in R12.0A.
    return (d <= 10 ? QStringLiteral("R") : QStringLiteral("D")) + QString::number(a) + QString::number(b) +
           QStringLiteral(".") + QString::number(c) + QString::number(d, 16).toUpper() + suffix;
}

QString SerialNumberText(const CodeplugImage& image)
{
    // One byte other than 255 is enough for the field to be read as text.
    for (int k = SerialNumber; k < SerialNumber + SerialNumberSize; ++k)
        if (image[k] != 255)
            return TextBeforeZero(image, SerialNumber, SerialNumberSize);
    return QString();
}

void StoreSerialNumber(CodeplugImage& image, const QString& text)
{
    StorePadded(image, SerialNumber, SerialNumberSize, text);
}

QString KitNumberText(const CodeplugImage& image) { return TextBeforeZero(image, KitNumber, KitNumberSize); }

void StoreKitNumber(CodeplugImage& image, const QString& text) { StorePadded(image, KitNumber, KitNumberSize, text); }

bool IsPasswordCharacter(int code)
{
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

// Codes 1 to 27 include Backspace (8), Enter (13) and Escape (27), so the field can still be
// edited and confirmed.
bool PasswordKeyAccepted(int keyAscii) { return (keyAscii >= 1 && keyAscii <= 27) || IsPasswordCharacter(keyAscii); }

void StorePasswordText(CodeplugImage& image, const QString& text)
{
    const QString password = text.left(PasswordSize);
    image[PasswordLength] = password.size();
    image[PasswordLength2] = password.size();
    StorePadded(image, Password, PasswordSize, password);
}

std::vector<ImageWrite> SecondPasswordLengthWrites(const CodeplugImage& image)
{
    if (image[PasswordLength2] != 0)
        return {};
    return {{PasswordLength2, image[PasswordLength]}};
}

QString StoredPassword(const CodeplugImage& image)
{
    // The min keeps the loop inside the image when the length byte reaches past its end.
    const int end = std::min(Password + image[PasswordLength2], CodeplugSize);
    QString password;
    for (int k = Password; k < end; ++k)
        password += AnsiChar(static_cast<std::uint8_t>(image[k]));
    return password;
}
