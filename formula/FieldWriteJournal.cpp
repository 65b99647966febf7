#include "formula/FieldWriteJournal.h"

#include "formula/EvalState.h"
#include "formula/FormulaDatabase.h"

namespace formula {

FieldWriteJournal::FieldWriteJournal() : m_previous(Eval().journal) { Eval().journal = this; }

FieldWriteJournal::~FieldWriteJournal() { Eval().journal = m_previous; }

bool FieldWriteJournal::Record(FormulaDatabase& database, int32_t row, int32_t column, const std::string& text)
{
    // A recalculation writes into its component's database only; what it cannot read it
    // cannot write either.
    database.GetValueText(row, column, &m_current);
    if (m_current == text) return false;
    // Only the first write of a cell need be kept; a cell outside the record set is kept
    // every time, which Restore's order makes right too.
    if (row >= 0 && row < database.GetRowCount() && column >= 0 && column < database.GetColumnCount()) {
        if (size_t(column) >= m_recorded.size()) m_recorded.resize(size_t(column) + 1);
        std::vector<bool>& rows = m_recorded[size_t(column)];
        if (size_t(row) >= rows.size()) rows.resize(size_t(row) + 1);
        if (rows[size_t(row)]) return true;
        rows[size_t(row)] = true;
    }
    m_entries.push_back({&database, row, column, std::move(m_current)});
    return true;
}

void FieldWriteJournal::Restore()
{
    // Latest first: a single-value column answers every row with row 0, so two entries
    // can name one cell, and the earliest holds its value from before.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        StoreFieldText(*it->database, it->row, it->column, it->text);
    m_entries.clear();
    m_recorded.clear();
}

} // namespace formula
