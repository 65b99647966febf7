#pragma once
// The scroll bars of the window that shows a document: which of them are scroll-bar
// controls inside the view (they take space from the client area), the positions the view
// is scrolled to, and the ranges that follow the zoom's page size and fit mode. A view
// without a control for a direction scrolls with its own bar, whose range the document
// leaves to the view.

#include "platform/gdi/Geometry.h"
#include "platform/ui/Handles.h"

#include <cstdint>

class ZoomMapping;

namespace plat {
class Window;
}

class ViewScrollBars {
public:
    // view may be null: no client area, positions 0, nothing to change.
    explicit ViewScrollBars(plat::Window* view) : m_view(view) {}

    plat::Size ClientSize() const;
    // The client area less the scroll-bar controls that are child windows of the view.
    plat::Size UsableClientSize() const;
    // The horizontal and vertical positions, from the controls or the view's own bars.
    plat::Point ScrollPosition() const;

    // Sets the controls' ranges for the fit mode; with resetPos a page-width view goes
    // back to the top. False for an empty usable client area.
    bool Update(const ZoomMapping& zoom, int16_t fitMode, bool resetPos) const;
    // Scrolls to position, each axis held within 0..the bar's scroll limit.
    void ScrollTo(plat::Point position) const;
    void Invalidate() const;

private:
    struct Range {
        int32_t max = 0;
        int32_t page = 0;
        bool resetPosition = false;
        bool arrowsMayScroll = false;
    };

    // The scroll-bar control the view supplies for the bar, or null.
    plat::HWND Control(int bar) const;
    bool IsChildControl(int bar) const;
    void Apply(int bar, const Range& range) const;
    int32_t ScrollLimit(int bar) const;

    plat::Window* m_view;
};

// The positions ViewScrollBars::ScrollPosition gives, read again only when a bar changed or
// another view is asked about: a document converts every rectangle it draws with them.
class KeptScrollPosition {
public:
    plat::Point Of(plat::Window* view);

private:
    uint64_t m_generation = 0;
    plat::Window* m_view = nullptr;
    plat::HWND m_hwnd = nullptr;
    plat::Point m_position;
};
