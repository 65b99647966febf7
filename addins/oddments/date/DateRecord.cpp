/*
 * Turns the fixed 100-byte picture field into a string and back, and moves the text format and the
 * record through an archive, format first in both directions.
 */
#include "addins/oddments/date/DateRecord.h"

#include "common/ArchiveBlocks.h"
#include "platform/core/CodePage.h"

#include <cstring>

std::string DatePictureOf(const DateRecord& record)
{
    return std::string(record.format, strnlen(record.format, kDatePictureBytes));
}

void SetDatePicture(DateRecord& record, std::string_view picture)
{
    const std::string cut = plat::TruncateUtf8(picture, kDatePictureBytes);
    // Clearing first leaves zeros behind a shorter picture, so no bytes of the old one remain in
    // the stored record.
    std::memset(record.format, 0, kDatePictureBytes);
    std::memcpy(record.format, cut.data(), cut.size());
    if (cut.size() == kDatePictureBytes) record.reserved = 0;
}

DateStoredRecord ReadDateStoredRecord(plat::Archive& ar, const DateRecord& base)
{
    DateStoredRecord stored;
    stored.record = base;
    ReadArchiveBlock(&ar, &stored.format, sizeof stored.format);
    ReadArchiveBlock(&ar, &stored.record, sizeof stored.record);
    return stored;
}

void WriteDateStoredRecord(plat::Archive& ar, const DateStoredRecord& stored)
{
    WriteArchiveBlock(&ar, &stored.format, sizeof stored.format);
    WriteArchiveBlock(&ar, &stored.record, sizeof stored.record);
}
