#include "addins/oddments/barcode/BarCodeDiscPixels.h"

#include "addins/oddments/barcode/BarCodeInkRuns.h"
#include "common/QorSelectObject.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <QImage>
#include <QRegion>

#include <cstdint>

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Discs wider than this (a symbol zoomed far in) are few enough for the painter.
constexpr int kMaxDiscSide = 512;
// Sizes kept at most; past that the cache starts again.
constexpr size_t kMaxKeptDiscs = 256;
// Room around the box so that no pixel the fill touches falls off the scratch image.
constexpr int kDiscMargin = 2;

// The pixels of a disc whose box is width x height, relative to the box's top left.
QRegion FillDisc(int width, int height)
{
    QImage scratch(width + 2 * kDiscMargin, height + 2 * kDiscMargin, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    {
        auto dc = plat::DeviceContext::ForImage(&scratch);
        plat::Brush ink(0x000000);
        CQorSelectObject<plat::Brush> brush(dc.get(), &ink);
        CQorSelectObject<plat::GdiObject> noPen(dc.get(), plat::NULL_PEN);
        dc->Ellipse(kDiscMargin, kDiscMargin, kDiscMargin + width, kDiscMargin + height);
    }
    std::vector<QRect> runs;
    ForEachInkRun(scratch,
                  [&](int y, int x, int end) { runs.emplace_back(x - kDiscMargin, y - kDiscMargin, end - x, 1); });
    QRegion pixels;
    if (!runs.empty()) pixels.setRects(runs.data(), static_cast<int>(runs.size()));
    return pixels;
}

class DiscCache {
public:
    QRegion Find(int width, int height)
    {
        const std::lock_guard lock(m_mutex);
        const std::pair key{width, height};
        if (const auto it = m_discs.find(key); it != m_discs.end()) return it->second;
        if (m_discs.size() >= kMaxKeptDiscs) m_discs.clear();
        return m_discs.emplace(key, FillDisc(width, height)).first->second;
    }

private:
    std::mutex m_mutex;
    std::map<std::pair<int, int>, QRegion> m_discs;
};

DiscCache& SharedDiscs()
{
    static DiscCache cache;
    return cache;
}

} // namespace

std::optional<plat::Region> DiscPixels(const plat::Rect& deviceBox)
{
    const plat::Rect box = deviceBox.Normalized();
    // In 64 bits: a box far off the target may be wider than an int.
    const int64_t width = int64_t{box.right} - box.left, height = int64_t{box.bottom} - box.top;
    if (width > kMaxDiscSide || height > kMaxDiscSide) return std::nullopt;
    const QRegion disc = SharedDiscs().Find(static_cast<int>(width), static_cast<int>(height));
    return plat::Region(disc.translated(box.left, box.top));
}
