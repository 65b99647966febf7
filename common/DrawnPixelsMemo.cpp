#include "common/DrawnPixelsMemo.h"

#include "platform/gdi/DeviceContext.h"

#include <QImage>

#include <algorithm>
#include <cstddef>

namespace {

// What lay under a drawing is kept pixel by pixel up to 64 x 64 pixels (16 KB). As runs it
// is kept for up to 256 x 256 pixels: a tall label over a page reads them on each replay,
// far less than drawing its text again.
constexpr size_t kMaxPixels = 64 * 64;
constexpr size_t kMaxRunPixels = 256 * 256;
// Stretches of changed pixels this close are kept as one, with the unchanged pixels between.
constexpr size_t kJoinedGap = 16;

// The words a memo keeps at most, its runs and the pixels the drawing changed together.
constexpr size_t kMaxKeptWords = 2 * kMaxPixels;

// Runs are kept when they average this many pixels; shorter ones cost more to compare than
// the pixels they spare reading.
constexpr size_t kLongRun = 16;

} // namespace

// Asks for every row of area at once: the rows lie an image row apart, and read one after
// the other each waits for memory in turn.
void DrawnPixelsMemo::Prefetch(const QImage& image, const plat::Rect& area)
{
    const uchar* bits = image.constBits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const qsizetype last = (area.Width() - 1) * qsizetype{sizeof(uint32_t)};
    for (int y = area.top; y < area.bottom; ++y) {
        const uchar* row = bits + y * bytesPerLine + area.left * qsizetype{sizeof(uint32_t)};
        __builtin_prefetch(row);
        __builtin_prefetch(row + last);
    }
}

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
    // The drawing could not change a pixel; what was kept still holds for when it can.
    if (reach && count == 0) return true;
    if (count == 0 || count > kMaxRunPixels) {
        Forget();
        return false;
    }
    QImage& image = *out->TargetImage();
    const bool kept = m_kept && m_key == key && m_reach == *reach;
    if (kept) Prefetch(image, reach->area);
    if (kept && Unchanged(image, reach->area)) {
        // The pixels the drawing left as they were are the ones just compared.
        if (!m_changes.empty()) WriteChanges(image, reach->area);
        out->KeepPixels(reach->area);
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

void DrawnPixelsMemo::WriteChanges(QImage& image, const plat::Rect& area) const
{
    const uint32_t width = static_cast<uint32_t>(area.Width());
    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const uint32_t* word = m_changes.data();
    const uint32_t* const end = word + m_changes.size();
    while (word != end) {
        // A stretch goes on from row to row, as the pixels were read.
        const uint32_t offset = word[0];
        const uint32_t* changed = word + 2;
        word = changed + word[1];
        uint32_t y = offset / width;
        uint32_t x = offset % width;
        for (uint32_t left = static_cast<uint32_t>(word - changed); left > 0;) {
            const uint32_t length = std::min(left, width - x);
            auto* row = reinterpret_cast<uint32_t*>(bits + (area.top + static_cast<int>(y)) * bytesPerLine) + area.left;
            std::copy(changed, changed + length, row + x);
            changed += length;
            left -= length;
            x = 0;
            ++y;
        }
    }
}

void DrawnPixelsMemo::Keep()
{
    if (!m_running) return;
    std::vector<uint32_t> after(m_started.size());
    m_running->ReadPixels(m_runningReach.area, after.data());
    m_changes.clear();
    // Where the last stretch's offset and length are.
    size_t last = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i] == m_started[i]) continue;
        const size_t end = m_changes.empty() ? 0 : size_t{m_changes[last]} + m_changes[last + 1];
        if (!m_changes.empty() && i - end <= kJoinedGap) {
            // The pixels between are written as they are, which costs less than a stretch more.
            m_changes.insert(m_changes.end(), after.begin() + static_cast<ptrdiff_t>(end),
                             after.begin() + static_cast<ptrdiff_t>(i) + 1);
            m_changes[last + 1] += static_cast<uint32_t>(i + 1 - end);
        } else {
            last = m_changes.size();
            m_changes.insert(m_changes.end(), {static_cast<uint32_t>(i), 1, after[i]});
        }
    }
    m_beforeRuns.clear();
    for (const uint32_t pixel : m_started) {
        if (!m_beforeRuns.empty() && m_beforeRuns.back().colour == pixel) ++m_beforeRuns.back().count;
        else m_beforeRuns.push_back({1, pixel});
    }
    const bool asRuns = m_beforeRuns.size() * kLongRun <= m_started.size();
    const size_t kept = (asRuns ? 2 * m_beforeRuns.size() : m_started.size()) + m_changes.size();
    if ((!asRuns && m_started.size() > kMaxPixels) || kept > kMaxKeptWords) {
        Forget();
        return;
    }
    m_changes.shrink_to_fit();
    if (asRuns) {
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
    std::vector<uint32_t>().swap(m_changes);
    std::vector<uint32_t>().swap(m_started);
}
