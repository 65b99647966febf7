/*
 * Resolves variable references at the moment of use. Text and evaluation look the id up in the set
 * of the shared evaluation state, so a rename or a new value in the list shows in its references
 * without touching them. CheckTree looks for the name instead.
 */
#include "formula/FormulaVariable.h"

#include "formula/EvalState.h"
#include "formula/EvaluationBudget.h"
#include "formula/FormulaModule.h"
#include "formula/FormulaSet.h"
#include "formula/FormulaStrings.h"
#include "platform/archive/Archive.h"

namespace formula {

CFormulaVariable::CFormulaVariable()
{
    m_typeCode = kTypeVariable;
    // The counter holds the last id given out, so a counter at 0 yields id 1.
    m_subkind = ++Module().lastVariableId;
}

void CFormulaVariable::Serialize(plat::Archive& ar)
{
    SerializeBase(ar);
    // The value is not part of the record; only flag, decimals and name are.
    uint32_t block[2] = {m_numberFlag, m_decimals};
    if (ar.IsStoring()) {
        WriteIntBlock(ar, block, 2);
        ar << m_name;
    } else {
        ReadIntBlock(ar, block, 2);
        m_numberFlag = block[0];
        m_decimals = block[1];
        ar >> m_name;
    }
}

bool CFormulaVariable::CheckTree(CFormulaBase** badNode, std::string* message)
{
    const FormulaSet* context = Eval().context;
    if (context && context->VariableNameExists(m_name, this)) return true;
    if (message) *message = strings::kInvalidVariable;
    if (badNode) *badNode = this;
    return false;
}

bool CFormulaVariable::GetText(std::string* text)
{
    const FormulaSet* context = Eval().context;
    const CFormulaVariable* listed = context ? context->FindVariable(m_subkind) : nullptr;
    // Without a listed entry the node's own stored name serves as the text.
    const std::string& name = listed ? listed->m_name : m_name;
    *text = name.starts_with("@") ? name : "@" + name;
    return true;
}

int CFormulaVariable::Evaluate(int32_t* status, int32_t)
{
    BeginEvaluate(status);
    const FormulaSet* context = Eval().context;
    const CFormulaVariable* listed = context ? context->FindVariable(m_subkind) : nullptr;
    // No fallback here, unlike GetText: the node's own value is not used.
    if (!listed) {
        *status = kStatusError;
        return kNoResult;
    }
    // The size is submitted before the copy, so a refused value is not copied.
    if (!CopyInto<HeldSlot::Value>(listed->m_value.size())) return StopAtBound(status);
    Eval().value = listed->m_value;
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
    variable.m_numberFlag = m_numberFlag;
    variable.m_decimals = m_decimals;
    // m_value is left out; Evaluate reads the listed entry's.
    variable.m_name = m_name;
}

} // namespace formula
