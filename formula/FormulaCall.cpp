#include "formula/FormulaCall.h"

#include "formula/CallChain.h"
#include "formula/EvalState.h"
#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaRun.h"
#include "formula/FormulaSet.h"
#include "formula/FormulaStrings.h"
#include "platform/archive/Archive.h"

namespace formula {

CFormulaCall::CFormulaCall()
{
    typeCode_ = kTypeCall;
    subkind_ = kTypeCall;
}

CFormulaCall::CFormulaCall(const CFormulaBeginEnd& root) : CFormulaCall()
{
    calledId_ = root.FormulaId();
    calledName_ = root.Name();
}

void CFormulaCall::Serialize(plat::Archive& ar)
{
    SerializeBase(ar);
    if (ar.IsStoring()) {
        WriteIntBlock(ar, &calledId_, 1);
        ar << calledName_;
    } else {
        ReadIntBlock(ar, &calledId_, 1);
        ar >> calledName_;
    }
}

bool CFormulaCall::CheckTree(CFormulaBase** badNode, std::string* message)
{
    const FormulaSet* context = Eval().context;
    if (context && context->FindFormula(calledId_)) return true;
    if (message) *message = strings::kInvalidFormula;
    if (badNode) *badNode = this;
    return false;
}

bool CFormulaCall::GetText(std::string* text)
{
    *text = "{" + calledName_ + "}";
    return true;
}

int CFormulaCall::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    FormulaSet* context = Eval().context;
    CFormulaBeginEnd* called = context->FindFormula(calledId_);
    if (!called) return kNoResult;
    EvalState& eval = Eval();
    if (context->Run().GetCachedValue(calledId_, record, &eval.value)) return kScalar;
    return EvaluateFormulaRoot(*called, status, record);
}

bool CFormulaCall::InsertChildAt(std::unique_ptr<CFormulaBase>, int32_t, int32_t)
{
    return false;
}

void CFormulaCall::Layout(FormulaDC& dc, plat::Point* cursor)
{
    std::string text;
    GetText(&text);
    LayoutText(dc, cursor, text);
}

bool CFormulaCall::IsIndependentOf(uint32_t formulaId, int32_t, int32_t) const
{
    return calledId_ != formulaId;
}

void CFormulaCall::CollectDependencies(const CFormulaRun&, std::vector<PlanStep>* steps) const
{
    steps->push_back({PlanStep::Kind::Follow, {}, calledId_});
}

void CFormulaCall::CopyMembersTo(CFormulaBase& clone) const
{
    auto& call = static_cast<CFormulaCall&>(clone);
    call.calledId_ = calledId_;
    call.calledName_ = calledName_;
    call.textColor_ = textColor_;
    call.backColor_ = backColor_;
}

} // namespace formula
