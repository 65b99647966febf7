#include "formula/FieldWriteJournal.h"

#include "formula/EvalState.h"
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
    if (!FirstWrite(database, row, column)) {
        *replaced = m_current.size();
        return true;
    }
    m_entries.push_back({&database, row, column, m_texts.size(), m_current.size()});
    m_texts += m_current;
    return true;
}

bool FieldWriteJournal::FirstWrite(FormulaDatabase& database, int32_t row, int32_t column)
{
    // A cell outside the record set counts as new every time, which Restore's order makes
    // right too. The database is asked for its size only when a column is first written
    // or a row lies beyond the size known.
    if (row < 0 || column < 0) return true;
    if (size_t(column) >= m_recorded.size()) {
        if (column >= database.GetColumnCount()) return true;
        m_recorded.resize(size_t(column) + 1);
    }
    std::vector<bool>& rows = m_recorded[size_t(column)];
    if (size_t(row) >= rows.size()) {
        const int32_t rowCount = database.GetRowCount();
        if (row >= rowCount) return true;
        rows.resize(size_t(rowCount));
        // A recalculation that writes one row usually writes them all.
        if (m_entries.empty()) m_entries.reserve(size_t(rowCount));
    }
    if (rows[size_t(row)]) return false;
    rows[size_t(row)] = true;
    return true;
}

void FieldWriteJournal::Restore()
{
    // Latest first: a single-value column answers every row with row 0, so two entries
    // can name one cell, and the earliest holds its value from before.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        StoreFieldText(*it->database, it->row, it->column, m_texts.substr(it->offset, it->length));
    m_entries.clear();
    m_texts.clear();
    m_recorded.clear();
}

} // namespace formula
