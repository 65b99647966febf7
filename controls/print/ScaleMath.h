#pragma once
// Integer scaling for the preview: products of two ratios computed without overflow and
// conversions that saturate at the 32-bit limits instead of wrapping.

#include <cstdint>

namespace pressbox {

// factor * num1 * num2 / (den1 * den2), rounded half up as (n + d / 2) / d. A zero
// denominator gives the largest or smallest 32-bit value by the numerator's sign; a
// result outside 32 bits saturates.
int32_t MultMultDivDiv(int32_t factor, int32_t num1, int32_t num2, int32_t den1, int32_t den2);

// value * num / den rounded to the nearest integer, saturating (den 0 gives -1, as the
// system's multiply-divide does).
int32_t MulDiv(int32_t value, int32_t num, int32_t den);

// A double brought to the 32-bit range and rounded.
int32_t SaturateToInt(double value);

} // namespace pressbox
