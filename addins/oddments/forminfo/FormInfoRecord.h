#pragma once
// The form info's stored record: the host's 472-byte text format as a block, then a 32-bit
// byte count (8 when written) and that many bytes, of which the first eight are the
// FormInfoKind.

#include "addins/oddments/api/FormInfoKind.h"
#include "objects/api/TextFormat.h"

namespace plat {
class Archive;
}

struct FormInfoStoredRecord {
    TextFormat format;
    FormInfoKind kind;
};

// The text format a loaded block starts from: zeros with the usual line spacing, so a
// short block leaves the fields it does not reach at zero.
TextFormat FormInfoFormatPreset();

void WriteFormInfoRecord(plat::Archive& ar, const TextFormat& format, const FormInfoKind& kind);
// Reads a record over kind (a count below 8 replaces only its first bytes); bytes past the
// first eight are skipped. A count larger than the bytes left throws before anything is
// read into the kind, so a damaged record never leaves the stream out of step silently.
FormInfoStoredRecord ReadFormInfoRecord(plat::Archive& ar, const FormInfoKind& kind);
