/*
 * Checks the table object as a whole: its defaults, drawing, printing, storage, tabbing, copying
 * and the way it passes calls on to the objects in its cells. The fixture supplies a fresh
 * document and table, and a test typically reads the format block, changes it, writes it back and
 * then draws or queries the table through one of its interfaces. Rendering is judged by single
 * pixels on a canvas at one unit per pixel. The later tests put a recording extension on the cell
 * objects, or place the table on a page, to see what reaches the objects and how they are found by
 * id.
 */
#include "common/VlxLayerBase.h"
#include "common/VlxObjBaseExV.h"
#include "common/VlxPageBase.h"
#include "objects/api/IDrawObject.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/TableTestDocument.h"
#include "platform/archive/Exceptions.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class Tables : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<TableTestDocument>::Attach(new TableTestDocument());
        table = NewTable(document.Get());
    }
    // Returns a copy of the format block, so a change to it has no effect on the table until it
    // goes back through SetFormat.
    TableFormatBlock Format()
    {
        TableFormatBlock format;
        table->GetTableFormat(&format);
        return format;
    }
    void SetFormat(const TableFormatBlock& format) { table->SetTableFormat(&format); }
    // Gives the table's own drawing interface with a reference of its own, so the result can be
    // used as a temporary.
    plat::ComPtr<IDrawObject> Drawing()
    {
        plat::ComPtr<IDrawObject> draw;
        table->QueryInterface(IID_IDrawObject, draw.PutVoid());
        return draw;
    }

    // Must outlive the table, which was created with a plain pointer to it; being declared first,
    // it is destroyed last.
    plat::ComPtr<TableTestDocument> document;
    plat::ComPtr<ITableObject> table;
};

TEST_F(Tables, NewTableHasTenRowsALabelRowAndTwoNumberedFields)
{
    const TableFormatBlock f = Format();
    EXPECT_EQ(f.labelRowShown, 1);
    EXPECT_EQ(f.rows, 10);
    EXPECT_EQ(f.rowHeight, 250);
    EXPECT_EQ(f.labelHeight, 250);
    for (const LineStyleBlock& line : {f.labelLine, f.rowLine}) {
        EXPECT_EQ(line.width, 13);
        EXPECT_EQ(line.dashStyle, 0);
        EXPECT_EQ(line.colour, 0u);
        EXPECT_EQ(line.widthIndex, 3);
    }
    // The label root took number 1 and the field root number 2, so the next field to be split off
    // will be number 3.
    EXPECT_EQ(f.nextFieldNumber, 3);
    CVlxObjectBase* label = table->GetCellObject(table->GetLabelRoot());
    CVlxObjectBase* field = table->GetCellObject(table->GetFieldRoot());
    EXPECT_EQ(TitleOf(label), "Field:1");
    EXPECT_EQ(label->Core()->GetKind(), kKindStatic);
    EXPECT_EQ(TitleOf(field), "Field:2");
    EXPECT_EQ(field->Core()->GetKind(), kKindEdit);
    EXPECT_EQ(field->Core()->GetParentTableId(), 500);
    // This value follows the stored row count; a later test reads a negative count back through it
    // unchanged.
    EXPECT_EQ(table->GetTableValue4(), 10);
    EXPECT_EQ(table->InitCells(), E_FAIL) << "cells exist already";
}

// Three rows without a label row at one unit per pixel: each row's field (given a red
// fill) appears 250 apart, with a row line between rows and none after the last.
TEST_F(Tables, RowsDrawTheFieldsOncePerRowWithLinesBetween)
{
    TableFormatBlock f = Format();
    f.labelRowShown = 0;
    f.rows = 3;
    SetFormat(f);
    plat::ComPtr<IRectStyle> frame;
    table->QueryInterface(IID_IRectStyle, frame.PutVoid());
    RectData data;
    frame->GetRectData(&data);
    // The frame is 800 high but three rows of 250 end at 750, which leaves a strip of 50 where
    // nothing may be drawn.
    data.rect = RectBlock{0, 0, 100, 800};
    // With no sides on the frame, the black runs counted at the end can come from the row lines
    // alone.
    data.rect.sides = 0;
    frame->SetRectData(&data);
    const plat::Rect row0{0, 0, 100, 250};
    // The field root is given the first row's rectangle; the other rows are drawn from it, each
    // 250 further down.
    table->SetCellRect(table->GetFieldRoot(), &row0);
    table->VisitCells(table->GetFieldRoot(), &row0);
    IUnknown* field = table->GetCellObject(table->GetFieldRoot())->Core();
    plat::ComPtr<IRectStyle> fieldStyle;
    field->QueryInterface(IID_IRectStyle, fieldStyle.PutVoid());
    RectData fill;
    fieldStyle->GetRectData(&fill);
    // A COLORREF keeps red in its low byte, so 0x0000FF is red here and reads back from the canvas
    // as 0xFF0000.
    fill.fill.background = 0x0000FF;
    fill.fill.pattern = kPlainPattern;
    fieldStyle->SetRectData(&fill);

    ShapeCanvas canvas(100, 800);
    ASSERT_EQ(Drawing()->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    // Samples the middle of each row, at y 125, 375 and 625, well away from the lines at 250 and
    // 500.
    for (int row = 0; row < 3; ++row) EXPECT_EQ(canvas.Pixel(50, 125 + 250 * row), 0xFF0000u) << row;
    EXPECT_EQ(canvas.Pixel(50, 250), 0x000000u);
    EXPECT_EQ(canvas.Pixel(50, 500), 0x000000u);
    // 775 lies below the last row's end at 750, so it has to stay white.
    EXPECT_EQ(canvas.Pixel(50, 775), 0xFFFFFFu);
    int lines = 0;
    // Counts runs of black down the middle: a pixel counts when the one above it is not black, so
    // a line several pixels thick counts once. The test for y == 0 keeps the look upward inside
    // the image.
    for (int y = 0; y < 800; ++y)
        if (canvas.Pixel(50, y) == 0 && (y == 0 || canvas.Pixel(50, y - 1) != 0)) ++lines;
    EXPECT_EQ(lines, 2);
}

TEST_F(Tables, DamagedRowCountsCostNothingAndDrawAsFarAsTheClip)
{
    TableFormatBlock f = Format();
    // At 250 units a row this makes 500000000000 units, far beyond 32 bits, and a loop over all
    // the rows would not end in useful time. Drawing has to stop at the clip, which is only 300
    // high.
    f.rows = 2000000000;
    SetFormat(f);
    ShapeCanvas canvas(100, 300);
    const plat::Rect clip{0, 0, 100, 300};
    EXPECT_EQ(Drawing()->Draw(canvas.dc.get(), &clip, 0, 0), S_OK);
    EXPECT_EQ(Drawing()->Print(canvas.dc.get(), &clip, 0, 0), S_OK);
    plat::Region region;
    EXPECT_EQ(Drawing()->AddToRegion(&region), E_FAIL) << "fields without fill add no area";
    // A negative count and a zero height together: drawing must still return S_OK, without
    // dividing by the height or waiting for a row position that does not advance.
    f.rows = -5;
    f.rowHeight = 0;
    SetFormat(f);
    EXPECT_EQ(table->GetTableValue4(), -5);
    EXPECT_EQ(Drawing()->Draw(canvas.dc.get(), &clip, 0, 0), S_OK);
}

TEST_F(Tables, StoredTableLoadsWithItsFieldsAndRefusesATableInItsCells)
{
    table->SplitCell(table->GetFieldRoot(), 2, TRUE, TRUE);
    const std::vector<uint8_t> bytes = StoreRecord(table.Get());
    plat::ComPtr<ITableObject> loaded = NewTable(document.Get());
    LoadRecord(loaded.Get(), bytes);
    // One label object and the two halves of the split field make three.
    ASSERT_EQ(loaded->GetCellObjectList()->size(), 3u);
    EXPECT_EQ(TitleOf(loaded->GetCellObjectById(3)), "Field:3");
    TableFormatBlock f;
    loaded->GetTableFormat(&f);
    EXPECT_EQ(f.nextFieldNumber, 4);

    // The first cell object's kind word follows the rectangle record, the format block
    // and the object count: make it a table.
    std::vector<uint8_t> nested = bytes;
    // Finds the length of the rectangle record by storing a plain rectangle object that has copied
    // the table's attributes. Measuring it keeps the offset right if that record grows; the format
    // block size below is a fixed number and has to be kept in step by hand.
    const std::vector<uint8_t> rectOnly = [&] {
        plat::ComPtr<IUnknown> plain;
        plat::com::CreateInstanceByProgId(ProgId_VlxRectObjCo, IID_IUnknown, plain.PutVoid());
        plat::ComPtr<IRectStyle> from, to;
        table->QueryInterface(IID_IRectStyle, from.PutVoid());
        plain->QueryInterface(IID_IRectStyle, to.PutVoid());
        plat::ComPtr<IDrawObject> draw;
        plain->QueryInterface(IID_IDrawObject, draw.PutVoid());
        draw->CopyFrom(table.Get(), TRUE);
        return StoreRecord(plain.Get());
    }();
    // The sum steps over the rectangle record and the words up to the first cell object's kind.
    const size_t kindAt = rectOnly.size() + 4 + 76 + 4;
    const uint32_t tableKind = kKindTable;
    std::memcpy(nested.data() + kindAt, &tableKind, 4);
    plat::ComPtr<ITableObject> target = NewTable(document.Get());
    const std::vector<uint8_t> before = StoreRecord(target.Get());
    try {
        LoadRecord(target.Get(), nested);
        ADD_FAILURE() << "a table in a table's cells loaded";
    } catch (const plat::ArchiveException& e) {
        // The error must name the position where the kind word starts, not the place the reader
        // had reached after it.
        EXPECT_EQ(e.Offset(), kindAt);
        EXPECT_NE(std::string(e.what()).find("cannot hold a table"), std::string::npos) << e.what();
    }
    // The refusal comes in the middle of a record, so this shows that what was read before it did
    // not stay in the target.
    EXPECT_EQ(StoreRecord(target.Get()), before);
}

TEST_F(Tables, TabbingFromTheLastFieldOfTheLastRowEndsTheTable)
{
    plat::Window edit;
    ASSERT_TRUE(edit.Create("", 0, {0, 0, 10, 10}, nullptr, 500));
    // The document stands in for the form being filled in: it reports this window as the open
    // editor and the pair below as the field with the focus.
    document->editWindow = edit.GetSafeHwnd();
    TableFormatBlock f = Format();
    f.rows = 3;
    SetFormat(f);
    CVlxObjectBase* field = table->GetCellObject(table->GetFieldRoot());
    // A field in a table is addressed by two ids, the table's and then its own, the same pair that
    // FindObject takes on a page.
    document->focus[0] = field->Core()->GetParentTableId();
    document->focus[1] = IdOf(field);
    // Three rows with one field each give the positions 0 to 2, so 2 is the last one and a further
    // tab has nowhere to go inside the table.
    table->SetCurrentCell(2);
    EXPECT_EQ(Drawing()->ToggleFillIn(TRUE), 0);
    // -1 means that no cell is current, so the table has given up the focus position.
    EXPECT_EQ(table->GetCurrentCell(), -1);
}

// Records the move outlines a table asks of its cell objects' designer extensions.
class RecordingExtension : public CVlxObjBaseExV {
public:
    // Keeps a plain pointer to the caller's list and does not own it; several extensions share one
    // list, so the entries stand in call order.
    explicit RecordingExtension(std::vector<std::vector<LONG>>* calls) : m_calls(calls) {}
    void DrawMoveOutline(plat::DeviceContext*, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                         VlxMeasureLineList* lines) override
    {
        // Pointers are recorded as 0 or 1, because the test cares whether an argument was passed
        // and not where it points.
        m_calls->push_back({dx, dy, bounds != nullptr, xorPen, lines != nullptr});
    }
    // The other overrides do nothing, and those with a result return FALSE, null or -1, so
    // DrawMoveOutline is the one call that leaves an entry in the list.
    void BeginTrack(plat::DeviceContext*, LONG) override {}
    void TrackTo(plat::DeviceContext*, LONG, LONG, LONG) override {}
    void EndTrack(plat::DeviceContext*, LONG, LONG, LONG, BOOL) override {}
    void DrawFeedback(plat::DeviceContext*, LONG, LONG, LONG, plat::Rect*, BOOL, VlxMeasureLineList*) override {}
    void DrawOffsetFeedback(plat::DeviceContext*, LONG, LONG, plat::Rect*, BOOL, VlxMeasureLineList*) override {}
    void OffsetBy(LONG, LONG) override {}
    void OffsetByWithAreas(LONG, LONG, VlxMoveAreas*) override {}
    void MoveBy(plat::DeviceContext*, LONG, LONG) override {}
    void GetTrackInfo(LONG, uint16_t*, plat::Size*) override {}
    BOOL ComputeTrackRect(LONG, LONG, LONG, plat::Point*, uint16_t*, plat::Size*) override { return FALSE; }
    void ApplyTrackPoint(plat::Point*, LONG, LONG, LONG) override {}
    void SetBounds(LONG, LONG, LONG) override {}
    void DrawResizeFeedback(plat::DeviceContext*, LONG, LONG, LONG, plat::Rect*, VlxMeasureLineList*) override {}
    void GetHandlePoints(VlxHandleList*) override {}
    void Refresh() override {}
    void ShowContextMenu() override {}
    void DrawHandles(plat::DeviceContext*, plat::Rect) override {}
    BOOL SetTrackCursor(LONG) override { return FALSE; }
    void DrawExtraHandles(plat::DeviceContext*) override {}
    CVlxObjectBase* Clone(LONG) override { return nullptr; }
    void UpdatePosition() override {}
    void CopyAttributesFrom(CVlxObjectBase*) override {}
    void SnapPoint(LONG, plat::Point*) override {}
    void ConstrainRotatePoint(LONG, plat::Point*) override {}
    BOOL IsInsideRect(plat::Rect) override { return FALSE; }
    LONG HitTestHandles(LONG, LONG) override { return -1; }
    BOOL PtInObject(LONG, LONG) override { return FALSE; }
    void BeginRotate(plat::DeviceContext*, LONG, LONG) override {}
    void TrackRotate(plat::DeviceContext*, LONG, LONG, LONG) override {}
    void EndRotate(plat::DeviceContext*, LONG, LONG, LONG, BOOL) override {}
    void DrawRotateFeedback(plat::DeviceContext*, LONG, LONG, LONG, LONG) override {}
    LONG HitTestRotateHandle(LONG, LONG) override { return -1; }
    void GetRotateHandle(VlxHandleList*) override {}
    void ApplyRotation(LONG, LONG, LONG) override {}
    void DrawRotateHandle(plat::DeviceContext*, plat::Rect) override {}

private:
    std::vector<std::vector<LONG>>* m_calls;
};

TEST_F(Tables, MovingCellsDrawsEachCellObjectsOutlineThroughItsExtension)
{
    table->SplitCell(table->GetFieldRoot(), 2, TRUE, TRUE);
    std::vector<std::vector<LONG>> calls;
    // Each object takes ownership of its own extension through the unique_ptr. The label object
    // gets one too, so a walk that strayed out of the field tree would show up as a third entry.
    for (CVlxObjectBase* object : *table->GetCellObjectList())
        object->SetExtension(std::make_unique<RecordingExtension>(&calls));
    ShapeCanvas canvas;
    plat::Rect bounds;
    // Without a rectangle to receive the bounds the call fails before it reaches any object; the
    // count of two below includes this attempt.
    EXPECT_EQ(table->ForEachCellObject(table->GetFieldRoot(), canvas.dc.get(), 7, 9, nullptr, TRUE), E_FAIL);
    ASSERT_EQ(table->ForEachCellObject(table->GetFieldRoot(), canvas.dc.get(), 7, 9, &bounds, TRUE), S_OK);
    ASSERT_EQ(calls.size(), 2u);
    // The offset arrives unchanged, with bounds present, the XOR flag set and no measure lines.
    EXPECT_EQ(calls[0], (std::vector<LONG>{7, 9, 1, TRUE, 0}));
}

TEST_F(Tables, LayerAndDetachedStatePassOnToTheCellObjects)
{
    plat::ComPtr<IObjComponent> core;
    table->QueryInterface(IID_IObjComponent, core.PutVoid());
    // The layer is passed on as a bare address and compared as one, so the address of any local
    // will do.
    int layer = 0;
    EXPECT_EQ(core->SetLayer(nullptr), E_FAIL);
    core->SetLayer(&layer);
    core->SetDetached(TRUE);
    EXPECT_FALSE(core->GetDetached()) << "the flag is the cells', not the table's";
    // A field split off later joins the table's layer too.
    table->SplitCell(table->GetFieldRoot(), 2, TRUE, TRUE);
    ASSERT_EQ(table->GetCellObjectList()->size(), 3u);
    for (CVlxObjectBase* object : *table->GetCellObjectList()) EXPECT_EQ(object->Core()->GetLayer(), &layer);
    // Only the two objects that existed when the flag was set are checked for it; the field split
    // off afterwards is checked for its layer.
    EXPECT_TRUE(table->GetCellObjectById(1)->Core()->GetDetached());
    EXPECT_TRUE(table->GetCellObjectById(2)->Core()->GetDetached());
    core->SetDetached(FALSE);
    for (CVlxObjectBase* object : *table->GetCellObjectList()) EXPECT_FALSE(object->Core()->GetDetached());
}

TEST_F(Tables, CopiesHaveTheSameLayoutAndTheirOwnFields)
{
    table->SplitCell(table->GetFieldRoot(), 2, TRUE, TRUE);
    CVlxObjectBase* copy = nullptr;
    ASSERT_EQ(document->CreateObject(&copy, kKindTable), S_OK);
    ASSERT_EQ(copy->DrawObject()->CopyFrom(table.Get(), TRUE), S_OK);
    // IsSameLayout expects an object wrapper, so the table made by the fixture is wrapped in a
    // local one for the comparison.
    CVlxObjectBase self;
    self.AttachComObject(table.Get());
    plat::ComPtr<ITableObject> copied;
    copy->Core()->QueryInterface(IID_ITableObject, copied.PutVoid());
    EXPECT_TRUE(copied->IsSameLayout(&self));
    // The ids and titles match those of the source, but the objects are different ones, so a
    // change to the copy's field does not reach the original.
    EXPECT_NE(copied->GetCellObjectById(3), table->GetCellObjectById(3));
    EXPECT_EQ(TitleOf(copied->GetCellObjectById(3)), "Field:3");
    // A table whose data row is not split meets a cell without a field in the walk.
    table->ResetLayer(TRUE);
    EXPECT_FALSE(table->IsSameLayout(copy));
    // The copy was not put into any layer's object list, so the test deletes it itself.
    delete copy;
}

TEST_F(Tables, PagesRepeatForTheRowsAndFindCellObjectsBySubId)
{
    auto* page = new CVlxPageBase();
    std::unique_ptr<CVlxPageBase> owner(page);
    auto* layer = new CVlxLayerBase();
    page->GetLayerList()->push_back(layer);
    CVlxObjectBase* edit = nullptr;
    document->CreateObject(&edit, kKindEdit);
    layer->GetObjectList()->push_back(edit);
    auto* proxy = new CVlxObjectBase();
    // Wraps the fixture's table so that it can sit in the layer's list like any other object.
    proxy->AttachComObject(table.Get());
    layer->GetObjectList()->push_back(proxy);
    TableFormatBlock f = Format();
    f.rows = 5;
    SetFormat(f);
    page->UpdateDataRepeats();
    // The table asks for 5 repeats and the loose edit field for 1, and the page takes the larger.
    EXPECT_EQ(page->GetDataRepeats(), 5);
    // The second argument picks an object inside a table by its id: 2 finds the field, an id not
    // in the table finds nothing, and 0 means the table itself.
    EXPECT_EQ(page->FindObject(500, 2), table->GetCellObjectById(2));
    EXPECT_EQ(page->FindObject(500, 9), nullptr);
    EXPECT_EQ(page->FindObject(500, 0), proxy);
    edit->Core()->SetId(77);
    EXPECT_EQ(page->FindObject(77, 0), edit);
    EXPECT_EQ(page->FindObject(77, 2), nullptr) << "only a table has sub objects";
    // A table of no rows leaves the loose field's one repeat.
    f.rows = 0;
    SetFormat(f);
    // The number of repeats is worked out by this call, so it has to follow each change of the row
    // count before GetDataRepeats is read.
    page->UpdateDataRepeats();
    EXPECT_EQ(page->GetDataRepeats(), 1) << "the edit field needs one";
}

} // namespace
