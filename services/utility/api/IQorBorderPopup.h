#pragma once
// The border picker of the utility component: four sides and, when allowed, four
// rounded corners.

#include "services/utility/api/QorUtility.h"

inline const IID IID_IQorBorderPopup = GuidFromString("{E6F51020-0A18-11D4-9239-0080C846FE20}");

struct IQorBorderPopup : IUnknown {
    // Sides and corners: 1 on (rounded), 0 off. Corner values are ignored (and read back
    // as 0) unless cornersEnabled. PKN_RESULT carries the accepted flag and lParam 0; the
    // values are read back with the getters.
    virtual HRESULT ShowBorderPopup(long left, long top, long right, long bottom, BOOL cornersEnabled, long topLeft,
                                    long topRight, long bottomLeft, long bottomRight, long reserved,
                                    const plat::Rect* button, plat::HWND parent, plat::HWND notify) = 0;
    virtual HRESULT GetBorderSides(long* left, long* top, long* right, long* bottom) = 0;
    virtual HRESULT GetBorderCorners(long* topLeft, long* topRight, long* bottomLeft, long* bottomRight) = 0;
};
