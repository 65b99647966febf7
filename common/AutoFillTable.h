#pragma once
// The typed-in table of an auto-fill definition: a header list of column titles and rows
// that each hold exactly one string per column. Indexes are 0-based; an operation given
// a bad index changes nothing and returns 0 or null.

#include "common/AutoFillList.h"
#include "platform/core/SerialObject.h"

#include <memory>
#include <string>
#include <vector>

class CAutoFillTable : public plat::SerialObject {
    VLX_DECLARE_SERIAL(CAutoFillTable)
public:
    CAutoFillTable();
    ~CAutoFillTable() override;

    // Appends a row of one empty string per column; returns 1.
    int AddRow();
    int RemoveRow(int row);
    int SetCell(int row, int column, const std::string& text);
    // The cell's text (valid while the table is unchanged), or null for a bad index.
    const char* GetCell(int row, int column) const;
    int SetColumnName(int column, const std::string& text);
    const char* GetColumnName(int column) const;
    // Swap with the row above / below; 0 for the first / last row.
    int MoveRowUp(int row);
    int MoveRowDown(int row);
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return m_header.GetCount(); }
    // Appends an empty string to the header and every row; returns 1.
    int AddColumn();
    int RemoveColumn(int column);
    // Makes the header row exactly n strings long (new ones empty); the rows are not
    // touched. 0 for a negative n.
    int SetColumnCount(int n);
    // Deletes every row and every header string: 0 rows, 0 columns.
    void RemoveAll();
    // A row, or null when the index is outside 0..count-1.
    CAutoFillList* GetRow(int index);
    const CAutoFillList* GetRow(int index) const;
    CAutoFillList& Header() { return m_header; }
    const CAutoFillList& Header() const { return m_header; }

    // Stored form: the header list, a 32-bit row count, the rows. A row whose string
    // count differs from the header's is a format error.
    void Serialize(plat::Archive& archive) override;

private:
    void ReserveForOneMore();

    CAutoFillList m_header;
    std::vector<std::unique_ptr<CAutoFillList>> m_rows;
};

// Makes destination equal to source, column and row counts included.
void CopyAutoFillTable(CAutoFillTable& destination, const CAutoFillTable& source);
