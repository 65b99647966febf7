#pragma once
// The library-wide result of the last evaluation (current value and current list) and
// the component that runs the evaluation. Evaluations run on the UI thread only and
// never overlap; a consumer copies a result before it starts another evaluation.

#include <cstdint>
#include <string>
#include <vector>

namespace formula {

class AggregateCache;
class FieldWriteJournal;
class FormulaDatabase;
class FormulaSet;

struct EvalState {
    std::string value;
    std::vector<std::string> list;
    FormulaSet* context = nullptr;
    // Set while the run engine recalculates, so an aggregate over a stored column is
    // folded once per pass rather than once per row.
    AggregateCache* aggregates = nullptr;
    // Set while a recalculation runs, so that a formula stopped at a bound can put back
    // every field it wrote, by assignment or by storing a result.
    FieldWriteJournal* journal = nullptr;
};

EvalState& Eval();

// The first element of the current list, or the empty text.
std::string FirstOfList();
// The current value for a scalar result, the first list element for a list result.
std::string SingleValue(int result);

// True when an evaluation context exists and its running switch is on.
bool ContextIsRunning();
// The context's database, or null.
FormulaDatabase* ContextDatabase();

// The result, or none once a bound has been met: then the value is dropped, the status
// becomes "not running" and the result 0.
int KeepResult(int result, int32_t* status);
// Drops the current value and list, freeing their memory and giving back their bytes.
void DropResults();
// Stops the evaluation at a bound met: drops the value, status "not running", result 0.
int StopAtBound(int32_t* status);

// Writes one field value for the evaluation: recorded in the recalculation's journal
// (which finds a value already there, so nothing is written), counted against its bounds
// in place of a text of this recalculation that it replaces (false past one, nothing
// written), and cached aggregates over the written column's slot forgotten.
bool WriteFieldValue(FormulaDatabase& database, int32_t row, int32_t column, const std::string& text);
// Writes a field value as it is, forgetting cached aggregates over its slot.
bool StoreFieldText(FormulaDatabase& database, int32_t row, int32_t column, const std::string& text);

// Makes a component the evaluation context for the scope's duration and restores the
// previous one afterwards, so no context is left behind.
class EvalContextScope {
public:
    explicit EvalContextScope(FormulaSet* context);
    ~EvalContextScope();
    EvalContextScope(const EvalContextScope&) = delete;
    EvalContextScope& operator=(const EvalContextScope&) = delete;

private:
    FormulaSet* m_previous;
};

} // namespace formula
