/*
 * Presents a CVlxDB through the IDBStructure interface while keeping no column data of its own,
 * only a reference to the database. A separate adapter is needed because IDBRecordSet declares
 * some of the same signatures under other rules: GetColumnByKey works in any state there but only
 * while closed here, and one class deriving from both interfaces would have a single override
 * serving both.
 */
#pragma once
// IDBStructure of a database object: forwards to the object's column operations.

#include "database/api/IDBStructure.h"

class CVlxDB;

class CVlxDBStructure final : public IDBStructure {
public:
    explicit CVlxDBStructure(CVlxDB& db) : m_db(db) {}

    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT Open(BOOL state) override;
    LONG IsOpen() override;
    LONG GetColumnCount() override;
    HRESULT GetColumnName(LONG key1, LONG key2, std::string* name) override;
    HRESULT GetColumnNameByIndex(LONG index, std::string* name) override;
    HRESULT Serialize(plat::Archive* archive) override;
    HRESULT SetHelpPath(const char* path) override;
    HRESULT GetHelpPath(char* buffer260) override;
    HRESULT GetColumnByIndex(LONG index, DBColumn* out) override;
    HRESULT AddColumn(LONG type, LONG key1, LONG key2, const char* name) override;
    HRESULT AddColumnRecord(const DBColumn* column) override;
    HRESULT DeleteColumn(LONG key1, LONG key2) override;
    HRESULT RenameColumn(LONG key1, LONG key2, const char* name) override;
    HRESULT GetColumnByKey(LONG key1, LONG key2, DBColumn* out) override;
    LONG GetColumnOption(LONG key1, LONG key2) override;
    HRESULT SetColumnOption(LONG key1, LONG key2, LONG value) override;
    HRESULT JoinColumnGroup(LONG key1, LONG key2, LONG toKey1, LONG toKey2) override;
    HRESULT SplitColumnGroup(LONG key1, LONG key2) override;
    HRESULT SetColumnText(LONG key1, LONG key2, const char* text) override;
    HRESULT GetColumnText(LONG key1, LONG key2, std::string* text) override;
    HRESULT SetColumnMultiRow(LONG key1, LONG key2, LONG flag) override;
    BOOL IsColumnMultiRow(LONG key1, LONG key2) override;

private:
    bool Closed() const;
    // A reference, not a counted pointer: the CVlxDB must outlive this adapter, and the adapter
    // can't be assigned or pointed at another database.
    CVlxDB& m_db;
};
