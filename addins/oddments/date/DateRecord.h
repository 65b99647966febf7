#pragma once
// The date object's record: the date picture it shows its value in. The layout is what
// the kind interface hands out and what the document stores, so every byte binds.

#include "objects/api/TextFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {
class Archive;
}

struct DateRecord {
    char format[100] = {}; // zero-terminated unless the picture has 100 bytes
    uint8_t reserved = 0;  // kept and copied, never read
};
static_assert(sizeof(DateRecord) == 101);
static_assert(offsetof(DateRecord, reserved) == 100);

inline constexpr size_t kDatePictureBytes = sizeof(DateRecord::format);

// The picture: the format bytes up to their terminator, all 100 when there is none.
std::string DatePictureOf(const DateRecord& record);
// Puts picture in, cut to 100 bytes on a character boundary; a 100-byte picture ends in
// the reserved byte, which is then its terminator.
void SetDatePicture(DateRecord& record, std::string_view picture);

// The object's part of the document stream: the host's text format as a block, then the
// date record as a block of its byte count.
struct DateStoredRecord {
    TextFormat format; // line spacing 240 where the stored block is short
    DateRecord record;
};
// Reads both blocks; record bytes beyond those stored keep base's values, and bytes beyond
// the record's 101 are skipped. Short input throws plat::ArchiveException.
DateStoredRecord ReadDateStoredRecord(plat::Archive& ar, const DateRecord& base);
void WriteDateStoredRecord(plat::Archive& ar, const DateStoredRecord& stored);
