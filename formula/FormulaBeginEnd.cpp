/*
 * Runs a list of statements in order and stacks them down the page, keeping a name, an id and a
 * syntax mark beside them. Evaluation stops at the first statement that leaves a status other than
 * kStatusGoOn. Removing a statement or inserting one in front of another clears the syntax mark,
 * and CheckTree sets it again from its result.
 */
#include "formula/FormulaBeginEnd.h"

#include "formula/FormulaLayout.h"
#include "formula/FormulaModule.h"
#include "platform/archive/Archive.h"

#include <algorithm>

namespace formula {

CFormulaBeginEnd::CFormulaBeginEnd()
{
    m_typeCode = kTypeBlock;
    m_formulaId = ++Module().lastFormulaId;
}

void CFormulaBeginEnd::Serialize(plat::Archive& ar)
{
    SerializeBase(ar);
    // Filled from the members even for a load, because ReadIntBlock leaves values missing from the
    // record untouched: a short record keeps the id or mark the block had.
    uint32_t block[2] = {m_formulaId, m_syntaxChecked};
    if (ar.IsStoring()) {
        ar << m_name;
        WriteIntBlock(ar, block, 2);
    } else {
        ar >> m_name;
        ReadIntBlock(ar, block, 2);
        m_formulaId = block[0];
        m_syntaxChecked = block[1];
    }
}

bool CFormulaBeginEnd::CheckTree(CFormulaBase** badNode, std::string* message)
{
    const bool passed = CFormulaBase::CheckTree(badNode, message);
    m_syntaxChecked = passed ? 1 : 0;
    return passed;
}

bool CFormulaBeginEnd::CheckSyntax(std::string*) { return true; }

bool CFormulaBeginEnd::GetText(std::string*) { return true; }

int CFormulaBeginEnd::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    int result = kNoResult;
    for (const auto& statement : m_children) {
        // Each statement overwrites the result, so the block returns that of the last one run;
        // without statements it stays kNoResult.
        result = statement->Evaluate(status, record);
        if (*status != kStatusGoOn) break;
    }
    return result;
}

bool CFormulaBeginEnd::RemoveChild(CFormulaBase* node)
{
    const int32_t index = IndexOfChild(node);
    if (index < 0) return false;
    // Erasing the owning pointer destroys the statement with its subtree, so node must not be used
    // afterwards.
    m_children.erase(m_children.begin() + index);
    m_syntaxChecked = 0;
    return true;
}

void CFormulaBeginEnd::Layout(FormulaDC& dc, plat::Point* cursor)
{
    CacheFontMetrics(dc);
    const LayoutMetrics& m = Metrics();
    const int32_t x0 = cursor->x;
    m_bounds.left = std::max(x0 - kBlockIndent, 10);
    m_bounds.top = cursor->y - m.halfLineHeight;
    m_bounds.right = kRowWidth;
    for (const auto& statement : m_children) {
        statement->Layout(dc, cursor);
        cursor->x = x0;
        // Counts from wherever the statement left the cursor: with a line height of 16 and a half
        // of 8, the next one starts 24 lower.
        cursor->y += m.halfLineHeight + m.lineHeight;
    }
    m_bounds.bottom = cursor->y;
}

bool CFormulaBeginEnd::CanAccept(const uint32_t header[2], const CFormulaBase*) const
{
    if (header[0] != kTypeOperator) return false;
    switch (header[1]) {
    case kSubkindAssignment:
    case kSubkindReturn:
    case kSubkindIf:
    case kSubkindElse:
    case kSubkindSwitch: return true;
    default: return false;
    }
}

bool CFormulaBeginEnd::InsertBefore(std::unique_ptr<CFormulaBase> node, CFormulaBase* before)
{
    const int32_t index = IndexOfChild(before);
    if (index < 0 || !node) return false;
    InsertChild(size_t(index), std::move(node));
    m_syntaxChecked = 0;
    return true;
}

void CFormulaBeginEnd::CopyMembersTo(CFormulaBase& clone) const
{
    // The cast relies on the fresh node being a block too. The copied id replaces the one its
    // constructor took, so a clone answers to the same id as its source.
    auto& root = static_cast<CFormulaBeginEnd&>(clone);
    root.m_name = m_name;
    root.m_formulaId = m_formulaId;
    root.m_syntaxChecked = m_syntaxChecked;
}

} // namespace formula
