/*
 * Holds the selection of a formula editor and applies edits to the tree under one root. In a drag,
 * FindDropTarget sets the current node and the insert-before mark, and AcceptsDrop and Drop then
 * work from them, so a search must come first. A node is put into the tree only after its future
 * parent has accepted its header. After a drop, a paste or a new constant the current node is the
 * one put in; after a deletion there is none.
 */
#include "formula/FormulaEditState.h"

#include "formula/FormulaConst.h"
#include "formula/FormulaLayout.h"
#include "formula/NodeFactory.h"
#include "formula/FormulaOperator.h"
#include "formula/NodeTransfer.h"

namespace formula {

bool IsBlock(const CFormulaBase* node) { return node && node->TypeCode() == kTypeBlock; }

bool IsConstant(const CFormulaBase* node) { return node && node->TypeCode() == kTypeConst; }

bool IsSwitch(const CFormulaBase* node)
{
    return node && node->TypeCode() == kTypeOperator && node->Subkind() == kSubkindSwitch;
}

void FormulaEditState::SetRoot(CFormulaBeginEnd* root)
{
    // The current node and the insert mark refer to the old tree, so both are reset with the root.
    m_root = root;
    m_current = nullptr;
    m_insertBefore = false;
}

plat::Rect FormulaEditState::HighlightRect(const CFormulaBase& node, int32_t rightEdge) const
{
    const plat::Rect& b = node.Bounds();
    const int32_t half = Metrics().halfLineHeight;
    // With a half line of 8, a node whose top is 100 gets a strip from 92 to 100 above it; a block
    // ending at 200 is marked from 192 to 200.
    if (m_insertBefore) return {b.left, b.top - half, rightEdge, b.top};
    if (IsBlock(&node)) return {b.left, b.bottom - half, rightEdge, b.bottom};
    return b;
}

CFormulaBase* FormulaEditState::FindDropTarget(plat::Point logical)
{
    CFormulaBase* target = nullptr;
    if (m_root) {
        target = m_root->FindInsertLine(logical);
        // Only a hit other than a constant counts as an insert line. Otherwise the root's
        // statements are hit-tested in order and the first hit wins.
        m_insertBefore = target && target->TypeCode() != kTypeConst;
        if (!m_insertBefore) {
            target = nullptr;
            for (size_t i = 0; i < m_root->ChildCount() && !target; ++i)
                target = m_root->Child(i)->HitTest(logical.x, logical.y, true);
        }
        if (!target) {
            const CFormulaBase* last = m_root->LastChild();
            const bool endsInReturn = last && last->TypeCode() == kTypeOperator && last->Subkind() == kSubkindReturn;
            // A point that hits nothing falls to the root itself, also when it is empty, but not
            // when its last statement is a return.
            if (!endsInReturn) target = m_root;
        }
    }
    m_current = target;
    return target;
}

CFormulaBase* FormulaEditState::Acceptor(CFormulaBase* target)
{
    if (!target) return nullptr;
    // A block takes the node itself; for other targets the parent decides, since it owns the place
    // the target stands in.
    return IsBlock(target) ? target : target->Parent();
}

bool FormulaEditState::AcceptsDrop(const uint32_t header[2]) const
{
    const CFormulaBase* acceptor = Acceptor(m_current);
    return acceptor && acceptor->CanAccept(header, m_current);
}

bool FormulaEditState::Drop(std::unique_ptr<CFormulaBase> node, plat::Point logical, bool move,
                            CFormulaBase* dragSource)
{
    if (!m_root || !m_current) {
        m_insertBefore = false;
        return false;
    }
    CFormulaBase* target = m_current;
    // A node cannot go into its own subtree, because a move would delete the target along with the
    // source. The selection goes back to the source, for a copy as well.
    if (dragSource && dragSource->Contains(target)) {
        m_current = dragSource;
        m_insertBefore = false;
        return false;
    }
    CFormulaBase* acceptor = Acceptor(target);
    const uint32_t header[2] = {node ? node->TypeCode() : 0, node ? node->Subkind() : 0};
    // A tree deeper than the stream reads back is never built.
    if (!node || !acceptor || !acceptor->CanAccept(header, target) || !FitsNestingLimit(*acceptor, *node)) {
        m_insertBefore = false;
        return false;
    }
    // Removal waits until the checks have passed, so a refused drop leaves the source in place.
    if (move && dragSource && dragSource->Parent()) dragSource->Parent()->RemoveChild(dragSource);
    CFormulaBase* dropped = node.get();
    if (m_insertBefore && IsBlock(acceptor))
        static_cast<CFormulaBeginEnd*>(acceptor)->InsertBefore(std::move(node), target);
    else acceptor->InsertChildAt(std::move(node), logical.x, logical.y);
    m_current = dropped;
    m_insertBefore = false;
    m_root->SetSyntaxChecked(false);
    m_touched = true;
    return true;
}

bool FormulaEditState::Delete()
{
    if (!m_current || m_current->TypeCode() == kTypePlaceholder) return false;
    if (CFormulaBase* parent = m_current->Parent()) parent->RemoveChild(m_current);
    m_current = nullptr;
    m_touched = true;
    return true;
}

bool FormulaEditState::Paste(std::unique_ptr<CFormulaBase> node)
{
    // Pasting replaces the current node, so it needs a parent; a root cannot be pasted over.
    CFormulaBase* parent = m_current ? m_current->Parent() : nullptr;
    if (!node || !parent) return false;
    const uint32_t header[2] = {node->TypeCode(), node->Subkind()};
    if (!parent->CanAccept(header, m_current) || !FitsNestingLimit(*parent, *node)) return false;
    // Taken before the move below, which leaves node empty.
    CFormulaBase* pasted = node.get();
    parent->ReplaceChild(std::move(node), m_current);
    m_current = pasted;
    m_touched = true;
    return true;
}

bool FormulaEditState::CanEnterValue() const
{
    if (IsConstant(m_current)) return true;
    if (!m_current || IsBlock(m_current) || !m_current->Parent()) return false;
    // The parent is asked as if a constant were dropped on the current node; a node that already
    // is a constant needs no such question.
    const uint32_t constant[2] = {kTypeConst, kTypeConst};
    return m_current->Parent()->CanAccept(constant, m_current);
}

bool FormulaEditState::ApplyValue(const std::string& value, bool number)
{
    if (!CanEnterValue()) return false;
    if (IsConstant(m_current)) {
        static_cast<CFormulaConst*>(m_current)->SetValue(value, number);
    } else {
        auto constant = std::make_unique<CFormulaConst>(value, number);
        CFormulaBase* placed = constant.get();
        // The old node is replaced in its parent, so the selection moves to the new constant right
        // after.
        m_current->Parent()->ReplaceChild(std::move(constant), m_current);
        m_current = placed;
    }
    m_touched = true;
    return true;
}

// One child of a switch is not counted as a case: four children give three cases.
int FormulaEditState::CaseCount() const { return IsSwitch(m_current) ? int(m_current->ChildCount()) - 1 : 0; }

bool FormulaEditState::SetCaseCount(int count)
{
    // At least one case stays. Growing from 3 to 5 appends two cases at the end; shrinking deletes
    // from the end, subtrees included.
    if (!IsSwitch(m_current) || count < 1 || count == CaseCount()) return false;
    while (CaseCount() < count) m_current->AppendChild(CreateOperatorNode(kSubkindCase));
    while (CaseCount() > count) m_current->RemoveLastChild();
    m_touched = true;
    return true;
}

bool FormulaEditState::SyntaxCheck(std::string* message)
{
    // Set whatever the outcome, as CheckTree rewrites the root's stored syntax mark on success and
    // on failure.
    m_touched = true;
    if (!m_root) return true;
    CFormulaBase* bad = nullptr;
    if (m_root->CheckTree(&bad, message)) return true;
    // Selects the failing node so that the editor can point to it; without one the selection
    // stays.
    if (bad) m_current = bad;
    return false;
}

} // namespace formula
