/*
 * Keeps the single evaluation state and the helpers that read, drop and write through it. The held
 * value and list are released together with their byte counts, and a bound met ends in
 * StopAtBound. Field writes pass the journal, then the budget, then the aggregate cache, before
 * they reach the database.
 */
#include "formula/EvalState.h"

#include "formula/AggregateCache.h"
#include "formula/EvaluationBudget.h"
#include "formula/FieldWriteJournal.h"
#include "formula/FormulaDatabase.h"
#include "formula/FormulaSet.h"
#include "formula/FormulaTypes.h"

namespace formula {

EvalState& Eval()
{
    static EvalState state;
    return state;
}

std::string FirstOfList()
{
    const auto& list = Eval().list;
    return list.empty() ? std::string() : list.front();
}

std::string SingleValue(int result) { return result == kList ? FirstOfList() : Eval().value; }

bool ContextIsRunning()
{
    const FormulaSet* context = Eval().context;
    return context && context->IsRunning();
}

FormulaDatabase* ContextDatabase()
{
    FormulaSet* context = Eval().context;
    return context ? context->Database() : nullptr;
}

int KeepResult(int result, int32_t* status)
{
    // Codes other than scalar and list carry no text to drop, so they skip the check. Reserving 0
    // further bytes only asks whether a bound has already been met.
    if (result != kScalar && result != kList) return result;
    return ReserveValue(0) ? result : StopAtBound(status);
}

int StopAtBound(int32_t* status)
{
    DropResults();
    *status = kStatusNotRunning;
    return kNoResult;
}

void DropResults()
{
    // Swapping with a temporary gives up the capacity, which clear() may keep, so the counts
    // settled to 0 below match the memory held.
    std::string().swap(Eval().value);
    std::vector<std::string>().swap(Eval().list);
    Settle<HeldSlot::Value>(0, 0);
    Settle<HeldSlot::List>(0, 0);
}

bool WriteFieldValue(FormulaDatabase& database, int32_t row, int32_t column, const std::string& text)
{
    FieldWriteJournal* journal = Eval().journal;
    size_t replaced = 0;
    // The journal goes first because it supplies replaced, which the charge needs: a 15-byte text
    // over a counted 10-byte one is charged as (15, 10). Counted follows only an accepted charge,
    // and a refused text is never stored.
    if (journal && !journal->Record(database, row, column, text, &replaced)) return true;
    if (!ChargeStoredText(text.size(), replaced)) return false;
    if (journal) journal->Counted(text.size(), replaced);
    return StoreFieldText(database, row, column, text);
}

bool StoreFieldText(FormulaDatabase& database, int32_t row, int32_t column, const std::string& text)
{
    AggregateCache* cache = Eval().aggregates;
    // A cache over another database keeps its aggregates. Forgetting comes before the write, so it
    // happens even if the write fails.
    if (cache && &cache->Database() == &database) cache->ColumnWritten(column);
    return database.SetValueText(row, column, text);
}

EvalContextScope::EvalContextScope(FormulaSet* context) : m_previous(Eval().context) { Eval().context = context; }

EvalContextScope::~EvalContextScope() { Eval().context = m_previous; }

} // namespace formula
