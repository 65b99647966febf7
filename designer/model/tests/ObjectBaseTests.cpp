// The object proxies' answers as the designer sees them on real drawing objects.
#include "common/RectObject_Base.h"
#include "designer/model/tests/ModelTestShapes.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/RectBlocks.h"
#include "platform/gdi/Region.h"

// The reach around the rectangle depends on the document's mode. In mode 0 it is 40 units, so x =
// 60 hits and x = 59 misses. In mode 1 it is 9 units, half of the border width of 18, so x = 91
// hits and x = 90 misses.
TEST_F(ModelTest, RectangleHitMarginFollowsTheModeAndBorder)
{
    auto* rect = static_cast<CRectObject_Base*>(document->MakeRect(kKindRect, {100, 100, 300, 300}));
    LineStyleBlock line;
    line.width = 18;
    // The style block is passed as a run of LONGs, so its memory layout is part of the call's
    // contract.
    rect->LineFill()->SetLineStyle(reinterpret_cast<const LONG*>(&line));
    document->workingMode = 0;
    EXPECT_TRUE(rect->HitTest(300 + 39, 200));
    EXPECT_TRUE(rect->HitTest(100 - 40, 200));
    EXPECT_FALSE(rect->HitTest(100 - 41, 200));
    document->workingMode = 1;
    EXPECT_TRUE(rect->HitTest(100 - 9, 200));
    EXPECT_FALSE(rect->HitTest(100 - 10, 200));
}

// With style 2 the right and bottom edges move out by the returned 18 while the left and top stay.
// With style 0 the rectangle is unchanged although 4 is returned, so a nonzero result does not
// mean that the rectangle grew.
TEST_F(ModelTest, ShadowWidensTheRectangleTowardsItsSide)
{
    CVlxObjectBase* rect = document->MakeRect(kKindRect, {100, 100, 300, 300});
    rect->Core()->SetShadowOffset(4);
    rect->Core()->SetShadowStyle(2);
    plat::Rect r{100, 100, 300, 300};
    EXPECT_EQ(rect->InflateByShadow(&r), 18);
    EXPECT_EQ(r, plat::Rect(100, 100, 318, 318));
    rect->Core()->SetShadowStyle(0);
    // InflateByShadow changes its argument in place, so the rectangle is reset before the second
    // check.
    r = {100, 100, 300, 300};
    EXPECT_EQ(rect->InflateByShadow(&r), 4);
    EXPECT_EQ(r, plat::Rect(100, 100, 300, 300));
}

// Checks the three answers of HitTestCode used here: -3 for a cell, 0 for the table outside its
// cells and -1 for a point off the table. The model table has its label at 0..250, its first field
// at 250..500 and a frame 3000 high.
TEST_F(ModelTest, TableAnswersCellTableAndNothing)
{
    CVlxTableObject* table = MakeModelTable(document.Get());
    EXPECT_EQ(table->HitTestCode(500, 100), -3);
    // GetHitCell reports the cell found by the preceding HitTestCode, so it has to be read before
    // the next hit test.
    CVlxObjectBase* label = table->GetHitCell();
    EXPECT_NE(label, nullptr);
    // A point in a later row finds the first row's field.
    EXPECT_EQ(table->HitTestCode(500, 250 + 7 * 250 + 10), -3);
    // The point at y = 2010 lies seven rows below the first, yet the cell returned is the one
    // object behind the field root. Rows share that field object and have none of their own.
    EXPECT_EQ(table->GetHitCell(), table->TableObject()->GetCellObject(table->TableObject()->GetFieldRoot()));
    // Below the last row band, still inside the frame.
    EXPECT_EQ(table->HitTestCode(500, 2900), 0);
    EXPECT_EQ(table->HitTestCode(5000, 5000), -1);
}

TEST_F(ModelTest, TableWithoutRowsOrRowHeightStillFindsItsFirstRow)
{
    CVlxTableObject* table = MakeModelTable(document.Get());
    TableFormatBlock format;
    table->TableObject()->GetTableFormat(&format);
    format.rows = 0;
    format.rowHeight = 0;
    table->TableObject()->SetTableFormat(&format);
    // The point lies exactly on the top edge of the first row, which counts as inside even when
    // the format gives no rows and no height. Further down at 2900 only the table itself answers.
    EXPECT_EQ(table->HitTestCode(500, 250), -3);
    EXPECT_EQ(table->HitTestCode(500, 2900), 0);
}

// A row offset of -1 makes the field's region span the rows of the table, and an offset of 0
// limits it to one.
TEST_F(ModelTest, CellFieldOfAllRowsRepaintsEveryRow)
{
    CVlxTableObject* table = MakeModelTable(document.Get());
    ITableObject* cells = table->TableObject();
    CVlxObjectBase* field = cells->GetCellObject(cells->GetFieldRoot());
    ASSERT_NE(field, nullptr);
    // The field refers to its table by id, so the two must match before its region can be expected
    // to follow the table's rows.
    ASSERT_EQ(field->Core()->GetParentTableId(), table->Core()->GetId());
    plat::Rect own;
    field->GetInvalidateRect(&own);
    field->Core()->SetRowOffset(-1);
    plat::Region region;
    field->GetRegion(&region);
    plat::Rect box;
    region.GetRgnBox(&box);
    EXPECT_EQ(box.top, own.top - 1);
    // The last row's bottom lies nine rows of 250 units, or 2250, below that of the first.
    EXPECT_EQ(box.bottom, own.bottom + 9 * 250);
    field->Core()->SetRowOffset(0);
    plat::Region single;
    field->GetRegion(&single);
    single.GetRgnBox(&box);
    // For a single row the region is the invalidate rectangle grown by one unit on all four sides.
    EXPECT_EQ(box, plat::Rect(own.left - 1, own.top - 1, own.right + 1, own.bottom + 1));
}

// Compares the number of pixels the drag feedback marks under different dash styles, since gaps in
// the border must show as fewer pixels than a solid border leaves.
TEST_F(ModelTest, EllipseDragFeedbackKeepsTheBordersDashStyle)
{
    CVlxObjectBase* ellipse = document->MakeRect(kKindEllipse, {100, 100, 700, 500});
    const auto style = QueryObjectInterface<IRectStyle>(ellipse, IID_IRectStyle);
    ASSERT_TRUE(style);
    RectData data;
    style->GetRectData(&data);
    data.line.width = 0;
    // A plain pattern without a background keeps the interior unpainted, so the count below
    // reflects the border alone.
    data.fill.pattern = kPlainPattern;
    data.fill.background = kNoBackground;
    // Changes just the dash style in the shared data and draws on a fresh white canvas, so counts
    // from earlier calls cannot add up. Snapshot flushes the drawing before the pixels are read.
    auto marked = [&](int32_t dashStyle, bool moving) {
        data.line.dashStyle = dashStyle;
        style->SetRectData(&data);
        Canvas();
        if (moving) Ex(ellipse)->DrawMoveOutline(dc.get(), 50, 50, nullptr, TRUE, nullptr);
        else Ex(ellipse)->DrawResizeFeedback(dc.get(), 4, 800, 600, nullptr, nullptr);
        const QImage drawn = Snapshot();
        int count = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) count += (drawn.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return count;
    };
    for (bool moving : {true, false}) {
        SCOPED_TRACE(moving ? "move" : "resize");
        const int solid = marked(kDashSolid, moving);
        const int dashed = marked(1, moving);
        EXPECT_GT(dashed, 0);
        // The margin asks for a clear difference and not a chance one: if solid marks 1000 pixels,
        // dashed must mark fewer than 800.
        EXPECT_LT(dashed, solid * 4 / 5);
        // A border with no line must leave the canvas blank, so the feedback may not fall back to
        // a default outline.
        EXPECT_EQ(marked(kDashNone, moving), 0);
    }
}

TEST_F(ModelTest, RectangleDragFeedbackKeepsTheBordersDashStyle)
{
    // Square and fully rounded rectangles are both tried, so the dash style has to hold for either
    // form of outline.
    for (const uint32_t corners : {0u, kCornerTopLeft | kCornerTopRight | kCornerBottomLeft | kCornerBottomRight}) {
        SCOPED_TRACE(corners ? "rounded" : "square");
        CVlxObjectBase* rect = document->MakeRect(kKindRect, {100, 100, 700, 500});
        const auto style = QueryObjectInterface<IRectStyle>(rect, IID_IRectStyle);
        ASSERT_TRUE(style);
        RectData data;
        style->GetRectData(&data);
        data.rect.corners = corners;
        data.line.width = 0;
        data.fill.pattern = kPlainPattern;
        data.fill.background = kNoBackground;
        auto marked = [&](int32_t dashStyle, bool moving) {
            data.line.dashStyle = dashStyle;
            style->SetRectData(&data);
            Canvas();
            if (moving) Ex(rect)->DrawMoveOutline(dc.get(), 50, 50, nullptr, TRUE, nullptr);
            else Ex(rect)->DrawResizeFeedback(dc.get(), 4, 800, 600, nullptr, nullptr);
            const QImage drawn = Snapshot();
            int count = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) count += (drawn.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            return count;
        };
        // Moving and resizing go through different drawing methods, so the solid count is measured
        // afresh for each.
        for (bool moving : {true, false}) {
            SCOPED_TRACE(moving ? "move" : "resize");
            const int solid = marked(kDashSolid, moving);
            const int dotted = marked(2, moving);
            EXPECT_GT(dotted, 0);
            EXPECT_LT(dotted, solid * 4 / 5);
            EXPECT_EQ(marked(kDashNone, moving), 0);
        }
    }
}

// The polygon gets its border from a rectangle through CopyAttributesFrom, so this also shows that
// the dash style survives the conversion. A new pair of objects is built for each style.
TEST_F(ModelTest, PolygonDragFeedbackKeepsTheBordersDashStyle)
{
    auto marked = [&](int32_t dashStyle) {
        // The source is not placed on the layer, so deleting it below leaves no dangling entry for
        // TearDown to delete again.
        CVlxObjectBase* source = document->MakeRect(kKindRect, {100, 100, 700, 500}, false);
        const auto style = QueryObjectInterface<IRectStyle>(source, IID_IRectStyle);
        RectData data;
        style->GetRectData(&data);
        data.line.width = 0;
        data.line.dashStyle = dashStyle;
        data.fill.pattern = kPlainPattern;
        data.fill.background = kNoBackground;
        style->SetRectData(&data);
        CVlxObjectBase* polygon = document->Make(kKindPolygon);
        Ex(polygon)->CopyAttributesFrom(source);
        delete source;
        Canvas();
        Ex(polygon)->DrawMoveOutline(dc.get(), 50, 50, nullptr, TRUE, nullptr);
        const QImage drawn = Snapshot();
        int count = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) count += (drawn.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return count;
    };
    const int solid = marked(kDashSolid);
    const int dotted = marked(2);
    EXPECT_GT(dotted, 0);
    EXPECT_LT(dotted, solid * 4 / 5);
    // With no line style the converted polygon must draw nothing at all while it is moved.
    EXPECT_EQ(marked(kDashNone), 0);
}
