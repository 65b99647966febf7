#pragma once
// IExternalObject: how the designer creates, initialises and edits the add-in object an
// external object host holds. With an add-in most slots pass their arguments to the
// add-in's IAddInObject block; without one (the add-in server is missing) they act on the
// host's placeholder. Null pointers give E_FAIL. Slot order is the contract.

#include "addins/api/IAddInObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComBase.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Geometry.h"

#include <cstddef>
#include <cstdint>

namespace plat {
class DeviceContext;
}
namespace plat {
class CPropertySheet;
}
// Property sheets are the platform's; the contracts name them without the namespace.
using plat::CPropertySheet;

// Which add-in the host holds: the server's class and the kind interface, then eight
// bytes stored and copied unchanged.
struct AddInIdentityBlock {
    CLSID server = {};
    IID kind = {};
    uint8_t extra[8] = {};
};
static_assert(sizeof(AddInIdentityBlock) == 40);
static_assert(offsetof(AddInIdentityBlock, kind) == 16);

struct IExternalObject : IUnknown {
    virtual HRESULT GetAddInIdentity(void* out40) = 0;      // 3
    virtual HRESULT SetAddInIdentity(const void* in40) = 0; // 4
    virtual HRESULT GetObjectRect(plat::Rect* out) = 0;     // 5: core position
    virtual HRESULT SetAddInName(const char* name) = 0;     // 6: the type name
    // 7: the add-in's InitNew, then the title becomes the type name.
    virtual HRESULT InitNew(const plat::Point* start, const plat::Point* end, plat::HGLOBAL points) = 0;
    // 8: S_OK when an add-in object exists afterwards.
    virtual HRESULT CreateAddIn() = 0;
    // 9: the add-in's kind interface without an added reference.
    virtual HRESULT GetAddIn(IUnknown** out) = 0;
    // 10: without an add-in the move is also remembered as the pending offset.
    virtual HRESULT MoveBy(LONG dx, LONG dy) = 0;
    // 11: takes the add-in's bounds as the position (at least 1 unit wide and high).
    virtual HRESULT GetBoundingRect() = 0;
    virtual HRESULT DrawMoveImage(plat::DeviceContext* dc, LONG dx, LONG dy, BOOL xorMode, LONG reserved,
                                  plat::Rect* updateRect, RulerMark** marks, LONG* markCount) = 0; // 12
    virtual BOOL HitTest(const plat::Point* pt) = 0;                                               // 13
    virtual BOOL SetHandleCursor(LONG handle) = 0;                                                 // 14
    virtual HRESULT BeginTrack(LONG handle, uint8_t* flags, LONG* cx, LONG* cy, LONG* x1, LONG* y1, LONG* x2,
                               LONG* y2) = 0;                                                                    // 15
    virtual BOOL TrackTo(LONG handle, LONG x0, LONG y0, LONG x, LONG y, uint8_t* flags, LONG* cx, LONG* cy) = 0; // 16
    virtual HRESULT AdjustTrackPoint(LONG handle, LONG* xOut, LONG* yOut, LONG x, LONG y) = 0;                   // 17
    virtual HRESULT SetHandlePoint(LONG handle, LONG x, LONG y) = 0;                                             // 18
    virtual HRESULT DrawTrackImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect,
                                   RulerMark** marks, LONG* markCount) = 0;                // 19
    virtual LONG Reserved22() = 0;                                                         // 20
    virtual HRESULT ApplyPropertyPages(CPropertySheet* sheet) = 0;                         // 21
    virtual LONG GetHandleCount() = 0;                                                     // 22
    virtual HRESULT GetHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved) = 0; // 23
    virtual HRESULT DrawHandles(plat::DeviceContext* dc, LONG state) = 0;                  // 24
    virtual BOOL OnFillInLButtonDown(LONG x, LONG y) = 0;                                  // 25
    virtual LONG OnFillInRButtonDown(LONG x, LONG y) = 0;                                  // 26
    virtual HRESULT GetPendingOffset(LONG* dx, LONG* dy) = 0;                              // 27
    virtual BOOL IsCommandSupported(LONG command) = 0;                                     // 28
    // 29: the add-in bytes kept while the add-in is missing (null and 0 when none).
    virtual const void* GetAddInInfo(LONG* byteCount) = 0;
    virtual HRESULT SetLibraryName(const char* name) = 0;           // 30
    virtual const char* GetLibraryName() = 0;                       // 31: owned by the host
    virtual BOOL SnapTrackPoint(LONG handle, plat::Point* pt) = 0;  // 32
    virtual BOOL SnapRotatePoint(LONG handle, plat::Point* pt) = 0; // 33
    virtual BOOL IsLineShape() = 0;                                 // 34
    virtual LONG GetRotateHandleCount() = 0;                        // 35
    virtual HRESULT GetRotateHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved) = 0; // 36
    virtual HRESULT GetRotateCenter(LONG* x, LONG* y) = 0;                                       // 37
    virtual HRESULT DrawRotateImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y,
                                    plat::Rect* updateRect) = 0; // 38
    virtual HRESULT Rotate(LONG handle, LONG x, LONG y) = 0;     // 39
    virtual HRESULT InitFromObject(IUnknown* source) = 0;        // 40
};
