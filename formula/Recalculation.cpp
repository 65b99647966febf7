#include "formula/Recalculation.h"

#include "formula/CallChain.h"
#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaMessages.h"
#include "formula/FormulaTypes.h"
#include "platform/core/DialogHook.h"

namespace formula {

Recalculation::Recalculation(FormulaSet& set) : m_context(&set), m_budget(CurrentEvaluationLimits()) {}

bool Recalculation::Evaluate(CFormulaBeginEnd& root, int32_t record, const std::function<void(int result)>& keep)
{
    m_budget.BeginEvaluation();
    int32_t status = kStatusGoOn;
    const int result = EvaluateFormulaRoot(root, &status, record);
    if (!m_budget.Exhausted()) keep(result);
    if (!m_budget.Exhausted()) return true;
    m_journal.Restore();
    FmlMessageBox(StepLimitMessage(root.Name(), m_budget.StepsTaken()), plat::MB_OK);
    return false;
}

} // namespace formula
