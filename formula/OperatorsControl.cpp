/*
 * Runs, lays out and draws the branching statements. Child 0 is the condition, selector or CASE
 * label, and the children after it are the blocks or, in a SWITCH, the CASE branches. Evaluate
 * picks one branch and passes its result on. Layout works downwards, sets m_bounds and leaves the
 * cursor at the line after the last block; DrawSelf only reads positions stored that way, so a
 * layout has to come before drawing.
 */
#include "formula/OperatorsControl.h"

#include "formula/EvalState.h"
#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaCanvas.h"
#include "formula/FormulaConst.h"
#include "formula/FormulaLayout.h"
#include "formula/FormulaText.h"

#include <algorithm>

namespace formula {

namespace {

bool IsCase(const CFormulaBase* node)
{
    return node && node->TypeCode() == kTypeOperator && node->Subkind() == kSubkindCase;
}

// Lays a block out indented under a head line at (x0, y); returns the right edge of its
// statements and leaves the end line in *end.
int32_t LayoutIndentedBlock(CFormulaBase* block, FormulaDC& dc, int32_t x0, int32_t y, int32_t* end)
{
    plat::Point at{x0 + kBlockIndent, y};
    int32_t right = x0 + kBlockIndent;
    if (block) {
        // The block moves the point down as it lays out its statements, which is how the end line
        // becomes known. Without a block the end line stays at y.
        block->Layout(dc, &at);
        for (size_t i = 0; i < block->ChildCount(); ++i) right = std::max(right, block->Child(i)->Bounds().right);
    }
    *end = at.y;
    return right;
}

// The closing line of a branching statement: one line high, from x0 to the right edge.
void DrawClosingLine(FormulaCanvas& dc, const CFormulaBase& node, int32_t y, std::string_view text)
{
    const plat::Rect& b = node.Bounds();
    dc.DrawText({b.left, y, b.right, y + Metrics().lineHeight}, text, node.TextColor(), node.BackColor());
}

// The bracket left of a branching statement from its head line to its closing line, with a
// tick at the ELSE line when tickLine is not negative.
void DrawBracket(FormulaCanvas& dc, const plat::Rect& b, int32_t tickLine)
{
    // The bracket lies outside the bounds, 2 to 8 units to their left, and runs between the
    // middles of the first and last lines. With a line height of 16 and bounds from 100 to 180, it
    // spans 108 to 172.
    const int32_t half = Metrics().lineHeight / 2;
    const plat::Point bracket[] = {{b.left - 2, b.top + half},
                                   {b.left - 8, b.top + half},
                                   {b.left - 8, b.bottom - half},
                                   {b.left - 2, b.bottom - half}};
    dc.Polyline(bracket, 4);
    if (tickLine < 0) return;
    const plat::Point tick[] = {{b.left - 8, tickLine + half}, {b.left - 2, tickLine + half}};
    dc.Polyline(tick, 2);
}

} // namespace

CFormulaOperatorLogIf::CFormulaOperatorLogIf() : CFormulaOperator(kSubkindIf, "IF...ENDIF", {"IF(", nullptr, ")"}, 1)
{
    // Appended after the condition slot, so the block is Child(1), the index Evaluate, Layout and
    // DrawSelf rely on.
    AppendChild(std::make_unique<CFormulaBeginEnd>());
}

int CFormulaOperatorLogIf::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    // A false condition gives kNoResult without setting an error here.
    if (!IsTrueText(SingleValue(EvaluateNode(LeftOperand(), status, record)))) return kNoResult;
    return EvaluateNode(Child(1), status, record);
}

void CFormulaOperatorLogIf::Layout(FormulaDC& dc, plat::Point* cursor)
{
    CacheFontMetrics(dc);
    const LayoutMetrics& m = Metrics();
    const int32_t x0 = cursor->x;
    const int32_t y0 = cursor->y;
    const int32_t headEnd = LayoutHead(dc, *cursor);
    int32_t endLine = 0;
    const int32_t right =
        std::max(headEnd, LayoutIndentedBlock(Child(1), dc, x0, y0 + m.halfLineHeight + m.lineHeight, &endLine));
    // The cursor is left at the top of the closing line, while the bounds include that line. With
    // a line height of 16, a half line of 8 and y0 at 100, the block starts at 124; if it ends at
    // 156, ENDIF takes 156 to 172.
    m_bounds = {x0, y0, right, endLine + m.lineHeight};
    *cursor = {right, endLine};
}

void CFormulaOperatorLogIf::DrawSelf(FormulaCanvas& dc)
{
    CFormulaBase::DrawSelf(dc);
    if (const CFormulaBase* then = Child(1)) DrawClosingLine(dc, *this, then->Bounds().bottom, "ENDIF");
    DrawBracket(dc, m_bounds, -1);
}

CFormulaOperatorLogElse::CFormulaOperatorLogElse()
    : CFormulaOperator(kSubkindElse, "IF...ELSE...ENDIF", {"IF(", nullptr, ")"}, 1)
{
    AppendChild(std::make_unique<CFormulaBeginEnd>());
    AppendChild(std::make_unique<CFormulaBeginEnd>());
}

int CFormulaOperatorLogElse::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    const bool truth = IsTrueText(SingleValue(EvaluateNode(LeftOperand(), status, record)));
    // Only the chosen block is evaluated, so assignments in the other one do not happen.
    return EvaluateNode(Child(truth ? 1 : 2), status, record);
}

void CFormulaOperatorLogElse::Layout(FormulaDC& dc, plat::Point* cursor)
{
    CacheFontMetrics(dc);
    const LayoutMetrics& m = Metrics();
    const int32_t x0 = cursor->x;
    const int32_t y0 = cursor->y;
    int32_t right = LayoutHead(dc, *cursor);
    // The first block's end is stored as the ELSE line, and the second block's start is computed
    // from it, so this order matters. An ELSE line at 156 puts the second block at 180 with a line
    // height of 16 and a half line of 8.
    right = std::max(right, LayoutIndentedBlock(Child(1), dc, x0, y0 + m.halfLineHeight + m.lineHeight, &m_elseLine));
    int32_t endLine = 0;
    right =
        std::max(right, LayoutIndentedBlock(Child(2), dc, x0, m_elseLine + m.lineHeight + m.halfLineHeight, &endLine));
    m_bounds = {x0, y0, right, endLine + m.lineHeight};
    *cursor = {right, endLine};
}

void CFormulaOperatorLogElse::DrawSelf(FormulaCanvas& dc)
{
    CFormulaBase::DrawSelf(dc);
    DrawClosingLine(dc, *this, m_elseLine, "ELSE");
    if (const CFormulaBase* otherwise = Child(2)) DrawClosingLine(dc, *this, otherwise->Bounds().bottom, "ENDIF");
    DrawBracket(dc, m_bounds, m_elseLine);
}

CFormulaOperatorLogSwitch::CFormulaOperatorLogSwitch()
    : CFormulaOperator(kSubkindSwitch, "SWITCH...CASE...ENDSWITCH", {"SWITCH(", nullptr, ")"}, 1)
{
    AppendChild(std::make_unique<CFormulaOperatorLogCase>());
}

int CFormulaOperatorLogSwitch::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    // Copied once, before the loop, because evaluating the labels reuses the shared state.
    const std::string selector = SingleValue(EvaluateNode(LeftOperand(), status, record));
    int result = kNoResult;
    for (size_t i = 1; i < m_children.size(); ++i) {
        // Children that are not CASE nodes are skipped; the check also has to precede the cast.
        const auto* branch = IsCase(Child(i)) ? static_cast<const CFormulaOperatorLogCase*>(Child(i)) : nullptr;
        if (!branch) continue;
        result = EvaluateNode(branch->Child(0), status, record);
        // The first matching branch ends the search, so there is no fall-through and later
        // duplicates of a label are not reached.
        if (branch->Matches(selector)) return EvaluateNode(branch->Child(1), status, record);
    }
    // Without a match this is the result of the last label evaluated, or kNoResult when there is
    // no CASE.
    return result;
}

void CFormulaOperatorLogSwitch::Layout(FormulaDC& dc, plat::Point* cursor)
{
    CacheFontMetrics(dc);
    const LayoutMetrics& m = Metrics();
    const int32_t x0 = cursor->x;
    const int32_t y0 = cursor->y;
    int32_t right = LayoutHead(dc, *cursor);
    int32_t y = y0 + m.lineHeight + m.halfLineHeight;
    for (size_t i = 1; i < m_children.size(); ++i) {
        // Each CASE starts again at x0, since its Layout moves the point to its right edge; only
        // the y carries over.
        plat::Point at{x0, y};
        m_children[i]->Layout(dc, &at);
        right = std::max(right, m_children[i]->Bounds().right);
        y = at.y;
    }
    // ENDSWITCH can be wider than a short head line and its branches, so its width is summed from
    // the character widths and included in the bounds. The cast keeps the table index from being
    // negative.
    int32_t closing = 0;
    for (const char c : std::string_view("ENDSWITCH")) closing += m.charWidths[static_cast<unsigned char>(c)];
    right = std::max(right, x0 + closing);
    m_bounds = {x0, y0, right, y + m.lineHeight};
    *cursor = {right, y};
}

void CFormulaOperatorLogSwitch::DrawSelf(FormulaCanvas& dc)
{
    CFormulaBase::DrawSelf(dc);
    // Layout put the closing line in the last line of the bounds, so its top is found by going
    // back one line height.
    DrawClosingLine(dc, *this, m_bounds.bottom - Metrics().lineHeight, "ENDSWITCH");
    DrawBracket(dc, m_bounds, -1);
}

CFormulaOperatorLogCase::CFormulaOperatorLogCase()
    : CFormulaOperator(kSubkindCase, "CASE...", {"CASE(", nullptr, "):"}, 1)
{
    AppendChild(std::make_unique<CFormulaBeginEnd>());
}

void CFormulaOperatorLogCase::Layout(FormulaDC& dc, plat::Point* cursor)
{
    CacheFontMetrics(dc);
    const LayoutMetrics& m = Metrics();
    const int32_t x0 = cursor->x;
    const int32_t y0 = cursor->y;
    int32_t right = LayoutHead(dc, *cursor);
    int32_t endLine = 0;
    right = std::max(right, LayoutIndentedBlock(Child(1), dc, x0, y0 + m.halfLineHeight + m.lineHeight, &endLine));
    // A CASE has no closing line, so its bounds stop where its block ends and the next CASE can
    // begin right there.
    m_bounds = {x0, y0, right, endLine};
    *cursor = {right, endLine};
}

bool CFormulaOperatorLogCase::CanAccept(const uint32_t header[2], const CFormulaBase* target) const
{
    // Only a constant may be the label, as Matches rejects every other type.
    return header[0] == kTypeConst && target == LeftOperand();
}

bool CFormulaOperatorLogCase::Matches(const std::string& selector) const
{
    const CFormulaBase* label = LeftOperand();
    if (!label || label->TypeCode() != kTypeConst) return false;
    const auto& constant = static_cast<const CFormulaConst&>(*label);
    // The constant's own kind decides the comparison, unlike CompareValues, which looks at both
    // texts. A selector of "5.0" matches the number 5 but not the text "5".
    if (constant.IsNumber()) return TextToDouble(selector) == TextToDouble(constant.Value());
    return selector == constant.Value();
}

} // namespace formula
