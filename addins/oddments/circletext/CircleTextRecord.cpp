/*
 * Reads and writes the record's fixed-size text fields; clearing before the copy leaves the zero
 * that ends even a 31-byte text.
 */
#include "addins/oddments/circletext/CircleTextRecord.h"

#include "platform/core/CodePage.h"

#include <cstring>

std::string CircleTextField(const char (&field)[kCircleTextFieldSize])
{
    return std::string(field, strnlen(field, kCircleTextFieldSize));
}

void SetCircleTextField(char (&field)[kCircleTextFieldSize], std::string_view text)
{
    const size_t length = plat::Utf8PrefixLength(text, kCircleTextMaxBytes);
    std::memset(field, 0, kCircleTextFieldSize);
    std::memcpy(field, text.data(), length);
}
