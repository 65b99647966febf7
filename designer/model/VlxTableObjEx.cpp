/*
 * Turns a point over a table into a hit code and carries a drag of that code through to new
 * geometry. HitTestHandles yields the code, and the cursor, tracking, feedback and SetBounds
 * methods branch on it: codes below 9 go to the rectangle's code, 9 and 10 are the header and row
 * lines, and larger ones are cell keys resolved by FindSplit. A change of size stores the frame
 * and the format first, and Relayout then reads both back to lay out the cells of the first row,
 * whose field layer repeats downwards. Moves, property pages and the context menu work on the same
 * stored layout and cell trees.
 */
#include "designer/model/VlxTableObjEx.h"

#include "designer/model/DesignerCursors.h"
#include "designer/model/FeedbackPainters.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/PageAppliers.h"
#include "designer/model/DesignerPopupMenu.h"
#include "designer/model/TableDialogs.h"
#include "designer/model/VlxPropertySheet.h"
#include "designer/model/VlxTableObject.h"
#include "common/DeviceUnitsScope.h"
#include "common/ObjectPainters.h"
#include "common/QorClipRect.h"
#include "common/QorSelectObject.h"
#include "common/VlxLayerBase.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <algorithm>

VLX_IMPLEMENT_SERIAL(CVlxTableObjEx, &CVlxRectObjEx::ClassRecord(), 1)

namespace {
// The tracking methods compare against this code and pass lower ones, the cell code -3 included,
// to the base class.
constexpr LONG kHeaderLine = 9;
constexpr LONG kRowLine = 10;
constexpr UINT kTableMenu = kMenuTable;
constexpr int kCellCursor = 700;
constexpr int kColumnLineCursor = 703;
constexpr int kRowLineCursor = 704;

// Keys share the number range with the hit codes, so a key of 10 or less would not be taken for a
// split line. The negative codes -1 and -3 fail here too.
bool IsSplitKey(LONG hit) { return hit > kRowLine; }

// Rows never fewer than one, and never of no height.
LONG SafeRows(const TableFormatBlock& format) { return std::max<LONG>(format.rows, 1); }
// This height is also a divisor in the row arithmetic, where a stored 0 would divide by zero.
LONG SafeRowHeight(const TableFormatBlock& format) { return std::max<LONG>(format.rowHeight, 1); }
} // namespace

// The cast is unchecked and relies on the extension being attached to a CVlxTableObject, as that
// class's constructor does. A null object stays null.
CVlxTableObject* CVlxTableObjEx::Table() const { return static_cast<CVlxTableObject*>(m_object); }

// A non-null result implies that Table() is non-null as well, so a caller can test this one alone.
ITableObject* CVlxTableObjEx::Cells() const { return m_object ? Table()->TableObject() : nullptr; }

// Resolves a key to its boundary by asking the cell tree for the parent and the boundary's index.
// The output is filled in after the last lookup that can fail, so false leaves it untouched.
bool CVlxTableObjEx::FindSplit(LONG key, SplitLine* split) const
{
    ITableObject* cells = Cells();
    if (!cells || !IsSplitKey(key)) return false;
    LONG index = -1;
    // The key's value names the layer: 0x40000000 and above belong to the label tree, lower keys
    // to the field tree. DrawResizeFeedback splits them at the same value.
    CVlxTableCell* root = key >= 0x40000000 ? cells->GetLabelRoot() : cells->GetFieldRoot();
    CVlxTableCell* parent = cells->FindCellByKey(root, key, &index);
    if (!parent || index < 0) return false;
    // Boundary i lies between children i and i + 1: index 1 in a cell split in three is the line
    // between the second and the third child.
    CVlxTableCell* first = cells->GetChildCell(parent, index);
    CVlxTableCell* second = cells->GetChildCell(parent, index + 1);
    TableCellBlock block;
    if (!first || !second || FAILED(cells->GetCellBlock(parent, &block))) return false;
    split->parent = parent;
    split->sideBySide = block.sideBySide != 0;
    split->firstCell = first;
    split->secondCell = second;
    cells->GetCellRect(first, &split->first);
    cells->GetCellRect(second, &split->second);
    return true;
}

// The tests run from the smallest target to the largest, and the first match wins: handles,
// border, split lines, header and row lines, cells, then the table as a whole. Changing the order
// changes what can be grabbed where targets overlap.
LONG CVlxTableObjEx::HitTestHandles(LONG x, LONG y)
{
    CVlxTableObject* table = Table();
    ITableObject* cells = Cells();
    if (!table || !cells) return -1;
    int16_t mode = 0;
    if (Document()) Document()->GetWorkingMode(&mode);
    // In working mode 1 the object answers by itself and no handle or split line is offered.
    if ((mode & 0xFFFF) == 1) return table->HitTestCode(x, y);
    VlxHandleList handles;
    GetHandlePoints(&handles);
    // Each handle answers within a square of 80 units centred on its point.
    for (const VlxHandle& h : handles.items)
        if (plat::Rect(h.x - 40, h.y - 40, h.x + 40, h.y + 40).PtInRect({x, y})) return h.code;
    TableFormatBlock format;
    plat::Rect frame;
    if (!table->ReadLayout(&format, &frame)) return -1;
    LineStyleBlock border;
    if (table->LineFill()) table->LineFill()->GetLineStyle(reinterpret_cast<LONG*>(&border));
    // The border is hit within half its width on either side of the frame, but at least 40 units:
    // a width of 100 gives 50, a width of 10 gives 40.
    const LONG band = std::max<LONG>(border.width / 2, 40);
    plat::Rect outer = frame, inner = frame;
    outer.Inflate(band, band);
    inner.Deflate(band, band);
    if (outer.PtInRect({x, y}) && !inner.PtInRect({x, y})) return 0;
    plat::Point p(x, y);
    if (format.labelRowShown) {
        const LONG key = cells->CellFromPoint(cells->GetLabelRoot(), &p);
        if (key != -1) return key;
    }
    // Split lines of the field layer stand in every repeated row.
    const LONG rowsTop = frame.top + (format.labelRowShown ? format.labelHeight : 0);
    if (y >= rowsTop) {
        // The field tree holds the rectangles of the first row, so the point is folded back into
        // that row. With rowsTop 1000 and a row height of 200, y 1450 is in row 2 and becomes 1450
        // - 400 = 1050.
        plat::Point inFirstRow(x, y - ((y - rowsTop) / SafeRowHeight(format)) * SafeRowHeight(format));
        const LONG key = cells->CellFromPoint(cells->GetFieldRoot(), &inFirstRow);
        if (key != -1) return key;
    }
    // These come after the split lines, so a split line wins where it meets the header or row
    // line.
    if (table->HitHeaderLine(x, y)) return kHeaderLine;
    if (table->HitRowLine(x, y)) return kRowLine;
    if (table->HitTestCell({x, y})) return -3;
    if (table->HitTest(x, y)) return 0;
    // In quick view the whole inside of the frame counts as the table, even where the tests above
    // found nothing.
    if (Document() && Document()->GetQuickView() && frame.PtInRect({x, y})) return 0;
    return -1;
}

BOOL CVlxTableObjEx::SetTrackCursor(LONG hit)
{
    if (hit >= 0 && hit <= 8) return CVlxRectObjEx::SetTrackCursor(hit);
    if (hit == -3) {
        CVlxObjectBase* cell = Table() ? Table()->GetHitCell() : nullptr;
        // The list is used to tell a cell that is already selected from one that is not, as the
        // two show different cursors.
        const VlxObjectList& selected = Table()->SelectedCells();
        const bool chosen = cell && std::find(selected.begin(), selected.end(), cell) != selected.end();
        // A cell selected alone may choose its own cursor, asked for as hit code 0. If its
        // extension declines, the choice below applies.
        if (chosen && selected.size() == 1 && cell->GetExtension() && cell->GetExtension()->SetTrackCursor(0))
            return TRUE;
        plat::SetCursor(LoadDesignerCursor(chosen || !cell ? kMoveCursor : kCellCursor));
        return TRUE;
    }
    if (hit == kHeaderLine || hit == kRowLine) {
        plat::SetCursor(LoadDesignerCursor(kRowLineCursor));
        return TRUE;
    }
    SplitLine split;
    // A code that is neither a line nor a known key, such as -1, ends here with FALSE and the
    // cursor unchanged.
    if (!FindSplit(hit, &split)) return FALSE;
    plat::SetCursor(LoadDesignerCursor(split.sideBySide ? kColumnLineCursor : kRowLineCursor));
    return TRUE;
}

// Sets m_trackedPoint to a point on the grabbed line as the start of the drag. If the layout or
// the key cannot be read, the caller's flags and extent are left as they were.
void CVlxTableObjEx::GetTrackInfo(LONG hit, uint16_t* rulerFlags, plat::Size* extent)
{
    if (hit < kHeaderLine) {
        CVlxRectObjEx::GetTrackInfo(hit, rulerFlags, extent);
        return;
    }
    TableFormatBlock format;
    plat::Rect frame;
    if (!Table() || !Table()->ReadLayout(&format, &frame)) return;
    // The extent starts as the frame's size, and the branches below replace just the dimension
    // that the line is dragged along.
    plat::Size e(frame.Width(), frame.Height());
    uint16_t flags = rulerFlags ? *rulerFlags : 0;
    if (hit == kHeaderLine) {
        m_trackedPoint = {frame.left, frame.top + format.labelHeight};
        flags |= 0x0A;
        e.cy = -format.labelHeight;
    } else if (hit == kRowLine) {
        m_trackedPoint = {frame.left, frame.top + format.rowHeight + (format.labelRowShown ? format.labelHeight : 0)};
        flags |= 0x0A;
        e.cy = format.rowHeight;
    } else {
        SplitLine split;
        if (!FindSplit(hit, &split)) return;
        if (split.sideBySide) {
            // A line between cells standing side by side moves in x, so the start lies on the
            // first cell's right edge. For stacked cells it is the bottom edge, with the other
            // pair of ruler flags.
            m_trackedPoint = {split.first.right, split.first.top};
            flags |= 0x05;
            e.cx = split.first.left - split.first.right;
        } else {
            m_trackedPoint = {split.first.left, split.first.bottom};
            flags |= 0x0A;
            e.cy = split.first.top - split.first.bottom;
        }
    }
    if (rulerFlags) *rulerFlags = flags;
    if (extent) *extent = e;
}

// Limits the dragged point in place and returns whether the coordinate that matters differs from
// the previous one. Movement along the line itself therefore reports no change.
BOOL CVlxTableObjEx::ComputeTrackRect(LONG hit, LONG previousX, LONG previousY, plat::Point* point,
                                      uint16_t* rulerFlags, plat::Size* extent)
{
    if (hit < kHeaderLine) return CVlxRectObjEx::ComputeTrackRect(hit, previousX, previousY, point, rulerFlags, extent);
    TableFormatBlock format;
    plat::Rect frame;
    if (!point || !Table() || !Table()->ReadLayout(&format, &frame)) return FALSE;
    uint16_t flags = rulerFlags ? *rulerFlags : 0;
    plat::Size e = extent ? *extent : plat::Size();
    BOOL changed = FALSE;
    if (hit == kHeaderLine || hit == kRowLine) {
        // Just the lower end is limited here; the minimum height of 25 units is applied in
        // SetBounds.
        point->y = std::min(point->y, frame.bottom);
        const LONG base = frame.top + (hit == kRowLine && format.labelRowShown ? format.labelHeight : 0);
        // The extent is measured from the line's base and is negative downwards: with the frame
        // top at 1000, a header of 200 and the row line at 1500, the base is 1200 and cy is -300.
        e.cy = base - point->y;
        flags |= 0x0A;
        changed = point->y != previousY;
    } else {
        SplitLine split;
        if (!FindSplit(hit, &split)) return FALSE;
        if (split.sideBySide) {
            // The line stays one unit inside the outer edges of the two cells, so neither cell can
            // vanish: with the first cell's left at 100 and the second's right at 500, x is held
            // to 101 to 499.
            point->x = std::clamp(point->x, split.first.left + 1, split.second.right - 1);
            e.cx = split.first.left - point->x;
            flags |= 0x05;
            changed = point->x != previousX;
        } else {
            point->y = std::clamp(point->y, split.first.top + 1, split.second.bottom - 1);
            e.cy = split.first.top - point->y;
            flags |= 0x0A;
            changed = point->y != previousY;
        }
    }
    if (rulerFlags) *rulerFlags = flags;
    if (extent) *extent = e;
    return changed;
}

// Moves one coordinate of the point: x for a line between cells side by side, y for the other
// split lines and for the header and row lines.
void CVlxTableObjEx::ApplyTrackPoint(plat::Point* current, LONG hit, LONG x, LONG y)
{
    if (hit < kHeaderLine || !current) {
        CVlxRectObjEx::ApplyTrackPoint(current, hit, x, y);
        return;
    }
    SplitLine split;
    if (IsSplitKey(hit) && FindSplit(hit, &split) && split.sideBySide) current->x = x;
    else current->y = y;
}

// Ends a drag by storing the new geometry. An unreadable layout, an unknown key or a row line with
// a fixed row count returns before anything is stored.
void CVlxTableObjEx::SetBounds(LONG hit, LONG x, LONG y)
{
    CVlxTableObject* table = Table();
    ITableObject* cells = Cells();
    // The rectangle's own resize knows nothing of cells, so they are laid out again in the new
    // frame afterwards.
    if (hit < kHeaderLine || !table || !cells) {
        CVlxRectObjEx::SetBounds(hit, x, y);
        Relayout();
        return;
    }
    TableFormatBlock format;
    plat::Rect frame;
    if (!table->ReadLayout(&format, &frame)) return;
    // A non-zero word means the row count is fixed and the height follows from the frame. With
    // zero the height is kept and the count follows.
    const bool fixedRows = format.designerWords[0] != 0;
    if (hit == kHeaderLine) {
        y = std::clamp(y, frame.top + 25, frame.top + 20000);
        format.labelHeight = y - frame.top;
        if (fixedRows) {
            // With a frame 1000 high, a header of 200 and 4 rows, each row gets 800 / 4 = 200. A
            // header that leaves no room gives a height of 0 or less here, which Relayout replaces
            // by 10 before it extends the frame.
            format.rowHeight = (frame.Height() - format.labelHeight) / SafeRows(format);
        } else {
            // With a free row count the frame grows until one row fits below the header, and the
            // count is then taken from the new height.
            if (format.labelHeight + format.rowHeight > frame.Height())
                frame.bottom = frame.top + format.labelHeight + format.rowHeight;
            format.rows = (frame.Height() - format.labelHeight) / SafeRowHeight(format);
        }
        cells->SetTableFormat(&format);
    } else if (hit == kRowLine) {
        // With a fixed count the row height is derived from the frame, so a height set here would
        // be overwritten in Relayout.
        if (fixedRows) return;
        const LONG base = frame.top + (format.labelRowShown ? format.labelHeight : 0);
        y = std::clamp(y, base + 25, base + 20000);
        format.rowHeight = y - base;
        // A row dragged past the frame's bottom takes the bottom with it, which also keeps the
        // count on the next line at one or more.
        if (base + format.rowHeight > frame.bottom) frame.bottom = base + format.rowHeight;
        format.rows = (frame.Height() - (base - frame.top)) / format.rowHeight;
        cells->SetTableFormat(&format);
    } else {
        SplitLine split;
        if (!FindSplit(hit, &split)) return;
        if (split.sideBySide) {
            x = std::clamp(x, split.first.left + 1, split.second.right - 1);
            // The same coordinate goes into both rectangles, so that the cells keep a common edge
            // without gap or overlap.
            split.first.right = x;
            split.second.left = x;
        } else {
            y = std::clamp(y, split.first.top + 1, split.second.bottom - 1);
            split.first.bottom = y;
            split.second.top = y;
        }
        cells->VisitCells(split.firstCell, &split.first);
        cells->VisitCells(split.secondCell, &split.second);
        cells->SetTableFormat(&format);
    }
    // Relayout reads the frame and the format from the objects, not from these locals, so both
    // have to be stored before it runs.
    table->RectStyle()->SetRect(&frame);
    Relayout();
}

// Derives the missing one of row count and row height, extends the frame if the rows need it, then
// lays out the label cells and the first row of field cells. Running it again on an unchanged
// table gives the same layout.
void CVlxTableObjEx::Relayout()
{
    CVlxTableObject* table = Table();
    ITableObject* cells = Cells();
    TableFormatBlock format;
    plat::Rect r;
    if (!table || !cells || !table->ReadLayout(&format, &r)) return;
    const LONG reserve = format.labelRowShown ? format.labelHeight : 0;
    const LONG height = r.Height();
    if (format.designerWords[0] != 0) {
        format.rows = SafeRows(format);
        // With 4 fixed rows, a height of 1000 and a header of 200, a row is 800 / 4 = 200 high. If
        // the header takes up the whole frame, the rows get 10 units.
        format.rowHeight = height - reserve > 0 ? (height - reserve) / format.rows : 10;
    } else {
        format.rowHeight = SafeRowHeight(format);
        // The count is rounded down and the rest stays empty: 800 units with rows of 300 give 2
        // rows and 200 units over. A frame too low for one row still counts one.
        format.rows = height - reserve < format.rowHeight ? 1 : (height - reserve) / format.rowHeight;
    }
    // The fixed-count division can round to 0, as with 2 units over 3 rows. The height then
    // becomes 1, and the next line extends the frame to hold 3 units.
    format.rowHeight = std::max<LONG>(format.rowHeight, 1);
    // The bottom is moved down when the rows do not fit, but not pulled up when rounding leaves
    // units over.
    if (height < reserve + format.rows * format.rowHeight) r.bottom = r.top + reserve + format.rows * format.rowHeight;
    table->RectStyle()->SetRect(&r);
    cells->SetTableFormat(&format);
    if (format.labelRowShown) {
        const plat::Rect labels(r.left, r.top, r.right, r.top + format.labelHeight);
        cells->VisitCells(cells->GetLabelRoot(), &labels);
        SizeCellObjects(false);
    }
    const LONG top = r.top + reserve;
    // Just the first row is laid out; drawing and hit testing repeat it by adding multiples of the
    // row height.
    const plat::Rect fields(r.left, top, r.right, top + format.rowHeight);
    cells->VisitCells(cells->GetFieldRoot(), &fields);
    SizeCellObjects(true);
    // This comes last, so that the cores take over the final frame and cell sizes.
    UpdatePosition();
}

// Walks from the layer's root through its cells. Cells without an object, an extension or a
// readable rectangle are skipped, and the walk goes on.
void CVlxTableObjEx::SizeCellObjects(bool fieldLayer)
{
    ITableObject* cells = Cells();
    CVlxTableCell* root = fieldLayer ? cells->GetFieldRoot() : cells->GetLabelRoot();
    for (CVlxTableCell* cell = root; cell;
         cell = fieldLayer ? cells->GetNextFieldCell(cell, FALSE) : cells->GetNextLabelCell(cell, FALSE)) {
        CVlxObjectBase* object = cells->GetCellObject(cell);
        plat::Rect r;
        if (!object || !object->GetExtension() || FAILED(cells->GetCellRect(cell, &r))) continue;
        // With the code -2000 the two arguments are a width and a height, not a point.
        object->GetExtension()->SetBounds(-2000, r.Width(), r.Height());
    }
}

void CVlxTableObjEx::OffsetCells(bool fieldLayer, LONG dx, LONG dy)
{
    ITableObject* cells = Cells();
    CVlxTableCell* root = fieldLayer ? cells->GetFieldRoot() : cells->GetLabelRoot();
    for (CVlxTableCell* cell = root; cell;
         cell = fieldLayer ? cells->GetNextFieldCell(cell, FALSE) : cells->GetNextLabelCell(cell, FALSE)) {
        plat::Rect r;
        // The cell's rectangle is moved even when the cell has no object, because hit testing and
        // drawing use the rectangles in the tree.
        if (FAILED(cells->GetCellRect(cell, &r))) continue;
        r.Offset(dx, dy);
        cells->SetCellRect(cell, &r);
        if (CVlxObjectBase* object = cells->GetCellObject(cell); object && object->GetExtension())
            object->GetExtension()->OffsetBy(dx, dy);
    }
}

void CVlxTableObjEx::OffsetBy(LONG dx, LONG dy)
{
    // The distance really moved is taken from the rectangle before and after the base move, not
    // from the arguments.
    plat::Rect before, after;
    if (!GetObjectRect(&before)) return;
    // The base move, which keeps the cells' positions in step through UpdatePosition.
    CVlxObjBaseEx::OffsetBy(dx, dy);
    GetObjectRect(&after);
    // The cells follow what the table really moved: nothing when it is locked, less when
    // the page edge stopped it.
    const plat::Point moved = after.TopLeft() - before.TopLeft();
    if (moved == plat::Point() || !Cells()) return;
    OffsetCells(false, moved.x, moved.y);
    OffsetCells(true, moved.x, moved.y);
    // The base move ran before the cells were offset, so the positions are passed on once more
    // from their new places.
    UpdatePosition();
}

void CVlxTableObjEx::UpdatePosition()
{
    CVlxRectObjEx::UpdatePosition();
    ITableObject* cells = Cells();
    if (!cells) return;
    // Both layers are walked whether or not the label row is shown.
    for (bool fieldLayer : {false, true}) {
        CVlxTableCell* root = fieldLayer ? cells->GetFieldRoot() : cells->GetLabelRoot();
        for (CVlxTableCell* cell = root; cell;
             cell = fieldLayer ? cells->GetNextFieldCell(cell, FALSE) : cells->GetNextLabelCell(cell, FALSE))
            if (CVlxObjectBase* object = cells->GetCellObject(cell); object && object->GetExtension())
                object->GetExtension()->UpdatePosition();
    }
}

// Draws the line where SetBounds would put it, using the same limits, and adds the area touched to
// bounds so that it can be repainted.
void CVlxTableObjEx::DrawResizeFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds,
                                        VlxMeasureLineList* lines)
{
    if (hit < kHeaderLine) {
        CVlxRectObjEx::DrawResizeFeedback(dc, hit, x, y, bounds, lines);
        return;
    }
    TableFormatBlock format;
    plat::Rect frame;
    // A drag of the row line shows no line of its own.
    if (hit == kRowLine || !dc || !Table()->ReadLayout(&format, &frame)) return;
    LineStyleBlock line = format.labelLine;
    plat::Point from, to;
    if (hit == kHeaderLine) {
        // SetBounds would let the header grow past the frame, but the feedback line stops at the
        // frame's bottom, as ComputeTrackRect does.
        y = std::min(std::clamp(y, frame.top + 25, frame.top + 20000), frame.bottom);
        from = {frame.left, y};
        to = {frame.right, y};
    } else {
        SplitLine split;
        if (!FindSplit(hit, &split)) return;
        TableCellBlock block;
        Cells()->GetCellBlock(split.firstCell, &block);
        // A split line takes the style of the first cell beside it, since the border style is
        // stored per cell.
        line = block.line;
        if (split.sideBySide) {
            x = std::clamp(x, split.first.left + 1, split.second.right - 1);
            from = {x, split.first.top};
            to = {x, split.first.bottom};
        } else {
            y = std::clamp(y, split.first.top + 1, split.second.bottom - 1);
            from = {split.first.left, y};
            to = {split.first.right, y};
        }
    }
    const bool outline = OutlineMode();
    if (outline) {
        line.width = 0;
        line.dashStyle = kDashSolid;
        line.colour = kOutlineFeedbackColour;
    } else {
        line.colour = FeedbackColour(dc, line.colour);
    }
    // With the XOR pen, drawing the same line a second time at the same place removes it again.
    const int oldRop = dc->SetROP2(plat::R2_XORPEN);
    const int oldMode = dc->SetBkMode(plat::TRANSPARENT);
    // A boundary of the field layer stands in every row.
    const bool everyRow = IsSplitKey(hit) && hit < 0x40000000;
    // A header line or a label boundary is drawn once. With 3 rows of 200, a field boundary at y
    // 1050 is drawn at 1050, 1250 and 1450.
    const LONG rows = everyRow ? SafeRows(format) : 1;
    for (LONG row = 0; row < rows; ++row) {
        const LONG down = row * SafeRowHeight(format);
        DrawStyledLine(dc, {from.x, from.y + down}, {to.x, to.y + down}, line);
        if (!outline && bounds)
            UniteBounds(bounds, FeedbackBounds(Document(), plat::Rect(from.x, from.y + down, to.x, to.y + down),
                                               std::max<LONG>(line.width / 2, 1)));
    }
    dc->SetBkMode(oldMode);
    dc->SetROP2(oldRop);
    if (lines) {
        lines->items.push_back({kMeasureHorizontal, frame.left, from.y});
        lines->items.push_back({kMeasureHorizontal, frame.left, frame.top});
    }
}

void CVlxTableObjEx::DrawMoveOutline(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                                     VlxMeasureLineList* lines)
{
    const auto style = QueryObjectInterface<IRectStyle>(m_object, IID_IRectStyle);
    TableFormatBlock format;
    plat::Rect frame;
    // Outline mode, or a table whose style or layout cannot be read, falls back to the plain
    // rectangle's outline.
    if (OutlineMode() || !dc || !style || !Cells() || !Table()->ReadLayout(&format, &frame)) {
        CVlxRectObjEx::DrawMoveOutline(dc, dx, dy, bounds, xorPen, lines);
        return;
    }
    const RectData data = MovedRectData(style.Get(), dx, dy);
    // The fill first and the border last, so that the cells' lines never cover the border.
    RectData area = data;
    area.line.dashStyle = kDashNone;
    DrawMoveFeedback(dc, area, false, xorPen);
    plat::Rect moved = frame;
    moved.Offset(dx, dy);
    {
        // Without the XOR pen the current mode is read, so that restoring it below changes
        // nothing.
        const int oldRop = xorPen ? dc->SetROP2(plat::R2_XORPEN) : dc->GetROP2();
        // The clip object lives to the end of this block, before the border is drawn, because the
        // border reaches beyond the frame and would be cut off.
        const CQorClipRect clip(dc, moved.left, moved.top, moved.right, moved.bottom);
        DrawGhostInside(dc, format, moved, dx, dy);
        dc->SetROP2(oldRop);
    }
    if (data.line.dashStyle != kDashNone) {
        RectData border = data;
        // The border pass has an empty fill, as a second fill would cover the cells just drawn.
        border.fill = FillBlock{};
        DrawMoveFeedback(dc, border, false, xorPen);
    }
    if (bounds) UniteBounds(bounds, FeedbackBounds(Document(), moved, std::max<LONG>(data.line.width / 2 + 1, 40)));
    AddRectMeasureLines(lines, moved);
}

// Draws the cells, then the row lines, and the header line last. The caller sets the drawing mode
// and the clip; this method changes and restores the background mode.
void CVlxTableObjEx::DrawGhostInside(plat::DeviceContext* dc, const TableFormatBlock& format, const plat::Rect& moved,
                                     LONG dx, LONG dy)
{
    ITableObject* cells = Cells();
    const int oldMode = dc->SetBkMode(plat::TRANSPARENT);
    const LONG rowsTop = moved.top + (format.labelRowShown ? format.labelHeight : 0);
    const LONG rowHeight = SafeRowHeight(format);
    // Only rows within the table and the drawing area are drawn: a long table or a damaged
    // row count costs no more than the rows that show.
    const LONG rows = std::min(SafeRows(format), std::max<LONG>(1, (moved.bottom - rowsTop) / rowHeight + 1));
    LONG firstRow = 0;
    LONG endRow = rows;
    plat::Rect area;
    if (dc->GetClipBox(&area) != 0) {
        area.Normalize();
        // One spare row is kept on each side of the clip box. With rowsTop 1000, rows of 200 and a
        // clip from 1500 to 1900, the first row is 2 - 1 = 1 and the end 4 + 2 = 6, so rows 1 to 5
        // are drawn if the table has them.
        firstRow = std::clamp<LONG>((area.top - rowsTop) / rowHeight - 1, 0, rows);
        endRow = std::clamp<LONG>((area.bottom - rowsTop) / rowHeight + 2, firstRow, rows);
    }
    if (format.labelRowShown) cells->DrawCell(cells->GetLabelRoot(), dc, &moved, FALSE, dx, dy);
    // The skipped rows are added to the vertical offset, so that the first row drawn lands in its
    // own place.
    cells->DrawCellRows(cells->GetFieldRoot(), dc, &moved, FALSE, dx, dy + firstRow * rowHeight, endRow - firstRow,
                        rowHeight);
    LineStyleBlock rowLine = format.rowLine;
    rowLine.colour = FeedbackColour(dc, rowLine.colour);
    // Row 0 gets no line, because its top is the table's top or the header line drawn below.
    for (LONG row = std::max<LONG>(firstRow, 1); row < endRow; ++row) {
        const LONG y = rowsTop + row * rowHeight;
        DrawStyledLine(dc, {moved.left, y}, {moved.right, y}, rowLine);
    }
    if (format.labelRowShown) {
        LineStyleBlock headerLine = format.labelLine;
        headerLine.colour = FeedbackColour(dc, headerLine.colour);
        DrawStyledLine(dc, {moved.left, rowsTop}, {moved.right, rowsTop}, headerLine);
    }
    dc->SetBkMode(oldMode);
}

void CVlxTableObjEx::DrawExtraHandles(plat::DeviceContext* dc)
{
    ITableObject* cells = Cells();
    TableFormatBlock format;
    plat::Rect frame;
    if (!dc || !cells || !Table()->ReadLayout(&format, &frame)) return;
    plat::Brush grey;
    grey.CreateSolidBrush(0xC0C0C0);
    for (CVlxObjectBase* object : Table()->SelectedCells()) {
        const auto style = QueryObjectInterface<IRectStyle>(object, IID_IRectStyle);
        plat::Rect rect;
        if (!style || FAILED(style->GetRect(&rect))) return;
        rect.Normalize();
        // The selected object's rectangle is matched against the cells to tell its layer: a label
        // cell stands once, a field cell in each row.
        const bool label = format.labelRowShown && cells->FindCellByRect(cells->GetLabelRoot(), &rect);
        if (!label && !cells->FindCellByRect(cells->GetFieldRoot(), &rect)) return;
        const LONG rows = label ? 1 : SafeRows(format);
        for (LONG row = 0; row < rows; ++row) {
            plat::Rect cell = rect;
            cell.Offset(0, row * SafeRowHeight(format));
            // Rows past the table's bottom are not drawn.
            if (cell.top >= frame.bottom) break;
            // The rectangle is converted to device units before the scope switches the context to
            // them. The conversion can swap top and bottom, hence the second Normalize.
            dc->LPtoDP(&cell);
            cell.Normalize();
            DeviceUnitsScope pixels(dc);
            CQorSelectObject<plat::Brush> selectBrush(dc, &grey);
            // PATINVERT combines the brush with the screen by XOR, so a second call over the same
            // cell takes the mark away.
            dc->PatBlt(cell.left, cell.top, cell.Width(), cell.Height(), plat::PATINVERT);
        }
    }
}

void CVlxTableObjEx::ShowContextMenu()
{
    CVlxTableObject* table = Table();
    ITableObject* cells = Cells();
    TableFormatBlock format;
    plat::Rect frame;
    if (!table || !cells || !Document() || !table->ReadLayout(&format, &frame)) return;
    plat::Window* view = nullptr;
    Document()->GetViewWindow(&view);
    const plat::HWND viewHandle = view ? view->GetSafeHwnd() : nullptr;
    plat::Point p;
    plat::GetCursorPos(&p);
    if (viewHandle) plat::ScreenToClient(viewHandle, &p);
    // The cursor position goes from screen to client to document units, because the frame and
    // cells are in document units.
    Document()->ClientToDoc(&p.x, &p.y);
    CVlxTableCell* root = nullptr;
    LONG layer = 0;
    const LONG header = format.labelRowShown ? format.labelHeight : 0;
    if (format.labelRowShown && p.y >= frame.top && p.y < frame.top + header) {
        root = cells->GetLabelRoot();
    } else if (p.y >= frame.top + header && p.y < frame.top + header + SafeRows(format) * SafeRowHeight(format)) {
        root = cells->GetFieldRoot();
        layer = 1;
        // As in HitTestHandles, a point in a repeated row is folded back into the first, where the
        // field cells have their rectangles.
        p.y -= ((p.y - frame.top - header) / SafeRowHeight(format)) * SafeRowHeight(format);
    }
    plat::PopupMenu request;
    request.menuId = kTableMenu;
    if (root) {
        const LONG key = cells->CellFromPoint(root, &p);
        SplitLine split;
        // A right-click on a split line opens the border dialog at once instead of a menu. The
        // first cell is made current for that call, since EditCellBorders prefers it to the
        // selection, and is then forgotten.
        if (key != -1 && FindSplit(key, &split)) {
            table->SetCurrentCell(split.firstCell, layer);
            table->EditCellBorders();
            table->SetCurrentCell(nullptr, 0);
            return;
        }
        table->SetCurrentCell(cells->CellContainsPoint(root, &p), layer);
        auto* owningLayer = Core() ? static_cast<CVlxLayerBase*>(Core()->GetLayer()) : nullptr;
        const VlxObjectList* objects = owningLayer ? owningLayer->GetObjectList() : nullptr;
        if (objects && !objects->empty()) {
            auto& disabled = request.disabled;
            // The front of the layer's list is the back of the drawing order: the first object
            // cannot go further back, nor the last one further forward.
            if (objects->front() == m_object)
                disabled.insert(disabled.end(), {ID_ARRANGE_SEND_TO_BACK, ID_ARRANGE_SEND_BACKWARD});
            if (objects->back() == m_object)
                disabled.insert(disabled.end(), {ID_ARRANGE_BRING_TO_FRONT, ID_ARRANGE_BRING_FORWARD});
        }
    } else {
        // Outside both layers no cell is current, and the four arrange commands are disabled.
        table->SetCurrentCell(nullptr, 0);
        request.disabled = {ID_ARRANGE_BRING_TO_FRONT, ID_ARRANGE_SEND_TO_BACK, ID_ARRANGE_BRING_FORWARD,
                            ID_ARRANGE_SEND_BACKWARD};
    }
    const plat::HWND frameWindow = viewHandle ? plat::GetParent(viewHandle) : nullptr;
    request.owner = frameWindow ? frameWindow : viewHandle;
    // The picked cell serves this menu's command only: a later command from the main menu
    // acts on the cells the user selected. The command may have deleted the table (and this
    // extension with it), so the table is looked up again in the document that holds it.
    const plat::ComPtr<IFileComponent> document(Document());
    // The id is read before the command runs, while the core can still be reached through this
    // extension.
    const LONG tableId = Core() ? Core()->GetId() : 0;
    const UINT command = RunPopupMenu(request);
    // SendMessage returns after the command has been handled, so the picked cell stays current
    // throughout. From here on no member of this object may be used.
    if (command != 0 && request.owner) plat::SendMessage(request.owner, plat::WM_COMMAND, command, 0);
    if (tableId != 0) CVlxTableObject::ForgetCurrentCellOf(document->FindObject(tableId, 0));
}

BOOL CVlxTableObjEx::UsesPageSet(const VlxPageEntry* entry, BOOL single)
{
    // Group 1 is refused first, ahead of the table page and of what the base class would accept.
    if (!entry || entry->group == 1) return FALSE;
    if (entry->page == kPageTable) return TRUE;
    return CVlxRectObjEx::UsesPageSet(entry, single);
}

// Applies the table page, then the rectangle's pages, and fits the rows to the result. Here the
// row count is kept and the height derived, whatever the fixed-rows word says.
LONG CVlxTableObjEx::ApplyPages(CVlxPropertySheet* sheet, BOOL single)
{
    CVlxTableObject* table = Table();
    ITableObject* cells = Cells();
    TableFormatBlock format;
    plat::Rect r;
    if (!table || !cells || !table->ReadLayout(&format, &r)) return 1;
    // Kept from before the pages, so that a switch of the label row can be noticed at the end.
    const bool headerBefore = format.labelRowShown != 0;
    ApplyTableGeneralPage(sheet, m_object);
    CVlxRectObjEx::ApplyPages(sheet, single);
    // Both page sets may have changed the stored format or frame, so the earlier copies are out of
    // date.
    table->ReadLayout(&format, &r);
    const LONG rows = SafeRows(format);
    const LONG oldBottom = r.bottom;
    if (format.labelRowShown) {
        if (r.Height() > format.labelHeight) {
            format.rowHeight = std::max<LONG>((r.Height() - format.labelHeight) / rows, 1);
        } else {
            // When the header leaves no room, rows of 50 extend the frame. A header of 300 in a
            // frame of 250 with 4 rows moves the bottom to top + 300 + 200, and the sheet is told
            // that the geometry changed.
            format.rowHeight = 50;
            r.bottom = r.top + format.labelHeight + rows * 50;
            if (sheet) sheet->SetGeometryChanged();
        }
        cells->SetTableFormat(&format);
        const plat::Rect labels(r.left, r.top, r.right, r.top + format.labelHeight);
        const plat::Rect fields(r.left, labels.bottom, r.right, labels.bottom + format.rowHeight);
        cells->VisitCells(cells->GetLabelRoot(), &labels);
        cells->VisitCells(cells->GetFieldRoot(), &fields);
    } else {
        // Division rounds down: 1000 units over 3 rows give 333, with 1 unit left below the last
        // row.
        format.rowHeight = std::max<LONG>(r.Height() / rows, 1);
        cells->SetTableFormat(&format);
        const plat::Rect fields(r.left, r.top, r.right, r.top + format.rowHeight);
        cells->VisitCells(cells->GetFieldRoot(), &fields);
    }
    if (r.bottom != oldBottom) table->RectStyle()->SetRect(&r);
    UpdatePosition();
    if (headerBefore != (format.labelRowShown != 0)) {
        if (!format.labelRowShown) {
            cells->ResetLayer(FALSE);
            // Switching the label row off empties the whole cell selection, field cells included,
            // so that the list keeps no object of the reset layer.
            table->SelectedCells().clear();
            table->SyncCellSelection();
        }
        ShowTableCells();
    }
    cells->NumberCells();
    return 1;
}
