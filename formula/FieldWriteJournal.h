#pragma once
// The fields a recalculation wrote, with the values they had before, so that a stopped
// recalculation can put every one of them back. Installed in the evaluation state for
// the scope's lifetime.

#include <cstdint>
#include <string>
#include <vector>

namespace formula {

class FormulaDatabase;

class FieldWriteJournal {
public:
    FieldWriteJournal();
    ~FieldWriteJournal();
    FieldWriteJournal(const FieldWriteJournal&) = delete;
    FieldWriteJournal& operator=(const FieldWriteJournal&) = delete;

    // Before a write of text: false when the field holds that text already, so nothing
    // need be written; else keeps the field's value from before its first write. replaced
    // gets the bytes the write frees: those of a text an earlier write of this
    // recalculation put there (a value from before is kept, not freed).
    bool Record(FormulaDatabase& database, int32_t row, int32_t column, const std::string& text, size_t* replaced);
    // Puts back every recorded value, the latest first, and forgets them.
    void Restore();

private:
    // True for a cell's first write in this recalculation, which marks it written.
    bool FirstWrite(FormulaDatabase& database, int32_t row, int32_t column);

    // The old texts lie end to end in one buffer, so a journal of every row of a column
    // takes two allocations that grow, not one per row.
    struct Entry {
        FormulaDatabase* database;
        int32_t row;
        int32_t column;
        size_t offset;
        size_t length;
    };
    std::vector<Entry> m_entries;
    std::string m_texts;
    // By column, the rows recorded: a recalculation writes most rows of few columns.
    std::vector<std::vector<bool>> m_recorded;
    std::string m_current;
    FieldWriteJournal* m_previous;
};

} // namespace formula
