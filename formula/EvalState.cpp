#include "formula/EvalState.h"

#include "formula/AggregateCache.h"
#include "formula/EvaluationBudget.h"
#include "formula/FieldWriteJournal.h"
#include "formula/FormulaDatabase.h"
#include "formula/FormulaSet.h"
#include "formula/FormulaTypes.h"

#include <algorithm>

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
    EvalState& eval = Eval();
    size_t bytes = 0;
    size_t longest = 0;
    if (result == kScalar) {
        bytes = longest = eval.value.size();
    } else if (result == kList) {
        // Each element costs its string as well as its text.
        for (const std::string& element : eval.list) {
            bytes += sizeof(std::string) + element.size();
            longest = std::max(longest, element.size());
        }
    } else {
        return result;
    }
    if (ChargeValueBytes(bytes, longest)) return result;
    std::string().swap(eval.value);
    std::vector<std::string>().swap(eval.list);
    *status = kStatusNotRunning;
    return kNoResult;
}

bool WriteFieldValue(FormulaDatabase& database, int32_t row, int32_t column, const std::string& text)
{
    if (!ChargeStoredText(text.size())) return false;
    if (FieldWriteJournal* journal = Eval().journal) journal->Record(database, row, column);
    return StoreFieldText(database, row, column, text);
}

bool StoreFieldText(FormulaDatabase& database, int32_t row, int32_t column, const std::string& text)
{
    AggregateCache* cache = Eval().aggregates;
    if (cache && &cache->Database() == &database) cache->ColumnWritten(column);
    return database.SetValueText(row, column, text);
}

EvalContextScope::EvalContextScope(FormulaSet* context) : m_previous(Eval().context) { Eval().context = context; }

EvalContextScope::~EvalContextScope() { Eval().context = m_previous; }

} // namespace formula
