#pragma once
// Reading a bar code's stored record, of the current layout or of the older one, into a
// pending copy: nothing of the object changes until the whole record was read.

#include "addins/oddments/barcode/BarCodeRecord.h"
#include "objects/api/TextFormat.h"

#include <optional>

namespace plat {
class Archive;
}

struct BarCodeStoredRecord {
    std::optional<TextFormat> textFormat; // only records of the current layout carry one
    BarCodeParams params;
    BarCodeTexts texts;
};

// Reads the record stored with loadedVersion. current is what the object holds now: the
// parameters a short block leaves and the text format a short block starts from. Throws
// plat::ArchiveException when the archive ends early.
BarCodeStoredRecord ReadBarCodeRecord(plat::Archive& ar, int32_t loadedVersion, const BarCodeParams& current,
                                      const TextFormat& currentFormat);
// Writes the record in the current layout.
void WriteBarCodeRecord(plat::Archive& ar, const TextFormat& format, const BarCodeParams& params,
                        const BarCodeTexts& texts);
