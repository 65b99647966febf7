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
    for (plat::Point& p : points) p = {axes[static_cast<size_t>(p.x - low.x)].x, axes[static_cast<size_t>(p.y - low.y)].y};
}

plat::Region BarPixels(const plat::DeviceContext& dc, const std::vector<plat::Rect>& bars)
{
    std::vector<plat::Point> corners;
    corners.reserve(bars.size() * 2);
    for (const plat::Rect& bar : bars) {
        corners.push_back(bar.TopLeft());
        corners.push_back(bar.BottomRight());
    }
    if (corners.empty()) return {};
    DevicePoints(dc, corners);

    std::vector<plat::Rect> boxes;
    boxes.reserve(bars.size());
    std::vector<int> edges;
    edges.reserve(corners.size());
    for (size_t i = 0; i < corners.size(); i += 2) {
        const plat::Rect box = plat::Rect{corners[i], corners[i + 1]}.Normalized();
        if (box.IsEmpty()) continue;
        boxes.push_back(box);
        edges.push_back(box.top);
        edges.push_back(box.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    // Each box cut into the bands between consecutive edges, then each band's pieces from
    // left to right: the order a region's rectangles keep.
    struct Piece {
        size_t band;
        int left, right;
    };
    std::vector<Piece> pieces;
    pieces.reserve(boxes.size());
    for (const plat::Rect& box : boxes) {
        const auto first = std::lower_bound(edges.begin(), edges.end(), box.top) - edges.begin();
        const auto last = std::lower_bound(edges.begin(), edges.end(), box.bottom) - edges.begin();
        for (auto band = first; band < last; ++band) pieces.push_back({static_cast<size_t>(band), box.left, box.right});
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.band != b.band ? a.band < b.band : a.left < b.left; });

    // Pieces that overlap or touch become one run; a band whose runs repeat the band just
    // above it makes that band's rectangles taller instead.
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> runs, previousRuns;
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
