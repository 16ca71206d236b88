#include "print/text_helpers.h"

namespace {
// Upper-cases the character after every occurrence of `mark` (searched case-sensitively on the
// text as it stands), each search going on after the previous hit.
void upperAfter(QString& text, const QString& mark)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype hit = text.indexOf(mark, from);
        if (hit < 0)
            return;
        const qsizetype target = hit + mark.size();
        if (target >= text.size())
            return;
        text[target] = text[target].toUpper();
        from = hit + 1;
    }
}
} // namespace

QString RemoveLineBreaks(const QString& text)
{
    QString out = text;
    for (;;) {
        bool changed = false;
        bool replacedReturn = false;
        if (const qsizetype cr = out.indexOf(QLatin1Char('\r')); cr >= 0) {
            out[cr] = QLatin1Char(' ');
            replacedReturn = true;
            changed = true;
        }
        if (const qsizetype lf = out.indexOf(QLatin1Char('\n')); lf >= 0) {
            if (lf == 0) {
                out.remove(0, 1);
            } else {
                if (replacedReturn)
                    out.remove(lf, 1);
                else
                    out[lf] = QLatin1Char(' ');
                changed = true;
            }
        }
        if (!changed)
            return out;
    }
}

QString FormalCase(const QString& text)
{
    if (text.isEmpty())
        return text;
    // One character at a time: a whole-string upper case may change the length ("ß").
    QString out = text;
    out[0] = out[0].toUpper();
    for (qsizetype i = 1; i < out.size(); ++i)
        out[i] = out[i].toLower();
    for (const char* mark : {" ", ".", "Mc", "O'", "-"})
        upperAfter(out, QLatin1String(mark));
    return out;
}

QString StripQuotes(const QString& text)
{
    QString out = text;
    if (out.startsWith(QLatin1Char('"')))
        out.remove(0, 1);
    if (out.endsWith(QLatin1Char('"')))
        out.chop(1);
    return out;
}
