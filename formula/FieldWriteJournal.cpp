#include "formula/FieldWriteJournal.h"

#include "formula/EvalState.h"
#include "formula/FormulaDatabase.h"

namespace formula {

FieldWriteJournal::FieldWriteJournal() : m_previous(Eval().journal) { Eval().journal = this; }

FieldWriteJournal::~FieldWriteJournal() { Eval().journal = m_previous; }

void FieldWriteJournal::Record(FormulaDatabase& database, int32_t row, int32_t column)
{
    // A recalculation writes into its component's database only.
    const uint64_t key = uint64_t(uint32_t(row)) << 32 | uint32_t(column);
    if (!m_recorded.insert(key).second) return;
    Entry entry{&database, row, column, {}};
    database.GetValueText(row, column, &entry.text);
    m_entries.push_back(std::move(entry));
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
