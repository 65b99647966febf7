/*
 * Keeps cells as text in nested vectors, indexed by record set, row and column, and serves them
 * through the FormulaDatabase interface. Tests describe columns and fill cells with the setup
 * methods, then the engine reads and writes through the overrides. Both paths reach a cell through
 * Slot, which decides where a value is really stored. The overrides that take a position check it
 * and return false when it is out of range; the setup methods do not check, so a record set must
 * be added before a cell is set.
 */
#pragma once
// An in-memory database for the formula engine's tests and benchmarks: columns by key,
// record sets of rows, the row-0 rule for single-value columns, and counters of reads.

#include "formula/FormulaDatabase.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace formula::testing {

// Every row has as many cells as there are columns, whichever of the two is added first.
class FakeDatabase : public FormulaDatabase {
public:
    // Adds a column and returns its index; a single field keeps one value unless multiRow.
    int32_t AddColumn(std::string name, int32_t key1, int32_t key2, int32_t option = 0, int32_t multiRow = 0)
    {
        FieldColumn column;
        column.name = std::move(name);
        column.key1 = key1;
        column.key2 = key2;
        // Index plus one gives a new column a group of its own, so it shares its value with none
        // until JoinGroup is called.
        column.group = int32_t(m_columns.size()) + 1;
        column.option = option;
        column.multiRow = multiRow;
        const auto index = int32_t(m_columns.size());
        // emplace leaves an existing entry alone, so with duplicate keys the first column is the
        // one found.
        m_keyIndex.emplace(KeyOf(key1, key2), index);
        m_firstOfGroup.emplace(column.group, size_t(index));
        m_columns.push_back(column);
        // Widens rows that already exist with empty cells; otherwise the new column's index would
        // lie past their end.
        for (auto& set : m_recordSets)
            for (auto& row : set) row.resize(m_columns.size());
        return int32_t(m_columns.size()) - 1;
    }
    void SetCaption(int32_t key1, std::string caption) { m_captions.push_back({key1, std::move(caption)}); }
    void SetColumnHeader(int32_t key1, int32_t key2, std::string text)
    {
        m_headers[KeyOf(key1, key2)] = std::move(text);
    }
    // Appends a record set with rows empty rows and makes it current.
    void AddRecordSet(int32_t rows)
    {
        m_recordSets.emplace_back(size_t(rows), std::vector<std::string>(m_columns.size()));
        m_current = int32_t(m_recordSets.size()) - 1;
    }
    // Puts column into the group of toColumn. The lowest index holds the shared value: joining
    // column 0 to column 2 moves the holder from 2 to 0. Stored text is not moved, so join before
    // filling cells.
    void JoinGroup(int32_t column, int32_t toColumn)
    {
        const int32_t group = m_columns[size_t(toColumn)].group;
        m_columns[size_t(column)].group = group;
        size_t& first = m_firstOfGroup[group];
        first = std::min(first, size_t(column));
    }
    // The text kept in a cell, without the row-0 rule.
    std::string Cell(int32_t row, int32_t column) const
    {
        // Reads the exact position. For a grouped column that is not the holder, or a later row of
        // a single-value column, this is not the text the engine sees.
        return m_recordSets[size_t(m_current)][size_t(row)][size_t(column)];
    }
    // Goes through Slot like the engine's writes, but is not counted in writes.
    void SetCell(int32_t row, int32_t column, std::string text) { Slot(row, column) = std::move(text); }

    int32_t GetColumnCount() override { return int32_t(m_columns.size()); }
    bool GetColumnByIndex(int32_t index, FieldColumn* out) override
    {
        if (index < 0 || index >= GetColumnCount()) return false;
        *out = m_columns[size_t(index)];
        return true;
    }
    bool GetColumnName(int32_t key1, int32_t key2, std::string* name) override
    {
        // A negative second key asks for the table's caption. The first caption set for a key
        // wins.
        if (key2 < 0) {
            for (const auto& [key, caption] : m_captions)
                if (key == key1) return *name = caption, true;
            return false;
        }
        const int32_t index = FindColumnByKey(key1, key2);
        if (index < 0) return false;
        *name = m_columns[size_t(index)].name;
        return true;
    }
    std::string GetColumnHeader(int32_t key1, int32_t key2) override
    {
        const auto it = m_headers.find(KeyOf(key1, key2));
        return it == m_headers.end() ? std::string() : it->second;
    }
    int32_t FindColumnByKey(int32_t key1, int32_t key2) override
    {
        const auto it = m_keyIndex.find(KeyOf(key1, key2));
        return it == m_keyIndex.end() ? -1 : it->second;
    }
    int32_t GetRowCount() override { return m_current < 0 ? 0 : int32_t(m_recordSets[size_t(m_current)].size()); }
    bool GetValueText(int32_t row, int32_t column, std::string* text) override
    {
        // Counted before the range check, so failed reads count too.
        ++reads;
        // Cleared first, so a failed read leaves empty text and not the caller's old value.
        text->clear();
        if (!ValidCell(row, column)) return false;
        *text = Slot(row, column);
        return true;
    }
    bool SetValueText(int32_t row, int32_t column, const std::string& text) override
    {
        ++writes;
        if (!ValidCell(row, column)) return false;
        Slot(row, column) = text;
        return true;
    }
    int32_t GetCurrentRecordSet() override { return m_current; }
    int32_t GetRecordSetCount() override { return int32_t(m_recordSets.size()); }
    bool SetCurrentRecordSet(int32_t index) override
    {
        if (index < 0 || index >= GetRecordSetCount()) return false;
        m_current = index;
        return true;
    }
    std::string GetHelpPath() override { return helpPath; }
    std::string GetFallbackHelpPath() override { return fallbackHelpPath; }

    // Counts GetValueText calls only; Cell does not add to it.
    long reads = 0;
    long writes = 0;
    std::string helpPath;
    std::string fallbackHelpPath;

private:
    bool ValidCell(int32_t row, int32_t column) const
    {
        // The test of m_current must come first, because -1 would index far outside the record
        // sets.
        return m_current >= 0 && row >= 0 && row < int32_t(m_recordSets[size_t(m_current)].size()) && column >= 0 &&
               column < int32_t(m_columns.size());
    }
    std::string& Slot(int32_t row, int32_t column)
    {
        const FieldColumn& info = m_columns[size_t(column)];
        // Such a column uses row 0 for any row: key (3, 0) at row 2 reads row 0, while key (4, 2)
        // stays at row 2.
        const bool singleValue = info.multiRow == 0 && info.key2 <= 0;
        // Columns of one group share their value.
        const size_t representative = m_firstOfGroup.at(info.group);
        return m_recordSets[size_t(m_current)][size_t(singleValue ? 0 : row)][representative];
    }

    // Packs both keys into one number, so (1, 2) becomes 0x100000002. The casts to unsigned keep a
    // negative second key from spilling into the upper half.
    static uint64_t KeyOf(int32_t key1, int32_t key2) { return uint64_t(uint32_t(key1)) << 32 | uint32_t(key2); }

    std::vector<FieldColumn> m_columns;
    std::unordered_map<uint64_t, int32_t> m_keyIndex;   // first column of each key
    std::unordered_map<int32_t, size_t> m_firstOfGroup; // the column that holds a group's value
    std::vector<std::pair<int32_t, std::string>> m_captions;
    std::unordered_map<uint64_t, std::string> m_headers; // table column -> header text
    std::vector<std::vector<std::vector<std::string>>> m_recordSets;
    // -1 means there is no record set yet; the row count is then 0 and reads and writes of values
    // fail.
    int32_t m_current = -1;
};

} // namespace formula::testing
