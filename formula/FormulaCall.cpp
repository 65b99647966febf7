/*
 * Evaluates another formula through its id and shows it as its name in braces. The called formula
 * is looked up in the formula set at each check and evaluation, so no pointer to it is kept that
 * could go stale. A value cached for the record is used in place of a new run. For planning, the
 * node only names the called formula and leaves following it to the planner.
 */
#include "formula/FormulaCall.h"

#include "formula/CallChain.h"
#include "formula/EvalState.h"
#include "formula/EvaluationBudget.h"
#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaRun.h"
#include "formula/FormulaSet.h"
#include "formula/FormulaStrings.h"
#include "platform/archive/Archive.h"

namespace formula {

CFormulaCall::CFormulaCall()
{
    m_typeCode = kTypeCall;
    m_subkind = kTypeCall;
}

CFormulaCall::CFormulaCall(const CFormulaBeginEnd& root) : CFormulaCall()
{
    m_calledId = root.FormulaId();
    m_calledName = root.Name();
}

void CFormulaCall::Serialize(plat::Archive& ar)
{
    SerializeBase(ar);
    if (ar.IsStoring()) {
        WriteIntBlock(ar, &m_calledId, 1);
        ar << m_calledName;
    } else {
        ReadIntBlock(ar, &m_calledId, 1);
        ar >> m_calledName;
    }
}

bool CFormulaCall::CheckTree(CFormulaBase** badNode, std::string* message)
{
    const FormulaSet* context = Eval().context;
    // A missing formula set fails the check just as an unknown id does; this node is then reported
    // as the bad one.
    if (context && context->FindFormula(m_calledId)) return true;
    if (message) *message = strings::kInvalidFormula;
    if (badNode) *badNode = this;
    return false;
}

bool CFormulaCall::GetText(std::string* text)
{
    *text = "{" + m_calledName + "}";
    return true;
}

int CFormulaCall::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    FormulaSet* context = Eval().context;
    CFormulaBeginEnd* called = context->FindFormula(m_calledId);
    if (!called) return kNoResult;
    EvalState& eval = Eval();
    // A stored value is read whatever its length; only its copy is counted, in place of
    // the value before.
    if (context->Run().GetCachedValue(m_calledId, record, &eval.value))
        return CopyInto<HeldSlot::Value>(eval.value.size()) ? kScalar : StopAtBound(status);
    // Without a cached value the called root runs now, on the caller's own status and record, so a
    // status it sets reaches the caller too.
    return EvaluateFormulaRoot(*called, status, record);
}

bool CFormulaCall::InsertChildAt(std::unique_ptr<CFormulaBase>, int32_t, int32_t) { return false; }

void CFormulaCall::Layout(FormulaDC& dc, plat::Point* cursor)
{
    std::string text;
    GetText(&text);
    LayoutText(dc, cursor, text);
}

// Compares the direct call only; what the called formula itself refers to is not looked at.
bool CFormulaCall::IsIndependentOf(uint32_t formulaId, int32_t, int32_t) const { return m_calledId != formulaId; }

void CFormulaCall::CollectDependencies(const CFormulaRun&, std::vector<PlanStep>* steps) const
{
    steps->push_back({PlanStep::Kind::Follow, {}, m_calledId});
}

void CFormulaCall::CopyMembersTo(CFormulaBase& clone) const
{
    auto& call = static_cast<CFormulaCall&>(clone);
    call.m_calledId = m_calledId;
    call.m_calledName = m_calledName;
    call.m_textColor = m_textColor;
    call.m_backColor = m_backColor;
}

} // namespace formula
