// The hollow frame of a wide solid pen around a box on whole pixels, written straight into
// the rows of a 32-bit image. Forms draw thousands of such frames when zoomed in, and the
// painter strokes each one with its joins through the stroker and the rasterizer.
//
// The painter's pixels for such a frame depend only on the pen (width, joins, mitre limit)
// and on the box's size, not on where it lies: near each path corner they are the joins'
// pixels, and between the corners every row (column) of a side looks the same. So the
// painter draws one frame of each pen on a scratch image; its pixels are read back as spans
// measured from the near or the far path edge, or covering the whole stretch between the
// corners, and any frame of that pen is the same spans placed at its own edges.

#include "platform/gdi/GdiInternals.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace plat {

namespace {

// Frames of wider pens are left to the painter.
constexpr int kMaxFramePenWidth = 128;

// Pixels along one axis: counted from the near path edge (Low) or the far one (High), or
// the whole stretch between the corner areas (Middle).
struct FrameSpan {
    enum class Zone { Low, Middle, High };
    Zone zone = Zone::Low;
    int from = 0; // relative to the edge; unused for Middle
    int to = 0;   // exclusive
    bool operator==(const FrameSpan&) const = default;
};

// Rows that share the same columns.
struct FrameBand {
    FrameSpan rows;
    std::vector<FrameSpan> columns;
};

// A pen's frame pixels. The corner areas reach margin pixels either side of each path edge;
// a frame whose path edges are closer than two margins is left to the painter.
struct FramePixels {
    int margin = 0;
    std::vector<FrameBand> bands;
};

// The spans of the pixels [from, to) of an axis whose path edges lie at low and high.
void SplitAtCorners(int from, int to, int low, int high, int margin, std::vector<FrameSpan>* spans)
{
    const int middleFrom = low + margin;
    const int middleTo = high - margin;
    if (from < middleFrom) spans->push_back({FrameSpan::Zone::Low, from - low, std::min(to, middleFrom) - low});
    if (from < middleTo && to > middleFrom)
        spans->push_back({FrameSpan::Zone::Middle, std::max(from, middleFrom), std::min(to, middleTo)});
    if (to > middleTo) spans->push_back({FrameSpan::Zone::High, std::max(from, middleTo) - high, to - high});
}

// Whether the middle spans cover the whole stretch between the corners, as spans that do
// not depend on the frame's size must.
bool MiddleIsWhole(const std::vector<FrameSpan>& spans, int low, int high, int margin)
{
    for (const FrameSpan& s : spans)
        if (s.zone == FrameSpan::Zone::Middle && (s.from != low + margin || s.to != high - margin)) return false;
    return true;
}

// Draws a frame of the pen through the painter and reads its pixels back; nullopt when
// they do not have the shape the placing relies on.
std::optional<FramePixels> DrawFramePixels(int width, UINT capAndJoin, float miterLimit)
{
    const int margin = width + 2;
    const int low = margin;
    const int high = low + 2 * margin + 4;
    const int size = high + margin + 1;
    QImage scratch(size, size, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    {
        QPainter painter(&scratch);
        const auto dc = GdiContext::ForPainter(&painter);
        Pen pen(static_cast<int>(PS_GEOMETRIC | PS_SOLID | capAndJoin), width, LogBrush{BS_SOLID, RGB(0, 0, 0), 0});
        Brush hollow;
        hollow.CreateNullBrush();
        dc->SelectPen(&pen);
        dc->SelectBrush(&hollow);
        dc->SetMiterLimit(miterLimit);
        dc->Rectangle(low, low, high + 1, high + 1);
    }
    FramePixels frame{margin, {}};
    std::optional<std::vector<FrameSpan>> middleColumns;
    for (int y = 0; y < size; ++y) {
        std::vector<FrameSpan> columns;
        int start = -1;
        for (int x = 0; x <= size; ++x) {
            const bool set = x < size && scratch.pixel(x, y) != qRgb(255, 255, 255);
            if (set && start < 0) start = x;
            if (!set && start >= 0) {
                SplitAtCorners(start, x, low, high, margin, &columns);
                start = -1;
            }
        }
        // The scratch image's edges stay clear: the pixels reach less than a margin out.
        const bool onEdge = !columns.empty() && (y == 0 || y == size - 1 || columns.front().from == -low ||
                                                 columns.back().to == size - high);
        if (onEdge || !MiddleIsWhole(columns, low, high, margin)) return std::nullopt;
        std::vector<FrameSpan> rows;
        SplitAtCorners(y, y + 1, low, high, margin, &rows);
        const FrameSpan row = rows.front();
        if (row.zone == FrameSpan::Zone::Middle) {
            // Every row between the corners is the same; one band stands for all of them.
            if (middleColumns && *middleColumns != columns) return std::nullopt;
            if (!middleColumns && !columns.empty()) frame.bands.push_back({row, columns});
            middleColumns = columns;
            continue;
        }
        if (columns.empty()) continue;
        FrameBand* last = frame.bands.empty() ? nullptr : &frame.bands.back();
        if (last && last->rows.zone == row.zone && last->rows.to == row.from && last->columns == columns)
            last->rows.to = row.to;
        else frame.bands.push_back({row, std::move(columns)});
    }
    return frame;
}

// The pixels [first, second) a span covers on an axis whose path edges are at low and high.
std::pair<int, int> PlaceSpan(const FrameSpan& span, int low, int high, int margin)
{
    switch (span.zone) {
    case FrameSpan::Zone::Low: return {low + span.from, low + span.to};
    case FrameSpan::Zone::Middle: return {low + margin, high - margin};
    case FrameSpan::Zone::High: return {high + span.from, high + span.to};
    }
    return {0, 0};
}

// What drawing frames keeps per thread: each pen's frame pixels, drawn once; the last pen
// asked for, as a page's frames mostly share one (map entries stay where they are); and the
// areas of the frame drawn last and what placing them used, so that a page of frames
// allocates once.
struct FrameCache {
    using Key = std::tuple<int, UINT, float>;
    std::map<Key, std::optional<FramePixels>> kept;
    std::optional<Key> lastKey;
    const FramePixels* lastFrame = nullptr;
    // The areas of the last frame placed with its top left corner at (0, 0), the frame
    // pixels and the size they were placed for: a page's frames are mostly of one pen and
    // size, and are then moved instead of placed again.
    std::vector<QRect> placed;
    const FramePixels* placedFrame = nullptr;
    QSize placedSize;
    std::vector<QRect> areas;
    std::vector<QRect> bandAreas;
    std::vector<size_t> lowest;
    std::vector<size_t> above;
};

// Looked up once per frame, out of line: inlined, the compiler looks a library's thread
// variable up again at each use instead of keeping its address.
[[gnu::noinline]] FrameCache& ThreadFrameCache()
{
    thread_local FrameCache cache;
    return cache;
}

// The pen's frame pixels (nullptr when the painter keeps the pen).
const FramePixels* FramePixelsOf(FrameCache& cache, int width, UINT capAndJoin, float miterLimit)
{
    const FrameCache::Key key{width, capAndJoin, miterLimit};
    if (cache.lastKey == key) return cache.lastFrame;
    auto found = cache.kept.find(key);
    if (found == cache.kept.end())
        found = cache.kept.emplace(key, DrawFramePixels(width, capAndJoin, miterLimit)).first;
    cache.lastKey = key;
    cache.lastFrame = found->second ? &*found->second : nullptr;
    return cache.lastFrame;
}

// Places the frame's areas on a box of size with its top left corner at (0, 0), into the
// cache's placed areas.
void PlaceFrame(const FramePixels& frame, const QSize& size, FrameCache& cache)
{
    std::vector<QRect>& areas = cache.placed;
    std::vector<QRect>& bandAreas = cache.bandAreas;
    // The areas that reach down to the last band placed, and those of the band before it.
    std::vector<size_t>& lowest = cache.lowest;
    std::vector<size_t>& above = cache.above;
    areas.clear();
    lowest.clear();
    for (const FrameBand& band : frame.bands) {
        const auto [rowFrom, rowTo] = PlaceSpan(band.rows, 0, size.height(), frame.margin);
        if (rowFrom >= rowTo) continue;
        bandAreas.clear();
        for (const FrameSpan& span : band.columns) {
            const auto [from, to] = PlaceSpan(span, 0, size.width(), frame.margin);
            if (from >= to) continue;
            // A span going on where the last one stopped is one area.
            if (!bandAreas.empty() && bandAreas.back().right() + 1 == from) bandAreas.back().setRight(to - 1);
            else bandAreas.emplace_back(QPoint(from, rowFrom), QPoint(to - 1, rowTo - 1));
        }
        // A side's pixels come in bands (the corners' rows, then the stretch between them):
        // an area going on below one of the same columns of the band above is one area,
        // filled in one pass.
        lowest.swap(above);
        lowest.clear();
        for (const QRect& area : bandAreas) {
            const auto same = std::find_if(above.begin(), above.end(), [&](size_t i) {
                const QRect& a = areas[i];
                return a.bottom() + 1 == area.top() && a.left() == area.left() && a.right() == area.right();
            });
            if (same != above.end()) {
                areas[*same].setBottom(area.bottom());
                lowest.push_back(*same);
            } else {
                lowest.push_back(areas.size());
                areas.push_back(area);
            }
        }
    }
}

} // namespace

bool GdiContext::WideFrameInPlace(const QRectF& box)
{
    if (!CanDrawInPlace() || m_state->brush.GetLogBrush().lbStyle != BS_NULL) return false;
    const UINT style = m_state->pen.FullStyle();
    const double width = DevicePenWidth();
    if ((style & PS_STYLE_MASK) != PS_SOLID || width < 2 || width > kMaxFramePenWidth) return false;
    // The path's corners on whole pixels, and far enough from the range of int.
    constexpr double kFar = 1 << 28;
    for (const double v : {box.left(), box.top(), box.right(), box.bottom()})
        if (v != std::floor(v) || std::fabs(v) > kFar) return false;
    const int left = static_cast<int>(box.left());
    const int top = static_cast<int>(box.top());
    const int right = static_cast<int>(box.right());
    const int bottom = static_cast<int>(box.bottom());
    FrameCache& cache = ThreadFrameCache();
    const FramePixels* frame =
        FramePixelsOf(cache, static_cast<int>(width), style & (PS_ENDCAP_MASK | PS_JOIN_MASK), m_state->miterLimit);
    if (!frame || right - left < 2 * frame->margin || bottom - top < 2 * frame->margin) return false;

    const QSize size(right - left, bottom - top);
    if (cache.placedFrame != frame || cache.placedSize != size) {
        PlaceFrame(*frame, size, cache);
        cache.placedFrame = frame;
        cache.placedSize = size;
    }
    std::vector<QRect>& areas = cache.areas;
    areas.clear();
    for (const QRect& area : cache.placed) areas.push_back(area.translated(left, top));
    if (!PaintPenAreasInPlace(areas)) return false;
    // As the painter reports it: the path grown by the pen's width.
    ReportDamage(box.adjusted(-width, -width, width, width));
    return true;
}

} // namespace plat
