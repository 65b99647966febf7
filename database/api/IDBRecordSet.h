#pragma once
// The data interface of the internal database component: record sets of rows, values,
// change marks, record-set headers, the database file, import and export. The same
// object answers IDBStructure; slots 3 to 8 are the same methods in both.

#include "database/api/IDBStructure.h"

#include <cstdint>
#include <string>

// The two words kept per record set for the callers.
struct RecordSetHeader {
    int32_t repeatedPageCount = 0; // times the repeated page is laid out for this record set
    int32_t locked = 0;
};
static_assert(sizeof(RecordSetHeader) == 8);

// One entry of the caller's array for ImportFromQuery (16 bytes).
struct QueryLink {
    int32_t key1 = 0; // the column to fill
    int32_t key2 = 0;
    int32_t queryField = 0; // index of the query's result field
    int32_t reserved = 0;
};
static_assert(sizeof(QueryLink) == 16);

// Import options reported by ImportData.
constexpr LONG kImportAppend = 0;
constexpr LONG kImportInsertBeforeCurrent = 1;
constexpr LONG kImportClearAll = 2;

// {0033CD41-8ACD-11D3-908D-0080C84791BE}
inline const IID IID_IDBRecordSet = {0x0033CD41, 0x8ACD, 0x11D3, {0x90, 0x8D, 0x00, 0x80, 0xC8, 0x47, 0x91, 0xBE}};

// Value calls (22 to 27) need the database open with a current record set, the row
// inside it and the column in range; a column that is neither multi-row nor a table
// column (key2 <= 0) then uses row 0 whatever row is given.
struct IDBRecordSet : IUnknown {
    virtual HRESULT Open(BOOL state) = 0;                                                   // 3
    virtual LONG IsOpen() = 0;                                                              // 4
    virtual LONG GetColumnCount() = 0;                                                      // 5
    virtual HRESULT GetColumnName(LONG key1, LONG key2, std::string* name) = 0;             // 6
    virtual HRESULT GetColumnNameByIndex(LONG index, std::string* name) = 0;                // 7
    virtual HRESULT Serialize(plat::Archive* archive) = 0;                                  // 8
    virtual HRESULT SetFallbackHelpPath(const char* path) = 0;                              // 9
    virtual HRESULT GetFallbackHelpPath(char* buffer260) = 0;                               // 10
    virtual HRESULT ClearAllRecordSets() = 0;                                               // 11
    virtual HRESULT SetCurrentRecordSet(LONG index) = 0;                                    // 12
    virtual LONG GetCurrentRecordSet() = 0;                                                 // 13: -1 none or not open
    virtual LONG GetRecordSetCount() = 0;                                                   // 14
    virtual HRESULT InsertRecordSet(LONG index) = 0;                                        // 15: out of range appends
    virtual HRESULT DeleteRecordSet(LONG index) = 0;                                        // 16
    virtual LONG GetRowCount() = 0;                                                         // 17
    virtual LONG FindColumnByKey(LONG key1, LONG key2) = 0;                                 // 18: index or -1
    virtual LONG FindColumnByName(const char* name) = 0;                                    // 19: index or -1
    virtual HRESULT InsertRows(LONG row, LONG count) = 0;                                   // 20
    virtual HRESULT DeleteRows(LONG row, LONG count) = 0;                                   // 21
    virtual HRESULT SetValueText(LONG row, LONG column, const char* text) = 0;              // 22
    virtual HRESULT GetValueText(LONG row, LONG column, std::string* text) = 0;             // 23
    virtual HRESULT SetBinaryValue(LONG row, LONG column, const void* data, LONG size) = 0; // 24
    virtual LONG GetBinaryValueSize(LONG row, LONG column) = 0;                             // 25: E_FAIL on a bad index
    virtual HRESULT GetBinaryValue(LONG row, LONG column, void* buffer, LONG maxSize, LONG* copied) = 0; // 26
    // The stored block, readable in place until the value changes; null when there is none.
    virtual const void* HasBinaryValue(LONG row, LONG column) = 0;                     // 27
    virtual HRESULT ShowDataDialog() = 0;                                              // 28
    virtual LONG GetColumnOptionByIndex(LONG index) = 0;                               // 29
    virtual HRESULT ImportData(const char* fileName, LONG* mode) = 0;                  // 30
    virtual HRESULT ExportData(const char* fileName) = 0;                              // 31
    virtual HRESULT OpenFile(const char* path, BOOL formFile) = 0;                     // 32
    virtual HRESULT SaveFile(const char* path) = 0;                                    // 33
    virtual HRESULT SetTrackChanges(BOOL on) = 0;                                      // 34
    virtual LONG CollectChangedCells() = 0;                                            // 35
    virtual LONG GetChangedCellCount() = 0;                                            // 36
    virtual HRESULT GetChangedCell(LONG index, LONG* row, LONG* key1, LONG* key2) = 0; // 37
    virtual HRESULT ClearChangedCells() = 0;                                           // 38
    virtual HRESULT ResetChangeMarks() = 0;                                            // 39
    virtual HRESULT SetRecordSetHeader(const RecordSetHeader* header) = 0;             // 40
    virtual HRESULT GetRecordSetHeader(RecordSetHeader* header) = 0;                   // 41
    virtual HRESULT GetRowValueText(LONG row, LONG column, std::string* text) = 0;     // 42: no row-0 rule
    virtual HRESULT DuplicateRecordSet() = 0;                                          // 43
    virtual HRESULT GetColumnByIndex(LONG index, DBColumn* out) = 0;                   // 44
    virtual HRESULT GetColumnByKey(LONG key1, LONG key2, DBColumn* out) = 0;           // 45: any state
    virtual HRESULT MergeFrom(IUnknown* otherDatabase) = 0;                            // 46
    virtual HRESULT ImportFromQuery(IUnknown* query, const QueryLink* links, LONG linkCount, LONG groupField) = 0; // 47
};
