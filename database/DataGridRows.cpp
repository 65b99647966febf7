/*
 * Maps between the grid's continuous row numbers and the rows inside each record set, and parses
 * the number typed in the navigator. Build must run again whenever a row count changes, since
 * lookups use the first rows it stored.
 */
#include "database/DataGridRows.h"

#include "database/DBText.h"

#include <algorithm>
#include <limits>

namespace ledgerly {

void DataGridRows::Build(const std::vector<int32_t>& rowCounts)
{
    m_firstRows.clear();
    m_firstRows.reserve(rowCounts.size());
    m_totalRows = 0;
    for (const int32_t rows : rowCounts) {
        m_firstRows.push_back(m_totalRows);
        // Counts 3, 0, 2 give first rows 0, 3, 4 and a total of 6. The minimum of one keeps first
        // rows strictly increasing, which the search in RowToRecord relies on.
        m_totalRows += std::max<int32_t>(1, rows);
    }
}

DataGridRows::Position DataGridRows::RowToRecord(int32_t gridRow) const
{
    // Record sets are searched by halving, so painting costs the same for any count.
    const auto after = std::upper_bound(m_firstRows.begin(), m_firstRows.end(), gridRow);
    // Reached for a negative row or an empty table. Rows past the end are not rejected: they fall
    // to the last record set.
    if (after == m_firstRows.begin()) return {0, gridRow};
    const int32_t recordSet = int32_t(after - m_firstRows.begin()) - 1;
    return {recordSet, gridRow - m_firstRows[size_t(recordSet)]};
}

std::string GridColumnTitle(std::string_view title) { return dbtext::CutToBytes(title, kGridTitleBytes - 1); }

std::optional<int32_t> ParseNavigatorNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative || (i < text.size() && text[i] == '+')) ++i;
    if (i == text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked per digit so that value can't overflow 64 bits. The extra 1 lets 2147483648
        // through for a minus sign; the check after the loop refuses it when positive.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return std::nullopt;
    return int32_t(value);
}

} // namespace ledgerly
