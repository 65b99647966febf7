#include "database/DBRecordSetTransaction.h"

DBRecordSetTransaction::DBRecordSetTransaction(CVlxDB& db, bool replaceAll)
    : m_db(db), m_replaceAll(replaceAll), m_tracking(db.TrackChanges())
{
    if (replaceAll) m_kept = db.DetachRecordSets();
    else m_kept.current = db.CurrentRecordSet();
    // Imported values carry no change marks.
    db.SetTrackChanges(0);
}

DBRecordSetTransaction::~DBRecordSetTransaction()
{
    m_db.SetTrackChanges(m_tracking);
    if (m_committed) return;
    if (m_replaceAll) {
        m_db.AttachRecordSets(std::move(m_kept));
    } else {
        m_db.EraseRecordSets(m_firstInserted, m_insertedCount);
        m_db.SetCurrentRecordSetDirect(m_kept.current);
    }
}

HRESULT DBRecordSetTransaction::InsertRecordSet(int32_t index)
{
    const HRESULT hr = m_db.InsertRecordSet(index);
    if (FAILED(hr)) return hr;
    const int32_t at = m_db.CurrentRecordSet();
    // Inserted record sets stay one contiguous run: each goes at the run's end.
    if (m_insertedCount == 0) m_firstInserted = at;
    ++m_insertedCount;
    return S_OK;
}
