/*
 * Computes with an ellipse held as a rectangular, possibly tilted frame: corners P0 to P3, side
 * midpoints P4 to P7 and arc ends P8 and P9. Builders write corners and midpoints together, and
 * the outline derives centre and semi-axes from the corners each time. The drags and
 * NormalizeCircleCorners write corners alone, while DragCircleSide also reads midpoints, so
 * SetCircleMidpoints has to run between one change and the next side drag. P0 and P3 are opposite
 * corners, as are P1 and P2, and every function here depends on that numbering.
 */
#include "addins/oddments/lines/CircleShape.h"

#include "addins/oddments/lines/LineKindSupport.h"
#include "common/RoundingAndAngles.h"

#include <algorithm>
#include <cmath>

namespace {

// Differences and squares of 32-bit coordinates can exceed 32 bits, so lengths and projections are
// worked out in doubles.
struct Vec {
    double x = 0;
    double y = 0;
};

Vec Of(plat::Point p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

double Length(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }

plat::Point Truncated(Vec v) { return {SaturateToInt(v.x), SaturateToInt(v.y)}; }

plat::Point Half(plat::Point a, plat::Point b)
{
    // The sum is made in 64 bits to avoid overflow. The division drops the fraction towards zero:
    // 3 and 4 give 3, -3 and -4 give -3.
    return {static_cast<int32_t>((int64_t{a.x} + b.x) / 2), static_cast<int32_t>((int64_t{a.y} + b.y) / 2)};
}

// Where m falls on the line through from and to, as the multiple of (to - from).
double ProjectionFactor(Vec from, Vec to, Vec m)
{
    const Vec d{to.x - from.x, to.y - from.y};
    const double square = d.x * d.x + d.y * d.y;
    // The factor is 0 at from, 1 at to and negative behind from. From (0, 0) to (10, 0), the point
    // (5, 7) gives 0.5. A line of no length gives 0, so Projection then returns from.
    return square == 0 ? 0 : ((m.x - from.x) * d.x + (m.y - from.y) * d.y) / square;
}

Vec Projection(Vec from, Vec to, Vec m)
{
    const double t = ProjectionFactor(from, to, m);
    return {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
}

} // namespace

plat::Point CirclePoint(const CircleGeometry& g, int index) { return {g.p[index].x, g.p[index].y}; }

void SetCirclePoint(CircleGeometry& g, int index, plat::Point p) { g.p[index] = {p.x, p.y}; }

plat::Point CircleCentre(const CircleGeometry& g) { return Half(CirclePoint(g, 0), CirclePoint(g, 3)); }

void SetCircleMidpoints(CircleGeometry& g)
{
    // P4 and P7 are the two ends of the first axis, P5 and P6 those of the second.
    SetCirclePoint(g, 4, Half(CirclePoint(g, 0), CirclePoint(g, 1)));
    SetCirclePoint(g, 5, Half(CirclePoint(g, 0), CirclePoint(g, 2)));
    SetCirclePoint(g, 6, Half(CirclePoint(g, 1), CirclePoint(g, 3)));
    SetCirclePoint(g, 7, Half(CirclePoint(g, 2), CirclePoint(g, 3)));
}

void SetCircleGeometryFromPoints(CircleGeometry& g, plat::Point c, plat::Point a, plat::Point b, double l1, double l2)
{
    const Vec centre = Of(c);
    Vec axis = Of(a);
    const double r1 = Length({axis.x - centre.x, axis.y - centre.y});
    double r2 = Length({b.x - centre.x, b.y - centre.y});
    // Without a direction or a second length there is no frame. The test comes before l1 and l2
    // are looked at, so given lengths do not help.
    if (r1 == 0 || r2 == 0) return;
    const Vec u{(axis.x - centre.x) / r1, (axis.y - centre.y) / r1};
    // The lengths count as a pair: if either is 0, both are ignored.
    if (l1 != 0 && l2 != 0) {
        axis = Of(Truncated({centre.x + u.x * l1, centre.y + u.y * l1}));
        r2 = l2;
    }
    // The first axis turned by a right angle and given the second length; of b, its distance
    // matters and its direction does not. Centre (0, 0), a (100, 0) and b (0, 50) give q = (0,
    // -50), so P0 is (100, -50), P1 (100, 50), P2 (-100, -50) and P3 (-100, 50).
    const Vec q{r2 * u.y, -r2 * u.x};
    const Vec opposite{2 * centre.x - axis.x, 2 * centre.y - axis.y};
    SetCirclePoint(g, 0, Truncated({axis.x + q.x, axis.y + q.y}));
    SetCirclePoint(g, 1, Truncated({axis.x - q.x, axis.y - q.y}));
    SetCirclePoint(g, 2, Truncated({opposite.x + q.x, opposite.y + q.y}));
    SetCirclePoint(g, 3, Truncated({opposite.x - q.x, opposite.y - q.y}));
    SetCircleMidpoints(g);
}

void SetCircleGeometryFromRect(CircleGeometry& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // The first axis runs vertically here, since P0 and P1 share y2. From (0, 0) to (200, 100), P4
    // is (100, 100) and the centre (100, 50), so the first semi-axis is 50 and the second 100.
    SetCirclePoint(g, 0, {x2, y2});
    SetCirclePoint(g, 1, {x1, y2});
    SetCirclePoint(g, 2, {x2, y1});
    SetCirclePoint(g, 3, {x1, y1});
    SetCircleMidpoints(g);
}

int CircleSegmentCount(const CircleGeometry& g)
{
    const Vec c = Of(CircleCentre(g));
    const Vec a = Of(Half(CirclePoint(g, 0), CirclePoint(g, 1)));
    const Vec b = Of(Half(CirclePoint(g, 0), CirclePoint(g, 2)));
    const int32_t r =
        std::max(SaturateToInt(Length({a.x - c.x, a.y - c.y})), SaturateToInt(Length({b.x - c.x, b.y - c.y})));
    // A radius of 1499 gives 64 segments and 1500 gives 128. The counts are even, as
    // CircleOutlineOf halves them to get its step.
    return r < 1500 ? 64 : r < 2000 ? 128 : r < 2500 ? 256 : 512;
}

CircleOutline CircleOutlineOf(const CircleGeometry& g, int32_t subType)
{
    CircleOutline outline;
    if (subType < 0 || subType > 3) subType = kCircleFull;
    const plat::Point c = CircleCentre(g);
    const plat::Point a = Half(CirclePoint(g, 0), CirclePoint(g, 1));
    const plat::Point b = Half(CirclePoint(g, 0), CirclePoint(g, 2));
    const plat::Point s = CirclePoint(g, 8);
    const plat::Point e = CirclePoint(g, 9);
    // This holds for a whole ellipse too, so the caller must place P8 and P9 away from the centre
    // even when no arc is wanted.
    if (a == c || b == c || s == c || e == c) return outline;
    const double cx = c.x, cy = c.y;
    // The y difference is taken as centre minus point, so angles grow counter-clockwise where y
    // runs downwards. pointAt subtracts its y part for the same reason.
    const double theta = std::atan2(cy - a.y, a.x - cx);
    const double r1 = Length({a.x - cx, a.y - cy});
    const double r2 = Length({b.x - cx, b.y - cy});
    outline.radius1 = SaturateToInt(r1);
    outline.radius2 = SaturateToInt(r2);
    if (r2 == 0) return outline;
    const double pi = std::atan2(0.0, -1.0);
    double from = 0;
    double to = 2 * pi;
    if (subType != kCircleFull) {
        from = std::atan2(cy - s.y, s.x - cx) - theta;
        to = std::atan2(cy - e.y, e.x - cx) - theta;
    }
    // Ellipse parameters whose points lie on the rays from the centre through the arc ends.
    const double ts = std::atan2(r1 * r1 / r2 * std::sin(from), r1 * std::cos(from));
    double te = std::atan2(r1 * r1 / r2 * std::sin(to), r1 * std::cos(to));
    // atan2 stays within half a turn either way, so an end at or before the start is moved on by a
    // whole turn. On a circle, a start at 90 degrees and an end at 0 sweep 270 degrees; equal ends
    // give the full outline.
    if (ts >= te) te += 2 * pi;
    const double cosTheta = std::cos(theta), sinTheta = std::sin(theta);
    auto pointAt = [&](double t) {
        const double x = r1 * std::cos(t), y = r2 * std::sin(t);
        return plat::Point{SaturateToInt(cx + x * cosTheta - y * sinTheta),
                           SaturateToInt(cy - (x * sinTheta + y * cosTheta))};
    };
    const int segments = CircleSegmentCount(g);
    const double step = pi / (segments / 2);
    outline.points.reserve(static_cast<size_t>(segments) + 3);
    outline.points.push_back(pointAt(ts));
    // Steps are counted rather than summed, and one that ends within rounding of the last
    // parameter is the last: a full ellipse has exactly one point per segment and its end.
    const double tolerance = step * 1e-9;
    for (int i = 1;; ++i) {
        double t = ts + i * step;
        // Setting t to te itself makes the exact comparison below end the loop.
        if (t > te - tolerance) t = te;
        outline.points.push_back(pointAt(t));
        if (t == te) break;
    }
    if (subType != kCircleFull) {
        // An end straight above, below or beside the centre gets the centre's own coordinate, so
        // rounding cannot tilt that edge.
        if (e.x == c.x) outline.points.back().x = c.x;
        if (e.y == c.y) outline.points.back().y = c.y;
    }
    if (subType == kCirclePie) outline.points.push_back(c);
    return outline;
}

void DragCircleCorner(CircleGeometry& g, plat::Point m, int d)
{
    static constexpr int kOpposite[4] = {3, 2, 1, 0};
    const Vec G = Of(CirclePoint(g, kOpposite[d]));
    // E and F are the two corners next to the dragged one; G, opposite to it, stays fixed.
    const int ei = d == 0 || d == 3 ? 1 : 0;
    const int fi = d == 0 || d == 3 ? 2 : 3;
    const Vec E = Of(CirclePoint(g, ei)), F = Of(CirclePoint(g, fi)), D = Of(CirclePoint(g, d));
    const Vec eg{E.x - G.x, E.y - G.y}, fg{F.x - G.x, F.y - G.y}, dg{D.x - G.x, D.y - G.y};
    const double le = Length(eg), lf = Length(fg), ld = Length(dg);
    // A frame with no diagonal gives no direction to scale along, so it is left unchanged.
    if (std::lround(ld) == 0) return;
    const double t = ProjectionFactor(G, D, Of(m));
    const Vec x = Projection(G, D, Of(m));
    // The mouse counts by its projection on the diagonal, which keeps the proportions. With G at
    // (0, 0), D at (200, 100) and the mouse at (300, 200), the factor is 1.6 and D goes to about
    // (320, 160). A mouse behind G makes the sign negative, and the frame turns over through G.
    const double k = Length({x.x - G.x, x.y - G.y}) / ld;
    const double sign = t >= 0 ? 1 : -1;
    auto scaled = [&](Vec side) {
        return plat::Point{SaturateToInt(G.x + sign * std::trunc(k * side.x)),
                           SaturateToInt(G.y + sign * std::trunc(k * side.y))};
    };
    plat::Point newE = scaled(eg), newF = scaled(fg), newD = Truncated(x);
    const double newLe = Length({newE.x - G.x, newE.y - G.y});
    const double newLf = Length({newF.x - G.x, newF.y - G.y});
    if (std::trunc(newLe) < kCircleMinimumSide || std::trunc(newLf) < kCircleMinimumSide) {
        // The shorter side gets the minimum, the other keeps the frame's proportions; a side
        // of no length gives no proportion, and both sides then get the minimum.
        const bool eShorter = newLe < newLf;
        const double oldShort = eShorter ? le : lf;
        const double oldLong = eShorter ? lf : le;
        // Sides of 200 and 100 scaled down to 100 and 50 become 140 and 70.
        const double longSide = oldShort == 0 ? kCircleMinimumSide : kCircleMinimumSide * (oldLong / oldShort);
        const double lengthE = eShorter ? kCircleMinimumSide : longSide;
        const double lengthF = eShorter ? longSide : kCircleMinimumSide;
        // A side of no length takes the direction perpendicular to the other.
        Vec ue = le == 0 ? Vec{} : Vec{eg.x / le, eg.y / le};
        Vec uf = lf == 0 ? Vec{} : Vec{fg.x / lf, fg.y / lf};
        if (le == 0) ue = {-uf.y, uf.x};
        if (lf == 0) uf = {ue.y, -ue.x};
        newE = Truncated({G.x + sign * lengthE * ue.x, G.y + sign * lengthE * ue.y});
        newF = Truncated({G.x + sign * lengthF * uf.x, G.y + sign * lengthF * uf.y});
        const double diagonal = std::sqrt(longSide * longSide + kCircleMinimumSide * kCircleMinimumSide);
        newD = Truncated({G.x + sign * diagonal * dg.x / ld, G.y + sign * diagonal * dg.y / ld});
    }
    SetCirclePoint(g, ei, newE);
    SetCirclePoint(g, fi, newF);
    SetCirclePoint(g, d, newD);
}

void DragCircleSide(CircleGeometry& g, plat::Point m, int d)
{
    struct SideDrag {
        int corner1, partner1, corner2, partner2, opposite;
    };
    // Rows are for d = 4 to 7. The two corners on the dragged side move, each along the edge to
    // its partner, and the partners stay.
    static constexpr SideDrag kSides[4] = {{1, 3, 0, 2, 7}, {0, 1, 2, 3, 6}, {1, 0, 3, 2, 5}, {3, 1, 2, 0, 4}};
    const SideDrag& side = kSides[d - 4];
    const plat::Point c1 = CirclePoint(g, side.corner1), p1 = CirclePoint(g, side.partner1);
    const plat::Point c2 = CirclePoint(g, side.corner2), p2 = CirclePoint(g, side.partner2);
    const plat::Point opposite = CirclePoint(g, side.opposite);
    if (c1.x == p1.x || c2.x == p2.x) {
        int32_t y = m.y;
        // With vertical edges only y changes. If the opposite side is at 500, a mouse at 530 gives
        // 571, and one at exactly 500 gives 429.
        if (std::abs(int64_t{m.y} - opposite.y) < kCircleMinimumSide)
            y = m.y > opposite.y ? SaturateToInt(int64_t{opposite.y} + 71) : SaturateToInt(int64_t{opposite.y} - 71);
        SetCirclePoint(g, side.corner1, {c1.x, y});
        SetCirclePoint(g, side.corner2, {c2.x, y});
        return;
    }
    // Each corner slides along its own edge line, so a tilted frame keeps its angle.
    const Vec x1 = Projection(Of(p1), Of(c1), Of(m));
    const Vec x2 = Projection(Of(p2), Of(c2), Of(m));
    if (Length({x1.x - p1.x, x1.y - p1.y}) >= kCircleMinimumSide &&
        Length({x2.x - p2.x, x2.y - p2.y}) >= kCircleMinimumSide) {
        SetCirclePoint(g, side.corner1, Truncated(x1));
        SetCirclePoint(g, side.corner2, Truncated(x2));
        return;
    }
    // Too near the opposite side: both corners are put at the minimum distance from their
    // partners, in the direction from the opposite midpoint to the dragged one. The signs are
    // turned when the mouse has crossed over the partners.
    const plat::Point dragged = CirclePoint(g, d);
    const Vec away{static_cast<double>(dragged.x) - opposite.x, static_cast<double>(dragged.y) - opposite.y};
    const double length = Length(away);
    if (length == 0) return;
    Vec u{away.x / length, away.y / length};
    if ((x1.x - p1.x) * (c1.x - p1.x) < 0) u.x = -u.x;
    if ((x1.y - p1.y) * (c1.y - p1.y) < 0) u.y = -u.y;
    SetCirclePoint(g, side.corner1, Truncated({p1.x + kCircleMinimumSide * u.x, p1.y + kCircleMinimumSide * u.y}));
    SetCirclePoint(g, side.corner2, Truncated({p2.x + kCircleMinimumSide * u.x, p2.y + kCircleMinimumSide * u.y}));
}

void NormalizeCircleCorners(CircleGeometry& g)
{
    const plat::Point p0 = CirclePoint(g, 0), p1 = CirclePoint(g, 1), p2 = CirclePoint(g, 2);
    // Rounded to whole degrees, so a tilt of less than half a degree counts as straight and the
    // frame is squared up below.
    const long alpha = std::lround((kAngleTwoPi - LineAngle(p1.x, p1.y, p0.x, p0.y)) * 57.29577957855229);
    if (alpha % 90 == 0) {
        const plat::Rect r = plat::Rect{p1.x, p1.y, p2.x, p2.y}.Normalized();
        const plat::Point lt{r.left, r.top}, rt{r.right, r.top}, lb{r.left, r.bottom}, rb{r.right, r.bottom};
        const plat::Point corners[4][4] = {{rb, lb, rt, lt}, {rt, rb, lt, lb}, {lt, rt, lb, rb}, {lb, lt, rb, rt}};
        // The remainder makes 360 degrees use the first row, as 0 does. That row is the corner
        // order SetCircleGeometryFromRect gives for an ordered rectangle.
        const auto& chosen = corners[(alpha / 90) % 4];
        for (int i = 0; i < 4; ++i) SetCirclePoint(g, i, chosen[i]);
        return;
    }
    // In a tilted rectangle each corner is the extreme one in a single direction, so these four
    // indices name the corners.
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 1; i < 4; ++i) {
        const plat::Point p = CirclePoint(g, i);
        if (p.x < g.p[minX].x) minX = i;
        if (p.x > g.p[maxX].x) maxX = i;
        if (p.y < g.p[minY].y) minY = i;
        if (p.y > g.p[maxY].y) maxY = i;
    }
    const int order[4][4] = {
        {maxX, maxY, minY, minX}, {minY, maxX, minX, maxY}, {minX, minY, maxY, maxX}, {maxY, minX, maxX, minY}};
    // The corners change places among themselves, so they are copied before the first is
    // overwritten.
    const plat::Point before[4] = {CirclePoint(g, 0), CirclePoint(g, 1), CirclePoint(g, 2), CirclePoint(g, 3)};
    const auto& chosen = order[alpha / 90];
    for (int i = 0; i < 4; ++i) SetCirclePoint(g, i, before[chosen[i]]);
}
