#pragma once
// The colour picker of the utility component.

#include "platform/gdi/GdiObjects.h"
#include "services/utility/api/QorUtility.h"

inline const IID IID_IQorColorPopup = GuidFromString("{35AD3D91-EB85-11D3-9239-0080C846FE20}");

struct IQorColorPopup : IUnknown {
    // Opens the 40-colour picker below (or above) the button (screen pixels) and returns
    // when it has closed; the choice arrives as PKN_RESULT posted to notify. A null or
    // empty caption shows "More Colors..." on the bottom button. A palette passed in
    // stays the caller's. E_FAIL when the popup cannot be opened.
    virtual HRESULT ShowColorPopup(COLORREF current, const char* bottomCaption, const plat::Rect* button,
                                   plat::HWND parent, plat::HWND notify, plat::HPALETTE palette) = 0;
};
