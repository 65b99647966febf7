/*
 * Gives callers access to a database's values by row and column index within the current record
 * set. A caller opens the database, picks a record set, turns keys or names into column indexes
 * and then reads or writes cells. The class adds no state of its own, so calls made here and calls
 * made on the database object see the same data.
 */
#pragma once
// IDBRecordSet of a database object: forwards to the object's record-set operations and
// to the engines for files, import and export.

#include "database/api/IDBRecordSet.h"

class CVlxDB;

class CVlxDBRecordSet final : public IDBRecordSet {
public:
    // Keeps a plain reference, so the database object must outlive this one.
    explicit CVlxDBRecordSet(CVlxDB& db) : m_db(db) {}

    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT Open(BOOL state) override;
    LONG IsOpen() override;
    LONG GetColumnCount() override;
    HRESULT GetColumnName(LONG key1, LONG key2, std::string* name) override;
    HRESULT GetColumnNameByIndex(LONG index, std::string* name) override;
    HRESULT Serialize(plat::Archive* archive) override;
    HRESULT SetFallbackHelpPath(const char* path) override;
    HRESULT GetFallbackHelpPath(char* buffer260) override;
    HRESULT ClearAllRecordSets() override;
    HRESULT SetCurrentRecordSet(LONG index) override;
    // Returns -1 when the database is not open for data.
    LONG GetCurrentRecordSet() override;
    LONG GetRecordSetCount() override;
    HRESULT InsertRecordSet(LONG index) override;
    HRESULT DeleteRecordSet(LONG index) override;
    LONG GetRowCount() override;
    // Turns a key pair into the column index that the value methods take; a negative result means
    // not found.
    LONG FindColumnByKey(LONG key1, LONG key2) override;
    LONG FindColumnByName(const char* name) override;
    HRESULT InsertRows(LONG row, LONG count) override;
    HRESULT DeleteRows(LONG row, LONG count) override;
    HRESULT SetValueText(LONG row, LONG column, const char* text) override;
    HRESULT GetValueText(LONG row, LONG column, std::string* text) override;
    HRESULT SetBinaryValue(LONG row, LONG column, const void* data, LONG size) override;
    LONG GetBinaryValueSize(LONG row, LONG column) override;
    HRESULT GetBinaryValue(LONG row, LONG column, void* buffer, LONG maxSize, LONG* copied) override;
    // Returns a pointer to the value's bytes, whose length comes from GetBinaryValueSize.
    const void* HasBinaryValue(LONG row, LONG column) override;
    HRESULT ShowDataDialog() override;
    LONG GetColumnOptionByIndex(LONG index) override;
    HRESULT ImportData(const char* fileName, LONG* mode) override;
    HRESULT ExportData(const char* fileName) override;
    // Accepts a database file or, failing that, a form file; formFile matters only for the second.
    HRESULT OpenFile(const char* path, BOOL formFile) override;
    HRESULT SaveFile(const char* path) override;
    HRESULT SetTrackChanges(BOOL on) override;
    LONG CollectChangedCells() override;
    LONG GetChangedCellCount() override;
    HRESULT GetChangedCell(LONG index, LONG* row, LONG* key1, LONG* key2) override;
    HRESULT ClearChangedCells() override;
    HRESULT ResetChangeMarks() override;
    HRESULT SetRecordSetHeader(const RecordSetHeader* header) override;
    HRESULT GetRecordSetHeader(RecordSetHeader* header) override;
    HRESULT GetRowValueText(LONG row, LONG column, std::string* text) override;
    HRESULT DuplicateRecordSet() override;
    HRESULT GetColumnByIndex(LONG index, DBColumn* out) override;
    HRESULT GetColumnByKey(LONG key1, LONG key2, DBColumn* out) override;
    // Replaces the record sets instead of adding to them, as does ImportFromQuery.
    HRESULT MergeFrom(IUnknown* otherDatabase) override;
    HRESULT ImportFromQuery(IUnknown* query, const QueryLink* links, LONG linkCount, LONG groupField) override;

private:
    CVlxDB& m_db;
};
