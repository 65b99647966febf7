#pragma once
// One recalculation, or one evaluation asked for through the dispatch interface, as a
// whole: the component is the evaluation context, every formula evaluated for one record
// gets the bounds of EvaluationBudget, and every field written is journaled. A bound met
// stops it: every field written gets its old value back and the user is told which
// formula was stopped.

#include "formula/EvalState.h"
#include "formula/EvaluationBudget.h"
#include "formula/FieldWriteJournal.h"

#include <cstdint>
#include <functional>

namespace formula {

class CFormulaBeginEnd;
class FormulaMessageHold;
class FormulaSet;

class Recalculation {
public:
    explicit Recalculation(FormulaSet& set);
    Recalculation(const Recalculation&) = delete;
    Recalculation& operator=(const Recalculation&) = delete;

    // Evaluates the formula for the record and hands the result code to keep, which may
    // write it into a field. False when a bound stopped the evaluation or the writing:
    // then the recalculation is over and undone.
    bool Evaluate(CFormulaBeginEnd& root, int32_t record, const std::function<void(int result)>& keep);

private:
    EvalContextScope m_context;
    FormulaMessageHold& m_messages;
    EvaluationBudget m_budget;
    FieldWriteJournal m_journal;
};

} // namespace formula
