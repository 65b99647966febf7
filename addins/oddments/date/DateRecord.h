#pragma once
// The date object's record: the date picture it shows its value in. The layout is what
// the kind interface hands out and what the document stores, so every byte binds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
