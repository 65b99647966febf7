#include "formula/FormulaBeginEnd.h"

#include "formula/FormulaLayout.h"
#include "formula/FormulaModule.h"
#include "platform/archive/Archive.h"

#include <algorithm>

namespace formula {

CFormulaBeginEnd::CFormulaBeginEnd()
{
    typeCode_ = kTypeBlock;
    formulaId_ = ++Module().lastFormulaId;
}

void CFormulaBeginEnd::Serialize(plat::Archive& ar)
{
    SerializeBase(ar);
    uint32_t block[2] = {formulaId_, syntaxChecked_};
    if (ar.IsStoring()) {
        ar << name_;
        WriteIntBlock(ar, block, 2);
    } else {
        ar >> name_;
        ReadIntBlock(ar, block, 2);
        formulaId_ = block[0];
        syntaxChecked_ = block[1];
    }
}

bool CFormulaBeginEnd::CheckTree(CFormulaBase** badNode, std::string* message)
{
    const bool passed = CFormulaBase::CheckTree(badNode, message);
    syntaxChecked_ = passed ? 1 : 0;
    return passed;
}

bool CFormulaBeginEnd::CheckSyntax(std::string*)
{
    return true;
}

bool CFormulaBeginEnd::GetText(std::string*)
{
    return true;
}

int CFormulaBeginEnd::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    int result = kNoResult;
    for (const auto& statement : children_) {
        result = statement->Evaluate(status, record);
        if (*status != kStatusGoOn) break;
    }
    return result;
}

bool CFormulaBeginEnd::RemoveChild(CFormulaBase* node)
{
    const int32_t index = IndexOfChild(node);
    if (index < 0) return false;
    children_.erase(children_.begin() + index);
    syntaxChecked_ = 0;
    return true;
}

void CFormulaBeginEnd::Layout(FormulaDC& dc, plat::Point* cursor)
{
    CacheFontMetrics(dc);
    const LayoutMetrics& m = Metrics();
    const int32_t x0 = cursor->x;
    bounds_.left = std::max(x0 - kBlockIndent, 10);
    bounds_.top = cursor->y - m.halfLineHeight;
    bounds_.right = kRowWidth;
    for (const auto& statement : children_) {
        statement->Layout(dc, cursor);
        cursor->x = x0;
        cursor->y += m.halfLineHeight + m.lineHeight;
    }
    bounds_.bottom = cursor->y;
}

bool CFormulaBeginEnd::CanAccept(const uint32_t header[2], const CFormulaBase*) const
{
    if (header[0] != kTypeOperator) return false;
    switch (header[1]) {
    case kSubkindAssignment:
    case kSubkindReturn:
    case kSubkindIf:
    case kSubkindElse:
    case kSubkindSwitch:
        return true;
    default:
        return false;
    }
}

bool CFormulaBeginEnd::InsertBefore(std::unique_ptr<CFormulaBase> node, CFormulaBase* before)
{
    const int32_t index = IndexOfChild(before);
    if (index < 0 || !node) return false;
    InsertChild(size_t(index), std::move(node));
    syntaxChecked_ = 0;
    return true;
}

void CFormulaBeginEnd::CopyMembersTo(CFormulaBase& clone) const
{
    auto& root = static_cast<CFormulaBeginEnd&>(clone);
    root.name_ = name_;
    root.formulaId_ = formulaId_;
    root.syntaxChecked_ = syntaxChecked_;
}

} // namespace formula
