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
    using Key = std::array<int64_t, 16>;

    // Runs draw, which changes no pixel of dc outside the device rectangle area and gives
    // the same pixels whenever key and the pixels it meets are the same; or, when that was
    // so at the last drawing, writes the pixels it left. Targets other than the 32-bit
    // images of the screen always draw.
    template <typename Drawing>
    void Draw(plat::DeviceContext* dc, const plat::Rect& area, const Key& key, const Drawing& draw)
    {
        if (Replay(dc, area, key)) return;
        draw();
        Keep();
    }
    void Forget();

private:
    // Writes the kept pixels when they apply; otherwise keeps what the drawing about to run
    // starts from (when it can be kept) and returns false.
    bool Replay(plat::DeviceContext* dc, const plat::Rect& area, const Key& key);
    // Keeps what the drawing Replay let run left, when it noted where it started.
    void Keep();

    bool m_kept = false;
    Key m_key{};
    plat::GdiContext::PixelReach m_reach;
    // The reach's pixels before the drawing, then after it.
    std::vector<uint32_t> m_pixels;
    // Whether the drawing changed any of them (a label without text changes none).
    bool m_changed = true;
    // The drawing running now, between Replay and Keep: its context, key and reach.
    plat::GdiContext* m_running = nullptr;
    Key m_runningKey{};
    plat::GdiContext::PixelReach m_runningReach;
};
