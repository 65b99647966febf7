#include "formula/Recalculation.h"

#include "formula/CallChain.h"
#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaSet.h"
#include "formula/FormulaTypes.h"
#include "formula/FormulaVariable.h"

#include <new>
#include <stdexcept>
#include <string>

namespace formula {

namespace {

// The variables keep their values from one evaluation to the next, so what they hold is
// held when a recalculation starts.
uint64_t VariableBytes(const FormulaSet& set)
{
    uint64_t bytes = 0;
    for (const auto& variable : set.Variables()) bytes = AddSizes(bytes, variable->Value().size());
    return bytes;
}

} // namespace

Recalculation::Recalculation(FormulaSet& set) : m_context(&set), m_budget(CurrentEvaluationLimits(), VariableBytes(set))
{
}

bool Recalculation::Evaluate(CFormulaBeginEnd& root, int32_t record, const std::function<void(int result)>& keep)
{
    m_budget.BeginEvaluation();
    try {
        int32_t status = kStatusGoOn;
        const int result = EvaluateFormulaRoot(root, &status, record);
        if (!m_budget.Exhausted()) keep(result);
    } catch (const std::bad_alloc&) {
        // Qt's containers report a failed allocation the same way.
        m_budget.MeetMemoryBound();
    } catch (const std::length_error&) {
        m_budget.MeetMemoryBound();
    }
    if (!m_budget.Exhausted()) return true;
    m_stopReason = m_budget.StopReason();
    DropResults();
    m_journal.TakeBack();
    m_budget.Resume();
    return false;
}

} // namespace formula
