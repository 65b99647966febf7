#pragma once
// A node of a table's cell tree. A cell covers a rectangle of the table; a cell with
// fewer than two children is a leaf and may show one field object of the table's
// cell-object list; a cell with n >= 2 children has n - 1 boundaries between them (side
// by side: vertical lines, stacked: horizontal lines), each with a key once the table
// assigns them. Splitting divides a leaf into equal parts, each with a field object of
// the same kind; removing a leaf gives its space back to its siblings.

#include "objects/api/ITableObject.h"
#include "platform/core/SerialObject.h"

#include <memory>
#include <optional>
#include <vector>

class CVlxTableObjCo;
namespace plat {
class Archive;
class Region;
} // namespace plat

class CVlxTableCell : public plat::SerialObject {
    VLX_DECLARE_SERIAL(CVlxTableCell)
public:
    // Loading refuses trees deeper than this (a file cannot make the walk recurse unbounded).
    static constexpr int kMaxDepth = 64;

    CVlxTableCell() = default;
    CVlxTableCell(CVlxTableObjCo* table, CVlxTableCell* parent);
    ~CVlxTableCell() override;
    CVlxTableCell(const CVlxTableCell&) = delete;
    CVlxTableCell& operator=(const CVlxTableCell&) = delete;

    // The cell record and its subtree, depth first.
    void Serialize(plat::Archive& ar) override;

    const TableCellBlock& Block() const { return m_block; }
    void SetBlock(const TableCellBlock& block) { m_block = block; }
    plat::Rect GetRect() const { return {m_block.left, m_block.top, m_block.right, m_block.bottom}; }
    void SetRect(const plat::Rect& rect);
    bool IsSideBySide() const { return m_block.sideBySide != 0; }

    CVlxObjectBase* Object() const { return m_object; }
    void SetObject(CVlxObjectBase* object) { m_object = object; }
    CVlxTableCell* Parent() const { return m_parent; }
    CVlxTableObjCo* Table() const { return m_table; }
    size_t ChildCount() const { return m_children.size(); }
    CVlxTableCell* Child(size_t index) const { return index < m_children.size() ? m_children[index].get() : nullptr; }
    bool IsLeaf() const { return m_children.size() < 2; }
    const std::vector<LONG>& Keys() const { return m_keys; }
    LONG LeafNumber() const { return m_leafNumber; }
    void SetCurrentRow(LONG row) { m_currentRow = row; }

    // Attaches the table's object with id; renaming gives it the table's next field
    // number and title. A cell that holds an object, an id of 0, an id the table does
    // not have and an object another cell already shows all leave the cell as it was.
    void AttachObjectById(LONG id, BOOL rename);
    void AttachObject(CVlxObjectBase* object);
    void CopyTree(const CVlxTableCell& source);
    BOOL Split(LONG count, LONG* keyCounter, BOOL sideBySide);
    void Remove();
    void Resize(const plat::Rect& rect);

    void DrawObjects(plat::DeviceContext* dc, const plat::Rect& clip, LONG dx, LONG dy);
    void PrintObjects(plat::DeviceContext* dc, const plat::Rect& clip, LONG dx, LONG dy);
    void DrawBorders(plat::DeviceContext* dc, LONG dx, LONG dy, const plat::Rect& clip, int16_t mode, bool faded,
                     LONG extendFrom, LONG extendTo);
    void DrawSplitMarks(plat::DeviceContext* dc, BOOL plain, LONG dx, LONG dy, const plat::Rect& clip);
    // The split marks of rows copies of the tree, each rowHeight below the one before.
    void DrawSplitMarkRows(plat::DeviceContext* dc, BOOL plain, LONG dx, LONG dy, LONG rows, LONG rowHeight,
                           const plat::Rect& clip);

    // Key of the boundary near point, -1 when none (also for a boundary without a key yet).
    LONG HitTestSplit(plat::Point point, BOOL repeatRows) const;
    CVlxTableCell* LeafAtPoint(plat::Point point);
    CVlxTableCell* FindByKey(LONG key, LONG* index);
    CVlxTableCell* FindByRect(const plat::Rect& rect);
    void NumberLeaves(LONG* counter);
    void AssignKeys(LONG* counter);
    LONG LeafNumberOfId(LONG id) const;
    CVlxObjectBase* ObjectOfLeafNumber(LONG number) const;
    LONG IndexOfObject(LONG* counter, const CVlxObjectBase* object) const;
    CVlxTableCell* FindByObjectId(LONG id);
    void RegisterFields();
    BOOL AddToRegion(plat::Region* region);
    void ForEachObject(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen);
    // Calls visit for every object of the subtree, children first.
    template <class Visit>
    void VisitObjects(Visit&& visit) const
    {
        for (const auto& child : m_children) child->VisitObjects(visit);
        if (m_object) visit(m_object);
    }

    CVlxTableCell* NextInWalk() const;
    CVlxTableCell* NextInMirroredWalk() const;
    CVlxTableCell* LastDescendant();

private:
    void LoadRecord(plat::Archive& ar, int depth);
    CVlxTableCell* AppendChild();
    CVlxTableCell* InsertSiblingAfter(CVlxTableCell* after);
    std::unique_ptr<CVlxTableCell> Unlink(CVlxTableCell* child);
    size_t IndexInParent() const;
    // Shows object (not shown by another cell) in this cell: the table's id and layer,
    // with rename a new field number and title, and the cell's rectangle.
    void Hold(CVlxObjectBase* object, bool rename);
    void DrawObjectsOn(plat::DeviceContext* dc, const plat::Rect& clip, LONG dx, LONG dy, bool printing);
    void DrawBorderAfter(plat::DeviceContext* dc, LONG dx, LONG dy, const plat::Rect& clip, int16_t mode, bool faded,
                         LONG extendFrom, LONG extendTo) const;
    // A split mark after child index: its line, the half-width of the band it is clipped to,
    // its ends in the tree's coordinates; none when the boundary has no line.
    struct SplitMark {
        plat::Point from;
        plat::Point to;
        LONG half = 1;
        LineStyleBlock line;
    };
    std::optional<SplitMark> MarkAfter(size_t index, BOOL plain, bool deepColour) const;
    // Whether every split mark's band lies within top..bottom (down the page).
    bool MarksStayWithin(LONG top, LONG bottom, BOOL plain, plat::DeviceContext* dc) const;
    // The split marks of rows copies of the tree, rowHeight apart, mark by mark.
    void DrawMarks(plat::DeviceContext* dc, BOOL plain, LONG dx, LONG dy, LONG rows, LONG rowHeight,
                   const plat::Rect& clip);

    CVlxObjectBase* m_object = nullptr; // owned by the table's cell-object list
    std::vector<std::unique_ptr<CVlxTableCell>> m_children;
    CVlxTableCell* m_parent = nullptr;
    TableCellBlock m_block;
    CVlxTableObjCo* m_table = nullptr;
    std::vector<LONG> m_keys;
    LONG m_leafNumber = -1;
    LONG m_currentRow = 0;
};
