/*
 * Keeps a constant as text with a flag that tells a number from a string, and evaluates to that
 * text unconverted. Layout goes through GetText, which also sets the text colour by the flag, so
 * the colour follows a changed value once the text is built again.
 */
#include "formula/FormulaConst.h"

#include "formula/EvalState.h"
#include "formula/EvaluationBudget.h"
#include "platform/archive/Archive.h"

namespace formula {

CFormulaConst::CFormulaConst()
{
    m_typeCode = kTypeConst;
    m_subkind = kTypeConst;
}

CFormulaConst::CFormulaConst(std::string value, bool number) : CFormulaConst() { SetValue(std::move(value), number); }

void CFormulaConst::SetValue(std::string value, bool number)
{
    m_value = std::move(value);
    m_numberFlag = number ? 1 : 0;
}

// Tests the characters, not the form: an empty value and 1.2.3 pass, while -5 and 1e3 fail and are
// shown in brackets by GetText.
bool CFormulaConst::IsPlainNumber() const { return m_value.find_first_not_of("0123456789.") == std::string::npos; }

void CFormulaConst::Serialize(plat::Archive& ar)
{
    SerializeBase(ar);
    if (ar.IsStoring()) {
        WriteIntBlock(ar, &m_numberFlag, 1);
        ar << m_value;
    } else {
        ReadIntBlock(ar, &m_numberFlag, 1);
        ar >> m_value;
    }
}

bool CFormulaConst::GetText(std::string* text)
{
    if (!m_numberFlag) {
        *text = "\"" + m_value + "\"";
        m_textColor = kColorBlue;
    } else {
        *text = IsPlainNumber() ? m_value : "(" + m_value + ")";
        m_textColor = kColorDarkGreen;
    }
    return true;
}

int CFormulaConst::Evaluate(int32_t* status, int32_t)
{
    if (!BeginEvaluate(status)) return kNoResult;
    // The size is counted before the copy is made, so a value that does not fit the bound is not
    // copied at all.
    if (!CopyInto<HeldSlot::Value>(m_value.size())) return StopAtBound(status);
    Eval().value = m_value;
    return kScalar;
}

void CFormulaConst::Layout(FormulaDC& dc, plat::Point* cursor)
{
    std::string text;
    GetText(&text);
    LayoutText(dc, cursor, text);
}

bool CFormulaConst::CanAccept(const uint32_t[2], const CFormulaBase*) const { return false; }

void CFormulaConst::CopyMembersTo(CFormulaBase& clone) const
{
    auto& constant = static_cast<CFormulaConst&>(clone);
    constant.m_numberFlag = m_numberFlag;
    constant.m_value = m_value;
}

} // namespace formula
