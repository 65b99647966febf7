#include "addins/oddments/date/DateRecord.h"

#include "platform/core/CodePage.h"

#include <cstring>

std::string DatePictureOf(const DateRecord& record)
{
    return std::string(record.format, strnlen(record.format, kDatePictureBytes));
}

void SetDatePicture(DateRecord& record, std::string_view picture)
{
    const std::string cut = plat::TruncateUtf8(picture, kDatePictureBytes);
    std::memset(record.format, 0, kDatePictureBytes);
    std::memcpy(record.format, cut.data(), cut.size());
    if (cut.size() == kDatePictureBytes) record.reserved = 0;
}
