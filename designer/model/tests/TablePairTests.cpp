// Tables in the designer: their lines, cell commands and page.
#include "designer/model/PageAppliers.h"
#include "designer/model/TableDialogs.h"
#include "designer/model/VlxPropertySheet.h"
#include "designer/model/VlxTableObjEx.h"
#include "designer/model/tests/ModelTestShapes.h"
#include "platform/core/DialogHook.h"

namespace {

// Returns a copy of the format as it is now. A change to the copy reaches the table through
// SetTableFormat, and a copy taken before a drag does not follow it.
TableFormatBlock FormatOf(CVlxTableObject* table)
{
    TableFormatBlock format;
    table->TableObject()->GetTableFormat(&format);
    return format;
}

// Reads the whole format and writes it back with one word changed, so the other settings survive.
// A 1 in the first designer word fixes the number of rows, a 0 lets it vary.
void SetFixedRows(CVlxTableObject* table, bool fixed)
{
    TableFormatBlock format = FormatOf(table);
    format.designerWords[0] = fixed ? 1 : 0;
    table->TableObject()->SetTableFormat(&format);
}

// The cells of one layer that hold an object, in their order.
size_t CountLeaves(ITableObject* cells, bool fieldLayer)
{
    // The walk starts at the root of the layer and ends at null. Cells without an object are
    // passed over, so splitting a lone cell into three raises the count by two.
    size_t count = 0;
    CVlxTableCell* cell = fieldLayer ? cells->GetFieldRoot() : cells->GetLabelRoot();
    for (; cell; cell = fieldLayer ? cells->GetNextFieldCell(cell, TRUE) : cells->GetNextLabelCell(cell, TRUE))
        if (cells->GetCellObject(cell)) ++count;
    return count;
}

} // namespace

TEST_F(ModelTest, HeaderLineDragStopsAtItsLimits)
{
    CVlxTableObject* table = MakeModelTable(document.Get(), 1000, 3000);
    SetFixedRows(table, false);
    // A position above the table is held at the smallest header height, 25, and one at 30000 at
    // the largest, 20000.
    Ex(table)->SetBounds(9, 0, -500);
    EXPECT_EQ(FormatOf(table).labelHeight, 25);
    Ex(table)->SetBounds(9, 0, 30000);
    EXPECT_EQ(FormatOf(table).labelHeight, 20000);
    // The table grew so that the header and a row fit.
    EXPECT_GE(RectOf(table).bottom, 20000 + FormatOf(table).rowHeight);
}

TEST_F(ModelTest, FixedRowCountHasNoRowLineAndKeepsTheCount)
{
    // The header takes 250 of the 2750 units, which leaves 2500 for ten rows of 250. The first row
    // line would therefore be at y 500.
    CVlxTableObject* table = MakeModelTable(document.Get(), 1000, 2750);
    SetFixedRows(table, true);
    const LONG rowLineY = 250 + 250;
    // Hit 10 is the line below the first row and hit 9 the line below the header. With a fixed
    // count the row line cannot be taken hold of, but the header line still can.
    EXPECT_NE(Ex(table)->HitTestHandles(500, rowLineY), 10);
    EXPECT_EQ(Ex(table)->HitTestHandles(500, 250), 9);
    // Moving the header line to 750 keeps the ten rows and shrinks them instead: (2750 - 750) / 10
    // = 200. Once the count is free again, the row line answers at 750 + 200 = 950.
    Ex(table)->SetBounds(9, 0, 750);
    EXPECT_EQ(FormatOf(table).rows, 10);
    EXPECT_EQ(FormatOf(table).rowHeight, (2750 - 750) / 10);
    SetFixedRows(table, false);
    EXPECT_EQ(Ex(table)->HitTestHandles(500, 750 + FormatOf(table).rowHeight), 10);
}

TEST_F(ModelTest, SplitFilesItsUndoRecordThenListsTheNewCells)
{
    CVlxTableObject* table = MakeModelTable(document.Get());
    ITableObject* cells = table->TableObject();
    CVlxObjectBase* field = cells->GetCellObject(cells->GetFieldRoot());
    table->SelectedCells() = {field};
    // The hook answers the dialog in place of a user: it enters three cells and confirms. Other
    // dialogs are cancelled.
    plat::SetModalHook([](const plat::ModalRequest& request) {
        if (request.kind != "CCellCountDlg") return plat::IDCANCEL;
        static_cast<CellCountRequest*>(request.dialog)->count = 3;
        return plat::IDOK;
    });
    table->SplitCells();
    // The hook is shared by the whole program and stays until it is replaced, so it is removed
    // when the split is done.
    plat::SetModalHook({});
    const auto undo = document->view.Of(FVM_ADDUNDO);
    ASSERT_EQ(undo.size(), 1u);
    EXPECT_EQ(undo[0].wParam, static_cast<plat::WPARAM>(kUndoSplitCells));
    // The undo record names the table, not the cell that was split.
    EXPECT_EQ(undo[0].objects, (std::vector<CVlxObjectBase*>{table}));
    const auto added = document->parent.Of(OBM_ADDITEM);
    // Three cells in place of one means two additions to the object list, each with its own
    // wParam.
    ASSERT_EQ(added.size(), 2u);
    for (const RecordedMessage& m : added) EXPECT_EQ(m.lParam, 1);
    EXPECT_NE(added[0].wParam, added[1].wParam);
}

TEST_F(ModelTest, SplitCellsSplitsInTheLayerOfTheSplitCell)
{
    plat::SetModalHook([](const plat::ModalRequest& request) {
        if (request.kind != "CCellCountDlg") return plat::IDCANCEL;
        static_cast<CellCountRequest*>(request.dialog)->count = 3;
        return plat::IDOK;
    });
    // Each pass splits the root cell of one layer into three. That layer must gain two cells
    // holding objects and the other none, which fails if the split always works on the same layer.
    for (const bool fieldLayer : {false, true}) {
        CVlxTableObject* table = MakeModelTable(document.Get());
        ITableObject* cells = table->TableObject();
        const size_t labels = CountLeaves(cells, false);
        const size_t fields = CountLeaves(cells, true);
        table->SelectedCells() = {cells->GetCellObject(fieldLayer ? cells->GetFieldRoot() : cells->GetLabelRoot())};
        table->SplitCells();
        EXPECT_EQ(CountLeaves(cells, false), labels + (fieldLayer ? 0 : 2)) << fieldLayer;
        EXPECT_EQ(CountLeaves(cells, true), fields + (fieldLayer ? 2 : 0)) << fieldLayer;
    }
    plat::SetModalHook({});
}

TEST_F(ModelTest, SplitWithoutASelectedCellOrCancelledDoesNothing)
{
    CVlxTableObject* table = MakeModelTable(document.Get());
    // Nothing is selected yet, so there is no cell to split.
    table->SplitCells();
    table->SelectedCells() = {table->TableObject()->GetCellObject(table->TableObject()->GetFieldRoot())};
    // A cell is selected now, but no hook confirms the dialog, which counts as cancelling it.
    // Neither call may leave an undo record behind.
    table->SplitCells();
    EXPECT_TRUE(document->view.Of(FVM_ADDUNDO).empty());
}

TEST_F(ModelTest, HeaderOffLeavesOneLabelCellAndNoSelection)
{
    CVlxTableObject* table = MakeModelTable(document.Get());
    ITableObject* cells = table->TableObject();
    cells->SplitCell(cells->GetLabelRoot(), 2, FALSE, TRUE);
    // The selected cell is a child of the label root, so it disappears when the header is turned
    // off.
    table->SelectedCells() = {cells->GetCellObject(cells->GetChildCell(cells->GetLabelRoot(), 0))};
    int listed = 0;
    SetTableCellsPresenter([&] { ++listed; });
    // The observer plays the part of the general page. It hides the header while ApplyPages is
    // running, so ApplyPages has to notice the change and clean up after it.
    SetPageApplierObserver([&](const char* name, CVlxPropertySheet*, CVlxObjectBase*) {
        if (std::string(name) != "ApplyTableGeneralPage") return;
        TableFormatBlock format = FormatOf(table);
        format.labelRowShown = 0;
        cells->SetTableFormat(&format);
    });
    CVlxPropertySheet sheet;
    Ex(table)->ApplyPages(&sheet, TRUE);
    // Both callbacks refer to local variables of this test and must be removed before those go out
    // of scope.
    SetPageApplierObserver({});
    SetTableCellsPresenter({});
    EXPECT_TRUE(table->SelectedCells().empty());
    // The label layer is back to a single cell: the root has no children and holds an object
    // itself. The cell list was presented exactly once.
    EXPECT_EQ(cells->GetChildCell(cells->GetLabelRoot(), 0), nullptr);
    EXPECT_NE(cells->GetCellObject(cells->GetLabelRoot()), nullptr);
    EXPECT_EQ(listed, 1);
}

TEST_F(ModelTest, LockedTableKeepsItsCellsInPlace)
{
    SetPageArea({0, 0, 5000, 5000});
    CVlxTableObject* table = MakeModelTable(document.Get());
    ITableObject* cells = table->TableObject();
    plat::Rect before;
    cells->GetCellRect(cells->GetFieldRoot(), &before);
    table->Core()->SetLocked(TRUE);
    // The lock has to hold for the cells too; if they moved without the table, they would no
    // longer lie inside it.
    Ex(table)->OffsetBy(100, 100);
    plat::Rect after;
    cells->GetCellRect(cells->GetFieldRoot(), &after);
    EXPECT_EQ(after, before);
    table->Core()->SetLocked(FALSE);
    Ex(table)->OffsetBy(100, 100);
    cells->GetCellRect(cells->GetFieldRoot(), &after);
    EXPECT_EQ(after, before.Offsetted(100, 100));
}

namespace {

// A table of rows 250 high whose data row is split into two columns at x 500.
CVlxTableObject* MakeSplitTable(ModelTestDocument* document, LONG height)
{
    CVlxTableObject* table = MakeModelTable(document, 1000, height);
    // The row count is set free first, so that a different table height changes the number of rows
    // and not their height.
    SetFixedRows(table, false);
    ITableObject* cells = table->TableObject();
    cells->SplitCell(cells->GetFieldRoot(), 2, TRUE, TRUE);
    // The split above was made directly on the table object, so the extension is asked to lay the
    // cells out again. The cast is unchecked and relies on the extension of a table being this
    // class.
    static_cast<CVlxTableObjEx*>(Ex(table))->Relayout();
    return table;
}

// A pixel counts as marked when its colour is anything but white; the mask drops the alpha byte.
bool Marked(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu; }

} // namespace

TEST_F(ModelTest, TableMovesAsAGhostOfItsLinesAndCellsInEveryRow)
{
    CVlxTableObject* table = MakeSplitTable(document.Get(), 3000);
    Canvas();
    plat::Rect bounds;
    VlxMeasureLineList lines;
    // The ghost is shifted by (100, 50). The header line moves from y 250 to 300, the first row
    // line from 500 to 550 and the column line from x 500 to 600. The first row then spans y 300
    // to 550 and the third 800 to 1050, so 425 and 925 are their middles.
    Ex(table)->DrawMoveOutline(dc.get(), 100, 50, &bounds, TRUE, &lines);
    const QImage ghost = Snapshot();
    EXPECT_TRUE(Marked(ghost, 300, 300)) << "header line";
    EXPECT_TRUE(Marked(ghost, 300, 550)) << "line between the first two rows";
    EXPECT_TRUE(Marked(ghost, 600, 425)) << "column line of the first row";
    EXPECT_TRUE(Marked(ghost, 600, 925)) << "column line of the third row";
    EXPECT_FALSE(Marked(ghost, 300, 425)) << "inside a cell";
    EXPECT_FALSE(Marked(ghost, 50, 425)) << "left of the ghost";
    // The bounds reach at least 40 units beyond the ghost on the sides checked here.
    EXPECT_LE(bounds.left, 100 - 40);
    EXPECT_LE(bounds.top, 50 - 40);
    EXPECT_GE(bounds.right, 1100 + 40);
    ASSERT_EQ(lines.items.size(), 4u);
    EXPECT_EQ(lines.items[0].y, 50);

    // In outline mode only the frame shows.
    document->quickEdit = TRUE;
    Canvas();
    // The bounds and the list of measuring lines are optional; null is passed for both.
    Ex(table)->DrawMoveOutline(dc.get(), 100, 50, nullptr, TRUE, nullptr);
    const QImage outline = Snapshot();
    EXPECT_TRUE(Marked(outline, 100, 425));
    EXPECT_FALSE(Marked(outline, 300, 550));
    EXPECT_FALSE(Marked(outline, 600, 425));
}

TEST_F(ModelTest, SelectedCellsAreMarkedAFieldCellInEveryRowWithinTheTable)
{
    // Three rows fit below the header.
    CVlxTableObject* table = MakeSplitTable(document.Get(), 1000);
    ITableObject* cells = table->TableObject();
    // Child 1 is the right column, x 500 to 1000, so its middle is at x 750. The rows are centred
    // at y 375, 625 and 875.
    CVlxTableCell* right = cells->GetChildCell(cells->GetFieldRoot(), 1);
    table->SelectedCells() = {cells->GetCellObject(right)};
    Canvas();
    Ex(table)->DrawExtraHandles(dc.get());
    const QImage fields = Snapshot();
    // The mark is combined with the background by exclusive or: white 0xFFFFFF with 0xC0C0C0 gives
    // 0x3F3F3F.
    EXPECT_EQ(fields.pixel(750, 375) & 0xFFFFFF, 0xFFFFFFu ^ 0xC0C0C0u);
    EXPECT_TRUE(Marked(fields, 750, 875));
    EXPECT_FALSE(Marked(fields, 250, 375)) << "the other column";
    EXPECT_FALSE(Marked(fields, 750, 125)) << "the header";
    EXPECT_FALSE(Marked(fields, 750, 1010)) << "below the table";

    // A label cell is marked once, in the header. The label root spans the full width, so its
    // middle is at x 500, and the row below stays unmarked.
    table->SelectedCells() = {cells->GetCellObject(cells->GetLabelRoot())};
    Canvas();
    Ex(table)->DrawExtraHandles(dc.get());
    const QImage label = Snapshot();
    EXPECT_TRUE(Marked(label, 500, 125));
    EXPECT_FALSE(Marked(label, 500, 375));
}
