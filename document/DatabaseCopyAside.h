#pragma once
// Keeps the values of an open document database safe while a body loads: the record sets
// are copied into a second database component and the document's database is closed, so
// loading objects can register their columns; afterwards the values are merged back and
// the database opened again. Nothing happens when the database is not open or the copy
// cannot be made.

#include "platform/com/ComPtr.h"

struct IFileComponent;
struct IDBStructure;
struct IDBRecordSet;

class DatabaseCopyAside {
public:
    explicit DatabaseCopyAside(IFileComponent& document);
    // Merges back when MergeBack was not called (a load that failed half-way).
    ~DatabaseCopyAside();
    DatabaseCopyAside(const DatabaseCopyAside&) = delete;
    DatabaseCopyAside& operator=(const DatabaseCopyAside&) = delete;

    void MergeBack();

private:
    IDBStructure* m_structure = nullptr; // the document's, not counted
    IDBRecordSet* m_recordSet = nullptr; // the document's, not counted
    plat::ComPtr<IUnknown> m_copy;
};
