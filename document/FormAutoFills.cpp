/*
 * Adds, finds and deletes auto-fill definitions directly in the document state's list, so changes
 * made through List() are seen by every method here.
 */
#include "document/FormAutoFills.h"

#include "common/AutoFillBase.h"
#include "document/FormDocumentState.h"

#include <algorithm>

VlxAutoFillList& FormAutoFills::List() { return m_state.autoFills; }

bool FormAutoFills::Add(CAutoFillBase* item)
{
    // Remove and Find dereference each entry unchecked, so a null must not enter the list.
    if (!item) return false;
    // The counter only goes up here, so removing a definition does not free its identifier for the
    // next one.
    item->Header().id = m_state.nextAutoFillId++;
    m_state.autoFills.push_back(item);
    return true;
}

bool FormAutoFills::Remove(LONG id)
{
    auto& list = m_state.autoFills;
    const auto it =
        std::find_if(list.begin(), list.end(), [id](CAutoFillBase* item) { return item->Header().id == id; });
    if (it == list.end()) return false;
    delete *it;
    list.erase(it);
    return true;
}

CAutoFillBase* FormAutoFills::Find(LONG id) const
{
    for (CAutoFillBase* item : m_state.autoFills) {
        if (item->Header().id == id) return item;
    }
    return nullptr;
}
