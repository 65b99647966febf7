/*
 * Writes the text format and the kind to an archive and reads them back in the same order,
 * starting from presets that stand in for whatever a short record lacks.
 */
#include "addins/oddments/forminfo/FormInfoRecord.h"

#include "common/ArchiveBlocks.h"
#include "platform/archive/Archive.h"

#include <algorithm>
#include <cstring>

TextFormat FormInfoFormatPreset()
{
    TextFormat format;
    std::memset(static_cast<void*>(&format), 0, sizeof format);
    format.lineSpacing = 240;
    return format;
}

void WriteFormInfoRecord(plat::Archive& ar, const TextFormat& format, const FormInfoKind& kind)
{
    WriteArchiveBlock(&ar, &format, sizeof format);
    ar << static_cast<uint32_t>(sizeof kind);
    ar.Write(&kind, sizeof kind);
}

FormInfoStoredRecord ReadFormInfoRecord(plat::Archive& ar, const FormInfoKind& kind)
{
    FormInfoStoredRecord record{FormInfoFormatPreset(), kind};
    ReadArchiveBlock(&ar, &record.format, sizeof record.format);
    const uint32_t count = ar.ReadUInt32();
    ar.Require(count);
    // A count of 12 reads 8 bytes and skips 4; a count of 4 leaves the last four bytes as the
    // caller passed them.
    const size_t used = std::min<size_t>(count, sizeof record.kind);
    ar.ReadExact(&record.kind, used);
    ar.Skip(count - used);
    return record;
}
