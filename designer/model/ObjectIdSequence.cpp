/*
 * Takes the first identifier from the document once, then counts on in memory and stamps each new
 * object's core.
 */
#include "designer/model/ObjectIdSequence.h"

#include "common/VlxObjectBase.h"
#include "objects/api/IObjComponent.h"
#include "document/api/IFileComponent.h"

HRESULT ObjectIdSequence::Create(CVlxObjectBase** out, LONG kind)
{
    if (!out) return E_FAIL;
    *out = nullptr;
    if (!m_document || m_exhausted) return E_FAIL;
    if (!m_started) {
        LONG first = 0;
        if (FAILED(m_document->GetNextObjectId(&first))) return E_FAIL;
        m_next = static_cast<uint32_t>(first);
        m_started = true;
    }
    CVlxObjectBase* object = nullptr;
    // A failed creation returns before the count moves on, so the same identifier goes to the next
    // object made and the run has no gap.
    if (FAILED(m_document->CreateObject(&object, kind)) || !object) return E_FAIL;
    if (object->Core()) object->Core()->SetId(static_cast<LONG>(m_next));
    // The largest identifier has no successor, as for the document itself.
    if (m_next == 0xFFFFFFFFu) m_exhausted = true;
    ++m_next;
    *out = object;
    return S_OK;
}
