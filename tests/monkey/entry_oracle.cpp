#include "entry_oracle.h"

// A first cut that judges nothing; the tables come next.
namespace oracle {
bool Judges(const QString&, int, int) { return false; }

std::optional<CodeplugBytes> ExpectedAfterEntry(const TypedEntry&, const CodeplugBytes&) { return std::nullopt; }

QString SampleEntryText(const QString&, int, int, unsigned, const CodeplugBytes&) { return {}; }
} // namespace oracle
