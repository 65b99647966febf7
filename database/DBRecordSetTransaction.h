#pragma once
// Makes an import or merge all-or-nothing: the record sets it replaces are kept aside,
// and the ones it inserts are removed again, unless it commits.

#include "database/CVlxDB.h"

class DBRecordSetTransaction {
public:
    // replaceAll: the operation starts from no record sets (the old ones are kept aside).
    DBRecordSetTransaction(CVlxDB& db, bool replaceAll);
    ~DBRecordSetTransaction();
    DBRecordSetTransaction(const DBRecordSetTransaction&) = delete;
    DBRecordSetTransaction& operator=(const DBRecordSetTransaction&) = delete;

    // Inserts a record set at index (appends when out of range) and notes it.
    HRESULT InsertRecordSet(int32_t index);
    void Commit() { m_committed = true; }

private:
    CVlxDB& m_db;
    bool m_replaceAll;
    bool m_committed = false;
    DBRecordSetState m_kept;
    BOOL m_tracking;
    int32_t m_firstInserted = -1;
    int32_t m_insertedCount = 0;
};
