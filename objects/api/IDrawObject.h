#pragma once
// IDrawObject: how the document, the designer, the filler and the scrapbook store, draw,
// copy, bound, fill in and export every drawing object alike. A request for it on any
// object reaches the most derived kind. Slot order is the contract.

#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

namespace plat {
class Archive;
class DeviceContext;
class Region;
} // namespace plat

// {76497B20-6A88-11D3-9239-0080C846FE20}
inline const IID IID_IDrawObject = {0x76497B20, 0x6A88, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};

struct IDrawObject : IUnknown {
    // 3: stores or loads the object record; archive exceptions reach the caller.
    virtual HRESULT Serialize(plat::Archive* ar) = 0;
    // 4: body and frame behind the drawing gate; clip null means +-32767.
    virtual HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) = 0;
    // 5: the shadow, drawn before Draw with the same arguments.
    virtual HRESULT PrintContent(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) = 0;
    virtual HRESULT CopyFrom(IUnknown* source, BOOL copyId) = 0;                // 6
    virtual HRESULT GetBoundingRect(plat::Rect* out) = 0;                       // 7: area to repaint
    virtual HRESULT ToggleFillIn(BOOL forward) = 0;                             // 8
    virtual LONG GetFillWindow() = 0;                                           // 9: fill-in field flag
    virtual BOOL OpenFillWindow() = 0;                                          // 10
    virtual HRESULT RegisterField() = 0;                                        // 11
    virtual HRESULT UnregisterField() = 0;                                      // 12
    virtual BOOL IsDataField() = 0;                                             // 13
    virtual HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG context) = 0; // 14
    virtual HRESULT AddToRegion(plat::Region* region) = 0;                      // 15: view client pixels
    // 16: shadow, body and frame without the visibility, quick-view and fill-in gates.
    virtual HRESULT Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) = 0;
};

// The message an object sends its view to end in-place editing (wParam and lParam 0).
constexpr UINT FVM_ENDEDIT = 0xFCD;
