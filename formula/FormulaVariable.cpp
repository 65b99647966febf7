#include "formula/FormulaVariable.h"

#include "formula/EvalState.h"
#include "formula/FormulaModule.h"
#include "formula/FormulaSet.h"
#include "formula/FormulaStrings.h"
#include "platform/archive/Archive.h"

namespace formula {

CFormulaVariable::CFormulaVariable()
{
    typeCode_ = kTypeVariable;
    subkind_ = ++Module().lastVariableId;
}

void CFormulaVariable::Serialize(plat::Archive& ar)
{
    SerializeBase(ar);
    uint32_t block[2] = {numberFlag_, decimals_};
    if (ar.IsStoring()) {
        WriteIntBlock(ar, block, 2);
        ar << name_;
    } else {
        ReadIntBlock(ar, block, 2);
        numberFlag_ = block[0];
        decimals_ = block[1];
        ar >> name_;
    }
}

bool CFormulaVariable::CheckTree(CFormulaBase** badNode, std::string* message)
{
    const FormulaSet* context = Eval().context;
    if (context && context->VariableNameExists(name_, this)) return true;
    if (message) *message = strings::kInvalidVariable;
    if (badNode) *badNode = this;
    return false;
}

bool CFormulaVariable::GetText(std::string* text)
{
    const FormulaSet* context = Eval().context;
    const CFormulaVariable* listed = context ? context->FindVariable(subkind_) : nullptr;
    const std::string& name = listed ? listed->name_ : name_;
    *text = name.starts_with("@") ? name : "@" + name;
    return true;
}

int CFormulaVariable::Evaluate(int32_t* status, int32_t)
{
    BeginEvaluate(status);
    const FormulaSet* context = Eval().context;
    const CFormulaVariable* listed = context ? context->FindVariable(subkind_) : nullptr;
    if (!listed) {
        *status = kStatusError;
        return kNoResult;
    }
    Eval().value = listed->value_;
    return kScalar;
}

void CFormulaVariable::Layout(FormulaDC& dc, plat::Point* cursor)
{
    std::string text;
    GetText(&text);
    LayoutText(dc, cursor, text);
}

void CFormulaVariable::CopyMembersTo(CFormulaBase& clone) const
{
    auto& variable = static_cast<CFormulaVariable&>(clone);
    variable.numberFlag_ = numberFlag_;
    variable.decimals_ = decimals_;
    variable.name_ = name_;
}

} // namespace formula
