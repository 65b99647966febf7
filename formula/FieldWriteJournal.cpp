#include "formula/FieldWriteJournal.h"

#include "formula/EvalState.h"
#include "formula/EvaluationBudget.h"
#include "formula/FormulaDatabase.h"

namespace formula {

FieldWriteJournal::FieldWriteJournal() : m_previous(Eval().journal) { Eval().journal = this; }

FieldWriteJournal::~FieldWriteJournal() { Eval().journal = m_previous; }

bool FieldWriteJournal::Record(FormulaDatabase& database, int32_t row, int32_t column, const std::string& text,
                               size_t* replaced)
{
    // A recalculation writes into its component's database only; what it cannot read it
    // cannot write either.
    *replaced = 0;
    database.GetValueText(row, column, &m_current);
    if (m_current == text) return false;
    CellState* state = StateOf(database, row, column);
    if (state && (*state == kWritten || *state == kRewritten)) {
        *replaced = m_current.size();
        return true;
    }
    const bool oldCounted = state && *state == kKept;
    if (state) *state = oldCounted ? kRewritten : kWritten;
    m_entries.push_back({&database, row, column, m_texts.size(), m_current.size(), oldCounted});
    m_texts += m_current;
    return true;
}

void FieldWriteJournal::Counted(size_t bytes, size_t replaced)
{
    m_counted += bytes;
    m_counted -= replaced < m_counted ? replaced : m_counted;
}

FieldWriteJournal::CellState* FieldWriteJournal::StateOf(FormulaDatabase& database, int32_t row, int32_t column)
{
    // The database is asked for its size only when a column is first written or a row
    // lies beyond the size known.
    if (row < 0 || column < 0) return nullptr;
    if (size_t(column) >= m_states.size()) {
        if (column >= database.GetColumnCount()) return nullptr;
        m_states.resize(size_t(column) + 1);
    }
    std::vector<CellState>& rows = m_states[size_t(column)];
    if (size_t(row) >= rows.size()) {
        const int32_t rowCount = database.GetRowCount();
        if (row >= rowCount) return nullptr;
        rows.resize(size_t(rowCount), kUntouched);
        // A formula that writes one row usually writes them all.
        if (m_entries.empty()) m_entries.reserve(size_t(rowCount));
    }
    return &rows[size_t(row)];
}

void FieldWriteJournal::Keep()
{
    uint64_t freed = 0;
    for (const Entry& entry : m_entries) {
        if (entry.oldCounted) freed = AddSizes(freed, entry.length);
        if (CellState* state = StateOf(*entry.database, entry.row, entry.column)) *state = kKept;
    }
    ReleaseValue(freed);
    m_entries.clear();
    m_texts.clear();
    m_counted = 0;
}

void FieldWriteJournal::TakeBack()
{
    // Latest first: a single-value column answers every row with row 0, so two entries
    // can name one cell, and the earliest holds its value from before.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        StoreFieldText(*it->database, it->row, it->column, m_texts.substr(it->offset, it->length));
        if (CellState* state = StateOf(*it->database, it->row, it->column))
            *state = it->oldCounted ? kKept : kUntouched;
    }
    ReleaseValue(m_counted);
    m_entries.clear();
    m_texts.clear();
    m_counted = 0;
}

} // namespace formula
