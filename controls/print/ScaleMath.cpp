/*
 * Computes scaled products in 128-bit integers and narrows them to 32 bits only at the end, where
 * Saturate clamps what does not fit.
 */
#include "controls/print/ScaleMath.h"

#include <cmath>
#include <limits>

namespace pressbox {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

int32_t Saturate(__int128 value)
{
    if (value > kMax) return kMax;
    if (value < kMin) return kMin;
    return static_cast<int32_t>(value);
}

} // namespace

int32_t MultMultDivDiv(int32_t factor, int32_t num1, int32_t num2, int32_t den1, int32_t den2)
{
    // 96 bits hold the numerator and 64 the denominator, so nothing is halved or lost.
    __int128 numerator = static_cast<__int128>(factor) * num1 * num2;
    __int128 denominator = static_cast<__int128>(den1) * den2;
    if (denominator == 0) return numerator < 0 ? kMin : kMax;
    // The sign moves to the numerator, because the rounding below needs a positive denominator.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // Half is added whatever the sign and the division truncates towards zero: -7 / 2 gives (-7 +
    // 1) / 2 = -3, where MulDiv gives (-7 - 1) / 2 = -4.
    return Saturate((numerator + denominator / 2) / denominator);
}

int32_t MulDiv(int32_t value, int32_t num, int32_t den)
{
    if (den == 0) return -1;
    __int128 product = static_cast<__int128>(value) * num;
    __int128 d = den;
    if (d < 0) {
        product = -product;
        d = -d;
    }
    const __int128 half = d / 2;
    return Saturate(product >= 0 ? (product + half) / d : (product - half) / d);
}

int32_t SaturateToInt(double value)
{
    // NaN fails both range comparisons below, so it has to be caught before lround.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(kMax)) return kMax;
    if (value <= static_cast<double>(kMin)) return kMin;
    return static_cast<int32_t>(std::lround(value));
}

} // namespace pressbox
