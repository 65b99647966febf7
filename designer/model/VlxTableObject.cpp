/*
 * Holds the designer's table object: it reads the layout, tests its header and row lines, and runs
 * the commands on its cells. Commands choose their cells from two sources: the border command
 * prefers the current cell that a right-click picked and falls back to the selection, while
 * splitting and merging take the first selected cell. Each command reports its undo step before it
 * changes the table and invalidates the object afterwards. Splitting and merging also renew the
 * cell keys and numbers.
 */
#include "designer/model/VlxTableObject.h"

#include "common/RoundingAndAngles.h"
#include "designer/model/ModelMessages.h"
#include "designer/model/TableDialogs.h"
#include "designer/model/ViewMessaging.h"
#include "designer/model/VlxTableObjEx.h"
#include "objects/api/IObjComponent.h"
#include "platform/core/DialogHook.h"

#include <algorithm>
#include <memory>
#include <vector>

VLX_IMPLEMENT_SERIAL(CVlxTableObject, &CVlxTableObject_Base::ClassRecord(), 1)

CVlxTableObject::CVlxTableObject()
{
    // The extension gets its back pointer before ownership passes to the object, so it is attached
    // to its table from the start.
    auto extension = std::make_unique<CVlxTableObjEx>();
    extension->SetObject(this);
    SetExtension(std::move(extension));
}

// Reads format and frame together, and later arithmetic relies on the frame being normalized.
// After FALSE the outputs may be partly filled and must not be used.
BOOL CVlxTableObject::ReadLayout(TableFormatBlock* format, plat::Rect* frame)
{
    if (!TableObject() || !RectStyle()) return FALSE;
    if (FAILED(TableObject()->GetTableFormat(format)) || FAILED(RectStyle()->GetRect(frame))) return FALSE;
    frame->Normalize();
    return TRUE;
}

namespace {
// A horizontal table line at y over the frame's width, hit within half its width (at least
// 40 units).
bool OnTableLine(const plat::Rect& frame, LONG lineY, const LineStyleBlock& line, LONG x, LONG y)
{
    const LONG band = std::max<LONG>(line.width / 2, 40);
    return x >= frame.left && x <= frame.right && y >= lineY - band && y <= lineY + band;
}
} // namespace

BOOL CVlxTableObject::HitHeaderLine(LONG x, LONG y)
{
    TableFormatBlock format;
    plat::Rect frame;
    if (!ReadLayout(&format, &frame) || !format.labelRowShown) return FALSE;
    return OnTableLine(frame, frame.top + format.labelHeight, format.labelLine, x, y);
}

BOOL CVlxTableObject::HitRowLine(LONG x, LONG y)
{
    TableFormatBlock format;
    plat::Rect frame;
    // With a fixed row count the row height follows from the frame, so there is no row line to
    // grab.
    if (!ReadLayout(&format, &frame) || format.designerWords[0] != 0) return FALSE;
    // Just the line under the first row can be hit; those under the later rows do not answer.
    const LONG lineY = frame.top + format.rowHeight + (format.labelRowShown ? format.labelHeight : 0);
    return OnTableLine(frame, lineY, format.rowLine, x, y);
}

namespace {

// Selections ask this of every object they let go of. The class is final, so an object is
// one when its own class is, by record or by name, as IsKindOf matches classes; its bases
// need not be walked.
CVlxTableObject* DesignerTable(CVlxObjectBase* object)
{
    if (!object) return nullptr;
    const plat::RuntimeClass* own = object->GetRuntimeClass();
    const plat::RuntimeClass& table = CVlxTableObject::ClassRecord();
    return own && (own == &table || own->name == table.name) ? static_cast<CVlxTableObject*>(object) : nullptr;
}

} // namespace

// The four static helpers take objects of unknown kind: null or a different class is passed over
// without effect, and IsCellSelectionOnFor answers false.
void CVlxTableObject::MarkCellSelectionOf(CVlxObjectBase* object)
{
    if (CVlxTableObject* table = DesignerTable(object)) table->MarkCellSelection();
}

void CVlxTableObject::SyncCellSelectionOf(CVlxObjectBase* object)
{
    if (CVlxTableObject* table = DesignerTable(object)) table->SyncCellSelection();
}

bool CVlxTableObject::IsCellSelectionOnFor(CVlxObjectBase* object)
{
    CVlxTableObject* table = DesignerTable(object);
    return table && table->IsCellSelectionOn();
}

void CVlxTableObject::ForgetCurrentCellOf(CVlxObjectBase* object)
{
    if (CVlxTableObject* table = DesignerTable(object)) table->SetCurrentCell(nullptr, 0);
}

// Uses the front of the selection and ignores the rest. The layer is written when a cell is found,
// 1 for the field tree and 0 otherwise, and may be passed as null.
CVlxTableCell* CVlxTableObject::FirstSelectedCell(LONG* layer)
{
    if (m_selectedCells.empty() || !TableObject()) return nullptr;
    CVlxTableCell* cell = TableObject()->FindCellOfObject(m_selectedCells.front());
    if (cell && layer) {
        // A cell of the field layer is found again from the field root.
        *layer = 0;
        for (CVlxTableCell* c = TableObject()->GetFieldRoot(); c; c = TableObject()->GetNextFieldCell(c, FALSE))
            if (c == cell) *layer = 1;
    }
    return cell;
}

std::vector<CVlxTableCell*> CVlxTableObject::BorderCells()
{
    std::vector<CVlxTableCell*> cells;
    if (!TableObject()) return cells;
    // A current cell stands alone, even when other cells are selected.
    if (m_currentCell) {
        cells.push_back(m_currentCell);
        return cells;
    }
    // Objects that lead to the same cell add it once, so no cell is changed twice.
    for (CVlxObjectBase* object : m_selectedCells)
        if (CVlxTableCell* cell = TableObject()->FindCellOfObject(object);
            cell && std::find(cells.begin(), cells.end(), cell) == cells.end())
            cells.push_back(cell);
    return cells;
}

void CVlxTableObject::EditCellBorders()
{
    const std::vector<CVlxTableCell*> cells = BorderCells();
    if (cells.empty()) return;
    std::vector<TableCellBlock> blocks(cells.size());
    // The blocks are read before the dialog opens, and one failure ends the command with nothing
    // changed.
    for (size_t i = 0; i < cells.size(); ++i)
        if (FAILED(TableObject()->GetCellBlock(cells[i], &blocks[i]))) return;
    // The dialog starts from the first cell's border; OK gives every cell the chosen one.
    const LineStyleBlock& first = blocks.front().line;
    CellBorderRequest request{first.dashStyle, first.colour, first.widthIndex};
    if (RunCellBorderDialog(request) != plat::IDOK) return;
    const auto unchanged = [&request](const TableCellBlock& block) {
        return request.styleIndex == block.line.dashStyle && request.colour == block.line.colour &&
               request.widthIndex == block.line.widthIndex;
    };
    // No undo step is made if each cell already has the chosen border. When the cells differ,
    // confirming the first one's border still changes the others.
    if (std::all_of(blocks.begin(), blocks.end(), unchanged)) return;
    UndoObjectList changed{this};
    // The undo step is reported while the blocks still hold their old values.
    SendUndo(m_owner.Get(), kUndoModifyProperty, &changed);
    for (size_t i = 0; i < cells.size(); ++i) {
        TableCellBlock& block = blocks[i];
        block.line.dashStyle = request.styleIndex;
        block.line.colour = request.colour;
        block.line.widthIndex = request.widthIndex;
        // The width is derived from the index and has to change with it, as drawing and hit
        // testing use the width.
        block.line.width = LineWidthFromIndex(static_cast<unsigned>(request.widthIndex));
        TableObject()->SetCellBlock(cells[i], &block);
    }
    Invalidate();
}

void CVlxTableObject::SplitCells()
{
    LONG layer = 0;
    CVlxTableCell* cell = FirstSelectedCell(&layer);
    if (!cell) return;
    // The count from the dialog is limited to 2 to 100 when used: 1 still splits in two, and 500
    // gives 100.
    CellCountRequest request;
    if (RunCellCountDialog(request) != plat::IDOK) return;
    UndoObjectList changed{this};
    SendUndo(m_owner.Get(), kUndoSplitCells, &changed);
    // The list is copied by value, because the split adds to the original and the new objects are
    // found by comparison.
    const VlxObjectList before =
        TableObject()->GetCellObjectList() ? *TableObject()->GetCellObjectList() : VlxObjectList{};
    // The split cell's own layer, whichever cell a right-click picked last.
    TableObject()->SplitCell(cell, std::clamp<LONG>(request.count, 2, 100), layer, request.sideBySide);
    TableObject()->AssignCellKeys();
    TableObject()->NumberCells();
    if (const VlxObjectList* after = TableObject()->GetCellObjectList()) {
        for (CVlxObjectBase* object : *after) {
            // Objects that were there before, or that have no core and so no id, are not announced
            // to the view's parent.
            if (std::find(before.begin(), before.end(), object) != before.end() || !object->Core()) continue;
            SendToViewParent(m_owner.Get(), OBM_ADDITEM, static_cast<plat::WPARAM>(object->Core()->GetId()), 1);
        }
    }
    Invalidate();
}

void CVlxTableObject::MergeCells()
{
    CVlxTableCell* cell = FirstSelectedCell(nullptr);
    if (!cell) return;
    UndoObjectList changed{this};
    SendUndo(m_owner.Get(), kUndoMergeCells, &changed);
    // The current cell is about to be removed, and a pointer kept to it would dangle.
    if (m_currentCell == cell) m_currentCell = nullptr;
    // The cell's object goes with it; the list must not keep it.
    m_selectedCells.erase(m_selectedCells.begin());
    // The selection is brought up to date before RemoveCell, while the removed cell's object still
    // exists.
    SyncCellSelection();
    TableObject()->RemoveCell(&cell);
    // Removing a cell changes the boundaries that the keys stand for, so keys are assigned again
    // before the next hit test.
    TableObject()->AssignCellKeys();
    TableObject()->NumberCells();
    Invalidate();
}
