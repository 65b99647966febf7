// Object creation in the view: default sizes, names, geometry of every kind, tables, the
// hidden-layer refusal, the tool lock and the steps that follow a new image.
#include "designer/model/ModelRecords.h"
#include "designer/view/tests/UndoTestFixture.h"
#include "objects/api/ICheckBoxObject.h"
#include "objects/api/ILineShape.h"
#include "objects/api/IPointList.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"

#include <string>

namespace {

using CreateMember = void (CVellumixView::*)(LONG, LONG, LONG, LONG);

class CreationTest : public EditingFixture {
protected:
    std::string TextOf(CVlxObjectBase* object)
    {
        std::string text;
        // An object that does not offer ITextObject yields an empty string, so a comparison with a
        // real text fails instead of crashing.
        if (const auto t = QueryObjectInterface<ITextObject>(object, IID_ITextObject)) t->GetText(&text);
        return text;
    }
};

TEST_F(CreationTest, RectangleKindsTakeTheirDefaultSizeOnlyForAClick)
{
    struct Case {
        // A member pointer lets one loop drive the seven creation methods, which share the same
        // four-coordinate signature.
        CreateMember create;
        LONG kind;
        UINT baseName;
        LONG width, height;
        LONG dragWidth; // a check box is never narrower than its box
    };
    // The drag width is 40 except for the check box, whose minimum is read from a default
    // CheckBoxBlock, so the case follows that default if it changes.
    const Case cases[] = {
        {&CVellumixView::CreateRectObject, kKindRect, 40022, 1000, 1000, 40},
        {&CVellumixView::CreateEllipseObject, kKindEllipse, 40025, 1000, 1000, 40},
        {&CVellumixView::CreateStaticTextObject, kKindStatic, 40026, 1500, 400, 40},
        {&CVellumixView::CreateEditObject, kKindEdit, 40027, 1500, 400, 40},
        {&CVellumixView::CreateComboBoxObject, kKindCombo, 40032, 1500, 400, 40},
        {&CVellumixView::CreateImageFieldObject, kKindImageField, 40029, 1000, 1000, 40},
        {&CVellumixView::CreateCheckBoxObject, kKindCheckBox, 40030, 300, 300, CheckBoxBlock().boxSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A click, given from its end corner back to its start: normalised, then sized.
        (view.*c.create)(2030, 3040, 2000, 3000);
        CVlxObjectBase* object = Last();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->Core()->GetKind(), c.kind);
        // The call above spans 30 by 40, small enough to count as a click. Its normalised corner
        // (2000, 3000) is kept and the default size added, so a rectangle ends at (3000, 4000) and
        // a label at (3500, 3400).
        EXPECT_EQ(RectOf(object), plat::Rect(2000, 3000, 2000 + c.width, 3000 + c.height));
        const LONG id = object->Core()->GetId();
        // The title is the kind's base name followed directly by the object's identifier, with no
        // separator.
        EXPECT_EQ(std::string(object->Core()->GetTitle()), target.ResourceString(c.baseName) + std::to_string(id));
        EXPECT_EQ(object->Core()->GetLayer(), Layer());
        EXPECT_EQ(target.Of(OBM_ADDITEM).back(), (FrameMessage{OBM_ADDITEM, static_cast<plat::WPARAM>(id), 0}));
        EXPECT_EQ(target.toolsSelected.back(), 0);
        // A drag longer than 50 on one axis keeps its size exactly.
        (view.*c.create)(100, 100, 140, 400);
        // The drag is 40 by 300. The height alone passes the limit of 50, so the narrow width of
        // 40 stays too instead of growing to the default.
        EXPECT_EQ(RectOf(Last()), plat::Rect(100, 100, 100 + c.dragWidth, 400));
    }
    // Seven kinds with two creations each make 14. Each creation marks the document once and adds
    // one undo step of its own.
    EXPECT_EQ(target.modified, 14);
    EXPECT_EQ(Buffer().UndoList().size(), 14u);
    EXPECT_EQ(Buffer().UndoList().front()->Type(), kUndoNewObjects);
    EXPECT_EQ(Buffer().UndoList().front()->Description(), target.ResourceString(41000));
}

TEST_F(CreationTest, ALabelGetsItsBaseNameAsTextAndACheckBoxAtLeastItsBoxSize)
{
    view.CreateStaticTextObject(500, 500, 500, 500);
    EXPECT_EQ(TextOf(Last()), target.ResourceString(40026));

    view.CreateCheckBoxObject(0, 0, 100, 100);
    CheckBoxBlock box;
    QueryObjectInterface<ICheckBoxObject>(Last(), IID_ICheckBoxObject)->GetCheckBoxData(&box);
    // The drag above is 100 by 100, too long for a click. Unless the box is larger than 100, the
    // next check could not show that the object grew on both axes.
    ASSERT_GT(box.boxSize, 100);
    EXPECT_EQ(RectOf(Last()), plat::Rect(0, 0, box.boxSize, box.boxSize));
}

TEST_F(CreationTest, LinesRunLeftToRightAndAClickDrawsAThousandUnitsRight)
{
    // Returns the line's ends as x1, y1, x2, y2 in stored order, so the checks below cover
    // direction as well as place.
    auto ends = [](CVlxObjectBase* line) {
        LONG e[4] = {};
        QueryObjectInterface<ILineShape>(line, IID_ILineShape)->GetArrow(e);
        return std::vector<LONG>(e, e + 4);
    };
    view.CreateLineObject(5000, 700, 1000, 2000);
    // The end points swap as whole pairs: y 2000 stays with x 1000. Sorting x and y separately, as
    // for a rectangle, would turn the line into the other diagonal.
    EXPECT_EQ(ends(Last()), (std::vector<LONG>{1000, 2000, 5000, 700}));
    // rfind with position 0 tests whether the title starts with the base name. What follows the
    // name is not checked here.
    EXPECT_EQ(std::string(Last()->Core()->GetTitle()).rfind(target.ResourceString(40021), 0), 0u);
    view.CreateLineObject(300, 400, 280, 430);
    // The 20 by 30 drag counts as a click. The ends are put in order first, so the line starts at
    // the left point (280, 430) and runs 1000 to the right at the same height.
    EXPECT_EQ(ends(Last()), (std::vector<LONG>{280, 430, 1280, 430}));
}

TEST_F(CreationTest, PointShapesNeedEnoughPointsAndKeepTheirFrame)
{
    const std::vector<plat::Point> one{{100, 100}};
    view.CreatePolyLineObject(&one);
    const std::vector<plat::Point> two{{100, 100}, {900, 500}};
    view.CreatePolygonObject(&two);
    EXPECT_TRUE(Objects().empty());
    EXPECT_TRUE(Buffer().UndoList().empty());
    // One point is too few for a polyline and two are too few for a polygon. Both calls create
    // nothing, yet each still asks for one update of the view.
    EXPECT_EQ(target.updates, 2);

    const std::vector<plat::Point> three{{100, 100}, {900, 500}, {300, 800}};
    view.CreatePolygonObject(&three);
    ASSERT_EQ(Objects().size(), 1u);
    CVlxObjectBase* polygon = Last();
    EXPECT_EQ(polygon->Core()->GetKind(), kKindPolygon);
    PointListBlock block;
    QueryObjectInterface<IPointList>(polygon, IID_IPointList)->GetPoints(&block);
    ASSERT_EQ(block.count, 3);
    // The points come back as a global memory handle, so they must be locked before reading and
    // unlocked afterwards. The count check above keeps index 2 in range.
    const auto* points = static_cast<const ShapePoint*>(plat::GlobalLock(block.points));
    EXPECT_EQ(points[2], (ShapePoint{300, 800}));
    plat::GlobalUnlock(block.points);
    plat::Rect position;
    polygon->Core()->GetPosition(&position.left, &position.top, &position.right, &position.bottom);
    // Corners 0 and 2 of the frame lie opposite each other and must match the top left and bottom
    // right of the object's position, so frame and position cannot drift apart.
    EXPECT_EQ(block.frame.corners[0], (ShapePoint{position.left, position.top}));
    EXPECT_EQ(block.frame.corners[2], (ShapePoint{position.right, position.bottom}));
    EXPECT_EQ(Buffer().UndoList().size(), 1u);
}

TEST_F(CreationTest, TablesGetRowsOfAThirdAndColumnsOf1200)
{
    struct Case {
        plat::Rect drag, expected;
        int32_t labelHeight, fieldRows, fieldHeight;
        size_t columns;
    };
    // The first drag is 2500 by 1000: a third of the height is 333 for the label row, the
    // remaining 667 holds two field rows of 333, and 2500 / 1200 gives two whole columns. The
    // second is 50 by 50, still a click, and becomes 3000 by 600 with a label row and one field
    // row of 300 each.
    const Case cases[] = {
        {{1000, 1000, 3500, 2000}, {1000, 1000, 3500, 2000}, 333, 2, 333, 2},
        {{1000, 3000, 1050, 3050}, {1000, 3000, 4000, 3600}, 300, 1, 300, 2},
    };
    for (const Case& c : cases) {
        view.CreateTableObject(c.drag.left, c.drag.top, c.drag.right, c.drag.bottom);
        CVlxObjectBase* table = Last();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(RectOf(table), c.expected);
        const auto cells = QueryObjectInterface<ITableObject>(table, IID_ITableObject);
        // The checks below read index 1 as the number of field rows, 2 as their height and 3 as
        // the label height.
        int32_t head[10] = {};
        cells->GetTableFormatHead(head);
        EXPECT_EQ(head[3], c.labelHeight);
        EXPECT_EQ(head[1], c.fieldRows);
        EXPECT_EQ(head[2], c.fieldHeight);
        size_t labels = 0;
        for (CVlxObjectBase* cell : *cells->GetCellObjectList()) {
            // Column labels are the static text cells. Skipping the other kinds makes the count
            // equal the number of columns, whatever the number of field rows.
            if (cell->Core()->GetKind() != kKindStatic) continue;
            ++labels;
            EXPECT_EQ(TextOf(cell), target.ResourceString(40026));
        }
        EXPECT_EQ(labels, c.columns);
        EXPECT_EQ(std::string(table->Core()->GetTitle()),
                  target.ResourceString(40031) + std::to_string(table->Core()->GetId()));
    }
}

TEST_F(CreationTest, AHiddenLayerRefusesEveryKindWithItsMessage)
{
    Layer()->GetRecord()->visible = 0;
    view.CreateRectObject(0, 0, 500, 500);
    view.CreateLineObject(0, 0, 500, 500);
    view.CreateTableObject(0, 0, 500, 500);
    const std::vector<plat::Point> points{{0, 0}, {100, 0}, {100, 100}};
    view.CreatePolyLineObject(&points);
    view.CreateTypedObject({});
    // One message and one update are expected for each of the five calls. The shapes are large
    // enough and the polyline has three points, so the hidden layer is what stops them, not their
    // size.
    EXPECT_EQ(target.messages, std::vector<UINT>(5, 42000));
    EXPECT_EQ(target.updates, 5);
    EXPECT_TRUE(Objects().empty());
    EXPECT_TRUE(Buffer().UndoList().empty());
    EXPECT_EQ(target.modified, 0);
}

TEST_F(CreationTest, TheToolLockKeepsTheToolButAnImageAlwaysReturnsToSelect)
{
    target.toolLock = true;
    view.CreateRectObject(0, 0, 0, 0);
    view.CreateEllipseObject(0, 0, 0, 0);
    // Both clicks do create objects, as the undo count at the end confirms, but with the lock on
    // neither may select a tool.
    EXPECT_TRUE(target.toolsSelected.empty());

    view.CreateImageObject(100, 200, 100, 200);
    CVlxObjectBase* image = Last();
    EXPECT_EQ(RectOf(image), plat::Rect(100, 200, 1100, 1200));
    // The lock is still on, so this single entry comes from the image alone.
    EXPECT_EQ(target.toolsSelected, std::vector<LONG>{0});
    EXPECT_EQ(target.selection, VlxObjectList{image});
    EXPECT_EQ(target.propertyPages, std::vector<LONG>{kPageImage});
    const plat::WPARAM id = static_cast<plat::WPARAM>(image->Core()->GetId());
    EXPECT_EQ(target.Of(OBM_SELECTITEM), (std::vector<FrameMessage>{{OBM_SELECTITEM, id, 0}}));
    // The rectangle, the ellipse and the image give one step each. Selecting the image and showing
    // its page add none.
    EXPECT_EQ(Buffer().UndoList().size(), 3u);
}

// Without another target the view answers for itself: its document is marked modified and
// the name comes from the designer's resources.
TEST(ViewOwnEditingTarget, CreatesOnTheCurrentLayerAndMarksTheDocument)
{
    // Locals are destroyed in reverse order: first the view, then the document it refers to, then
    // the parent widget. Keep the declarations in this order.
    QWidget parent;
    CVellumixDoc doc;
    CVellumixView view(doc);
    ASSERT_TRUE(view.CreateView(&parent, nullptr));
    // The flag is cleared after the view exists, so the modified state checked below must come
    // from the creation itself.
    doc.SetModifiedFlag(false);
    view.CreateRectObject(100, 100, 100, 100);
    CVlxLayerBase* layer = nullptr;
    doc.Component()->GetCurrentLayer(&layer, -1);
    ASSERT_EQ(layer->GetObjectList()->size(), 1u);
    CVlxObjectBase* rect = layer->GetObjectList()->back();
    EXPECT_EQ(std::string(rect->Core()->GetTitle()), "Rectangle" + std::to_string(rect->Core()->GetId()));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.UndoBuffer().UndoList().size(), 1u);
}

} // namespace
