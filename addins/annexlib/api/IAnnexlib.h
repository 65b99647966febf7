#pragma once
// IAnnexlib: the add-in library component ("Annexlib.VlxAnnexlib") that the designer holds
// for its run. It loads the add-in servers of the add-in folder and answers, library by
// library, what each server's IAddInLibrary gives: kinds, names, variants, defaults, icons,
// page sets and interactive creation. Libraries and kinds pass as 16-byte identifiers by
// value; names come back in task memory, freed by the caller. Slot order is the contract.

#include "addins/api/IAddInLibrary.h"
#include "platform/com/ComBase.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>

namespace plat {
class DeviceContext;
}
namespace plat {
class CPropertySheet;
}
// Property sheets are the platform's; the contracts name them without the namespace.
using plat::CPropertySheet;
struct IFileComponent;

// {0EAAC6F1-82DE-11D3-9239-0080C846FE20}
inline const IID IID_IAnnexlib = {0x0EAAC6F1, 0x82DE, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {0EAAC6F0-82DE-11D3-9239-0080C846FE20}
inline const CLSID CLSID_VlxAnnexlib = {0x0EAAC6F0, 0x82DE, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
inline constexpr const char* ProgId_VlxAnnexlib = "Annexlib.VlxAnnexlib";

// The ruler-mark record of a creation step: 16-bit ruler flags in the first word, the
// current point, then the extent (start minus current). The same 20 bytes the add-in's
// trackers fill.
using TrackInfo = CreationFeedback;
static_assert(sizeof(TrackInfo) == 20);

struct IAnnexlib : IUnknown {
    // 3: loads the add-in servers matching pattern ("<add-in folder>/*.so"); count gets the
    // number loaded by this call. Only files directly inside the add-in folder load.
    virtual HRESULT LoadLibraries(const char* pattern, LONG* count) = 0;
    virtual LONG GetLibraryCount() = 0; // 4
    // 5: 0 on success; the library's identifier and display name (either may be null).
    virtual HRESULT GetLibraryId(LONG index, GUID* id, char** name) = 0;
    virtual LONG GetObjectTypeCount(GUID library) = 0;                         // 6
    virtual HRESULT GetObjectTypeId(GUID library, LONG index, GUID* kind) = 0; // 7
    // 8: the caller presets the record (0, 0, 1, 0, 0, 0, 0, 0); the kind writes its fields.
    virtual HRESULT GetObjectDefaults(GUID library, GUID kind, AddInObjectDefaults* out) = 0;
    virtual HRESULT GetObjectTypeName(GUID library, GUID kind, char** name) = 0;            // 9
    virtual HRESULT GetVariantName(GUID library, GUID kind, LONG variant, char** name) = 0; // 10
    virtual HRESULT Reserved11() = 0;                                                       // 11: E_NOTIMPL
    virtual LONG GetPageCount(GUID library) = 0;                                            // 12
    virtual LONG GetPage(GUID library, LONG index) = 0;                                     // 13: 0 none
    // 14: adds the pages of one page set to sheet, filled from the selected add-in objects.
    virtual HRESULT AddPageSet(GUID library, LONG pageSet, CPropertySheet* sheet, VlxPtrList* objects) = 0;
    virtual HRESULT GetLibraryName(GUID library, char** name) = 0;                // 15
    virtual HRESULT SetCurrentVariant(GUID library, GUID kind, LONG variant) = 0; // 16
    virtual LONG GetCurrentVariant(GUID library, GUID kind) = 0;                  // 17
    // 18: mode may become 1 (the shape is made by separate clicks).
    virtual HRESULT BeginCreate(GUID library, GUID kind, IFileComponent* document, LONG* mode) = 0;
    virtual HRESULT EndCreate() = 0;                                      // 19
    virtual LONG CreateButtonDown(LONG x, LONG y, TrackInfo* info) = 0;   // 20: 1 complete
    virtual HRESULT CreateMouseMove(LONG x, LONG y, TrackInfo* info) = 0; // 21
    // 22: the new object's points for its InitNew; the caller frees the block.
    virtual plat::HGLOBAL CreateFinish() = 0;
    virtual HRESULT Reserved23() = 0; // 23: E_NOTIMPL
    // 24: the kind's 16 x 15 icon at rect's top-left corner; variant -1 is the current one,
    // background -1 the button face.
    virtual HRESULT DrawObjectIcon(GUID library, GUID kind, plat::DeviceContext* dc, const plat::Rect* rect,
                                   LONG variant, COLORREF background) = 0;
};
