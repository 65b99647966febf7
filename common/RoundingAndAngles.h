#pragma once
// Arithmetic that must give the same result in every library: rounding, line widths and
// the angles of segments. The constants are the program's own approximations of pi, kept
// as they are so that stored and computed angles agree everywhere.

#include "platform/com/ComBase.h"

constexpr double kAngleHalfPi = 1.570796325;
constexpr double kAnglePi = 3.14159265;
constexpr double kAngleThreeHalvesPi = 4.712388975;
constexpr double kAngleTwoPi = 6.2831853;

// value rounded to decimals places, halves away from zero. The half is judged on the
// product of the stored double with 10^decimals, so RoundTo(2.675, 2) is 2.67 (2.675 is
// held as 2.67499999999999982...).
double RoundTo(double value, unsigned decimals);
// a / b rounded toward minus infinity (b != 0).
inline int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
// 1 for x >= 0, else -1.
int Sign(double x);

// The width in document units of a line-width index (0 hairline, 1..3 a quarter, a half
// and three quarters of a point, 4..27 one to 24 points); 0 for an index above 27.
int LineWidthFromIndex(unsigned index);

// The direction of the segment (x1, y1)-(x2, y2) in radians in [0, 2 pi), measured from
// the positive x axis towards the positive y axis; 0 for a segment of no length.
double LineAngle(int x1, int y1, int x2, int y2);
// b - a, raised by 2 pi until it is not negative.
double AngleDiff(double a, double b);
// a + b, lowered by 2 pi while it is 2 pi or more.
double AngleSum(double a, double b);
