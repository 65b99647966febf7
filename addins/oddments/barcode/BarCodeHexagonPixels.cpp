#include "addins/oddments/barcode/BarCodeHexagonPixels.h"

#include "addins/oddments/barcode/BarCodeInkRuns.h"
#include "common/QorSelectObject.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int kCorners = 6;
// Hexagons wider than this (a symbol zoomed far in) are few enough for the painter.
constexpr int kMaxPatternSide = 256;
// Shapes kept at most; past that the cache starts again.
constexpr size_t kMaxKeptShapes = 512;

// Pixels of one row, from left up to (not including) right.
struct PixelRun {
    int y, left, right;
};
// The pixels of a hexagon relative to its first corner.
using HexagonPattern = std::vector<PixelRun>;

// Corners one to five relative to the first, and the fill mode.
struct HexagonShape {
    std::array<int, 2 * (kCorners - 1)> offsets{};
    int fillMode = 0;
    auto operator<=>(const HexagonShape&) const = default;
};

HexagonShape ShapeOf(const plat::Point* corners, int fillMode)
{
    HexagonShape shape;
    for (int k = 1; k < kCorners; ++k) {
        shape.offsets[static_cast<size_t>(2 * k - 2)] = corners[k].x - corners[0].x;
        shape.offsets[static_cast<size_t>(2 * k - 1)] = corners[k].y - corners[0].y;
    }
    shape.fillMode = fillMode;
    return shape;
}

// Fills the hexagon through a device context on a scratch image and reads back its pixels;
// nothing when it is too large to keep.
std::shared_ptr<const HexagonPattern> FillPattern(const plat::Point* corners, int fillMode)
{
    int left = corners[0].x, top = corners[0].y, right = left, bottom = top;
    for (int k = 1; k < kCorners; ++k) {
        left = std::min(left, corners[k].x);
        top = std::min(top, corners[k].y);
        right = std::max(right, corners[k].x);
        bottom = std::max(bottom, corners[k].y);
    }
    if (right - left > kMaxPatternSide || bottom - top > kMaxPatternSide) return nullptr;
    // A margin so that no pixel the fill touches falls off the scratch image.
    constexpr int kMargin = 2;
    const int originX = left - kMargin, originY = top - kMargin;
    QImage scratch(right - left + 2 * kMargin + 1, bottom - top + 2 * kMargin + 1, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    {
        std::array<plat::Point, kCorners> moved;
        for (int k = 0; k < kCorners; ++k)
            moved[static_cast<size_t>(k)] = {corners[k].x - originX, corners[k].y - originY};
        auto dc = plat::DeviceContext::ForImage(&scratch);
        dc->SetPolyFillMode(fillMode);
        plat::Brush ink(0x000000);
        CQorSelectObject<plat::Brush> brush(dc.get(), &ink);
        CQorSelectObject<plat::GdiObject> noPen(dc.get(), plat::NULL_PEN);
        dc->Polygon(moved.data(), kCorners);
    }
    auto pattern = std::make_shared<HexagonPattern>();
    ForEachInkRun(scratch, [&](int y, int x, int end) {
        pattern->push_back({originY + y - corners[0].y, originX + x - corners[0].x, originX + end - corners[0].x});
    });
    return pattern;
}

// Patterns of every shape met so far, shared by all symbols.
class PatternCache {
public:
    std::shared_ptr<const HexagonPattern> Find(const HexagonShape& shape, const plat::Point* corners)
    {
        const std::lock_guard lock(m_mutex);
        if (const auto it = m_patterns.find(shape); it != m_patterns.end()) return it->second;
        if (m_patterns.size() >= kMaxKeptShapes) m_patterns.clear();
        auto pattern = FillPattern(corners, shape.fillMode);
        if (pattern) m_patterns.emplace(shape, pattern);
        return pattern;
    }

private:
    std::mutex m_mutex;
    std::map<HexagonShape, std::shared_ptr<const HexagonPattern>> m_patterns;
};

PatternCache& SharedPatterns()
{
    static PatternCache cache;
    return cache;
}

} // namespace

std::optional<plat::Region> HexagonPixels(const plat::Point* deviceCorners, size_t hexagonCount, int fillMode)
{
    // The shapes of this call, looked up once each: a symbol has only a few.
    std::vector<std::pair<HexagonShape, std::shared_ptr<const HexagonPattern>>> shapes;
    std::vector<PixelRun> runs;
    runs.reserve(hexagonCount * 4);
    int top = 0, bottom = 0;
    for (size_t i = 0; i < hexagonCount; ++i) {
        const plat::Point* corners = deviceCorners + i * kCorners;
        const HexagonShape shape = ShapeOf(corners, fillMode);
        auto known = std::find_if(shapes.rbegin(), shapes.rend(), [&](const auto& s) { return s.first == shape; });
        const HexagonPattern* pattern = nullptr;
        if (known != shapes.rend()) {
            pattern = known->second.get();
        } else {
            auto found = SharedPatterns().Find(shape, corners);
            if (!found) return std::nullopt;
            pattern = found.get();
            shapes.emplace_back(shape, std::move(found));
        }
        for (const PixelRun& run : *pattern) {
            const PixelRun placed{corners[0].y + run.y, corners[0].x + run.left, corners[0].x + run.right};
            if (runs.empty()) top = bottom = placed.y;
            top = std::min(top, placed.y);
            bottom = std::max(bottom, placed.y);
            runs.push_back(placed);
        }
    }
    if (runs.empty()) return plat::Region();

    // Rows from top to bottom (a counting sort), then each row's runs from left to right.
    std::vector<size_t> rowStart(static_cast<size_t>(bottom - top) + 2, 0);
    for (const PixelRun& run : runs) ++rowStart[static_cast<size_t>(run.y - top) + 1];
    for (size_t row = 1; row < rowStart.size(); ++row) rowStart[row] += rowStart[row - 1];
    std::vector<PixelRun> sorted(runs.size());
    std::vector<size_t> next(rowStart.begin(), rowStart.end() - 1);
    for (const PixelRun& run : runs) sorted[next[static_cast<size_t>(run.y - top)]++] = run;

    // Each row's runs, touching ones joined; a row whose runs repeat the row above makes
    // that row's rectangles taller instead (the region's bands stay whole).
    std::vector<QRect> rects;
    rects.reserve(sorted.size());
    size_t previousFirst = 0;
    bool previousRow = false;
    for (size_t row = 0; row + 1 < rowStart.size(); ++row) {
        const auto first = sorted.begin() + static_cast<std::ptrdiff_t>(rowStart[row]);
        const auto last = sorted.begin() + static_cast<std::ptrdiff_t>(rowStart[row + 1]);
        std::sort(first, last, [](const PixelRun& a, const PixelRun& b) { return a.left < b.left; });
        const size_t rowFirst = rects.size();
        const int y = top + static_cast<int>(row);
        int left = 0, right = 0;
        bool open = false;
        for (auto run = first; run != last; ++run) {
            if (open && run->left < right) return std::nullopt; // a pixel of two hexagons
            if (open && run->left == right) {
                right = run->right;
                continue;
            }
            if (open) rects.emplace_back(left, y, right - left, 1);
            left = run->left;
            right = run->right;
            open = true;
        }
        if (open) rects.emplace_back(left, y, right - left, 1);
        const size_t count = rects.size() - rowFirst;
        const bool repeats =
            previousRow && count > 0 && count == rowFirst - previousFirst &&
            std::equal(rects.begin() + static_cast<std::ptrdiff_t>(rowFirst), rects.end(),
                       rects.begin() + static_cast<std::ptrdiff_t>(previousFirst),
                       [](const QRect& a, const QRect& b) { return a.left() == b.left() && a.right() == b.right(); });
        if (repeats) {
            rects.resize(rowFirst);
            for (size_t k = previousFirst; k < rowFirst; ++k) rects[k].setHeight(rects[k].height() + 1);
        } else {
            previousFirst = rowFirst;
        }
        previousRow = count > 0;
    }
    QRegion pixels;
    pixels.setRects(rects.data(), static_cast<int>(rects.size()));
    return plat::Region(pixels);
}
