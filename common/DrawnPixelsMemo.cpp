#include "common/DrawnPixelsMemo.h"

#include "platform/gdi/DeviceContext.h"

#include <QImage>

#include <algorithm>

namespace {

// Larger areas are drawn every time: 64 x 64 pixels keep up to 16 KB of pixels left, and
// as much of the pixels under them.
constexpr size_t kMaxPixels = 64 * 64;

// Runs are kept when they average this many pixels; shorter ones cost more to compare than
// the pixels they spare reading.
constexpr size_t kLongRun = 16;

} // namespace

bool DrawnPixelsMemo::Unchanged(const QImage& image, const plat::Rect& area) const
{
    if (!m_beforeRuns.empty()) return UnchangedRuns(image, area);
    // Areas are a few pixels wide: the rows' differences are gathered without a call per row.
    const int width = area.Width();
    const uchar* bits = image.constBits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const uint32_t* kept = m_beforePixels.data();
    uint32_t difference = 0;
    for (int y = area.top; y < area.bottom; ++y, kept += width) {
        const auto* row = reinterpret_cast<const uint32_t*>(bits + y * bytesPerLine) + area.left;
        for (int x = 0; x < width; ++x) difference |= row[x] ^ kept[x];
    }
    return difference == 0;
}

// The same against the runs, which go on from row to row as ReadPixels gives the pixels.
bool DrawnPixelsMemo::UnchangedRuns(const QImage& image, const plat::Rect& area) const
{
    const int width = area.Width();
    const uchar* bits = image.constBits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    auto run = m_beforeRuns.begin();
    uint32_t pending = 0;
    uint32_t colour = 0;
    uint32_t difference = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(bits + y * bytesPerLine) + area.left;
        for (int x = 0; x < width;) {
            if (pending == 0) {
                if (run == m_beforeRuns.end()) return false;
                pending = run->count;
                colour = run->colour;
                ++run;
            }
            const int length = static_cast<int>(std::min<uint32_t>(pending, static_cast<uint32_t>(width - x)));
            for (int i = 0; i < length; ++i) difference |= row[x + i] ^ colour;
            x += length;
            pending -= static_cast<uint32_t>(length);
        }
    }
    return difference == 0 && pending == 0 && run == m_beforeRuns.end();
}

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
    if (m_kept && m_key == key && m_reach == *reach && Unchanged(*out->TargetImage(), reach->area)) {
        if (m_changed) out->WritePixels(reach->area, m_after.data());
        else out->KeepPixels(reach->area);
        return true;
    }
    m_kept = false;
    m_started.resize(count);
    out->ReadPixels(reach->area, m_started.data());
    m_running = out;
    m_runningKey = key;
    m_runningReach = *reach;
    return false;
}

void DrawnPixelsMemo::Keep()
{
    if (!m_running) return;
    m_after.resize(m_started.size());
    m_running->ReadPixels(m_runningReach.area, m_after.data());
    m_changed = m_after != m_started;
    if (!m_changed) std::vector<uint32_t>().swap(m_after);
    m_beforeRuns.clear();
    for (const uint32_t pixel : m_started) {
        if (!m_beforeRuns.empty() && m_beforeRuns.back().colour == pixel) ++m_beforeRuns.back().count;
        else m_beforeRuns.push_back({1, pixel});
    }
    if (m_beforeRuns.size() * kLongRun <= m_started.size()) {
        m_beforeRuns.shrink_to_fit();
        std::vector<uint32_t>().swap(m_beforePixels);
        std::vector<uint32_t>().swap(m_started);
    } else {
        std::vector<ColourRun>().swap(m_beforeRuns);
        m_beforePixels.swap(m_started);
        std::vector<uint32_t>().swap(m_started);
    }
    m_key = m_runningKey;
    m_reach = m_runningReach;
    m_kept = true;
    m_running = nullptr;
}

void DrawnPixelsMemo::Forget()
{
    m_kept = false;
    m_running = nullptr;
    std::vector<ColourRun>().swap(m_beforeRuns);
    std::vector<uint32_t>().swap(m_beforePixels);
    std::vector<uint32_t>().swap(m_after);
    std::vector<uint32_t>().swap(m_started);
}
