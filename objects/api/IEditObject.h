#pragma once
// IEditObject: the edit field's block and its in-place editor at fill-in time.

#include "objects/api/EditBlock.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComBase.h"

struct IEditObject : IUnknown {
    virtual HRESULT GetEditData(void* out32) = 0;      // 3: EditBlock; E_FAIL for null
    virtual HRESULT SetEditData(const void* in32) = 0; // 4: E_FAIL for null
    // 5: E_FAIL in design mode; S_OK without an editor when the block forbids editing.
    virtual HRESULT OpenEditWindow() = 0;
};
