#pragma once
// IAddInLibrary: what an add-in server offers as a whole, answered by the same object as
// each add-in object's kind interface: its name, its kinds with their names, icons and
// creation defaults, its tool buttons, interactive creation with the mouse and the
// property pages for a selection of its objects. Slot order is the contract.

#include "common/api/VlxLists.h"
#include "platform/com/ComBase.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Geometry.h"

#include <algorithm>
#include <cstdint>

namespace plat {
class DeviceContext;
}
namespace plat {
class CPropertySheet;
}
// Property sheets are the platform's; the contracts name them without the namespace.
using plat::CPropertySheet;

// {7CA0B0C0-7CCE-11D4-923B-0080C846FE20}
inline const IID IID_IAddInLibrary = {0x7CA0B0C0, 0x7CCE, 0x11D4, {0x92, 0x3B, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};

// How objects of one kind are made and hosted. The member defaults are the values callers
// preset before asking (0, 0, 1, 0, 0, 0, 0, 0); the library writes only the fields its
// kind sets.
struct AddInObjectDefaults {
    int32_t hostKind = 0; // 1 external rectangle host, 2 external text host, else plain host
    int32_t reserved = 0;
    int32_t subTypeCount = 1;
    int32_t fillInCapable = 0;
    int32_t isDataField = 0;    // > 0: the object has a database column
    int32_t pageSets = 0;       // the designer's attribute page sets
    int32_t pageSetsSingle = 0; // also the mask of property interfaces the host may lend
    int32_t isLineShape = 0;    // non-zero: edited by its points, like a line
};
static_assert(sizeof(AddInObjectDefaults) == 32);

// What a creation tracker tells the designer about the current point (its ruler marks).
struct CreationFeedback {
    // Low 16 bits: 3 mark the point, 15 also the extent; 0 creation ended. The two bytes
    // after the state word tell, for a kind whose shapes take a fixed number of clicks, how
    // many complete the shape (bits 16-23) and how many the shape has so far (bits 24-31);
    // 0 when not said (the caller clears the record, so a tracker that says nothing leaves 0).
    uint32_t flags = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t cx = 0; // start point minus current point
    int32_t cy = 0;
};
static_assert(sizeof(CreationFeedback) == 20);

inline int CreationClicksNeeded(const CreationFeedback& feedback) { return int((feedback.flags >> 16) & 0xFFu); }
inline int CreationClicksTaken(const CreationFeedback& feedback) { return int(feedback.flags >> 24); }
inline void SetCreationClicks(CreationFeedback* feedback, int taken, int needed)
{
    if (feedback)
        feedback->flags = (feedback->flags & 0xFFFFu) | (uint32_t(std::clamp(needed, 0, 255)) << 16) |
                          (uint32_t(std::clamp(taken, 0, 255)) << 24);
}

struct IAddInLibrary : IUnknown {
    // 3: the library's display name, owned by the library.
    virtual const char* GetLibraryName() = 0;
    virtual LONG GetObjectTypeCount() = 0;                      // 4
    virtual HRESULT GetObjectTypeIID(LONG index, IID* out) = 0; // 5
    // 6: fills the fields the kind sets; S_OK also for an unknown kind (nothing written).
    virtual HRESULT GetObjectDefaults(IID kind, AddInObjectDefaults* out) = 0;
    virtual HRESULT GetObjectTypeName(IID kind, char** name) = 0;            // 7: task memory
    virtual HRESULT GetSubTypeName(IID kind, LONG subType, char** name) = 0; // 8: task memory
    virtual HRESULT DrawObjectTypeIcon(IID kind, plat::DeviceContext* dc, const plat::Rect* rect,
                                       LONG subType) = 0; // 9
    virtual LONG GetToolCount() = 0;                      // 10
    virtual LONG GetToolNumber(LONG index) = 0;           // 11
    virtual HRESULT AddPropertyPages(LONG kindNumber, CPropertySheet* sheet,
                                     VlxPtrList* selection) = 0;               // 12
    virtual HRESULT SetCreateSubType(IID kind, LONG subType) = 0;              // 13
    virtual LONG GetCreateSubType(IID kind) = 0;                               // 14
    virtual HRESULT BeginCreate(IID kind, IUnknown* document, LONG* mode) = 0; // 15
    virtual HRESULT EndCreate() = 0;                                           // 16
    // 17: view client point; 1 when the creation is complete.
    virtual LONG CreateButtonDown(LONG x, LONG y, CreationFeedback* feedback) = 0;
    virtual HRESULT CreateMouseMove(LONG x, LONG y, CreationFeedback* feedback) = 0; // 18
    // 19: the creation points for the new object's InitNew; the caller frees the block.
    virtual plat::HGLOBAL CreateFinish() = 0;
    // 20: background -1 draws as slot 9; any other colour stands for the button face.
    virtual HRESULT DrawObjectTypeIconState(IID kind, plat::DeviceContext* dc, const plat::Rect* rect, LONG subType,
                                            COLORREF background) = 0;
};
