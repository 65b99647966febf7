#pragma once
// What the formula engine needs of the document's internal database: columns found by
// key, the rows of the current record set and their texts. The component reaches the
// real database through an adapter over its record-set interface; tests use a fake.

#include <cstdint>
#include <string>

namespace formula {

// A copy of one database column, as the field list keeps it.
struct FieldColumn {
    int32_t type = 0; // 0 text, 1 binary
    std::string name;
    int32_t key1 = 0;
    int32_t key2 = 0; // 0 a single field, > 0 a column of a table object
    int32_t group = 0;
    int32_t option = 0;
    int32_t multiRow = 0;
};

class FormulaDatabase {
public:
    virtual ~FormulaDatabase() = default;

    virtual int32_t GetColumnCount() = 0;
    virtual bool GetColumnByIndex(int32_t index, FieldColumn* out) = 0;
    // key2 < 0 names the caption of table object key1.
    virtual bool GetColumnName(int32_t key1, int32_t key2, std::string* name) = 0;
    // The text of the header above a table column (key1 the table, key2 its field) as the
    // table shows it; empty when it shows none or the database cannot tell.
    virtual std::string GetColumnHeader(int32_t, int32_t) { return {}; }
    // The column index, -1 when there is none.
    virtual int32_t FindColumnByKey(int32_t key1, int32_t key2) = 0;

    // Rows of the current record set; 0 when there is none.
    virtual int32_t GetRowCount() = 0;
    // Empty text for a missing row or column (the value is then not read: false).
    // A single-value column reads row 0 whatever the row.
    virtual bool GetValueText(int32_t row, int32_t column, std::string* text) = 0;
    virtual bool SetValueText(int32_t row, int32_t column, const std::string& text) = 0;

    virtual int32_t GetCurrentRecordSet() = 0;
    virtual int32_t GetRecordSetCount() = 0;
    virtual bool SetCurrentRecordSet(int32_t index) = 0;

    // The help paths the database keeps (primary and fallback).
    virtual std::string GetHelpPath() = 0;
    virtual std::string GetFallbackHelpPath() = 0;
};

} // namespace formula
