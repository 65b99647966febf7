/*
 * Copies the fields of the current record set into one flat list, so that two lists taken at
 * different times can be compared entry by entry.
 */
#include "controls/filler/RecordSetValues.h"

#include "database/api/IDBRecordSet.h"

namespace filler {

std::vector<std::string> CurrentRecordSetValues(IDBRecordSet* records)
{
    std::vector<std::string> values;
    if (!records || records->GetCurrentRecordSet() < 0) return values;
    const LONG rows = records->GetRowCount();
    const LONG columns = records->GetColumnCount();
    for (LONG row = 0; row < rows; ++row) {
        for (LONG column = 0; column < columns; ++column) {
            // Each field adds two entries, text then bytes, even when there are no bytes, so
            // positions stay fixed: 2 rows of 3 columns give 12 entries, and row 1, column 0
            // starts at entry 6.
            std::string text;
            records->GetRowValueText(row, column, &text);
            values.push_back(std::move(text));
            // A picture field keeps its value as a binary block beside the text.
            const LONG size = records->GetBinaryValueSize(row, column);
            std::string bytes(size > 0 ? static_cast<size_t>(size) : 0, '\0');
            LONG copied = 0;
            if (size > 0 && SUCCEEDED(records->GetBinaryValue(row, column, bytes.data(), size, &copied)))
                bytes.resize(static_cast<size_t>(copied));
            values.push_back(std::move(bytes));
        }
    }
    return values;
}

} // namespace filler
