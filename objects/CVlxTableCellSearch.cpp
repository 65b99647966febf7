// Finding things in a cell tree: boundaries near a point, leaves, keys and leaf numbers,
// the walks the fill-in navigation follows, and visits of the leaves' objects.

#include "objects/CVlxTableCell.h"

#include "common/RoundingAndAngles.h"
#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "objects/CVlxTableObjCo.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"

#include <algorithm>

namespace {

// Half the width of the band a boundary is hit in, at least this many units.
constexpr LONG kMinHitHalfWidth = 40;

// Whether point lies in band moved down by r * rowHeight for some row r of rows: the
// rows that could hold it are worked out, never counted through.
bool HitsRepeatedBand(const plat::Rect& band, plat::Point point, LONG rows, LONG rowHeight)
{
    if (point.x < band.left || point.x >= band.right) return false;
    if (rowHeight <= 0 || rows <= 1) return band.PtInRect(point);
    // Row r covers band.top + r * rowHeight up to, but not including, band.bottom + r * rowHeight,
    // so first is the lowest row whose bottom lies below the point and last the highest whose top
    // does not. With a band of 460..540, rowHeight 500 and y 1010 both are 1, a hit; y 1100 gives
    // first 2 and last 1, a miss. The 64-bit terms keep the subtraction from overflowing.
    const int64_t first = std::max<int64_t>(FloorDiv(int64_t{point.y} - band.bottom, rowHeight) + 1, 0);
    const int64_t last = std::min<int64_t>(FloorDiv(int64_t{point.y} - band.top, rowHeight), int64_t{rows} - 1);
    return first <= last;
}

LONG IdOf(const CVlxObjectBase* object) { return object && object->Core() ? object->Core()->GetId() : 0; }

} // namespace

// Children are asked first, so where bands overlap the boundary deeper in the tree wins over the
// one that encloses it.
LONG CVlxTableCell::HitTestSplit(plat::Point point, BOOL repeatRows) const
{
    if (IsLeaf()) return -1;
    for (const auto& child : m_children) {
        const LONG key = child->HitTestSplit(point, repeatRows);
        if (key != -1) return key;
    }
    // The width comes from this cell's own line, not from the child before the boundary: a width
    // of 100 gives 50, a width of 20 gives the minimum of 40.
    const LONG half = std::max<LONG>(m_block.line.width / 2, kMinHitHalfWidth);
    const LONG rows = repeatRows && m_table ? m_table->RowCount() : 1;
    const LONG rowHeight = m_table ? m_table->Format().rowHeight : 0;
    for (size_t j = 0; j + 1 < m_children.size(); ++j) {
        const TableCellBlock& cell = m_children[j]->m_block;
        const plat::Rect band = IsSideBySide()
                                    ? plat::Rect{cell.right - half, cell.top, cell.right + half, cell.bottom}
                                    : plat::Rect{cell.left, cell.bottom - half, cell.right, cell.bottom + half};
        // The first band that holds the point decides, even when its key is not assigned yet and
        // the result is -1.
        if (HitsRepeatedBand(band, point, rows, rowHeight)) return j < m_keys.size() ? m_keys[j] : -1;
    }
    return -1;
}

CVlxTableCell* CVlxTableCell::LeafAtPoint(plat::Point point)
{
    if (IsLeaf()) return GetRect().PtInRect(point) ? this : nullptr;
    for (const auto& child : m_children)
        if (CVlxTableCell* found = child->LeafAtPoint(point)) return found;
    return nullptr;
}

// Returns the cell whose children the boundary separates; index i means the boundary between
// children i and i + 1. On failure *index is left untouched.
CVlxTableCell* CVlxTableCell::FindByKey(LONG key, LONG* index)
{
    const auto found = std::find(m_keys.begin(), m_keys.end(), key);
    if (found != m_keys.end()) {
        if (index) *index = static_cast<LONG>(found - m_keys.begin());
        return this;
    }
    if (IsLeaf()) return nullptr;
    for (const auto& child : m_children)
        if (CVlxTableCell* cell = child->FindByKey(key, index)) return cell;
    return nullptr;
}

// A parent is compared before its children, so the outermost of several cells with the same
// rectangle is found.
CVlxTableCell* CVlxTableCell::FindByRect(const plat::Rect& rect)
{
    if (GetRect() == rect) return this;
    if (IsLeaf()) return nullptr;
    for (const auto& child : m_children)
        if (CVlxTableCell* cell = child->FindByRect(rect)) return cell;
    return nullptr;
}

// Clears stale numbers on inner and empty cells too; only leaves with an object use up a number,
// so the numbering has no gaps.
void CVlxTableCell::NumberLeaves(LONG* counter)
{
    m_leafNumber = -1;
    if (IsLeaf() && m_object) m_leafNumber = (*counter)++;
    for (const auto& child : m_children) child->NumberLeaves(counter);
}

// A cell's own boundaries get keys before those of its children. From a counter of 100, a root
// with three children takes 101 and 102, and a first child split in two then gets 103. The counter
// ends at the last key given.
void CVlxTableCell::AssignKeys(LONG* counter)
{
    m_keys.clear();
    for (size_t i = 0; i + 1 < m_children.size(); ++i) m_keys.push_back(++*counter);
    for (const auto& child : m_children) child->AssignKeys(counter);
}

// Relies on NumberLeaves having run since the tree last changed; a match that has no number looks
// the same as no match.
LONG CVlxTableCell::LeafNumberOfId(LONG id) const
{
    if (IsLeaf()) return m_object && IdOf(m_object) == id ? m_leafNumber : -1;
    for (const auto& child : m_children) {
        const LONG number = child->LeafNumberOfId(id);
        if (number != -1) return number;
    }
    return -1;
}

CVlxObjectBase* CVlxTableCell::ObjectOfLeafNumber(LONG number) const
{
    if (IsLeaf()) return m_object && m_leafNumber == number ? m_object : nullptr;
    for (const auto& child : m_children)
        if (CVlxObjectBase* object = child->ObjectOfLeafNumber(number)) return object;
    return nullptr;
}

// Counts objects in walk order, children first, without using the stored leaf numbers. When the
// object is absent, the counter has grown by the objects in this subtree, so a caller can carry on
// counting in a second tree.
LONG CVlxTableCell::IndexOfObject(LONG* counter, const CVlxObjectBase* object) const
{
    for (const auto& child : m_children) {
        const LONG index = child->IndexOfObject(counter, object);
        if (index != -1) return index;
    }
    if (!m_object) return -1;
    if (m_object == object) return *counter;
    ++*counter;
    return -1;
}

// Unlike LeafNumberOfId this also matches an object held by a cell that has children.
CVlxTableCell* CVlxTableCell::FindByObjectId(LONG id)
{
    for (const auto& child : m_children)
        if (CVlxTableCell* cell = child->FindByObjectId(id)) return cell;
    return m_object && IdOf(m_object) == id ? this : nullptr;
}

void CVlxTableCell::RegisterFields()
{
    VisitObjects([](CVlxObjectBase* object) {
        if (IDrawObject* draw = object->DrawObject()) draw->RegisterField();
    });
}

BOOL CVlxTableCell::AddToRegion(plat::Region* region)
{
    BOOL added = FALSE;
    VisitObjects([&](CVlxObjectBase* object) {
        IDrawObject* draw = object->DrawObject();
        if (draw && SUCCEEDED(draw->AddToRegion(region))) added = TRUE;
    });
    return added;
}

void CVlxTableCell::ForEachObject(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen)
{
    VisitObjects([&](CVlxObjectBase* object) {
        if (CVlxObjBaseExV* extension = object->GetExtension())
            extension->DrawMoveOutline(dc, dx, dy, bounds, xorPen, nullptr);
    });
}

// ---- walks ----------------------------------------------------------------------------------

CVlxTableCell* CVlxTableCell::NextInWalk() const
{
    if (!m_children.empty()) return m_children.front().get();
    // Climbs until an ancestor has a following sibling. The climb ends only at the root of the
    // tree, so a walk begun at an inner cell runs on past that cell's subtree.
    for (const CVlxTableCell* cell = this; cell->m_parent; cell = cell->m_parent) {
        const size_t index = cell->IndexInParent();
        if (index + 1 < cell->m_parent->m_children.size()) return cell->m_parent->m_children[index + 1].get();
    }
    return nullptr;
}

// Still visits a parent before its children, but takes the children from last to first.
CVlxTableCell* CVlxTableCell::NextInMirroredWalk() const
{
    if (!m_children.empty()) return m_children.back().get();
    for (const CVlxTableCell* cell = this; cell->m_parent; cell = cell->m_parent) {
        const size_t index = cell->IndexInParent();
        if (index > 0) return cell->m_parent->m_children[index - 1].get();
    }
    return nullptr;
}

CVlxTableCell* CVlxTableCell::LastDescendant()
{
    CVlxTableCell* cell = this;
    while (!cell->m_children.empty()) cell = cell->m_children.back().get();
    return cell;
}
