#include "addins/oddments/barcode/BarCodeBarPixels.h"

#include "platform/gdi/DeviceContext.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cstdint>
#include <utility>

bool FillsImageInPlace(const plat::DeviceContext& dc)
{
    if (dc.IsPrinting() || dc.GetROP2() != plat::R2_COPYPEN) return false;
    const plat::GdiContext* raw = dc.GetSafeHdc();
    const QImage* image = raw ? raw->TargetImage() : nullptr;
    return image && !image->isNull() && image->devicePixelRatio() == 1 &&
           (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied);
}

void DevicePoints(const plat::DeviceContext& dc, std::vector<plat::Point>& points)
{
    if (points.empty()) return;
    // At one device unit per logical unit on both axes a point converts exactly to itself
    // moved by the origins (the mapping's products are whole numbers, which round to
    // themselves, and an int32 result wraps like the int64 sum below): no rounding needed.
    const plat::Size windowExt = dc.GetWindowExt(), viewportExt = dc.GetViewportExt();
    if (windowExt.cx != 0 && windowExt.cy != 0 && windowExt == viewportExt) {
        const plat::Point windowOrg = dc.GetWindowOrg(), viewportOrg = dc.GetViewportOrg();
        const int64_t dx = int64_t{viewportOrg.x} - windowOrg.x, dy = int64_t{viewportOrg.y} - windowOrg.y;
        for (plat::Point& p : points) p = {static_cast<int32_t>(p.x + dx), static_cast<int32_t>(p.y + dy)};
        return;
    }
    const auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                                  [](const plat::Point& a, const plat::Point& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                                  [](const plat::Point& a, const plat::Point& b) { return a.y < b.y; });
    const plat::Point low{minX->x, minY->y};
    // In 64 bits: points far apart may span more than an int.
    const int64_t span = std::max(int64_t{maxX->x} - low.x, int64_t{maxY->y} - low.y) + 1;
    if (span >= static_cast<int64_t>(points.size())) {
        dc.LPtoDP(points.data(), static_cast<int>(points.size()));
        return;
    }
    std::vector<plat::Point> axes(static_cast<size_t>(span));
    for (size_t i = 0; i < axes.size(); ++i) axes[i] = {low.x + static_cast<int>(i), low.y + static_cast<int>(i)};
    dc.LPtoDP(axes.data(), static_cast<int>(axes.size()));
    for (plat::Point& p : points)
        p = {axes[static_cast<size_t>(p.x - low.x)].x, axes[static_cast<size_t>(p.y - low.y)].y};
}

namespace {

// A box cut into the bands between consecutive edges: one piece per band it spans.
struct BandPiece {
    size_t band;
    int left, right;
};

// The working lists of BarPixels, kept per thread between symbols so that a page of
// symbols allocates them once rather than once per symbol.
struct BarPixelsScratch {
    std::vector<plat::Point> corners;
    std::vector<int> edges;
    std::vector<BandPiece> pieces;
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> runs, previousRuns;
};

} // namespace

plat::Region BarPixels(const plat::DeviceContext& dc, const std::vector<plat::Rect>& bars)
{
    thread_local BarPixelsScratch scratch;
    auto& [corners, edges, pieces, rects, runs, previousRuns] = scratch;
    corners.clear();
    for (const plat::Rect& bar : bars) {
        corners.push_back(bar.TopLeft());
        corners.push_back(bar.BottomRight());
    }
    if (corners.empty()) return {};
    DevicePoints(dc, corners);

    // Each box's corners normalised in place; an empty box is left out. Bars side by side
    // share their top and bottom, which are listed once each until they change.
    size_t kept = 0;
    edges.clear();
    for (size_t i = 0; i < corners.size(); i += 2) {
        const plat::Rect box = plat::Rect{corners[i], corners[i + 1]}.Normalized();
        if (box.IsEmpty()) continue;
        corners[kept++] = box.TopLeft();
        corners[kept++] = box.BottomRight();
        if (kept > 2 && box.top == corners[kept - 4].y && box.bottom == corners[kept - 3].y) continue;
        edges.push_back(box.top);
        edges.push_back(box.bottom);
    }
    corners.resize(kept);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    // Each box cut into the bands between consecutive edges, then each band's pieces from
    // left to right: the order a region's rectangles keep (a symbol's bars mostly come in it).
    pieces.clear();
    for (size_t i = 0; i < corners.size(); i += 2) {
        const auto first = std::lower_bound(edges.begin(), edges.end(), corners[i].y) - edges.begin();
        const auto last = std::lower_bound(edges.begin(), edges.end(), corners[i + 1].y) - edges.begin();
        for (auto band = first; band < last; ++band)
            pieces.push_back({static_cast<size_t>(band), corners[i].x, corners[i + 1].x});
    }
    const auto inOrder = [](const BandPiece& a, const BandPiece& b) {
        return a.band != b.band ? a.band < b.band : a.left < b.left;
    };
    if (!std::is_sorted(pieces.begin(), pieces.end(), inOrder)) std::sort(pieces.begin(), pieces.end(), inOrder);

    // Pieces that overlap or touch become one run; a band whose runs repeat the band just
    // above it makes that band's rectangles taller instead.
    rects.clear();
    previousRuns.clear();
    size_t previousBand = 0, previousFirst = 0;
    bool havePrevious = false;
    for (size_t i = 0; i < pieces.size();) {
        const size_t band = pieces[i].band;
        runs.clear();
        for (; i < pieces.size() && pieces[i].band == band; ++i) {
            if (!runs.empty() && pieces[i].left <= runs.back().second)
                runs.back().second = std::max(runs.back().second, pieces[i].right);
            else runs.emplace_back(pieces[i].left, pieces[i].right);
        }
        const int top = edges[band], height = edges[band + 1] - top;
        if (havePrevious && previousBand + 1 == band && runs == previousRuns) {
            for (size_t k = previousFirst; k < rects.size(); ++k) rects[k].setHeight(rects[k].height() + height);
        } else {
            previousFirst = rects.size();
            for (const auto& [left, right] : runs) rects.emplace_back(left, top, right - left, height);
            std::swap(previousRuns, runs);
        }
        previousBand = band;
        havePrevious = true;
    }
    QRegion pixels;
    pixels.setRects(rects.data(), static_cast<int>(rects.size()));
    return plat::Region(pixels);
}

plat::Region& BarCodeBarStamp::PixelsFor(const plat::DeviceContext& dc, const Place& place,
                                         const std::function<std::vector<plat::Rect>()>& makeBars)
{
    const Scale scale{dc.GetMapMode(), dc.GetWindowOrg(), dc.GetWindowExt(), dc.GetViewportExt()};
    const plat::Point org = dc.GetViewportOrg();
    if (!m_kept || !(m_kept->place == place) || !(m_kept->scale == scale)) {
        m_kept = Kept{place, scale, org, BarPixels(dc, makeBars())};
    } else if (org != m_kept->viewportOrg) {
        m_kept->pixels.OffsetRgn(org.x - m_kept->viewportOrg.x, org.y - m_kept->viewportOrg.y);
        m_kept->viewportOrg = org;
    }
    return m_kept->pixels;
}
