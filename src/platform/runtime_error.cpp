/*
 * Builds run-time errors, filling an empty description from the error number, and converts to byte
 * and short with range checks; a double is first rounded to a whole number, which overflows itself
 * when not finite or beyond nine times ten to the eighteenth.
 */
#include "platform/runtime_error.h"

#include <cmath>

namespace {
QString defaultDescription(int number)
{
    switch (number) {
    case ErrOverflow: return QStringLiteral("Overflow");
    case ErrSubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case ErrTypeMismatch: return QStringLiteral("Type mismatch");
    case ErrFileNotFound: return QStringLiteral("File not found");
    case ErrInputPastEnd: return QStringLiteral("Input past end of file");
    case ErrPathNotFound: return QStringLiteral("Path not found");
    case ErrInvalidPropertyValue: return QStringLiteral("Invalid property value");
    case ErrDialogCancelled: return QStringLiteral("Cancel was selected.");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

long long roundHalfEven(double value)
{
    // The bound keeps the cast below inside long long's range; NaN and the infinities fail
    // isfinite.
    if (!std::isfinite(value) || value > 9.0e18 || value < -9.0e18)
        throw RuntimeError(ErrOverflow);
    // In the default rounding mode a tie goes to even: CByte(255.5) rounds to 256 and overflows.
    return static_cast<long long>(std::nearbyint(value));
}
} // namespace

RuntimeError::RuntimeError(int number, QString description)
    : number_(number), description_(description.isEmpty() ? defaultDescription(number) : description)
{
    // Built once, so what() can hand out its buffer; number 6 with no description gives "Run-time
    // error 6: Overflow".
    what_ = QStringLiteral("Run-time error %1: %2").arg(number_).arg(description_).toStdString();
}

unsigned char CByte(long long value)
{
    if (value < 0 || value > 255)
        throw RuntimeError(ErrOverflow);
    return static_cast<unsigned char>(value);
}

short CInt(long long value)
{
    if (value < -32768 || value > 32767)
        throw RuntimeError(ErrOverflow);
    return static_cast<short>(value);
}

unsigned char CByte(double value) { return CByte(roundHalfEven(value)); }
short CInt(double value) { return CInt(roundHalfEven(value)); }
