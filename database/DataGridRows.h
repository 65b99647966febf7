#pragma once
// The Show data grid's rows: the rows of every record set one after the other, a record
// set without rows still taking one grid row; and the small text rules of the grid and its
// navigator.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledgerly {

class DataGridRows {
public:
    // rowCounts: the row count of each record set.
    void Build(const std::vector<int32_t>& rowCounts);
    int32_t TotalRows() const { return m_totalRows; }
    int32_t RecordSetCount() const { return int32_t(m_firstRows.size()); }
    int32_t FirstRow(int32_t recordSet) const { return m_firstRows[size_t(recordSet)]; }
    int32_t RecordToRow(int32_t recordSet, int32_t row) const { return FirstRow(recordSet) + row; }
    // The last record set whose first row is not above gridRow, and the row within it.
    struct Position {
        int32_t recordSet;
        int32_t row;
    };
    Position RowToRecord(int32_t gridRow) const;

private:
    std::vector<int32_t> m_firstRows;
    int32_t m_totalRows = 0;
};

// The bytes a column title keeps: its title field holds 128 bytes and always ends, so a
// title keeps at most 127, never cutting a character in two.
inline constexpr size_t kGridTitleBytes = 128;
std::string GridColumnTitle(std::string_view title);

// The record set number typed in the navigator (1-based); nullopt for text that is not a
// decimal number or one beyond 32 bits, which counts as out of range.
std::optional<int32_t> ParseNavigatorNumber(std::string_view text);

} // namespace ledgerly
