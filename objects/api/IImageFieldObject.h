#pragma once
// IImageFieldObject: the image field's own block (picture fit, the picture chooser's
// transparency words, the store-picture flag) and the picture choice at fill-in time.
// Slot order is the contract.

#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComBase.h"

struct IImageFieldObject : IUnknown {
    // 3: zero-fills out, then copies the four words of the block; E_FAIL on null.
    virtual HRESULT GetImageFieldData(LONG* out4) = 0;
    // 4: replaces the four words; E_FAIL on null.
    virtual HRESULT SetImageFieldData(const LONG* in4) = 0;
    // 5: opens the fill-in window and runs its picture choice; E_FAIL when no window opened.
    virtual HRESULT ChooseImage() = 0;
};
