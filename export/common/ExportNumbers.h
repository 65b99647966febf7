#pragma once
// Number and length text the filters share. Everything is written with a point as decimal
// separator, whatever the locale.

#include <optional>
#include <string>

namespace exportnum {

// The length units a filter can write; lengths come in units of 1/1270 inch.
enum LengthUnit : int { kInches = 0, kCentimetres = 1, kMillimetres = 2, kPoints = 3, kPicas = 4 };

// "%.<decimals>f" of value, locale-independent.
std::string Fixed(double value, int decimals);

// The decimal text of value with decimals digits after the point (up to 12; decimals <= 0:
// that many trailing zero digits before it), rounded by mode: 0 cut, 1 up on any further
// digit, 2 half up; on the magnitude, so negatives mirror positives, and a result that reads
// as zero carries no minus sign. A value that is not finite reads as 0.
std::string FormatNumber(double value, int decimals, int mode);

// A length in units in unit (picas at least 1); nothing for an unknown unit.
std::optional<double> LengthInUnit(double length, int unit);

} // namespace exportnum
