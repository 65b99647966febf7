#include "common/DrawnPixelsMemo.h"

#include "platform/gdi/DeviceContext.h"

#include <QImage>

#include <algorithm>

namespace {

// Larger areas are drawn every time: 64 x 64 pixels keep 32 KB per memo.
constexpr size_t kMaxPixels = 64 * 64;

// Whether the image's pixels of area are the ones kept, row by row as ReadPixels gives them.
// Areas are a few pixels wide: the rows' differences are gathered without a call per row.
bool Unchanged(const QImage& image, const plat::Rect& area, const uint32_t* kept)
{
    const int width = area.Width();
    const uchar* bits = image.constBits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    uint32_t difference = 0;
    for (int y = area.top; y < area.bottom; ++y, kept += width) {
        const auto* row = reinterpret_cast<const uint32_t*>(bits + y * bytesPerLine) + area.left;
        for (int x = 0; x < width; ++x) difference |= row[x] ^ kept[x];
    }
    return difference == 0;
}

} // namespace

bool DrawnPixelsMemo::Replay(plat::DeviceContext* dc, const plat::Rect& area, const Key& key)
{
    m_running = nullptr;
    plat::GdiContext* out = dc && !dc->IsPrinting() && dc->m_hDC == dc->m_hAttribDC ? dc->m_hDC : nullptr;
    const std::optional<plat::GdiContext::PixelReach> reach = out ? out->ReachOf(area) : std::nullopt;
    const size_t count = reach ? static_cast<size_t>(reach->area.Width()) * reach->area.Height() : 0;
    if (count == 0 || count > kMaxPixels) {
        Forget();
        return false;
    }
    if (m_kept && m_key == key && m_reach == *reach && Unchanged(*out->TargetImage(), reach->area, m_pixels.data())) {
        if (m_changed) out->WritePixels(reach->area, m_pixels.data() + count);
        else out->KeepPixels(reach->area);
        return true;
    }
    m_kept = false;
    m_pixels.resize(2 * count);
    out->ReadPixels(reach->area, m_pixels.data());
    m_running = out;
    m_runningKey = key;
    m_runningReach = *reach;
    return false;
}

void DrawnPixelsMemo::Keep()
{
    if (!m_running) return;
    const auto after = m_pixels.begin() + static_cast<std::ptrdiff_t>(m_pixels.size() / 2);
    m_running->ReadPixels(m_runningReach.area, &*after);
    m_changed = !std::equal(m_pixels.begin(), after, after);
    m_key = m_runningKey;
    m_reach = m_runningReach;
    m_kept = true;
    m_running = nullptr;
}

void DrawnPixelsMemo::Forget()
{
    m_kept = false;
    m_running = nullptr;
    m_pixels.clear();
    m_pixels.shrink_to_fit();
}
