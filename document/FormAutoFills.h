#pragma once
// The document's list of auto-fill definitions: each added definition gets the next
// identifier; the document owns and deletes them. The list and the identifier counter
// live in the document state because the form file stores them.

#include "common/api/VlxLists.h"
#include "platform/com/ComBase.h"

class CAutoFillBase;
struct FormDocumentState;

class FormAutoFills {
public:
    explicit FormAutoFills(FormDocumentState& state) : m_state(state) {}

    VlxAutoFillList& List();
    // Takes ownership; false (and nothing kept) for a null item.
    bool Add(CAutoFillBase* item);
    // Deletes the definition with the identifier; false when there is none.
    bool Remove(LONG id);
    CAutoFillBase* Find(LONG id) const;

private:
    FormDocumentState& m_state;
};
