#pragma once
// The circle text's own record (100 bytes, the fourth block of its stored record, so the
// layout is fixed): the option group, the on- and off-values and the circle option.
// Texts are byte limits in UTF-8; a text stored without its terminating zero is read up to
// its field size and its bytes are kept as they are.

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr size_t kCircleTextFieldSize = 32;
inline constexpr size_t kCircleTextMaxBytes = kCircleTextFieldSize - 1;

struct CircleTextRecord {
    char group[kCircleTextFieldSize] = {};       // empty: the object belongs to no group
    char onValue[kCircleTextFieldSize] = {'1'};  // written when the object is circled
    char offValue[kCircleTextFieldSize] = {'0'}; // written when it is not
    int32_t circle = 0;                          // 1 a true circle, 0 an ellipse
};
static_assert(sizeof(CircleTextRecord) == 100);

// The text of a field, up to its terminating zero or its size.
std::string CircleTextField(const char (&field)[kCircleTextFieldSize]);
// Puts text into a field: at most 31 bytes cut on a character boundary, zero-filled.
void SetCircleTextField(char (&field)[kCircleTextFieldSize], std::string_view text);
