#pragma once
// The text alignment picker of the utility component.

#include "services/utility/api/QorUtility.h"

inline const IID IID_IQorAlignPopup = GuidFromString("{EB2E2940-0B05-11D4-9239-0080C846FE20}");

struct IQorAlignPopup : IUnknown {
    // packed: low word horizontal (1 left, 0 centre, 2 right, 3 justify), high word
    // vertical (1 top, 0 centre, 2 bottom). The choice arrives packed the same way.
    virtual HRESULT ShowAlignPopup(long packed, const plat::Rect* button, plat::HWND parent, plat::HWND notify) = 0;
};
