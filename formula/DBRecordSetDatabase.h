#pragma once
// The formula engine's view of the internal database, over its record-set and structure
// interfaces. Holds no references: the document keeps the database alive.

#include "formula/FormulaDatabase.h"

struct IDBRecordSet;
struct IDBStructure;
struct ITableColumnHeaders;

namespace formula {

class DBRecordSetDatabase : public FormulaDatabase {
public:
    DBRecordSetDatabase(IDBRecordSet* recordSet, IDBStructure* structure)
        : m_recordSet(recordSet), m_structure(structure)
    {
    }

    int32_t GetColumnCount() override;
    bool GetColumnByIndex(int32_t index, FieldColumn* out) override;
    bool GetColumnName(int32_t key1, int32_t key2, std::string* name) override;
    int32_t FindColumnByKey(int32_t key1, int32_t key2) override;
    int32_t GetRowCount() override;
    bool GetValueText(int32_t row, int32_t column, std::string* text) override;
    bool SetValueText(int32_t row, int32_t column, const std::string& text) override;
    int32_t GetCurrentRecordSet() override;
    int32_t GetRecordSetCount() override;
    bool SetCurrentRecordSet(int32_t index) override;
    std::string GetHelpPath() override;
    std::string GetFallbackHelpPath() override;
    std::string GetColumnHeader(int32_t key1, int32_t key2) override;

    // Where the headers of the form's table columns are read; null when unknown.
    void SetColumnHeaders(ITableColumnHeaders* headers) { m_headers = headers; }

private:
    IDBRecordSet* m_recordSet;
    IDBStructure* m_structure;                // may be null
    ITableColumnHeaders* m_headers = nullptr; // not held: the form owns this component
};

} // namespace formula
