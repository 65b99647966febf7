#include "formula/FormulaConst.h"

#include "formula/EvalState.h"
#include "platform/archive/Archive.h"

namespace formula {

CFormulaConst::CFormulaConst()
{
    typeCode_ = kTypeConst;
    subkind_ = kTypeConst;
}

CFormulaConst::CFormulaConst(std::string value, bool number) : CFormulaConst()
{
    SetValue(std::move(value), number);
}

void CFormulaConst::SetValue(std::string value, bool number)
{
    value_ = std::move(value);
    numberFlag_ = number ? 1 : 0;
}

bool CFormulaConst::IsPlainNumber() const
{
    return value_.find_first_not_of("0123456789.") == std::string::npos;
}

void CFormulaConst::Serialize(plat::Archive& ar)
{
    SerializeBase(ar);
    if (ar.IsStoring()) {
        WriteIntBlock(ar, &numberFlag_, 1);
        ar << value_;
    } else {
        ReadIntBlock(ar, &numberFlag_, 1);
        ar >> value_;
    }
}

bool CFormulaConst::GetText(std::string* text)
{
    if (!numberFlag_) {
        *text = "\"" + value_ + "\"";
        textColor_ = kColorBlue;
    } else {
        *text = IsPlainNumber() ? value_ : "(" + value_ + ")";
        textColor_ = kColorDarkGreen;
    }
    return true;
}

int CFormulaConst::Evaluate(int32_t* status, int32_t)
{
    if (!BeginEvaluate(status)) return kNoResult;
    Eval().value = value_;
    return kScalar;
}

void CFormulaConst::Layout(FormulaDC& dc, plat::Point* cursor)
{
    std::string text;
    GetText(&text);
    LayoutText(dc, cursor, text);
}

bool CFormulaConst::CanAccept(const uint32_t[2], const CFormulaBase*) const
{
    return false;
}

void CFormulaConst::CopyMembersTo(CFormulaBase& clone) const
{
    auto& constant = static_cast<CFormulaConst&>(clone);
    constant.numberFlag_ = numberFlag_;
    constant.value_ = value_;
}

} // namespace formula
