/*
 * Copies text formatting between the host's format block and the attribute record, and saves and
 * loads the stored record in one fixed order that writer and reader must share.
 */
#include "addins/oddments/reeltext/ReelTextRecord.h"

#include "common/ArchiveBlocks.h"
#include "platform/archive/Archive.h"

#include <cstring>

void CopyFormatToAttributes(const TextFormat& format, ReelTextAttributes& record)
{
    std::memcpy(static_cast<void*>(&record.format), static_cast<const void*>(&format), sizeof(record.format));
    record.font = format.font;
}

void CopyAttributesToFormat(const ReelTextAttributes& record, TextFormat& format)
{
    // Only the leading bytes that the record carries and the font are overwritten; the rest of the
    // host's block keeps its values, so pass in a filled block.
    std::memcpy(static_cast<void*>(&format), static_cast<const void*>(&record.format), sizeof(record.format));
    format.font = record.font;
}

void WriteReelTextRecord(plat::Archive& ar, const ReelTextStoredRecord& record)
{
    for (const plat::Point& p : record.corners) ar << p.x << p.y;
    ar.WriteString(record.text);
    WriteArchiveBlock(&ar, &record.attributes, sizeof(record.attributes));
}

ReelTextStoredRecord ReadReelTextRecord(plat::Archive& ar)
{
    ReelTextStoredRecord record;
    for (plat::Point& p : record.corners) ar >> p.x >> p.y;
    record.text = ar.ReadString();
    ReadArchiveBlock(&ar, &record.attributes, sizeof(record.attributes));
    return record;
}
