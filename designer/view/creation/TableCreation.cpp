// Tables: a label row and field rows of 300 units each at most, columns of 1200 units,
// their label cells titled like new labels.
#include "designer/view/creation/ObjectCreator.h"

#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/view/creation/CreationTarget.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"

namespace {

constexpr LONG kTableRowHeight = 300;
constexpr LONG kTableColumnWidth = 1200;

// The words of the table-format head the creation sets.
struct TableHead {
    int32_t labelsShown;
    int32_t fieldRows;
    int32_t fieldRowHeight;
    int32_t labelRowHeight;
    // Words the creation does not interpret; they are read and written back as they were.
    int32_t rest[6];
};
// Ten 32-bit words; a field added or resized above would shift what the table reads and writes
// through this head.
static_assert(sizeof(TableHead) == 40);

} // namespace

CVlxObjectBase* ObjectCreator::CreateTable(LONG x1, LONG y1, LONG x2, LONG y2)
{
    CVlxLayerBase* layer = WritableLayer();
    if (!layer) {
        RepaintDrag(plat::Rect(x1, y1, x2, y2));
        return nullptr;
    }
    CVlxObjectBase* object = Make(kKindTable);
    if (!object) return nullptr;
    // The layer first, so that the table hands it on to its cell fields.
    object->Core()->SetLayer(layer);
    const auto table = QueryObjectInterface<ITableObject>(object, IID_ITableObject);
    if (table) table->InitCells();
    CVlxTableCell* labelRoot = table ? table->GetLabelRoot() : nullptr;
    CVlxTableCell* fieldRoot = table ? table->GetFieldRoot() : nullptr;
    // Both roots are needed for the layout below. Past this test table is known to be non-null as
    // well, which is why later calls do not check it. The object is in no layer's list yet, so it
    // can simply be deleted.
    if (!labelRoot || !fieldRoot) {
        delete object;
        return nullptr;
    }
    plat::Rect rect = plat::Rect(x1, y1, x2, y2).Normalized();
    // The least height of 600 guarantees two rows, which keeps the division by rows - 1 below away
    // from zero. A narrow drag becomes 3000 wide and so gets two columns, but a width from 100 to
    // 1199 is kept and gives a column count of 0, which the unsplit branch handles.
    if (rect.Width() < 100) rect.right = rect.left + 3000;
    if (rect.Height() < 600) rect.bottom = rect.top + 600;
    const LONG height = rect.Height();
    const LONG rows = height / kTableRowHeight;
    const LONG columns = rect.Width() / kTableColumnWidth;

    TableHead head{};
    // Read first, so that labelsShown and the remaining words keep the table's own values when the
    // head is written back.
    table->GetTableFormatHead(&head);
    // The rows share out what the division by 300 leaves over, so they are never lower than 300. A
    // height of 1000 gives 3 rows: the label row gets 333, and the two field rows get 667 / 2 =
    // 333 each, with one unit lost to rounding.
    head.labelRowHeight = height / rows;
    head.fieldRows = rows - 1;
    head.fieldRowHeight = (height - head.labelRowHeight) / (rows - 1);
    table->SetTableFormatHead(&head);
    if (const auto style = QueryObjectInterface<IRectStyle>(object, IID_IRectStyle)) style->SetRect(&rect);

    const LONG labelBottom = rect.top + head.labelRowHeight;
    plat::Rect labelRect(rect.left, rect.top, rect.right, labelBottom);
    // This covers one field row only; how many there are is told to the table through fieldRows.
    plat::Rect fieldRect(rect.left, labelBottom, rect.right, labelBottom + head.fieldRowHeight);
    table->SetCellRect(labelRoot, &labelRect);
    table->SetCellRect(fieldRoot, &fieldRect);
    // Both roots are split into the same number of columns, so that each label stands over its
    // field. For a single column the roots are visited with their rectangles instead, and when
    // labels are not shown the field row moves up to the top of the table.
    if (columns > 1) {
        table->SplitCell(labelRoot, columns, FALSE, TRUE);
        table->SplitCell(fieldRoot, columns, TRUE, TRUE);
    } else {
        if (head.labelsShown) table->VisitCells(labelRoot, &labelRect);
        const LONG fieldTop = rect.top + (head.labelsShown ? head.labelRowHeight : 0);
        const plat::Rect fieldRow(rect.left, fieldTop, rect.right, fieldTop + head.fieldRowHeight);
        table->VisitCells(fieldRoot, &fieldRow);
    }
    if (object->DrawObject()) object->DrawObject()->RegisterField();

    Name(object, 40031);
    Place(object, layer);
    EndTool();
    Record(object);

    const std::string labelText = m_target.ResourceString(40026);
    // The list is walked after the split, when the cells of every column exist. It can hold field
    // cells too, so the kind is tested and only labels get the text.
    if (VlxObjectList* cells = table->GetCellObjectList()) {
        for (CVlxObjectBase* cell : *cells) {
            if (!cell->Core() || cell->Core()->GetKind() != kKindStatic) continue;
            if (const auto text = QueryObjectInterface<ITextObject>(cell, IID_ITextObject))
                text->SetText(labelText.c_str());
        }
    }
    return object;
}
