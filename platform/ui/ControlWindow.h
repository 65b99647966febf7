#pragma once
// What a control component answers so that a host can place it as a child window: the
// controls are in-process components created by ProgID, and this is how their window
// comes into being inside the host's frame.

#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Messages.h"

// {6B0E3A51-2F4C-4C8B-9E1D-5A7C1F0B2D41}
inline const IID IID_IControlWindow = {0x6B0E3A51, 0x2F4C, 0x4C8B, {0x9E, 0x1D, 0x5A, 0x7C, 0x1F, 0x0B, 0x2D, 0x41}};

struct IControlWindow : IUnknown {
    // 3: creates the control's window as child childId of parent, placed at rect (the
    // parent's client pixels), and returns its handle. Fails when it already has one.
    virtual HRESULT CreateControlWindow(plat::HWND parent, const plat::Rect* rect, LONG childId,
                                        plat::HWND* window) = 0;
    virtual HRESULT DestroyControlWindow() = 0;               // 4: S_FALSE when there was none
    virtual HRESULT GetControlWindow(plat::HWND* window) = 0; // 5: null when there is none
};
