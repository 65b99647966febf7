#pragma once
// The document's length unit, 1/1270 inch (one fiftieth of a millimetre), and the units it is
// converted to and from. Integer expressions keep their integer arithmetic and floating ones
// theirs: `x * kUnitsPerInch / kPointsPerInch` with a double x is x * 1270.0 / 72.0 exactly.

namespace plat {

inline constexpr int kUnitsPerInch = 1270;
inline constexpr int kUnitsPerMillimetre = 50;
inline constexpr int kPointsPerInch = 72;
inline constexpr int kTwipsPerInch = 1440;
// A screen pixel as the system counts it, whatever the display's real density.
inline constexpr int kScreenPixelsPerInch = 96;

// The ratios the drawing and export code scale by, each written once.
inline constexpr double kUnitsPerPoint = static_cast<double>(kUnitsPerInch) / kPointsPerInch;
inline constexpr double kPointsPerUnit = static_cast<double>(kPointsPerInch) / kUnitsPerInch;
inline constexpr double kTwipsPerUnit = static_cast<double>(kTwipsPerInch) / kUnitsPerInch;
inline constexpr double kUnitsPerScreenPixel = static_cast<double>(kUnitsPerInch) / kScreenPixelsPerInch;
inline constexpr double kScreenPixelsPerUnit = static_cast<double>(kScreenPixelsPerInch) / kUnitsPerInch;
// Font sizes are kept in half points.
inline constexpr double kUnitsPerHalfPoint = static_cast<double>(kUnitsPerInch) / (2 * kPointsPerInch);

// Conversions that divide last, so that whole points or twips give the correctly rounded
// length (a precomputed ratio can land a half-way length a hair below its half).
constexpr double PointsToUnits(double points) { return points * kUnitsPerInch / kPointsPerInch; }
constexpr double TwipsToUnits(double twips) { return twips * kUnitsPerInch / kTwipsPerInch; }
constexpr double ScreenPixelsToUnits(double pixels) { return pixels * kUnitsPerInch / kScreenPixelsPerInch; }
// A font's height kept in half points as a length, truncated as the text drawing takes it.
constexpr int HalfPointsToUnits(long halfPoints) { return static_cast<int>(halfPoints * kUnitsPerHalfPoint); }

} // namespace plat
