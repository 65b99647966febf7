#pragma once
// The scrapbook component "Magpie.MagpieCo.1": a collection of scrapbooks (folders under one
// root) holding scraps (".vls" files of drawing objects). Only the collection is creatable;
// scrapbooks and scraps are handed out through its dispatch interface with a reference.
// Custom interfaces are bound by slot, so the order of their methods is the contract.

#include "common/api/VlxLists.h"
#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

namespace plat {
class DeviceContext;
}

inline const CLSID CLSID_MagpieCo = GuidFromString("{1FCB8E65-4DAA-11D4-9239-0080C846FE20}");
inline constexpr const char* ProgId_MagpieCo = "Magpie.MagpieCo.1";

inline const IID IID_IMagpieCoDisp = GuidFromString("{1FCB8E64-4DAA-11D4-9239-0080C846FE20}");
inline const IID IID_IMagpieCo = GuidFromString("{332B6E00-4DC4-11D4-9239-0080C846FE20}");
inline const IID IID_IMagpieLibDisp = GuidFromString("{FB1335A4-4E74-11D4-9239-0080C846FE20}");
inline const IID IID_IMagpieLib = GuidFromString("{FF4FCDA0-53F5-11D4-923A-0080C846FE20}");
inline const IID IID_IMagpieObjDisp = GuidFromString("{94DC10C1-4E99-11D4-9239-0080C846FE20}");
inline const IID IID_IMagpieObj = GuidFromString("{56087860-58A9-11D4-923A-0080C846FE20}");

// Dispatch members of the collection (IMagpieCoDisp).
inline constexpr DISPID DISPID_MAGPIE_INIT = 1;     // Init(string root) -> BOOL
inline constexpr DISPID DISPID_MAGPIE_LIBCOUNT = 2; // GetLibCount() -> long
inline constexpr DISPID DISPID_MAGPIE_EXPORT = 3;   // Export(string path) -> string written
inline constexpr DISPID DISPID_MAGPIE_IMPORT = 4;   // Import(string path) -> BOOL
inline constexpr DISPID DISPID_MAGPIE_SCRAPLIB = 5; // ScrapLib[long] -> IDispatch or null
// Of a scrapbook (IMagpieLibDisp).
inline constexpr DISPID DISPID_MAGPIELIB_NAME = 1;      // Name -> string
inline constexpr DISPID DISPID_MAGPIELIB_ITEMCOUNT = 2; // ItemCount -> long
inline constexpr DISPID DISPID_MAGPIELIB_SCRAPITEM = 3; // ScrapItem[long] -> IDispatch or null
// Of a scrap (IMagpieObjDisp).
inline constexpr DISPID DISPID_MAGPIEOBJ_NAME = 1; // Name -> string
// Draw(intptr hdc, long x, long y, long width, long height) -> BOOL. The device context is
// the caller's raw context (a plat::HDC) passed as a pointer-sized value.
inline constexpr DISPID DISPID_MAGPIEOBJ_DRAW = 2;

struct IMagpieCo : IUnknown {
    // Asks for a name (dialog 600), which creates the folder; index receives the new
    // scrapbook's position. E_FAIL on Cancel.
    virtual HRESULT NewScrapLib(LONG* index) = 0;
    // Renames the scrapbook at *index through dialog 600; *index receives its new position.
    virtual HRESULT RenameScrapLib(LONG* index) = 0;
    // Asks, then removes the scrapbook's folder with everything in it.
    virtual HRESULT DeleteScrapLib(LONG index) = 0;
    // Drops the scrapbook at index (-1: all) from the list; folders stay.
    virtual HRESULT ReleaseScrapLib(LONG index) = 0;
};

struct IMagpieLib : IUnknown {
    // Copies the host's objects into a new (or replaced) scrap named through dialog 601.
    virtual HRESULT AddScrap(VlxObjectList* objects, LONG* index) = 0;
    virtual HRESULT RenameScrap(LONG* index) = 0;
    virtual HRESULT DeleteScrap(LONG index) = 0;
};

struct IMagpieObj : IUnknown {
    // Draws the scrap scaled into rect (device units of dc). E_FAIL for an empty scrap,
    // an empty rectangle or a null argument.
    virtual HRESULT DrawScrap(plat::DeviceContext* dc, const plat::Rect* rect) = 0;
    // The scrap's own object list (still owned by the scrap) and its position rectangle;
    // either may be null.
    virtual HRESULT GetScrapInfo(VlxObjectList** objects, plat::Rect* bounds) = 0;
};
