// The toolkit's text-to-number and number-to-text rules.
#include "platform/text_rules.h"

#include <QByteArray>
#include <cmath>

namespace {

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }

// The characters of a text as bytes, any non-ASCII character as one that no number holds.
QByteArray Ascii(const QString& text, bool dropBlanks)
{
    QByteArray out;
    for (const QChar c : text) {
        if (dropBlanks && IsBlank(c))
            continue;
        out += c.unicode() < 128 ? char(c.unicode()) : '\x7f';
    }
    return out;
}

bool DigitAt(const QByteArray& s, int k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; }

// Length of the longest number at the start of s (sign, digits, point, exponent); 0 when s does
// not start with one. `digits` tells whether any mantissa digit was seen.
int NumberPrefix(const QByteArray& s, bool& digits)
{
    int i = 0;
    digits = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    while (DigitAt(s, i)) {
        ++i;
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (DigitAt(s, i)) {
            ++i;
            digits = true;
        }
    }
    if (digits && i < s.size() && QByteArray("eEdD").contains(s[i])) {
        int k = i + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-'))
            ++k;
        if (DigitAt(s, k)) {
            while (DigitAt(s, k))
                ++k;
            i = k;
        }
    }
    return i;
}

double ToDouble(QByteArray number)
{
    number.replace('d', 'e').replace('D', 'e');
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

double Val(const QString& text)
{
    const QByteArray s = Ascii(text, true);
    bool digits = false;
    const int length = NumberPrefix(s, digits);
    return digits ? ToDouble(s.left(length)) : 0.0;
}

bool IsNumeric(const QString& text)
{
    const QByteArray s = Ascii(text.trimmed(), false);
    bool digits = false;
    return !s.isEmpty() && NumberPrefix(s, digits) == s.size() && digits;
}

QString FormatNumber(double value, const QString& pattern)
{
    const int point = pattern.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? pattern : pattern.left(point);
    const QString fractionPart = point < 0 ? QString() : pattern.mid(point + 1);
    const int minIntegerDigits = int(integerPart.count(QLatin1Char('0')));
    const int fixedDecimals = int(fractionPart.count(QLatin1Char('0')));
    const int decimals = int(fractionPart.size());

    // The value's 15-significant-digit decimal form, rounded half away from zero to `decimals`.
    // Qt's conversion always writes a point: the C library's would follow the user's locale.
    const QByteArray scientific = QByteArray::number(std::fabs(value), 'e', 14);
    const int ePos = int(scientific.indexOf('e'));
    const QByteArray mantissa = QByteArray(scientific.left(ePos)).replace(".", "");
    const int exponent = scientific.mid(ePos + 1).toInt();
    // Digits of |value| with the decimal point after position `pointAt`.
    QByteArray digits = mantissa;
    int pointAt = exponent + 1;
    if (pointAt <= 0) {
        digits.prepend(QByteArray(1 - pointAt, '0'));
        pointAt = 1;
    }
    if (digits.size() < pointAt + decimals + 1)
        digits.append(QByteArray(pointAt + decimals + 1 - digits.size(), '0'));
    const bool roundUp = digits[pointAt + decimals] >= '5';
    digits.truncate(pointAt + decimals);
    if (roundUp) {
        int k = int(digits.size()) - 1;
        while (k >= 0 && digits[k] == '9')
            digits[k--] = '0';
        if (k >= 0)
            digits[k] = char(digits[k] + 1);
        else {
            digits.prepend('1');
            ++pointAt;
        }
    }
    QByteArray integer = digits.left(pointAt);
    QByteArray fraction = digits.mid(pointAt);
    while (integer.size() > 1 && integer[0] == '0')
        integer.remove(0, 1);
    if (integer == "0" && minIntegerDigits == 0)
        integer.clear();
    while (integer.size() < minIntegerDigits)
        integer.prepend('0');
    while (fraction.size() > fixedDecimals && fraction.endsWith('0'))
        fraction.chop(1);
    const bool zero = (integer + fraction).count('0') == (integer + fraction).size();
    QString out = QString::fromLatin1(integer);
    if (point >= 0 && (!fraction.isEmpty() || decimals == 0))
        out += QLatin1Char('.') + QString::fromLatin1(fraction);
    return value < 0 && !zero ? QLatin1Char('-') + out : out;
}

QString FormatText(const QString& text, const QString& pattern)
{
    return IsNumeric(text) ? FormatNumber(Val(text), pattern) : text;
}
