#pragma once
// What one drawing did to the pixels it can reach, kept so that the same drawing over the
// same pixels is put back by copying them instead of drawing again. What is put back is the
// drawing's own result: it is used only when everything the drawing depends on besides the
// pixels (the caller's key) and every pixel it could change are as they were when it ran.

#include "platform/gdi/GdiContext.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace plat {
class DeviceContext;
}

class DrawnPixelsMemo {
public:
    // 32-bit words: a view replays thousands of memos, and the key shares a cache line with
    // what else Replay reads.
    using Key = std::array<int32_t, 16>;

    // Runs draw, which changes no pixel of dc outside the device rectangle area and gives
    // the same pixels whenever key and the pixels it meets are the same; or, when that was
    // so at the last drawing, writes the pixels it changed. Where area meets none of the
    // image's pixels the clip lets through, there is nothing to draw. Targets other than the
    // 32-bit images of the screen always draw.
    template <typename Drawing>
    void Draw(plat::DeviceContext* dc, const plat::Rect& area, const Key& key, const Drawing& draw)
    {
        if (Replay(dc, area, key)) return;
        draw();
        Keep();
    }
    void Forget();
    // Whether a drawing's pixels are kept (its last Draw ran it, or wrote them).
    bool IsKept() const { return m_kept; }

private:
    // Writes the kept pixels when they apply (or there are none to draw); otherwise keeps
    // what the drawing about to run starts from (when it can be kept) and returns false.
    bool Replay(plat::DeviceContext* dc, const plat::Rect& area, const Key& key);
    // Keeps what the drawing Replay let run left, when it noted where it started.
    void Keep();
    static void Prefetch(const QImage& image, const plat::Rect& area);
    // Whether the image's pixels of area are the ones kept from before the drawing.
    bool Unchanged(const QImage& image, const plat::Rect& area) const;
    bool UnchangedRuns(const QImage& image, const plat::Rect& area) const;
    // Writes the pixels the drawing changed into the image's rectangle area.
    void WriteChanges(QImage& image, const plat::Rect& area) const;

    // A stretch of pixels of one colour, in the order ReadPixels gives them.
    struct ColourRun {
        uint32_t count;
        uint32_t colour;
    };

    // What Replay reads first, together.
    bool m_kept = false;
    plat::GdiContext::PixelReach m_reach;
    Key m_key{};
    // The reach's pixels before the drawing: as runs when they are long (what lies under a
    // drawing is mostly a page or a fill with a few grid dots), so that Replay compares a
    // few runs instead of reading a copy of every pixel; else as they are. Then the pixels
    // the drawing changed (a label's text changes a few of the pixels under it, a label
    // without text none), which are all a replay writes: stretches of them, each as its
    // offset in the order ReadPixels gives the pixels, its length and its pixels, in one
    // block that a replay reads after the runs.
    std::vector<ColourRun> m_beforeRuns;
    std::vector<uint32_t> m_beforePixels;
    std::vector<uint32_t> m_changes;
    // The drawing running now, between Replay and Keep: its context, key and reach, and the
    // pixels it starts from.
    plat::GdiContext* m_running = nullptr;
    Key m_runningKey{};
    plat::GdiContext::PixelReach m_runningReach;
    std::vector<uint32_t> m_started;
};
