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
    // need be written; else keeps the field's value from before its first write.
    bool Record(FormulaDatabase& database, int32_t row, int32_t column, const std::string& text);
    // Puts back every recorded value, the latest first, and forgets them.
    void Restore();

private:
    struct Entry {
        FormulaDatabase* database;
        int32_t row;
        int32_t column;
        std::string text;
    };
    std::vector<Entry> m_entries;
    // By column, the rows recorded: a recalculation writes most rows of few columns.
    std::vector<std::vector<bool>> m_recorded;
    std::string m_current;
    FieldWriteJournal* m_previous;
};

} // namespace formula
