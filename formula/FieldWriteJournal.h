#pragma once
// The fields a recalculation wrote for the formula under way, with the values they had
// before, so that a formula stopped at a bound can put back what it wrote while what the
// formulas before it wrote stays. Installed in the evaluation state for the scope's
// lifetime.

#include <cstddef>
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
    // need be written; else keeps the field's value from before the formula's first
    // write. replaced gets the bytes the write frees: those of a text the formula under
    // way put there earlier (a value from before it is kept, not freed).
    bool Record(FormulaDatabase& database, int32_t row, int32_t column, const std::string& text, size_t* replaced);
    // A write that Record allowed was counted against the bounds: bytes taken for the
    // new text, replaced bytes given back.
    void Counted(size_t bytes, size_t replaced);
    // The writes so far stay; the values they replaced are forgotten, and those that an
    // earlier kept write had made give their bytes back.
    void Keep();
    // Puts back the values from before every write since the last Keep (or TakeBack),
    // the latest first, and gives back the bytes those writes took.
    void TakeBack();

private:
    enum CellState : uint8_t {
        kUntouched,
        kKept,      // written by a kept write: its text is counted
        kWritten,   // first written by the formula under way over a text from before
        kRewritten, // first written by the formula under way over a kept write's text
    };
    // The state of a cell of the record set, or null for a cell outside it, which counts
    // as new at every write (TakeBack's order makes that right).
    CellState* StateOf(FormulaDatabase& database, int32_t row, int32_t column);

    // The old texts lie end to end in one buffer, so a journal of every row of a column
    // takes two allocations that grow, not one per row.
    struct Entry {
        FormulaDatabase* database;
        int32_t row;
        int32_t column;
        size_t offset;
        size_t length;
        bool oldCounted; // the old text is a kept write's, counted against the bounds
    };
    std::vector<Entry> m_entries;
    std::string m_texts;
    // By column, the rows' states: a recalculation writes most rows of few columns.
    std::vector<std::vector<CellState>> m_states;
    // What the writes since the last Keep hold, net of what they freed.
    size_t m_counted = 0;
    std::string m_current;
    FieldWriteJournal* m_previous;
};

} // namespace formula
