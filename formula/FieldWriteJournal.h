#pragma once
// The fields a recalculation wrote, with the values they had before, so that a stopped
// recalculation can put every one of them back. Installed in the evaluation state for
// the scope's lifetime.

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace formula {

class FormulaDatabase;

class FieldWriteJournal {
public:
    FieldWriteJournal();
    ~FieldWriteJournal();
    FieldWriteJournal(const FieldWriteJournal&) = delete;
    FieldWriteJournal& operator=(const FieldWriteJournal&) = delete;

    // Keeps the value of the field before its first write in this recalculation.
    void Record(FormulaDatabase& database, int32_t row, int32_t column);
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
    std::unordered_set<uint64_t> m_recorded;
    FieldWriteJournal* m_previous;
};

} // namespace formula
