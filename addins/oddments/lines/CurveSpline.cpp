/*
 * Turns control points into a polyline by writing each stretch between neighbouring controls as a
 * cubic Bezier span of twenty points. CurvePoints puts in the first point, and one of two builders
 * then chooses the spans' inner control points, type 0 passing through the controls and type 1
 * being drawn towards them. SpanWriter appends the results, so each span must start where the one
 * before it ended. A closed curve is then blended at its start and shortened at its end.
 */
#include "addins/oddments/lines/CurveSpline.h"

#include "addins/oddments/lines/LineKindSupport.h"

#include <array>

namespace {

struct CurveVec {
    double x = 0;
    double y = 0;
    CurveVec operator+(CurveVec o) const { return {x + o.x, y + o.y}; }
    CurveVec operator-(CurveVec o) const { return {x - o.x, y - o.y}; }
    CurveVec operator*(double k) const { return {x * k, y * k}; }
};

constexpr double kTwoThirds = 0.6666666666666666;
constexpr double kThird = 0.3333333333333333;
constexpr double kSixth = 0.16666666666666666;

// The cubic Bernstein weights at t = 0.05, 0.10, ... 1.00.
struct CurveWeights {
    std::array<double, kCurveSpanSteps> b0, b1, b2, b3;

    CurveWeights()
    {
        long double t = 0;
        for (int k = 0; k < kCurveSpanSteps; ++k) {
            t += 0.05L;
            const double s = static_cast<double>(t);
            const double c = 1 - s;
            b0[k] = c * c * c;
            b1[k] = 3 * s * c * c;
            b2[k] = 3 * s * s * c;
            b3[k] = s * s * s;
        }
    }
};

class SpanWriter {
public:
    explicit SpanWriter(std::vector<plat::Point>& out) : m_out(out) {}
    // The span's points after its start, which the previous span already gave.
    void Add(CurveVec p0, CurveVec p1, CurveVec p2, CurveVec p3)
    {
        // Built once, at the first span, and shared by later calls, since the weights do not
        // depend on the points.
        static const CurveWeights w;
        for (int k = 0; k < kCurveSpanSteps; ++k)
            m_out.push_back({SaturateToInt(p3.x * w.b3[k] + p1.x * w.b1[k] + p0.x * w.b0[k] + p2.x * w.b2[k]),
                             SaturateToInt(p3.y * w.b3[k] + p1.y * w.b1[k] + p0.y * w.b0[k] + p2.y * w.b2[k])});
    }

private:
    std::vector<plat::Point>& m_out;
};

void AddThroughSpans(SpanWriter& spans, const std::vector<CurveVec>& q)
{
    const size_t n = q.size();
    // The end spans are quadratic curves written as cubics, because there is no neighbour beyond
    // the end. For x values 0, 60 and 120 the quadratic's control is 30, which gives the cubic
    // controls 20 and 40.
    spans.Add(q[0], q[0] + (q[1] - (q[2] - q[0]) * 0.25 - q[0]) * kTwoThirds, q[1] - (q[2] - q[0]) * kSixth, q[1]);
    // The slope at an inner point follows the line between its two neighbours, so adjoining spans
    // meet without a corner. With three controls this loop does not run.
    for (size_t i = 1; i + 2 < n; ++i)
        spans.Add(q[i], q[i] + (q[i + 1] - q[i - 1]) * kSixth, q[i + 1] - (q[i + 2] - q[i]) * kSixth, q[i + 1]);
    const CurveVec h = (q[n - 1] - q[n - 3]) * kSixth;
    spans.Add(q[n - 2], q[n - 2] + h, q[n - 1] + (q[n - 2] + h * 1.5 - q[n - 1]) * kTwoThirds, q[n - 1]);
}

void AddAlongSpans(SpanWriter& spans, const std::vector<CurveVec>& q)
{
    const size_t n = q.size();
    auto third = [&](size_t i) { return q[i] + (q[i + 1] - q[i]) * kThird; };
    auto twoThirds = [&](size_t i) { return q[i] + (q[i + 1] - q[i]) * kTwoThirds; };
    // Spans meet halfway between the nearest third points of two adjoining sides, which is near
    // the inner control and not on it. For x values 0, 60 and 60 those points are 40 and 60, and
    // the spans meet at 50.
    auto junction = [&](size_t i) { return (twoThirds(i - 1) + third(i)) * 0.5; };
    spans.Add(q[0], third(0), twoThirds(0), junction(1));
    for (size_t i = 1; i + 2 < n; ++i) spans.Add(junction(i), third(i), twoThirds(i), junction(i + 1));
    spans.Add(junction(n - 2), third(n - 2), twoThirds(n - 2), q[n - 1]);
}

// start + (p - start) * j / 20, the product first, the division towards zero.
plat::Point Blend(plat::Point p, plat::Point start, int j)
{
    // The difference is widened to 64 bits, so neither it nor the product overflows. At j = 0 the
    // result is start, at j = 10 it is halfway to p.
    return {static_cast<int32_t>(start.x + (int64_t{p.x} - start.x) * j / kCurveSpanSteps),
            static_cast<int32_t>(start.y + (int64_t{p.y} - start.y) * j / kCurveSpanSteps)};
}

} // namespace

std::vector<plat::Point> CurvePoints(const std::vector<plat::Point>& controls, int32_t type, bool closed)
{
    std::vector<plat::Point> out;
    const size_t n = controls.size();
    // Both builders read three neighbouring controls, so fewer give an empty result.
    if (n < 3) return out;
    if (type != 0 && type != 1) type = 0;
    std::vector<CurveVec> q;
    q.reserve(n);
    for (const plat::Point& p : controls) q.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    out.reserve(kCurveSpanSteps * n + 1);
    // Spans leave out their own start, so the first point is put in here. An open curve of n
    // controls ends up with 20 * (n - 1) + 1 points.
    out.push_back(controls[0]);
    SpanWriter spans(out);
    if (type == 0) AddThroughSpans(spans, q);
    else AddAlongSpans(spans, q);
    size_t r = out.size();
    if (closed) {
        if (type == 0) {
            // The weight moves from the tail's points to the curve's own as j grows, and the last
            // twenty points are then cut off. Three controls give 41 points, of which 21 remain.
            for (int j = 1; j < kCurveSpanSteps; ++j) out[j] = Blend(out[j], out[r - kCurveSpanSteps + j], j);
            r -= kCurveSpanSteps;
        } else {
            for (int i = 0; i < kCurveSpanSteps; ++i) out[i] = Blend(out[i], out[r - 26 + i], i);
            r -= 25;
        }
    }
    out.resize(r);
    return out;
}
