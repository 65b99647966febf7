#pragma once
// A text field's number format: the last 336 bytes of a text object's format block, read
// by the form document when it formats a field's text. The layout is stored in files and
// handed between libraries as it stands.

#include <cstddef>
#include <cstdint>

struct NumberFormat {
    int32_t prefixFlag;
    char prefix[24];
    int32_t suffixFlag;
    char suffix[24];
    int32_t numericFlag;
    int32_t thousandsFlag;
    int32_t fixedDecimalsFlag;
    int32_t decimals;
    int32_t pictureFlag;
    char inputPicture[129];
    char outputPicture[129];
    char reserved[2];
};

static_assert(sizeof(NumberFormat) == 336);
static_assert(offsetof(NumberFormat, suffixFlag) == 28);
static_assert(offsetof(NumberFormat, numericFlag) == 56);
static_assert(offsetof(NumberFormat, decimals) == 68);
static_assert(offsetof(NumberFormat, inputPicture) == 76);
static_assert(offsetof(NumberFormat, outputPicture) == 205);
