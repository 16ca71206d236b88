/*
 * Holds one process-wide list of drawn items in a function-local static created on first use.
 * Start clears it and turns recording on, and Stop only turns recording off. Items returns a copy,
 * filtered by device when a name is given.
 */
#include "print/drawing_record.h"

namespace {
struct Record {
    bool active = false;
    std::vector<DrawnItem> items;
};
Record& record()
{
    static Record r;
    return r;
}
} // namespace

namespace DrawingRecord {
void Start()
{
    record().items.clear();
    record().active = true;
}
void Stop() { record().active = false; }
bool Active() { return record().active; }
void Append(const DrawnItem& item) { record().items.push_back(item); }

std::vector<DrawnItem> Items(const QString& device)
{
    if (device.isEmpty())
        return record().items;
    std::vector<DrawnItem> out;
    for (const DrawnItem& item : record().items)
        if (item.device == device)
            out.push_back(item);
    return out;
}

QStringList Texts(const QString& device)
{
    QStringList out;
    for (const DrawnItem& item : Items(device))
        if (item.kind == DrawnItem::Text)
            out << item.text;
    return out;
}
} // namespace DrawingRecord
