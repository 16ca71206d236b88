#pragma once
// The monkey's own encoding of what a person types: for a value the program accepts, the bytes the
// image must then hold; and values to type, in and out of range. Written for the checks from the
// radio's tables, never with the program's encoders, so an encoder fault disagrees with it.
#include "codeplug/codeplug_image.h"

#include <QString>
#include <optional>

namespace oracle {

// One value a person typed into a control and committed (Enter, Tab, a click elsewhere). A grid
// frequency cell is typed with its cell editor closed (the first character opens it); a user-tone
// box is typed with its whole text selected (the first character replaces it).
struct TypedEntry {
    QString control;        // the control's object name: "fgChannel" cells, "txtTPL_RxFrequency(0)", "txtTotTime", ...
    int row = -1, col = -1; // a grid cell's row and column; -1 for other controls
    QString text;           // the characters typed, as typed
};

// Whether the oracle knows how that control stores what is typed into it.
bool Judges(const QString& control, int row = -1, int col = -1);

// The image after the program accepted the entry, from the image before it; nullopt when the
// value must be refused (out of band, off the raster, not a number, ...) or the control is not
// one the oracle judges.
std::optional<CodeplugBytes> ExpectedAfterEntry(const TypedEntry& entry, const CodeplugBytes& before);

// Whether the oracle can tell the outcome of this entry on this image: not for a row beyond the
// channel count, an image without a band, a squelch code without a text on the row, a user tone
// whose sibling boxes show no stored word, nor a tone whose rounding to one decimal is a tie.
bool Judges(const TypedEntry& entry, const CodeplugBytes& before);

// The image after the program refused the entry. A refused frequency rewrites its cell from the
// stored count: the receive side files that frequency under its sub-band again, and, unless the
// last frequency commit deleted a frequency (`afterDeletion`), the row's talkaround is judged anew.
// Other refusals leave the image as it was.
CodeplugBytes ExpectedAfterRefusal(const TypedEntry& entry, const CodeplugBytes& before, bool afterDeletion);

// A value to type into that control, chosen by `pick` (any number; the same pick gives the same
// text): mostly valid values a technician would type, now and then one out of range or malformed.
// The image tells the band, region and what is in use. Empty when the oracle has none for it.
QString SampleEntryText(const QString& control, int row, int col, unsigned pick, const CodeplugBytes& image);

} // namespace oracle
