// Lines, polygons and polylines in the designer: end and vertex drags, rotation, conversion.
#include "common/RoundingAndAngles.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/VlxObjBaseEx.h"
#include "designer/model/tests/ModelTestShapes.h"
#include "objects/api/ILineShape.h"
#include "objects/api/IPointList.h"
#include "common/LentPoints.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <cmath>
#include <vector>

TEST_F(ModelTest, LineEndDraggedPastTheOtherSwapsTheEnds)
{
    plat::DeviceContext* canvas = Canvas();
    CVlxObjectBase* line = MakeLine(document.Get(), {100, 100, 300, 100});
    // The last two numbers of the tracking calls are offsets from the start of the drag. End 1
    // goes from (100, 100) to (400, 150), which is right of the other end at x 300, so the ends
    // change places and (300, 100) becomes the first.
    Ex(line)->BeginTrack(canvas, 1);
    Ex(line)->TrackTo(canvas, 1, 300, 50);
    Ex(line)->EndTrack(canvas, 1, 300, 50, TRUE);
    const LineShapeData data = LineOf(line);
    EXPECT_EQ(data.points.x1, 300);
    EXPECT_EQ(data.points.y1, 100);
    EXPECT_EQ(data.points.x2, 400);
    EXPECT_EQ(data.points.y2, 150);
    plat::Rect p;
    line->Core()->GetPosition(&p.left, &p.top, &p.right, &p.bottom);
    EXPECT_EQ(p, plat::Rect(300, 100, 400, 150));
    // The whole drag files a single undo record.
    EXPECT_EQ(document->view.Of(FVM_ADDUNDO).size(), 1u);
}

// A line without width or height still gets a position that is not empty: the vertical one at x
// 100 reports right as 101, and the dot at (50, 50) reports (51, 51) as its far corner.
TEST_F(ModelTest, LinePositionIsAtLeastOneUnitEachWay)
{
    CVlxObjectBase* vertical = MakeLine(document.Get(), {100, 100, 100, 300});
    CVlxObjectBase* dot = MakeLine(document.Get(), {50, 50, 50, 50});
    plat::Rect p;
    vertical->Core()->GetPosition(&p.left, &p.top, &p.right, &p.bottom);
    EXPECT_EQ(p, plat::Rect(100, 100, 101, 300));
    dot->Core()->GetPosition(&p.left, &p.top, &p.right, &p.bottom);
    EXPECT_EQ(p, plat::Rect(50, 50, 51, 51));
}

TEST_F(ModelTest, LineRotationReflectsTheFarEndThroughTheTruncatedMidpoint)
{
    CVlxObjectBase* line = MakeLine(document.Get(), {0, 0, 101, 51});
    // The exact middle is (50.5, 25.5), which is cut to (50, 25). The target (50, 400) lies
    // straight below that, so the dragged end keeps x 50.
    Ex(line)->ApplyRotation(2, 50, 400);
    const LineShapeData data = LineOf(line);
    // The midpoint (50, 25) stays; the dragged end points down from it.
    EXPECT_EQ(data.points.x2, 50);
    EXPECT_GT(data.points.y2, 25);
    // The other end is twice the midpoint minus the dragged end, so the sums are exactly 2 * 50
    // and 2 * 25 whatever length the rotation gives.
    EXPECT_EQ(data.points.x1 + data.points.x2, 100);
    EXPECT_EQ(data.points.y1 + data.points.y2, 50);
}

TEST_F(ModelTest, RectangleConvertsToPolygonCornersAndToLineAlongItsBottom)
{
    CVlxObjectBase* rect = document->MakeRect(kKindRect, {100, 200, 400, 500});
    CVlxObjectBase* polygon = document->Make(kKindPolygon);
    // Copying from another kind takes over the geometry in the target's own form and leaves the
    // target's kind alone. The corners run from top left by way of top right, bottom right and
    // bottom left.
    Ex(polygon)->CopyAttributesFrom(rect);
    EXPECT_EQ(VerticesOf(polygon), (std::vector<plat::Point>{{100, 200}, {400, 200}, {400, 500}, {100, 500}}));
    EXPECT_EQ(polygon->Core()->GetKind(), kKindPolygon);
    CVlxObjectBase* line = document->Make(kKindLine);
    Ex(line)->CopyAttributesFrom(rect);
    const LineShapeData data = LineOf(line);
    EXPECT_EQ(data.points.x1, 100);
    EXPECT_EQ(data.points.y1, 500);
    EXPECT_EQ(data.points.x2, 400);
    EXPECT_EQ(data.points.y2, 500);
    // A line converts to a two-vertex polyline.
    CVlxObjectBase* polyline = document->Make(kKindPolyline);
    Ex(polyline)->CopyAttributesFrom(line);
    EXPECT_EQ(VerticesOf(polyline), (std::vector<plat::Point>{{100, 500}, {400, 500}}));
}

TEST_F(ModelTest, PolygonFrameKeepsItsTiltAfterAVertexDrag)
{
    CVlxObjectBase* polygon = MakeShape(document.Get(), kKindPolygon, {100, 100, 300, 300});
    VlxHandleList handles;
    Ex(polygon)->GetHandlePoints(&handles);
    ASSERT_EQ(handles.items.size(), 4u);
    // Turn by 30 degrees with the top-right corner, seen from the centre (200, 200).
    const double target = LineAngle(200, 200, 300, 100) + kAnglePi / 6;
    // The target point lies 1000 units from the centre, so rounding it to whole units hardly
    // changes the angle.
    Ex(polygon)->ApplyRotation(2, 200 + static_cast<LONG>(std::lround(1000 * std::cos(target))),
                               200 + static_cast<LONG>(std::lround(1000 * std::sin(target))));
    const std::vector<plat::Point> turned = VerticesOf(polygon);
    // Vertex 1 is moved 30 left and 10 down from where the rotation put it. The frame has to be
    // worked out again from the new outline, and this is where its tilt could fall back to level.
    Ex(polygon)->SetBounds(1, turned[0].x - 30, turned[0].y + 10);
    const FrameBlock frame = FrameOf(polygon);
    const double side = LineAngle(frame.corners[0].x, frame.corners[0].y, frame.corners[1].x, frame.corners[1].y);
    // The frame's sides run at 30 degrees (or at right angles to that).
    EXPECT_NEAR(std::fmod(side, kAnglePi / 2), kAnglePi / 6, 0.02);
}

TEST_F(ModelTest, ShapesWithoutEnoughVerticesIgnoreVertexOperations)
{
    CVlxObjectBase* polygon = document->Make(kKindPolygon);
    CVlxObjectBase* polyline = MakeShape(document.Get(), kKindPolyline, {100, 100, 300, 300});
    // Cut the polyline down to one vertex, as a damaged file may hold.
    PointListBlock block;
    auto list = QueryObjectInterface<IPointList>(polyline, IID_IPointList);
    list->GetPoints(&block);
    // Lowering the count is enough to shorten the list; the block is otherwise written back as it
    // was read.
    block.count = 1;
    list->SetPoints(&block);
    // Both shapes must come through a vertex drag and a rotation unchanged, miss a hit at the very
    // point used for the drag, and offer no rotation handle.
    for (CVlxObjectBase* shape : {polygon, polyline}) {
        const std::vector<plat::Point> before = VerticesOf(shape);
        Ex(shape)->SetBounds(1, 10, 10);
        Ex(shape)->ApplyRotation(1, 500, 500);
        EXPECT_EQ(VerticesOf(shape), before);
        EXPECT_FALSE(shape->HitTest(10, 10));
        VlxHandleList rotation;
        Ex(shape)->GetRotateHandle(&rotation);
        EXPECT_TRUE(rotation.items.empty());
    }
}

TEST_F(ModelTest, PointShapesAnswerHitsNearTheirOutline)
{
    CVlxObjectBase* line = MakeLine(document.Get(), {100, 100, 500, 100});
    // A point 30 units off the line still hits, one 100 units off does not.
    EXPECT_TRUE(line->HitTest(300, 130));
    EXPECT_FALSE(line->HitTest(300, 200));
    CVlxObjectBase* polygon = MakeShape(document.Get(), kKindPolygon, {100, 300, 500, 700});
    // A polygon also answers inside its outline, and 20 units outside its left edge at x 100, but
    // not 100 units outside.
    EXPECT_TRUE(polygon->HitTest(300, 500));
    EXPECT_TRUE(polygon->HitTest(80, 500));
    EXPECT_FALSE(polygon->HitTest(0, 500));
    CVlxObjectBase* polyline = MakeShape(document.Get(), kKindPolyline, {600, 300, 900, 700});
    // A polyline has no interior to hit, so its middle misses while a point on its top edge at y
    // 300 hits.
    EXPECT_FALSE(polyline->HitTest(750, 500));
    EXPECT_TRUE(polyline->HitTest(750, 300));
    // The last vertex is not joined to the first.
    EXPECT_FALSE(polyline->HitTest(600, 500));
}

namespace {

// Shift as the input being handled sees it.
void SetShift(bool down)
{
    // sendEvent delivers the event before it returns, so the target and the event can live on the
    // stack.
    QObject target;
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift,
                    down ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &event);
}

} // namespace

// With Shift a dragged line end turns about the other end, a vertex about the vertex
// before it (the last for the first of a polygon) and a rotation about its centre, in
// 15-degree steps; without Shift nothing is constrained.
TEST_F(ModelTest, ShiftConstrainsDragsToStepsAboutTheirAnchor)
{
    CVlxObjectBase* line = MakeLine(document.Get(), {100, 100, 500, 100});
    CVlxObjectBase* polygon = MakeShape(document.Get(), kKindPolygon, {200, 200, 500, 400});
    const std::vector<plat::Point> vertices = VerticesOf(polygon);
    ASSERT_EQ(vertices.size(), 4u);
    plat::Point centre;
    Ex(polygon)->GetRotateCenter(&centre);
    struct Case {
        CVlxObjectBase* object;
        LONG hit;
        bool rotate;
        plat::Point anchor;
    };
    // Hits count from 1 and the vector from 0: hit 3 turns about vertices[1], the second vertex,
    // and hit 1 wraps round to vertices[3], the last.
    const Case cases[] = {
        {line, 1, false, {500, 100}},     {line, 2, false, {100, 100}}, {polygon, 1, false, vertices[3]},
        {polygon, 3, false, vertices[1]}, {polygon, 1, true, centre},
    };
    Canvas();
    SetShift(true);
    for (const Case& c : cases) {
        // The angle of 20 down over 300 across is about 3.8 degrees, under half a step of 15, so
        // the point must snap to the level of the anchor.
        plat::Point p(c.anchor.x + 300, c.anchor.y + 20);
        if (c.rotate) {
            // A rotation has its own constraining method, while end and vertex drags go through
            // SnapPoint. Both are expected to report their anchor to the document.
            Ex(c.object)->BeginRotate(dc.get(), c.hit, 0);
            Ex(c.object)->ConstrainRotatePoint(c.hit, &p);
        } else {
            Ex(c.object)->SnapPoint(c.hit, &p);
        }
        ASSERT_FALSE(document->constrainedAbout.empty());
        EXPECT_EQ(document->constrainedAbout.back(), c.anchor) << c.hit << " " << c.rotate;
        // 300 across and 20 down is nearest to level.
        EXPECT_EQ(p.y, c.anchor.y) << c.hit << " " << c.rotate;
        // The record is emptied so that the next case cannot pass on an anchor left by this one.
        document->constrainedAbout.clear();
    }
    // Shift stays down until a release is sent, so it has to be let go before the unconstrained
    // drags.
    SetShift(false);
    plat::Point free(420, 137);
    Ex(line)->SnapPoint(1, &free);
    Ex(polygon)->SnapPoint(2, &free);
    EXPECT_TRUE(document->constrainedAbout.empty());
}
