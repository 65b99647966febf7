#pragma once
// IAddInObject: the block of methods every add-in kind interface begins with (slots 3 to
// 43), through which the external object hosts store, draw, edit, fill in and export the
// add-in object they hold. A kind interface derives from it and adds its own slots after
// 43. Slot order is the contract.

#include "platform/com/ComBase.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>

namespace plat {
class Archive;
class DeviceContext;
} // namespace plat
struct IDispatch;
namespace plat {
class CPropertySheet;
}
// Property sheets are the platform's; the contracts name them without the namespace.
using plat::CPropertySheet;

// A mark for the rulers while an object is dragged; arrays of them come back in task memory.
struct RulerMark {
    int32_t ruler = 0; // 1 horizontal, 0 vertical
    int32_t x = 0;
    int32_t y = 0;
};
static_assert(sizeof(RulerMark) == 12);

struct IAddInObject : IUnknown {
    // 3: keeps the document's IFileComponent; null leaves none.
    virtual HRESULT SetDocument(IUnknown* document) = 0;
    // 4: the kept file component, no reference added; null before SetDocument. The hosts
    // never call it; the add-in library reads a selection's document through it.
    virtual IUnknown* GetDocument() = 0;
    // 5: keeps the host's IObjComponent without a reference of its own.
    virtual HRESULT SetHostObject(IUnknown* host) = 0;
    // 6: from the creation rectangle, or from the point list {long count; POINT pt[count]}
    // when points is not null (the caller frees it).
    virtual HRESULT InitNew(LONG x1, LONG y1, LONG x2, LONG y2, plat::HGLOBAL points) = 0;
    // 7: the kind's record; loading consumes exactly the bytes it wrote.
    virtual HRESULT Serialize(plat::Archive* ar) = 0;
    virtual HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) = 0;       // 8
    virtual HRESULT DrawShadow(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) = 0; // 9
    virtual HRESULT CopyFrom(IUnknown* other) = 0;                                                     // 10
    virtual HRESULT GetInvalidateRect(plat::Rect* out) = 0;                                            // 11
    virtual HRESULT MoveBy(LONG dx, LONG dy) = 0;                                                      // 12
    virtual HRESULT GetBoundingRect(plat::Rect* out) = 0;                                              // 13
    // 14: the object shifted while dragged; ruler marks come back in task memory.
    virtual HRESULT DrawMoveImage(plat::DeviceContext* dc, LONG dx, LONG dy, BOOL xorMode, plat::Rect* updateRect,
                                  RulerMark** marks, LONG* markCount) = 0;
    virtual BOOL HitTest(LONG x, LONG y) = 0;      // 15
    virtual BOOL SetHandleCursor(LONG handle) = 0; // 16
    // 17: handle 0 is the whole object.
    virtual HRESULT BeginTrack(LONG handle, uint8_t* flags, LONG* cx, LONG* cy, LONG* x1, LONG* y1, LONG* x2,
                               LONG* y2) = 0;
    virtual BOOL TrackTo(LONG handle, LONG x0, LONG y0, LONG x, LONG y, uint8_t* flags, LONG* cx, LONG* cy) = 0; // 18
    virtual HRESULT AdjustTrackPoint(LONG handle, LONG* xOut, LONG* yOut, LONG x, LONG y) = 0;                   // 19
    virtual HRESULT SetHandlePoint(LONG handle, LONG x, LONG y) = 0;                                             // 20
    virtual HRESULT DrawTrackImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect,
                                   RulerMark** marks, LONG* markCount) = 0; // 21
    virtual LONG Reserved22() = 0;                                          // 22
    // 23: E_FAIL when the kind's page is not in the sheet.
    virtual HRESULT ApplyPropertyPages(CPropertySheet* sheet) = 0;
    virtual LONG GetHandleCount() = 0;                                                     // 24
    virtual HRESULT GetHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved) = 0; // 25
    virtual BOOL DrawHandles(plat::DeviceContext* dc, LONG state) = 0;                     // 26
    // 27: a fill-in field opens its window with ctrlId and answers 0, else 1.
    virtual BOOL OnFillInLButtonDown(LONG x, LONG y, UINT ctrlId) = 0;
    virtual BOOL OnFillInRButtonDown(LONG x, LONG y, UINT ctrlId) = 0; // 28
    virtual BOOL IsFillInField() = 0;                                  // 29
    virtual BOOL OnFillInActivate(BOOL forward) = 0;                   // 30
    virtual BOOL CreateFillInWindow(UINT ctrlId) = 0;                  // 31
    virtual BOOL SupportsFillIn() = 0;                                 // 32
    virtual BOOL IsCommandSupported(LONG commandId) = 0;               // 33
    // 34: print and preview drawing.
    virtual HRESULT DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) = 0;
    // 35: 0 leaves the default snapping to the caller.
    virtual BOOL SnapTrackPoint(LONG handle, plat::Point* pt) = 0;
    virtual BOOL SnapRotatePoint(LONG handle, plat::Point* pt) = 0;                              // 36
    virtual LONG GetRotateHandleCount() = 0;                                                     // 37
    virtual HRESULT GetRotateHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved) = 0; // 38
    virtual HRESULT GetRotateCenter(LONG* x, LONG* y) = 0;                                       // 39
    virtual HRESULT DrawRotateImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y,
                                    plat::Rect* updateRect) = 0; // 40
    virtual HRESULT Rotate(LONG handle, LONG x, LONG y) = 0;     // 41
    virtual HRESULT InitFromObject(IUnknown* source) = 0;        // 42
    // 43: writes the object into the export data object by automation; AddinsObjectID is
    // its kind code.
    virtual HRESULT FillExportData(IDispatch* exportData, LONG dx, LONG dy, LONG phase) = 0;
};
