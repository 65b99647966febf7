/*
 * Keeps a table as a tree of cells: an inner cell divides its rectangle among its children along
 * one direction, and a leaf can show one object. Cells own their children, while objects are made
 * and deleted by the table, so code that moves an object between cells must clear the old pointer.
 * Split adds cells and Remove takes them away, using Resize to spread the rest over the freed
 * space. Serialize and LoadRecord walk the tree depth first, in the same order.
 */
#include "objects/CVlxTableCell.h"

#include "common/ArchiveBlocks.h"
#include "common/RoundingAndAngles.h"
#include "common/VlxObjectBase.h"
#include "objects/CVlxTableObjCo.h"
#include "objects/api/IRectStyle.h"
#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"

#include <algorithm>
#include <string>

VLX_IMPLEMENT_SERIAL(CVlxTableCell, nullptr, 1)

namespace {

// The smallest stored cell: block length, block, object id, child count.
constexpr uint64_t kMinCellRecord = 4 + sizeof(TableCellBlock) + 4 + 4;

// Extent along the split direction.
LONG Extent(const plat::Rect& r, bool sideBySide) { return sideBySide ? r.Width() : r.Height(); }

} // namespace

CVlxTableCell::CVlxTableCell(CVlxTableObjCo* table, CVlxTableCell* parent) : m_parent(parent), m_table(table) {}

CVlxTableCell::~CVlxTableCell()
{
    // Children go first, so objects deeper in the tree are deleted before this cell's own. A cell
    // whose m_object was cleared deletes none, which is how Remove hands an object on.
    m_children.clear();
    if (m_object && m_table) m_table->DeleteCellObject(m_object);
}

void CVlxTableCell::SetRect(const plat::Rect& rect)
{
    m_block.left = rect.left;
    m_block.top = rect.top;
    m_block.right = rect.right;
    m_block.bottom = rect.bottom;
}

CVlxTableCell* CVlxTableCell::AppendChild()
{
    m_children.push_back(std::make_unique<CVlxTableCell>(m_table, this));
    return m_children.back().get();
}

CVlxTableCell* CVlxTableCell::InsertSiblingAfter(CVlxTableCell* after)
{
    auto found =
        std::find_if(m_children.begin(), m_children.end(), [after](const auto& c) { return c.get() == after; });
    const auto at = found == m_children.end() ? m_children.end() : found + 1;
    return m_children.insert(at, std::make_unique<CVlxTableCell>(m_table, this))->get();
}

// Ownership passes to the caller: dropping the result destroys the cell, its subtree and their
// objects. Null comes back when child is not directly under this cell.
std::unique_ptr<CVlxTableCell> CVlxTableCell::Unlink(CVlxTableCell* child)
{
    auto found =
        std::find_if(m_children.begin(), m_children.end(), [child](const auto& c) { return c.get() == child; });
    if (found == m_children.end()) return nullptr;
    std::unique_ptr<CVlxTableCell> taken = std::move(*found);
    m_children.erase(found);
    return taken;
}

size_t CVlxTableCell::IndexInParent() const
{
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    return static_cast<size_t>(found - siblings.begin());
}

// ---- attaching objects ----------------------------------------------------------------------

void CVlxTableCell::AttachObjectById(LONG id, BOOL rename)
{
    if (id == 0 || m_object || !m_table) return;
    CVlxObjectBase* object = m_table->GetCellObjectById(id);
    if (!object) return;
    // Renaming goes through AttachObject, which gives a new number and title. LoadRecord and
    // CopyTree pass FALSE, so the object keeps the id it was found by.
    if (rename) AttachObject(object);
    else Hold(object, false);
}

void CVlxTableCell::AttachObject(CVlxObjectBase* object)
{
    if (!m_object && m_table) Hold(object, true);
}

void CVlxTableCell::Hold(CVlxObjectBase* object, bool rename)
{
    // An object already shown by another cell stays there: two cells never share one.
    if (!object || m_table->IsShownByCell(object)) return;
    m_object = object;
    if (IObjComponent* core = object->Core()) {
        core->SetParentTableId(m_table->GetId());
        core->SetLayer(m_table->GetLayer());
        if (rename) {
            const LONG number = m_table->TakeFieldNumber();
            core->SetId(number);
            core->SetTitle(("Field:" + std::to_string(number)).c_str());
        }
        const plat::Rect rect = GetRect();
        plat::ComPtr<IRectStyle> style;
        QueryComponentInterface(&core, IID_IRectStyle, style.PutVoid());
        if (style) style->SetRect(&rect);
        else core->SetPosition(rect.left, rect.top, rect.right, rect.bottom);
    }
    m_table->RenumberLeaves();
}

// ---- splitting, removing, resizing ------------------------------------------------------------

BOOL CVlxTableCell::Split(LONG count, LONG* keyCounter, BOOL sideBySide)
{
    if (!m_object || !m_table || count < 1) return FALSE;
    CVlxObjectBase* const original = m_object;
    // Cleared first, or Hold would find the object still shown by this cell and refuse it for the
    // first part.
    m_object = nullptr;

    const bool across = sideBySide != FALSE;
    const plat::Rect whole = GetRect();
    // Parts are whole units of at least 1, and the last one is set to end on the old edge: a width
    // of 100 in 3 parts gives 33, 33 and 34.
    const LONG size = std::max<LONG>(Extent(whole, across) / count, 1);
    // When the parent already divides in this direction, the parts join its children and this cell
    // becomes the first of them. Otherwise they become children of this cell.
    const bool siblingMode = m_parent && m_parent->IsSideBySide() == across;
    const LONG kind = original->Core() ? original->Core()->GetKind() : 0;

    plat::Rect part = whole;
    if (across) part.right = part.left + size;
    else part.bottom = part.top + size;
    CVlxTableCell* previous = nullptr;
    for (LONG i = 0; i < count; ++i) {
        CVlxTableCell* cell = nullptr;
        if (!siblingMode) cell = AppendChild();
        else cell = i == 0 ? this : m_parent->InsertSiblingAfter(previous);
        if (i == count - 1) (across ? part.right : part.bottom) = across ? whole.right : whole.bottom;
        cell->SetRect(part);
        if (i == 0) cell->Hold(original, false);
        else if (CVlxObjectBase* made = m_table->NewCellObject(kind)) {
            // Copying comes before AttachObject, which then sets the new id, title and rectangle
            // over whatever was copied.
            made->CopyFrom(original, TRUE);
            cell->AttachObject(made);
        }
        part.Offset(across ? size : 0, across ? 0 : size);
        if (i < count - 1 && keyCounter) m_keys.push_back(++*keyCounter);
        previous = cell;
    }
    m_block.sideBySide = across ? 1 : 0;
    return TRUE;
}

void CVlxTableCell::Remove()
{
    if (!m_object || !m_parent) return;
    // Kept in a local because this cell is destroyed before the work ends, and its members must
    // not be touched after that.
    CVlxTableCell* parent = m_parent;
    const plat::Rect old = parent->GetRect();
    if (parent->m_children.size() == 2) {
        std::unique_ptr<CVlxTableCell> removed = parent->Unlink(this);
        // With one cell left, the parent takes over its contents. The survivor is held here first,
        // since assigning to the parent's m_children destroys the old elements. Its m_object is
        // cleared later so that its destructor does not delete the object the parent now shows.
        std::unique_ptr<CVlxTableCell> survivor = std::move(parent->m_children.front());
        parent->m_children = std::move(survivor->m_children);
        for (auto& child : parent->m_children) child->m_parent = parent;
        parent->m_keys = std::move(survivor->m_keys);
        parent->m_object = survivor->m_object;
        survivor->m_object = nullptr;
        parent->m_block.sideBySide = survivor->m_block.sideBySide;
        parent->SetRect(survivor->GetRect());
        survivor->m_children.clear();
        removed.reset();
        survivor.reset();
        parent->Resize(old);
        return;
    }
    const plat::Rect gone = GetRect();
    parent->Unlink(this).reset();
    plat::Rect reduced = old;
    reduced.right -= gone.Width();
    reduced.bottom -= gone.Height();
    // The reduced rectangle serves as the old size for Resize. Widths of 30, 30 and 40 in 100 with
    // the last removed leave 60, so the scale is 100 / 60 and the remaining cells become 50 and
    // 50.
    parent->SetRect(reduced);
    parent->Resize(old);
}

void CVlxTableCell::Resize(const plat::Rect& rect)
{
    const plat::Rect old = GetRect();
    SetRect(rect);
    if (IsLeaf()) {
        if (m_object && m_object->Core()) {
            IObjComponent* core = m_object->Core();
            plat::ComPtr<IRectStyle> style;
            QueryComponentInterface(&core, IID_IRectStyle, style.PutVoid());
            if (style) style->SetRect(&rect);
        }
        return;
    }
    const bool across = IsSideBySide();
    const LONG oldExtent = Extent(old, across);
    // A collapsed cell has no proportions left: the last child takes the whole extent.
    const double scale = oldExtent != 0 ? static_cast<double>(Extent(rect, across)) / oldExtent : 0.0;
    LONG edge = across ? rect.left : rect.top;
    for (size_t i = 0; i < m_children.size(); ++i) {
        CVlxTableCell& child = *m_children[i];
        const bool last = i + 1 == m_children.size();
        // Rounded sizes may not add up to the whole, so the last child ends exactly on the
        // parent's edge, and each other child hands its far edge on as the next one's start.
        const LONG far = last ? (across ? rect.right : rect.bottom)
                              : edge + static_cast<LONG>(RoundTo(Extent(child.GetRect(), across) * scale, 0));
        const plat::Rect placed =
            across ? plat::Rect{edge, rect.top, far, rect.bottom} : plat::Rect{rect.left, edge, rect.right, far};
        child.Resize(placed);
        edge = far;
    }
}

void CVlxTableCell::CopyTree(const CVlxTableCell& source)
{
    // The block comes first because attaching gives the object this cell's rectangle. Source ids
    // are looked up in this cell's own table, so it must already hold objects with those ids or
    // the leaf stays empty.
    m_block = source.m_block;
    m_keys.insert(m_keys.end(), source.m_keys.begin(), source.m_keys.end());
    if (source.m_object && source.m_object->Core()) AttachObjectById(source.m_object->Core()->GetId(), FALSE);
    for (const auto& child : source.m_children) AppendChild()->CopyTree(*child);
}

// ---- record ---------------------------------------------------------------------------------

void CVlxTableCell::Serialize(plat::Archive& ar)
{
    if (!ar.IsStoring()) {
        LoadRecord(ar, 0);
        return;
    }
    WriteArchiveBlock(&ar, &m_block, sizeof(m_block));
    const LONG id = m_object && m_object->Core() ? m_object->Core()->GetId() : 0;
    ar << static_cast<int32_t>(id) << static_cast<uint32_t>(m_children.size());
    for (const auto& child : m_children) child->Serialize(ar);
}

void CVlxTableCell::LoadRecord(plat::Archive& ar, int depth)
{
    if (depth > kMaxDepth)
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, ar.Position(),
                                     "table cells nested deeper than " + std::to_string(kMaxDepth));
    ReadArchiveBlock(&ar, &m_block, sizeof(m_block));
    int32_t id = 0;
    ar >> id;
    AttachObjectById(id, FALSE);
    const uint64_t countAt = ar.Position();
    const uint32_t count = ar.ReadUInt32();
    // Checked before the first child is created, so a damaged count cannot start a huge loop. With
    // fewer bytes left than one smallest cell, only 0 passes.
    if (count > ar.Remaining() / kMinCellRecord)
        throw plat::ArchiveException(
            plat::ArchiveException::Cause::BadLength, countAt,
            "table cell claims " + std::to_string(count) + " children, more than the bytes left");
    for (uint32_t i = 0; i < count; ++i) AppendChild()->LoadRecord(ar, depth + 1);
}
