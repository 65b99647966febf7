/*
 * Keeps the eight points of a turned text box consistent while it is moved, resized, turned and
 * hit-tested. The corners carry the shape; midpoints are derived from them and must be refreshed
 * once the corners are final. Resizing works on the corners alone, then relabels them by angle and
 * recomputes the midpoints. Calculations run in doubles and go back to integers by truncation.
 * Page y grows downwards while text angles grow counter-clockwise, which explains the minus signs
 * before the sine terms.
 */
#include "addins/oddments/reeltext/ReelTextGeometry.h"

#include "common/PointGeometry.h"
#include "common/RoundingAndAngles.h"
#include "platform/ui/Cursor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct ReelVec {
    double x;
    double y;
};

ReelVec ToVec(plat::Point p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

double ReelLength(ReelVec a, ReelVec b) { return std::hypot(b.x - a.x, b.y - a.y); }

plat::Point TruncPoint(ReelVec v) { return {ReelTrunc(v.x), ReelTrunc(v.y)}; }

// The 64-bit parameters keep the sum of two coordinates from overflowing. Division truncates
// towards zero, so -3 and 0 give -1.
int32_t Half(int64_t a, int64_t b) { return static_cast<int32_t>((a + b) / 2); }

// The foot of the perpendicular from t onto the line through from and to, in doubles.
ReelVec PerpendicularFoot(ReelVec t, ReelVec from, ReelVec to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared == 0) return from;
    // f is the position along the line, 0 at from and 1 at to; values outside that range lie
    // beyond the ends.
    const double f = ((t.x - from.x) * dx + (t.y - from.y) * dy) / lengthSquared;
    return {from.x + f * dx, from.y + f * dy};
}

// The same foot through the line's slope and intercept, truncated as corner drags expect.
plat::Point SlopeFoot(plat::Point t, plat::Point o, plat::Point a)
{
    // The points o and a must differ in x, or the slope divides by zero. ResizeCorner deals with
    // vertical sides before it gets here.
    const double k = (static_cast<double>(a.y) - o.y) / (static_cast<double>(a.x) - o.x);
    const double b0 = o.y - k * o.x;
    const int32_t x = ReelTrunc((t.x + k * (t.y - b0)) / (k * k + 1));
    // Here y follows from the already truncated x. With o (0, 0), a (3, 4) and t (10, 2) the exact
    // foot is (4.56, 6.08), but the result is (4, 5).
    return {x, ReelTrunc(x * k + b0)};
}

// -1 when foot lies on the other side of o than old along y, else +1.
double SideSign(plat::Point foot, plat::Point o, plat::Point old)
{
    return (static_cast<double>(foot.y) - o.y) * (static_cast<double>(old.y) - o.y) < 0 ? -1.0 : 1.0;
}

// The corner opposite the dragged one stays fixed, and the two neighbours slide along their lines
// through it. For corner 0 the fixed corner is 2 and the neighbours are 1 and 3. Both neighbours
// are references into the box, so writing them changes it.
void ResizeCorner(ReelTextBox& box, plat::Point t, int d)
{
    static constexpr int kNeighbourA[4] = {1, 0, 3, 0};
    static constexpr int kNeighbourB[4] = {3, 2, 1, 2};
    const plat::Point o = box[(d + 2) % 4];
    plat::Point& a = box[kNeighbourA[d]];
    plat::Point& b = box[kNeighbourB[d]];
    // With a vertical side no slope exists, and the other side is level. The neighbours then
    // simply take one coordinate of the pointer each: dragging corner 0 of a level box to (50, 60)
    // gives corner 1 the y 60 and corner 3 the x 50.
    if (a.x == o.x) {
        a.y = t.y;
        b.x = t.x;
        box[d] = t;
        return;
    }
    if (b.x == o.x) {
        b.y = t.y;
        a.x = t.x;
        box[d] = t;
        return;
    }
    plat::Point footA = SlopeFoot(t, o, a);
    plat::Point footB = SlopeFoot(t, o, b);
    const ReelVec vo = ToVec(o);
    const double lengthA = ReelLength(vo, ToVec(footA));
    const double lengthB = ReelLength(vo, ToVec(footB));
    // A side below the trigger is pushed out to the minimum, while lengths between the two stay:
    // 60 becomes 80, but 75 remains 75.
    if (lengthA < kReelMinimumSideTrigger || lengthB < kReelMinimumSideTrigger) {
        const double oldA = ReelLength(vo, ToVec(a));
        const double oldB = ReelLength(vo, ToVec(b));
        // A side without length has no direction to extend along, so the box is left untouched.
        if (oldA == 0 || oldB == 0) return;
        // The signs record whether the drag crossed the fixed corner, so that a short side is
        // extended towards the pointer's side and not back to the old one.
        const double signA = SideSign(footA, o, a);
        const double signB = SideSign(footB, o, b);
        const ReelVec unitA{signA * (a.x - vo.x) / oldA, signA * (a.y - vo.y) / oldA};
        const ReelVec unitB{signB * (b.x - vo.x) / oldB, signB * (b.y - vo.y) / oldB};
        if (lengthA < kReelMinimumSideTrigger) {
            footA = TruncPoint({vo.x + kReelMinimumSide * unitA.x, vo.y + kReelMinimumSide * unitA.y});
            t = TruncPoint({footB.x + kReelMinimumSide * unitA.x, footB.y + kReelMinimumSide * unitA.y});
        }
        // This has to follow the check of the first side: when both are short, t is rebuilt from
        // the footA already lengthened above.
        if (lengthB < kReelMinimumSideTrigger) {
            footB = TruncPoint({vo.x + kReelMinimumSide * unitB.x, vo.y + kReelMinimumSide * unitB.y});
            t = TruncPoint({footA.x + kReelMinimumSide * unitB.x, footA.y + kReelMinimumSide * unitB.y});
        }
    }
    // The neighbours are written last because the directions and signs above are computed from
    // their old positions.
    a = footA;
    b = footB;
    box[d] = t;
}

void ResizeSide(ReelTextBox& box, plat::Point t, int d)
{
    // The moving side g-o and the fixed side's neighbours l (of g) and m (of o).
    static constexpr int kG[4] = {0, 1, 2, 3};
    static constexpr int kO[4] = {1, 2, 3, 0};
    static constexpr int kL[4] = {3, 0, 1, 2};
    static constexpr int kM[4] = {2, 3, 0, 1};
    // Side handles start at index 4. Index 5, the right side, moves corners 1 and 2, with 0 and 3
    // as the fixed ends.
    const int i = d - 4;
    plat::Point& g = box[kG[i]];
    plat::Point& o = box[kO[i]];
    const plat::Point l = box[kL[i]];
    const plat::Point m = box[kM[i]];
    const plat::Point handle = box[d];
    // The adjoining sides are vertical, so the moving side is level and just its y changes.
    // Comparing the handle with g confirms that the moving side really has some horizontal extent.
    if ((g.x == l.x || o.x == m.x) && handle.x != g.x) {
        g.y = o.y = t.y;
        return;
    }
    if ((g.y == l.y || o.y == m.y) && handle.y != g.y) {
        g.x = o.x = t.x;
        return;
    }
    // Projecting the pointer onto both adjoining sides drops any movement along the dragged side,
    // so that side stays parallel to itself.
    ReelVec footG = PerpendicularFoot(ToVec(t), ToVec(l), ToVec(g));
    ReelVec footO = PerpendicularFoot(ToVec(t), ToVec(m), ToVec(o));
    if (ReelTrunc(ReelLength(ToVec(l), footG)) < kReelMinimumSideTrigger) {
        const double side = ReelLength(ToVec(l), ToVec(g));
        if (side == 0) return;
        const double sign = (footG.y - l.y) * (static_cast<double>(g.y) - l.y) < 0 ? -1.0 : 1.0;
        const ReelVec unit{sign * (g.x - l.x) / side, sign * (g.y - l.y) / side};
        footG = {l.x + kReelMinimumSide * unit.x, l.y + kReelMinimumSide * unit.y};
        // Both ends use the same direction and length, which keeps the moving side parallel to the
        // fixed one.
        footO = {m.x + kReelMinimumSide * unit.x, m.y + kReelMinimumSide * unit.y};
    }
    g = TruncPoint(footG);
    o = TruncPoint(footO);
}

// Puts corner 0 back at the text's top-left after a drag that may have turned the box over.
void RelabelCorners(ReelTextBox& box, double angleDegrees)
{
    const int32_t r = ReelWholeAngle(angleDegrees);
    const plat::Rect level = plat::Rect(box[0], box[2]).Normalized();
    const plat::Point lt{level.left, level.top}, rt{level.right, level.top};
    const plat::Point rb{level.right, level.bottom}, lb{level.left, level.bottom};
    // A level box can carry either 0 or 360, since turning by handle yields 360 for level.
    if (r == 0 || r == 360) {
        box[0] = lt, box[1] = rt, box[2] = rb, box[3] = lb;
        return;
    }
    // At 90 degrees the text reads up the page, so its top-left is the lower left corner of the
    // page rectangle.
    if (r == 90) {
        box[0] = lb, box[1] = lt, box[2] = rt, box[3] = rb;
        return;
    }
    if (r == 180) {
        box[0] = rb, box[1] = lb, box[2] = lt, box[3] = rt;
        return;
    }
    if (r == 270) {
        box[0] = rt, box[1] = rb, box[2] = lb, box[3] = lt;
        return;
    }
    // On a slanted box the leftmost, rightmost, top and bottom corners are four different ones,
    // which is enough to identify them.
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 1; i < 4; ++i) {
        if (box[i].x < box[minX].x) minX = i;
        if (box[i].x > box[maxX].x) maxX = i;
        if (box[i].y < box[minY].y) minY = i;
        if (box[i].y > box[maxY].y) maxY = i;
    }
    // The reordering needs a copy, because writing in place would overwrite corners still to be
    // read.
    const std::array<plat::Point, 4> old{box[0], box[1], box[2], box[3]};
    std::array<int, 4> order;
    // At 30 degrees the text climbs to the right: its top-left is the leftmost corner, its
    // top-right the highest, then come the rightmost and the lowest.
    if (r < 90) order = {minX, minY, maxX, maxY};
    else if (r < 180) order = {maxY, minX, minY, maxX};
    else if (r < 270) order = {maxX, maxY, minX, minY};
    else if (r < 360) order = {minY, maxX, maxY, minX};
    else return;
    for (int i = 0; i < 4; ++i) box[i] = old[order[i]];
}

} // namespace

int32_t ReelTrunc(double value)
{
    // NaN would pass through the clamp unchanged, and converting it to an integer is undefined, so
    // it is caught first.
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(value), lo, hi));
}

// Rounds positive angles to the nearest degree: 89.6 gives 90, and 359.5 gives 360 rather than 0.
int32_t ReelWholeAngle(double angleDegrees) { return ReelTrunc(ReelDrawnAngle(angleDegrees) + 0.5); }

double ReelDrawnAngle(double angleDegrees)
{
    // Finite angles of 1e9 degrees or more in size also count as 0.
    return std::isfinite(angleDegrees) && std::fabs(angleDegrees) < 1e9 ? angleDegrees : 0.0;
}

void SetReelMidpoints(ReelTextBox& box)
{
    for (int i = 0; i < 4; ++i) {
        const plat::Point a = box[i];
        // The index wraps, so point 7 lies between corners 3 and 0.
        const plat::Point b = box[(i + 1) % 4];
        box[4 + i] = {Half(a.x, b.x), Half(a.y, b.y)};
    }
}

ReelTextBox MakeLevelReelBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    ReelTextBox box{};
    box[0] = {x1, y1};
    box[1] = {x2, y1};
    box[2] = {x2, y2};
    box[3] = {x1, y2};
    SetReelMidpoints(box);
    return box;
}

int32_t ReelBoxWidth(const ReelTextBox& box) { return ReelTrunc(ReelLength(ToVec(box[0]), ToVec(box[1]))); }

int32_t ReelBoxHeight(const ReelTextBox& box) { return ReelTrunc(ReelLength(ToVec(box[0]), ToVec(box[3]))); }

// One diagonal is enough, as the diagonals of a rectangle meet at its centre.
plat::Point ReelBoxCentre(const ReelTextBox& box) { return {Half(box[0].x, box[2].x), Half(box[0].y, box[2].y)}; }

plat::Rect ReelBoxBounds(const ReelTextBox& box)
{
    plat::Rect bounds{box[0].x, box[0].y, box[0].x, box[0].y};
    for (int i = 1; i < 4; ++i) {
        bounds.left = std::min(bounds.left, box[i].x);
        bounds.top = std::min(bounds.top, box[i].y);
        bounds.right = std::max(bounds.right, box[i].x);
        bounds.bottom = std::max(bounds.bottom, box[i].y);
    }
    return bounds;
}

// This and the right midpoint are computed from the corners, so they hold even when points 7 and 5
// have not been refreshed yet.
plat::Point ReelLeftMidpoint(const ReelTextBox& box) { return {Half(box[3].x, box[0].x), Half(box[3].y, box[0].y)}; }

plat::Point ReelRightMidpoint(const ReelTextBox& box) { return {Half(box[2].x, box[1].x), Half(box[2].y, box[1].y)}; }

void OffsetReelBox(ReelTextBox& box, int32_t dx, int32_t dy)
{
    // Adding in doubles avoids integer overflow before the result is clamped.
    for (plat::Point& p : box) p = {ReelTrunc(static_cast<double>(p.x) + dx), ReelTrunc(static_cast<double>(p.y) + dy)};
}

// Corner 0 is the anchor, and the old corners 1-3 are not read. From (1000, 1000) with width 300
// and height 100, angle 0 puts corner 1 at (1300, 1000) and corner 3 at about (1000, 1100); angle
// 90 puts them at about (1000, 700) and (1100, 1000).
void SetReelBoxSize(ReelTextBox& box, double height, double width, double angleDegrees)
{
    const double a = ReelDrawnAngle(angleDegrees) * kReelDegreesToRadians;
    const double e = width * std::cos(a);
    const double s = width * std::sin(a);
    const ReelVec p0 = ToVec(box[0]);
    box[1] = TruncPoint({p0.x + e, p0.y - s});
    const double b = a - kAngleHalfPi;
    box[3] = TruncPoint({height * std::cos(b) + p0.x, p0.y - height * std::sin(b)});
    box[2] = TruncPoint({box[3].x + e, box[3].y - s});
    SetReelMidpoints(box);
}

void RotateReelBox(ReelTextBox& box, double radians, const ReelTextBox* centreSource)
{
    // The centre is fixed before the loop, since turning the points changes the corners it is
    // computed from.
    const plat::Point c = ReelBoxCentre(centreSource ? *centreSource : box);
    for (plat::Point& p : box) RotatePointAround(&p, c.x, c.y, p.x, p.y, radians);
}

void ResizeReelBox(ReelTextBox& box, int32_t x, int32_t y, int handleIndex, double angleDegrees)
{
    if (handleIndex < 0 || handleIndex > 7) return;
    const ReelTextBox before = box;
    if (handleIndex < 4) ResizeCorner(box, {x, y}, handleIndex);
    else ResizeSide(box, {x, y}, handleIndex);
    // An unchanged box is left with its present corner order; this also covers resizes refused
    // because of a side of length 0.
    if (box == before) return;
    RelabelCorners(box, angleDegrees);
    // Midpoints come after the relabelling, because their positions depend on which corner is
    // which.
    SetReelMidpoints(box);
}

double RotateReelBoxByHandle(ReelTextBox& box, int handle, int32_t x, int32_t y)
{
    const plat::Point h = handle == 100 ? ReelLeftMidpoint(box) : ReelRightMidpoint(box);
    const plat::Point c = ReelBoxCentre(box);
    // The turn is the angle between the handle and the pointer as seen from the centre, so the
    // pointer's distance does not matter.
    const double turn = AngleDiff(LineAngle(c.x, c.y, h.x, h.y), LineAngle(c.x, c.y, x, y));
    for (plat::Point& p : box) RotatePointAround(&p, c.x, c.y, p.x, p.y, turn);
    // The turned side midpoints themselves, so a box turned back to level reads exactly 360.
    const plat::Point left = box[7];
    const plat::Point right = box[5];
    // The left handle is measured towards the centre and the right one away from it, so both give
    // the reading direction of the text. A direction of 0 leaves the full circle, hence 360 for a
    // level box.
    const double radians = handle == 100 ? kAngleTwoPi - LineAngle(left.x, left.y, c.x, c.y)
                                         : kAngleTwoPi - LineAngle(c.x, c.y, right.x, right.y);
    return radians * kReelRadiansToDegrees;
}

ReelTextBox ReelHitBox(const ReelTextBox& box, double angleDegrees, int32_t grow)
{
    ReelTextBox test = box;
    // A box of 1000 by 400 with grow 200 becomes 1200 by 600.
    SetReelBoxSize(test, static_cast<double>(ReelBoxHeight(box)) + grow, static_cast<double>(ReelBoxWidth(box)) + grow,
                   angleDegrees);
    const plat::Point want = ReelBoxCentre(box);
    const plat::Point have = ReelBoxCentre(test);
    // The resize keeps corner 0 in place, so the growth lies on two sides until this shift spreads
    // it evenly around the centre.
    OffsetReelBox(test, want.x - have.x, want.y - have.y);
    return test;
}

bool ReelBoxContains(const ReelTextBox& box, int32_t x, int32_t y)
{
    int winding = 0;
    for (int i = 0; i < 4; ++i) {
        const ReelVec a = ToVec(box[i]);
        const ReelVec b = ToVec(box[(i + 1) % 4]);
        const double cross = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
        // An edge includes its end with the smaller y and excludes the other, so a corner at the
        // height of the point is not counted twice. Upward and downward crossings count with
        // opposite signs, which makes the test work for either corner order.
        if (a.y <= y) {
            if (b.y > y && cross > 0) ++winding;
        } else if (b.y <= y && cross < 0) {
            --winding;
        }
    }
    return winding != 0;
}

int ReelResizeCursor(int handle, double angleDegrees)
{
    if (handle < 100 || handle > 107) return 0;
    const double a = angleDegrees;
    // Class 1 covers nearly level text in both reading directions and is also the fallback for
    // angles outside the ranges below.
    int angleClass = 1;
    if ((a >= 70 && a <= 110) || (a >= 250 && a <= 290)) angleClass = 2;
    else if ((a > 20 && a < 70) || (a > 200 && a < 250)) angleClass = 3;
    else if ((a > 110 && a < 160) || (a > 290 && a < 340)) angleClass = 4;
    // Rows: corners 0 and 2, corners 1 and 3, top and bottom, right and left.
    static constexpr int kCursors[4][4] = {
        {plat::IDC_SIZENWSE, plat::IDC_SIZENESW, plat::IDC_SIZEWE, plat::IDC_SIZENS},
        {plat::IDC_SIZENESW, plat::IDC_SIZENWSE, plat::IDC_SIZENS, plat::IDC_SIZEWE},
        {plat::IDC_SIZENS, plat::IDC_SIZEWE, plat::IDC_SIZENWSE, plat::IDC_SIZENESW},
        {plat::IDC_SIZEWE, plat::IDC_SIZENS, plat::IDC_SIZENESW, plat::IDC_SIZENWSE},
    };
    const int index = handle - 100;
    // Opposite handles share a row. Handle 105 has index 5 and so row 3; at 90 degrees the class
    // is 2, which gives the north-south cursor.
    const int row = index < 4 ? index % 2 : 2 + index % 2;
    return kCursors[row][angleClass - 1];
}
