/*
 * Answers error queries for a database object, sharing that object's identity and reference count
 * and reading the error it keeps.
 */
#include "database/DBErrorSourceInterface.h"

#include "database/CVlxDB.h"

HRESULT CVlxDBErrorSource::QueryInterface(REFIID iid, void** out) { return m_db.QueryInterfaceImpl(iid, out); }
ULONG CVlxDBErrorSource::AddRef() { return m_db.AddRefImpl(); }
ULONG CVlxDBErrorSource::Release() { return m_db.ReleaseImpl(); }

HRESULT CVlxDBErrorSource::GetLastErrorInfo(char** message, int64_t* offset)
{
    return m_db.Error().Get(message, offset);
}
