#include "common/DrawnPixelsMemo.h"

#include "platform/gdi/DeviceContext.h"

#include <algorithm>

namespace {

// Larger areas are drawn every time: 64 x 64 pixels keep 32 KB per memo.
constexpr size_t kMaxPixels = 64 * 64;

// Where the pixels a drawing meets are read to be compared, per thread.
std::vector<uint32_t>& Scratch()
{
    thread_local std::vector<uint32_t> pixels;
    return pixels;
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
    std::vector<uint32_t>& now = Scratch();
    now.resize(count);
    out->ReadPixels(reach->area, now.data());
    if (m_kept && m_key == key && m_reach == *reach && std::equal(now.begin(), now.end(), m_pixels.begin())) {
        out->WritePixels(reach->area, m_pixels.data() + count);
        return true;
    }
    // The drawing may draw others that use the scratch: what it starts from is kept now.
    m_kept = false;
    m_pixels.resize(2 * count);
    std::copy(now.begin(), now.end(), m_pixels.begin());
    m_running = out;
    m_runningKey = key;
    m_runningReach = *reach;
    return false;
}

void DrawnPixelsMemo::Keep()
{
    if (!m_running) return;
    m_running->ReadPixels(m_runningReach.area, m_pixels.data() + m_pixels.size() / 2);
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
