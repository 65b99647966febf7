#pragma once
// What a window keeps while it has no widget yet: everything its widget would hold, so
// that the window answers by handle as if it had one and the widget, once made, starts
// from the same state.

#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Handles.h"

#include <string>

namespace plat {

struct DeferredWindow {
    // The parent window; null for a child of the desktop (positioned on the screen).
    HWND m_parent = nullptr;
    // In the parent's client pixels.
    Rect m_rect;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    bool m_enabled = true;
    // Shown within its parent as soon as the widget is made.
    bool m_visible = false;
    std::string m_text;
};

} // namespace plat
