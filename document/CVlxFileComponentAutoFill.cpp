// The document's list of auto-fill definitions: each added definition gets the next
// identifier; the document owns and deletes them.

#include "document/CVlxFileComponent.h"

#include "common/AutoFillBase.h"

#include <algorithm>

HRESULT CVlxFileComponent::GetAutoFillList(VlxAutoFillList** out)
{
    if (!out) return E_FAIL;
    *out = &m_state.autoFills;
    return S_OK;
}

HRESULT CVlxFileComponent::AddAutoFill(CAutoFillBase* item)
{
    if (!item) return E_FAIL;
    item->Header().id = m_state.nextAutoFillId++;
    m_state.autoFills.push_back(item);
    return S_OK;
}

HRESULT CVlxFileComponent::RemoveAutoFill(LONG id)
{
    auto& list = m_state.autoFills;
    const auto it = std::find_if(list.begin(), list.end(), [id](CAutoFillBase* item) { return item->Header().id == id; });
    if (it == list.end()) return E_FAIL;
    delete *it;
    list.erase(it);
    return S_OK;
}

CAutoFillBase* CVlxFileComponent::FindAutoFill(LONG id)
{
    for (CAutoFillBase* item : m_state.autoFills) {
        if (item->Header().id == id) return item;
    }
    return nullptr;
}
