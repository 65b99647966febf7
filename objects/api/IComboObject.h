#pragma once
// IComboObject: the combo box's block, its designer-given items, the cells of the list row
// last chosen at fill-in time, and the callbacks of its fill-in window.

#include "objects/api/ComboBlock.h"
#include "objects/api/ITextEditing.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComBase.h"

#include <string>
#include <vector>

// The designer's entries, in order; read and changed in place through GetItemList.
using ComboItemList = std::vector<std::string>;
// The chosen row's cell texts in column order; filled in place through GetAutoFillTable.
using ComboChosenRow = std::vector<std::string>;

struct IComboObject : IUnknown {
    virtual HRESULT GetComboData(void* out16) = 0;              // 3: ComboBlock; E_FAIL for null
    virtual HRESULT SetComboData(const void* in16) = 0;         // 4: E_FAIL for null
    virtual HRESULT GetItemList(ComboItemList** out) = 0;       // 5: E_FAIL for null
    virtual HRESULT GetAutoFillTable(ComboChosenRow** out) = 0; // 6: E_FAIL for null
    // 7, 8: called once when the fill-in window is created / when it is destroyed.
    virtual HRESULT SetComboValue1(TextEditCallback open) = 0;
    virtual HRESULT SetComboValue2(TextEditCallback close) = 0;
    virtual HRESULT SetComboValuePair(uintptr_t first, uintptr_t second) = 0; // 9: both callbacks' arguments
};
