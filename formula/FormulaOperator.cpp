/*
 * Gives operator nodes their text, layout, syntax check and storage, all built around a fixed form
 * of prefix, operands, infix and suffix. GetText and Layout walk that form in the same order, so
 * the drawn widths match the text. A null infix means one operand, and the right operand is then
 * ignored.
 */
#include "formula/FormulaOperator.h"

#include "formula/FormulaLayout.h"
#include "formula/FormulaStrings.h"
#include "platform/archive/Archive.h"

namespace formula {

CFormulaOperator::CFormulaOperator(uint32_t subkind, std::string label, TextForm form, int slots)
    : m_label(std::move(label)), m_form(form)
{
    m_typeCode = kTypeOperator;
    m_subkind = subkind;
    m_textColor = kColorRed;
    for (int i = 0; i < slots; ++i) AppendChild(std::make_unique<CFormulaBase>());
}

// Only the label follows the base part; the text form comes from the constructor, so loading needs
// a node already built with the right one.
void CFormulaOperator::Serialize(plat::Archive& ar)
{
    SerializeBase(ar);
    if (ar.IsStoring()) ar << m_label;
    else ar >> m_label;
}

bool CFormulaOperator::CheckSyntax(std::string* message)
{
    for (const auto& child : m_children) {
        if (child->IsPlaceholder()) {
            if (message) *message = strings::kInvalidOperator;
            return false;
        }
    }
    return true;
}

std::string CFormulaOperator::TextOf(CFormulaBase* node)
{
    // Three blanks keep a visible gap where an operand is missing.
    std::string text = "   ";
    if (node) node->GetText(&text);
    return text;
}

bool CFormulaOperator::GetText(std::string* text)
{
    *text = m_form.prefix + TextOf(LeftOperand());
    // With an infix of " + ", operands a and b give "a + b".
    if (m_form.infix) *text += m_form.infix + TextOf(RightOperand());
    *text += m_form.suffix;
    return true;
}

void CFormulaOperator::Layout(FormulaDC& dc, plat::Point* cursor)
{
    CacheFontMetrics(dc);
    const int32_t x0 = cursor->x;
    const int32_t y0 = cursor->y;
    plat::Point at = *cursor;
    at.x += dc.TextWidth(m_form.prefix);
    if (CFormulaBase* left = LeftOperand()) left->Layout(dc, &at);
    if (m_form.infix) {
        at.x += dc.TextWidth(m_form.infix);
        if (CFormulaBase* right = RightOperand()) right->Layout(dc, &at);
    }
    at.x += dc.TextWidth(m_form.suffix);
    // One line high whatever the operands did to y, since only their x is carried on.
    m_bounds = {x0, y0, at.x, y0 + Metrics().lineHeight};
    cursor->x = at.x;
}

// The cursor is a copy, so the caller's stays put and must take the returned x; the bounds are
// left alone too.
int32_t CFormulaOperator::LayoutHead(FormulaDC& dc, plat::Point cursor)
{
    cursor.x += dc.TextWidth(m_form.prefix);
    if (CFormulaBase* head = LeftOperand()) head->Layout(dc, &cursor);
    cursor.x += dc.TextWidth(m_form.suffix);
    return cursor.x;
}

bool CFormulaOperator::CanAccept(const uint32_t header[2], const CFormulaBase*) const
{
    switch (header[1]) {
    case kSubkindAssignment:
    case kSubkindReturn:
    case kSubkindIf:
    case kSubkindElse:
    case kSubkindSwitch: return false;
    default: return true;
    }
}

int CFormulaOperator::EvaluateNode(CFormulaBase* node, int32_t* status, int32_t record)
{
    return node ? node->Evaluate(status, record) : kNoResult;
}

void CFormulaOperator::CopyMembersTo(CFormulaBase& clone) const
{
    // The cast is unchecked: the clone must be a CFormulaOperator.
    static_cast<CFormulaOperator&>(clone).m_label = m_label;
}

} // namespace formula
