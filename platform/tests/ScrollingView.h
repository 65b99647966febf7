#pragma once
// A view window whose scroll bars are scroll-bar controls inside it, along its right and
// bottom edges, as the designer's view supplies them.

#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/Window.h"

namespace formtest {

// The size the tests give their view.
inline constexpr int kViewWidth = 600;
inline constexpr int kViewHeight = 450;

class ScrollingView : public plat::Window {
public:
    bool CreateWithBars(int width, int height)
    {
        using namespace plat;
        if (!Create("view", WS_OVERLAPPED | WS_VISIBLE, Rect(0, 0, width, height), nullptr)) return false;
        const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
        const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
        return vertical.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, Rect(width - barWidth, 0, width, height - barHeight),
                               GetSafeHwnd(), 1) &&
               horizontal.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ,
                                 Rect(0, height - barHeight, width - barWidth, height), GetSafeHwnd(), 2);
    }
    plat::HWND GetScrollBarCtrl(int bar) const override
    {
        return bar == plat::SB_VERT ? vertical.GetSafeHwnd() : horizontal.GetSafeHwnd();
    }

    plat::ScrollBar horizontal;
    plat::ScrollBar vertical;
};

} // namespace formtest
