/*
 * Moves a circle text's stored record to and from the archive. Both functions go through the same
 * fields in the same order, so a change to one needs the same change in the other, and documents
 * already stored depend on that order.
 */
#include "addins/oddments/circletext/CircleTextStorage.h"

#include "common/ArchiveBlocks.h"
#include "platform/archive/Archive.h"

#include <cstring>

TextFormat CircleTextStoredRecord::DefaultFormat()
{
    TextFormat format;
    // The format is written as raw bytes, so the whole object is cleared.
    std::memset(static_cast<void*>(&format), 0, sizeof(format));
    format.lineSpacing = 240;
    return format;
}

void WriteCircleTextRecord(plat::Archive& ar, const CircleTextStoredRecord& stored)
{
    WriteArchiveBlock(&ar, &stored.format, sizeof(stored.format));
    WriteArchiveBlock(&ar, &stored.line, sizeof(stored.line));
    WriteArchiveBlock(&ar, &stored.fill, sizeof(stored.fill));
    WriteArchiveBlock(&ar, &stored.record, sizeof(stored.record));
    ar << stored.rect.left << stored.rect.top << stored.rect.right << stored.rect.bottom;
    ar << static_cast<uint32_t>(stored.rtf.size());
    if (!stored.rtf.empty()) ar.Write(stored.rtf.data(), stored.rtf.size());
}

CircleTextStoredRecord ReadCircleTextRecord(plat::Archive& ar)
{
    CircleTextStoredRecord stored;
    ReadArchiveBlock(&ar, &stored.format, sizeof(stored.format));
    ReadArchiveBlock(&ar, &stored.line, sizeof(stored.line));
    ReadArchiveBlock(&ar, &stored.fill, sizeof(stored.fill));
    ReadArchiveBlock(&ar, &stored.record, sizeof(stored.record));
    ar >> stored.rect.left >> stored.rect.top >> stored.rect.right >> stored.rect.bottom;
    const uint32_t count = ar.ReadUInt32();
    // Must come before the resize: a damaged count would otherwise decide how much memory is
    // requested.
    ar.Require(count);
    stored.rtf.resize(count);
    if (count != 0) ar.ReadExact(stored.rtf.data(), count);
    return stored;
}
