#pragma once
// The rotated-text box: four corners in the text's reading order (0 top-left, 1 top-right,
// 2 bottom-right, 3 bottom-left) and the four side midpoints (4 top, 5 right, 6 bottom,
// 7 left), in document units. Everything here is plain arithmetic on the program's own
// angle constants, so that stored boxes and their drawings agree to the unit.

#include "platform/gdi/Geometry.h"

#include <array>
#include <cstdint>

using ReelTextBox = std::array<plat::Point, 8>;

// Degrees to radians and back, with the program's approximation of pi.
constexpr double kReelDegreesToRadians = 0.0174532925;
constexpr double kReelRadiansToDegrees = 57.29577957855229;
// Sides dragged closer than this to the opposite side are set to the minimum side.
constexpr int32_t kReelMinimumSideTrigger = 70;
constexpr int32_t kReelMinimumSide = 80;

// A computed coordinate truncated towards zero and held within the 32-bit range.
int32_t ReelTrunc(double value);
// trunc(angle + 0.5), the whole degree angle comparisons use; 0 for an angle that is not finite.
int32_t ReelWholeAngle(double angleDegrees);
// The angle drawing uses: a stored angle that is not finite draws as 0.
double ReelDrawnAngle(double angleDegrees);

// Recomputes points 4-7 from the corners, halves truncated.
void SetReelMidpoints(ReelTextBox& box);
// An axis-parallel box with corners (x1, y1), (x2, y1), (x2, y2), (x1, y2), not normalised.
ReelTextBox MakeLevelReelBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int32_t ReelBoxWidth(const ReelTextBox& box);
int32_t ReelBoxHeight(const ReelTextBox& box);
plat::Point ReelBoxCentre(const ReelTextBox& box);
// The normalised bounding rectangle of the four corners.
plat::Rect ReelBoxBounds(const ReelTextBox& box);
plat::Point ReelLeftMidpoint(const ReelTextBox& box);
plat::Point ReelRightMidpoint(const ReelTextBox& box);
void OffsetReelBox(ReelTextBox& box, int32_t dx, int32_t dy);

// Rebuilds corners 1-3 from corner 0 for a box of that height and width at the angle.
void SetReelBoxSize(ReelTextBox& box, double height, double width, double angleDegrees);
// Turns every point about the centre of centreSource (or of the box itself) by radians,
// clockwise on the page.
void RotateReelBox(ReelTextBox& box, double radians, const ReelTextBox* centreSource = nullptr);
// Moves handle index 0-7 to (x, y), keeping sides at least the minimum side, and relabels
// the corners so corner 0 is the text's top-left again. An old side of length 0 leaves
// the box as it is.
void ResizeReelBox(ReelTextBox& box, int32_t x, int32_t y, int handleIndex, double angleDegrees);
// Turns the box with rotation handle 100 (left midpoint) or 101 (right midpoint) towards
// (x, y); returns the new angle in degrees, in (0, 360].
double RotateReelBoxByHandle(ReelTextBox& box, int handle, int32_t x, int32_t y);

// The box grown by grow on both sides (a negative grow shrinks it), kept on the same centre.
ReelTextBox ReelHitBox(const ReelTextBox& box, double angleDegrees, int32_t grow);
// Whether (x, y) lies inside the polygon of the box's four corners (non-zero winding).
bool ReelBoxContains(const ReelTextBox& box, int32_t x, int32_t y);

// The resize cursor of a handle 100-107 for the box's angle class; 0 for other handles.
int ReelResizeCursor(int handle, double angleDegrees);
