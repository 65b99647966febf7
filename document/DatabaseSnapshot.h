#pragma once
// The whole content of a document's database (columns, captions, record sets, open state
// and current record set), taken before a load changes it. Unless the load keeps what it
// read, the content is put back when the snapshot goes, so a failed load leaves the
// database as it was. Nothing is taken when the document has no database.

#include "platform/com/ComBase.h"

#include <cstdint>
#include <vector>

struct IFileComponent;
struct IDBStructure;
struct IDBRecordSet;

class DatabaseSnapshot {
public:
    explicit DatabaseSnapshot(IFileComponent& document);
    ~DatabaseSnapshot();
    DatabaseSnapshot(const DatabaseSnapshot&) = delete;
    DatabaseSnapshot& operator=(const DatabaseSnapshot&) = delete;

    // The load succeeded: the database keeps what it now holds.
    void Keep() { m_taken = false; }

private:
    IDBStructure* m_structure = nullptr; // the document's, not counted
    IDBRecordSet* m_recordSet = nullptr; // the document's, not counted
    LONG m_openState = 0;
    LONG m_currentRecordSet = -1;
    std::vector<uint8_t> m_stream;
    bool m_taken = false;
};
