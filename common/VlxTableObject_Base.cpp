/*
 * Finds the table cell under a point and passes clicks on to that cell's object. The cell hit test
 * and both click handlers start with FindCellTarget, which chooses the label or field layer and
 * moves the point into the first data row. The table then looks up the cell from that layer's
 * root. All of this rests on the interface kept by AttachComObject; without it no cell is found.
 */
#include "common/VlxTableObject_Base.h"

#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/Messages.h"

#include <algorithm>

VLX_IMPLEMENT_SERIAL(CVlxTableObject_Base, &CRectObject_Base::ClassRecord(), 1)

CVlxTableObject_Base::CVlxTableObject_Base() { m_hitCell = nullptr; }

void CVlxTableObject_Base::AttachComObject(IUnknown* object)
{
    CRectObject_Base::AttachComObject(object);
    // The old interface is dropped before the new one is asked for, so attaching null leaves no
    // table behind.
    m_table.Reset();
    if (!object) return;
    object->QueryInterface(IID_ITableObject, m_table.PutVoid());
}

BOOL CVlxTableObject_Base::HitTest(LONG x, LONG y) { return HitTestRect(x, y, true); }

CVlxTableObject_Base::CellTarget CVlxTableObject_Base::FindCellTarget(plat::Point point)
{
    CellTarget target;
    if (!m_table || !RectStyle()) return target;
    TableFormatBlock format;
    plat::Rect frame;
    if (FAILED(m_table->GetTableFormat(&format)) || FAILED(RectStyle()->GetRect(&frame))) return target;
    // Damaged files may hold no rows or rows of no height; a table always has one of each.
    const LONG rows = std::max<LONG>(format.rows, 1);
    target.rowHeight = std::max<LONG>(format.rowHeight, 1);
    const LONG headerHeight = format.labelRowShown ? format.labelHeight : 0;
    const LONG rowsTop = frame.top + headerHeight;
    target.point = point;
    if (format.labelRowShown && point.y >= frame.top && point.y < rowsTop) {
        target.root = m_table->GetLabelRoot();
        target.layer = 0;
    } else if (point.y >= rowsTop && point.y < rowsTop + rows * target.rowHeight) {
        // The ranges include their top edge and exclude their bottom edge. With the frame top at
        // 1000, a shown header of 300 and five rows of 200, rows run from 1300 to 2299. A point at
        // y 1750 falls in row 2, and its y becomes 1350.
        target.root = m_table->GetFieldRoot();
        target.layer = 1;
        target.row = (point.y - rowsTop) / target.rowHeight;
        target.point.y -= target.row * target.rowHeight;
    }
    return target;
}

BOOL CVlxTableObject_Base::HitTestCell(plat::Point point)
{
    CellTarget target = FindCellTarget(point);
    if (!target.root) return FALSE;
    CVlxTableCell* cell = m_table->CellContainsPoint(target.root, &target.point);
    CVlxObjectBase* object = cell ? m_table->GetCellObject(cell) : nullptr;
    if (!object) return FALSE;
    // The tag goes to the table's own component, not the cell's. A miss returns earlier and leaves
    // the previous tag and hit cell in place, so check the result before using m_hitCell.
    if (m_core) m_core->SetCellTag(target.layer);
    m_hitCell = object;
    return TRUE;
}

LONG CVlxTableObject_Base::HitTestCode(LONG x, LONG y)
{
    // Cells are tried first, since the rectangle would also answer for a point on a cell.
    if (HitTestCell({x, y})) return -3;
    return CRectObject_Base::HitTestCode(x, y);
}

LONG CVlxTableObject_Base::OnFillClick(LONG x, LONG y)
{
    CellTarget target = FindCellTarget({x, y});
    if (!target.root) return 1;
    CVlxTableCell* cell = m_table->CellContainsPoint(target.root, &target.point);
    CVlxObjectBase* object = cell ? m_table->GetCellObject(cell) : nullptr;
    if (!object || !object->Core()) return 1;
    // One cell object serves all data rows, so it must learn the row and its offset before it
    // handles the click: row 2 at height 200 gives 400.
    object->Core()->SetCellRow(target.row);
    object->Core()->SetRowOffset(target.row * target.rowHeight);
    const LONG answer = object->OnFillClick(target.point.x, target.point.y);
    plat::HWND edit = nullptr;
    if (m_owner && SUCCEEDED(m_owner->GetEditWindow(&edit)) && edit && plat::IsWindow(edit))
        m_table->SetCurrentCell(target.row);
    return answer;
}

void CVlxTableObject_Base::OnFillRightClick(LONG x, LONG y)
{
    CellTarget target = FindCellTarget({x, y});
    if (!target.root) return;
    CVlxTableCell* cell = m_table->CellContainsPoint(target.root, &target.point);
    CVlxObjectBase* object = cell ? m_table->GetCellObject(cell) : nullptr;
    if (object) object->OnFillRightClick(target.point.x, target.point.y);
}
