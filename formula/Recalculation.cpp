#include "formula/Recalculation.h"

#include "formula/CallChain.h"
#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaMessages.h"
#include "formula/FormulaTypes.h"
#include "platform/core/DialogHook.h"

#include <new>
#include <stdexcept>

namespace formula {

Recalculation::Recalculation(FormulaSet& set) : m_context(&set), m_budget(CurrentEvaluationLimits()) {}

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
    DropResults();
    m_journal.Restore();
    FmlMessageBox(m_budget.StopMessage(root.Name()), plat::MB_OK);
    return false;
}

} // namespace formula
