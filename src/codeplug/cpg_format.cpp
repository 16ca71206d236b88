#include "codeplug/cpg_format.h"

#include "codeplug/identity_fields.h"
#include "platform/regular_file.h"

#include <array>

namespace {

// Characters of the codes 128 to 159; the five codes the code page leaves undefined map to the
// control characters of the same number, as the system's own conversion does.
constexpr std::array<char16_t, 32> AnsiHighTable{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Walks the items of a data file.
class ItemReader {
public:
    explicit ItemReader(const QByteArray& data) : data_(data) {}

    // A text item: everything after the leading blanks up to the first comma or line end.
    std::optional<QByteArray> Text()
    {
        skipBlanks();
        if (atEnd())
            return std::nullopt;
        const qsizetype start = pos_;
        while (!atEnd() && !isDelimiter(peek()))
            ++pos_;
        QByteArray item = data_.mid(start, pos_ - start);
        skipDelimiter();
        return item;
    }

    // A whole line, commas and all, up to and with its line end; nothing at the end of the data.
    std::optional<QByteArray> Line()
    {
        if (atEnd())
            return std::nullopt;
        const qsizetype start = pos_;
        while (!atEnd() && peek() != '\r' && peek() != '\n')
            ++pos_;
        QByteArray line = data_.mid(start, pos_ - start);
        skipDelimiter();
        return line;
    }

    // A value item: like a text item, but it also ends at a blank.
    std::optional<QByteArray> Value()
    {
        skipBlanks();
        if (atEnd())
            return std::nullopt;
        const qsizetype start = pos_;
        while (!atEnd() && !isDelimiter(peek()) && peek() != ' ')
            ++pos_;
        QByteArray item = data_.mid(start, pos_ - start);
        skipBlanks();
        skipDelimiter();
        return item;
    }

private:
    static bool isDelimiter(char c) { return c == ',' || c == '\r' || c == '\n'; }
    bool atEnd() const { return pos_ >= data_.size(); }
    char peek() const { return data_.at(pos_); }
    void skipBlanks()
    {
        while (!atEnd() && peek() == ' ')
            ++pos_;
    }
    // One comma or one line end (CR LF, CR or LF), if one follows.
    void skipDelimiter()
    {
        if (atEnd())
            return;
        const char c = peek();
        if (c == ',' || c == '\n') {
            ++pos_;
        } else if (c == '\r') {
            ++pos_;
            if (!atEnd() && peek() == '\n')
                ++pos_;
        }
    }

    const QByteArray& data_;
    qsizetype pos_ = 0;
};

enum class ValueCheck { Ok, NotANumber, OutOfRange };

ValueCheck parseByte(const QByteArray& item, std::uint8_t& value)
{
    if (item.isEmpty())
        return ValueCheck::NotANumber;
    int number = 0;
    bool tooBig = false;
    for (const char c : item) {
        if (c < '0' || c > '9')
            return ValueCheck::NotANumber;
        number = number * 10 + (c - '0');
        if (number > 255) {
            tooBig = true;
            number = 256; // keeps the sum bounded; the digits are still checked
        }
    }
    if (tooBig)
        return ValueCheck::OutOfRange;
    value = static_cast<std::uint8_t>(number);
    return ValueCheck::Ok;
}

// Only a regular file is read, and only a bounded amount of it: a FIFO or a device is unreadable.
std::optional<QByteArray> readAll(const QString& path) { return ReadRegularFile(path); }

} // namespace

QByteArray WriteCpg(const CodeplugBytes& bytes)
{
    QByteArray out;
    out.reserve(sizeof(CpgHeader) + 1 + CodeplugSize * 7);
    out.append(CpgHeader).append("\r\n");
    for (const std::uint8_t value : bytes)
        out.append(' ').append(QByteArray::number(value)).append(" \r\n");
    return out;
}

CpgReadResult ParseCpg(const QByteArray& data)
{
    CpgReadResult result;
    ItemReader reader(data);
    const std::optional<QByteArray> header = reader.Text();
    if (!header || *header != CpgHeader) {
        result.status = CpgReadStatus::WrongHeader;
        return result;
    }
    for (int k = 0; k < CodeplugSize; ++k) {
        const std::optional<QByteArray> item = reader.Value();
        if (!item) {
            result.status = CpgReadStatus::TooShort;
            result.index = k;
            return result;
        }
        switch (parseByte(*item, result.bytes[k])) {
        case ValueCheck::Ok: break;
        case ValueCheck::NotANumber:
            result.status = CpgReadStatus::NotANumber;
            result.index = k;
            return result;
        case ValueCheck::OutOfRange:
            result.status = CpgReadStatus::OutOfRange;
            result.index = k;
            return result;
        }
    }
    result.status = CpgReadStatus::Ok;
    return result;
}

CpgReadResult ReadCpgFile(const QString& path)
{
    const std::optional<QByteArray> data = readAll(path);
    if (!data)
        return CpgReadResult{};
    return ParseCpg(*data);
}

bool WriteCpgFile(const QString& path, const CodeplugBytes& bytes, QString* error)
{
    return WriteRegularFile(path, WriteCpg(bytes), error);
}

SerialFieldResult ApplySerialField(CodeplugBytes& bytes, const QString& serialText)
{
    for (int i = 0; i < SerialNumberSize; ++i)
        if (bytes[SerialNumber + i] != 255)
            return SerialFieldResult::Kept;
    if (serialText.size() > SerialNumberSize)
        return SerialFieldResult::TooLong;
    for (int i = 0; i < SerialNumberSize; ++i)
        bytes[SerialNumber + i] = i < serialText.size() ? StoredCode(serialText.at(i)) : 0;
    return SerialFieldResult::Filled;
}

CpgReadResult OpenCpgFile(CodeplugImage& image, const QString& path)
{
    CpgReadResult result = ReadCpgFile(path);
    if (result.status == CpgReadStatus::Ok)
        image.Assign(result.bytes);
    return result;
}

std::vector<ImageWrite> BeforeSaveWrites()
{
    std::vector<ImageWrite> writes = ReservedByteWrites();
    for (const ImageWrite& w : SerialWriteFlagOffWrites())
        writes.push_back(w);
    return writes;
}

CpgSaveStatus SaveCpgFile(CodeplugImage& image, const QString& path, const QString& serialText, QString* error)
{
    CodeplugBytes bytes = image.Bytes();
    if (ApplySerialField(bytes, serialText) == SerialFieldResult::TooLong)
        return CpgSaveStatus::SerialTooLong;
    if (!WriteCpgFile(path, bytes, error))
        return CpgSaveStatus::NotWritten;
    image.Assign(bytes);
    return CpgSaveStatus::Saved;
}

int ApplyTemplateData(const QByteArray& data, CodeplugBytes& bytes)
{
    ItemReader reader(data);
    // The header line is skipped whole, whatever it holds: a comma in it starts no value.
    if (!reader.Line())
        return 0;
    int k = 0;
    for (; k < CodeplugSize; ++k) {
        const std::optional<QByteArray> item = reader.Value();
        if (!item)
            break;
        std::uint8_t value = 0;
        if (parseByte(*item, value) == ValueCheck::Ok)
            bytes[k] = value;
    }
    return k;
}

bool ApplyTemplateFile(const QString& path, CodeplugBytes& bytes)
{
    const std::optional<QByteArray> data = readAll(path);
    if (!data)
        return false;
    ApplyTemplateData(*data, bytes);
    return true;
}

std::optional<std::uint8_t> AnsiCode(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<std::uint8_t>(u);
    for (std::size_t i = 0; i < AnsiHighTable.size(); ++i)
        if (AnsiHighTable[i] == u)
            return static_cast<std::uint8_t>(0x80 + i);
    return std::nullopt;
}

QChar AnsiChar(std::uint8_t code)
{
    if (code >= 0x80 && code < 0xA0)
        return QChar(AnsiHighTable[code - 0x80]);
    return QChar(static_cast<char16_t>(code));
}
