// The auto-fill slots, kept by the document's auto-fill list.

#include "document/CVlxFileComponent.h"

// The caller gets the address of the live list, not a copy, so edits through it change this
// document.
HRESULT CVlxFileComponent::GetAutoFillList(VlxAutoFillList** out)
{
    if (!out) return E_FAIL;
    *out = &m_autoFills.List();
    return S_OK;
}

HRESULT CVlxFileComponent::AddAutoFill(CAutoFillBase* item) { return m_autoFills.Add(item) ? S_OK : E_FAIL; }

HRESULT CVlxFileComponent::RemoveAutoFill(LONG id) { return m_autoFills.Remove(id) ? S_OK : E_FAIL; }

// ApplyAutoFill treats a null result as failure.
CAutoFillBase* CVlxFileComponent::FindAutoFill(LONG id) { return m_autoFills.Find(id); }
