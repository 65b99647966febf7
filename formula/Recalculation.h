#pragma once
// One recalculation, or one evaluation asked for through the dispatch interface, as a
// whole: the component is the evaluation context, every formula evaluated for one record
// gets the bounds of EvaluationBudget, and every field written is journaled. A bound met
// stops the formula under way: the fields it wrote get their old values back, and the
// recalculation may go on with formulas that do not depend on it.

#include "formula/EvalState.h"
#include "formula/EvaluationBudget.h"
#include "formula/FieldWriteJournal.h"

#include <cstdint>
#include <functional>
#include <string>

namespace formula {

class CFormulaBeginEnd;
class FormulaSet;

class Recalculation {
public:
    explicit Recalculation(FormulaSet& set);
    Recalculation(const Recalculation&) = delete;
    Recalculation& operator=(const Recalculation&) = delete;

    // Evaluates the formula for the record and hands the result code to keep, which may
    // write it into a field. False when a bound stopped the evaluation or the writing:
    // then every field written since the last Keep has its value from before again, and
    // StopReason says how the bound stopped it.
    bool Evaluate(CFormulaBeginEnd& root, int32_t record, const std::function<void(int result)>& keep);
    // The fields written so far keep their values: a later stop puts back only what is
    // written after this. Called when a formula has computed all it computes.
    void Keep() { m_journal.Keep(); }
    const std::string& StopReason() const { return m_stopReason; }

private:
    EvalContextScope m_context;
    EvaluationBudget m_budget;
    FieldWriteJournal m_journal;
    std::string m_stopReason;
};

} // namespace formula
