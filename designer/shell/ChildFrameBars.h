#pragma once
// The bars a child frame hosts around its view: the two rulers, the object list bar and the
// page tabs of its status bar. Each kind is made by a function its own library registers;
// until one is registered, or when its window cannot be made, the frame works without it.
//
// The frame creates each bar's window as its child and places the widget beside the view:
// a ruler's or the object list bar's thickness is the height (horizontal ruler) or width
// of the window as created. The frame's private messages reach the bars by handle
// (RBM_SETMOUSEPOS, RBM_SHOWEXTENT, OBM_..., PTM_SETPAGE); the calls below are the rest.

#include "common/api/VlxLists.h"
#include "platform/com/ComBase.h"
#include "platform/ui/Window.h"

#include <functional>
#include <memory>

class ChildRulerBar : public plat::Window {
public:
    // Scroll positions and printer margins, as the view reports them (FFM_SETRULERINFO).
    virtual void SetRulerInfo(const LONG info[6]) = 0;
};

class ChildObjectListBar : public plat::Window {
public:
    // The current page's layers and the address of its current-layer index; then refills.
    virtual void SetLayers(VlxLayerList* layers, LONG* currentLayer) = 0;
    virtual bool DataFieldsOnly() const = 0;
    virtual void SetDataFieldsOnly(bool on) = 0;
    // Whether window is the object list or the cell list, and whether either has a row
    // label editor open.
    virtual bool IsListWindow(plat::HWND window) const = 0;
    virtual bool IsEditingLabel() const = 0;
};

struct ChildFrameBarMakers {
    std::function<std::unique_ptr<ChildRulerBar>(bool horizontal)> ruler;
    std::function<std::unique_ptr<ChildObjectListBar>()> objectList;
    std::function<std::unique_ptr<plat::Window>()> pageTabs;
};

// The makers every new child frame uses.
ChildFrameBarMakers& RegisteredChildFrameBars();
