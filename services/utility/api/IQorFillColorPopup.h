#pragma once
// The fill colour picker of the utility component: greys, colours and "No Fill".

#include "platform/gdi/GdiObjects.h"
#include "services/utility/api/QorUtility.h"

inline const IID IID_IQorFillColorPopup = GuidFromString("{17AA61E0-EB8B-11D3-9239-0080C846FE20}");

struct IQorFillColorPopup : IUnknown {
    // As IQorColorPopup::ShowColorPopup with the 64 fills; current -2 means no fill, which
    // the top button chooses (lParam -2). Null or empty captions show "More Fill
    // Colors..." (bottom) and "No Fill" (top).
    virtual HRESULT ShowFillColorPopup(COLORREF current, const char* bottomCaption, const char* topCaption,
                                       const plat::Rect* button, plat::HWND parent, plat::HWND notify,
                                       plat::HPALETTE palette) = 0;
};
