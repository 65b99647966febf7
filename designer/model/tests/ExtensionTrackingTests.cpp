/*
 * Checks dragging, resizing, moving and feedback drawing of designer objects against a test
 * document that records the messages sent to its view. A gesture runs through BeginTrack, TrackTo
 * and EndTrack; the offsets are totals since the press, and the last argument of EndTrack says
 * whether the result is applied. Geometry is read from the object's rectangle and, in some tests,
 * also from the core's position, as the two can differ. Feedback is judged by comparing snapshots
 * pixel by pixel, since drawing it a second time has to restore the view. Snapshot replaces the
 * drawing context, so code that draws after one uses dc.get() and not an earlier pointer.
 */
#include "designer/model/FeedbackPainters.h"
#include "designer/model/VlxObjBaseEx.h"
#include "designer/model/VlxRectObjEx.h"
#include "designer/model/tests/ModelTestShapes.h"
#include "objects/api/IImageObject.h"
#include "objects/api/IPointList.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/gdi/GdiContext.h"

#include <QBuffer>

#include <algorithm>
#include <cstdlib>
#include <memory>

TEST_F(ModelTest, DraggingPastThePageEdgeStopsAtIt)
{
    plat::DeviceContext* canvas = Canvas();
    CVlxObjectBase* rect = document->MakeRect(kKindRect, {700, 100, 900, 200});
    Ex(rect)->BeginTrack(canvas, 0);
    // The right side is at 900 and the page ends at 1000, so only 100 of the 500 units are used
    // and the width of 200 is kept.
    Ex(rect)->TrackTo(canvas, 0, 500, 0);
    Ex(rect)->EndTrack(canvas, 0, 500, 0, TRUE);
    EXPECT_EQ(RectOf(rect), plat::Rect(800, 100, 1000, 200));

    // At 1200 units this rectangle is wider than the page and cannot fit; its left side is the one
    // that stops at the page edge.
    CVlxObjectBase* wide = document->MakeRect(kKindRect, {100, 300, 1300, 400});
    Ex(wide)->BeginTrack(canvas, 0);
    Ex(wide)->TrackTo(canvas, 0, 50, 0);
    Ex(wide)->EndTrack(canvas, 0, 50, 0, TRUE);
    EXPECT_EQ(RectOf(wide).left, 0);
}

TEST_F(ModelTest, PressAndReleaseWithoutMovementRecordsNothing)
{
    plat::DeviceContext* canvas = Canvas();
    CVlxObjectBase* rect = document->MakeRect(kKindRect, {100, 100, 300, 300});
    // Hit 0 moves the object and 4 drags its bottom right corner; neither may leave an undo record
    // when the offset is 0.
    for (LONG hit : {0, 4}) {
        Ex(rect)->BeginTrack(canvas, hit);
        Ex(rect)->EndTrack(canvas, hit, 0, 0, TRUE);
    }
    EXPECT_TRUE(document->view.Of(FVM_ADDUNDO).empty());
}

TEST_F(ModelTest, ResizeSendsItsUndoRecordBeforeTheChange)
{
    plat::DeviceContext* canvas = Canvas();
    CVlxObjectBase* rect = document->MakeRect(kKindRect, {100, 100, 300, 300});
    // Handle 4 moves only the right and bottom sides: 300 + 50 gives 350 and 300 + 20 gives 320.
    Ex(rect)->BeginTrack(canvas, 4);
    Ex(rect)->TrackTo(canvas, 4, 50, 20);
    Ex(rect)->EndTrack(canvas, 4, 50, 20, TRUE);
    const auto undo = document->view.Of(FVM_ADDUNDO);
    ASSERT_EQ(undo.size(), 1u);
    EXPECT_EQ(undo[0].wParam, static_cast<plat::WPARAM>(kUndoResize));
    ASSERT_EQ(undo[0].objects.size(), 1u);
    EXPECT_EQ(undo[0].objects[0], rect);
    // The record holds the old rectangle although the object already has the new one, which is how
    // the order of record and change shows.
    EXPECT_EQ(undo[0].firstRect, plat::Rect(100, 100, 300, 300));
    EXPECT_EQ(RectOf(rect), plat::Rect(100, 100, 350, 320));
    // The rulers saw the extent while tracking and were cleared at the end.
    const auto extents = document->view.Of(RBM_SHOWEXTENT);
    ASSERT_GE(extents.size(), 3u);
    EXPECT_EQ(extents.front().wParam, (15u << 16) + 1);
    EXPECT_EQ(extents.back().wParam, 0u);
}

TEST_F(ModelTest, CornerDraggedPastTheOppositeCornerGivesANormalisedRectangle)
{
    plat::DeviceContext* canvas = Canvas();
    CVlxObjectBase* rect = document->MakeRect(kKindRect, {200, 200, 300, 300});
    Ex(rect)->BeginTrack(canvas, 4);
    // The corner goes from 300 to 150, beyond the fixed corner at 200. Without normalising, the
    // result would have left 200 and right 150.
    Ex(rect)->TrackTo(canvas, 4, -150, -150);
    Ex(rect)->EndTrack(canvas, 4, -150, -150, TRUE);
    EXPECT_EQ(RectOf(rect), plat::Rect(150, 150, 200, 200));
}

TEST_F(ModelTest, SetBoundsWithSizeCodeKeepsAZeroDimension)
{
    CVlxObjectBase* rect = document->MakeRect(kKindRect, {100, 100, 300, 200});
    // The code -2000 makes the other arguments width and height. The 0 leaves the width of 200
    // alone, and the height of 500 puts the bottom at 100 + 500 = 600.
    Ex(rect)->SetBounds(-2000, 0, 500);
    EXPECT_EQ(RectOf(rect), plat::Rect(100, 100, 300, 600));
    plat::Rect p;
    // The core's position has to follow the rectangle.
    rect->Core()->GetPosition(&p.left, &p.top, &p.right, &p.bottom);
    EXPECT_EQ(p, plat::Rect(100, 100, 300, 600));
}

TEST_F(ModelTest, MoveByRecordsTheOffsetActuallyApplied)
{
    Canvas();
    CVlxObjectBase* rect = document->MakeRect(kKindRect, {300, 100, 500, 200});
    // The right side at 500 has 500 units left to the page edge at 1000, so the first call moves
    // by 500 of the 2000 asked. The second call has no room left and must not add a record.
    Ex(rect)->MoveBy(dc.get(), 2000, 0);
    Ex(rect)->MoveBy(dc.get(), 2000, 0);
    const auto undo = document->view.Of(FVM_ADDUNDO);
    ASSERT_EQ(undo.size(), 1u);
    EXPECT_EQ(undo[0].wParam, static_cast<plat::WPARAM>(kUndoMove));
    // An undo of 2000 would put the object in the wrong place, so the record carries the shortened
    // offset.
    EXPECT_EQ(undo[0].move.dx, 500);
    EXPECT_EQ(undo[0].move.dy, 0);
    EXPECT_EQ(undo[0].move.id, rect->Core()->GetId());
}

TEST_F(ModelTest, LockedObjectDoesNotMove)
{
    Canvas();
    CVlxObjectBase* rect = document->MakeRect(kKindRect, {300, 100, 500, 200});
    rect->Core()->SetLocked(TRUE);
    Ex(rect)->MoveBy(dc.get(), 20, 20);
    EXPECT_EQ(RectOf(rect), plat::Rect(300, 100, 500, 200));
    // A refused move leaves no undo record either.
    EXPECT_TRUE(document->view.Of(FVM_ADDUNDO).empty());
}

TEST_F(ModelTest, HandleSquaresAnswerOutsideTheObject)
{
    CVlxObjectBase* rect = document->MakeRect(kKindRect, {200, 200, 400, 300});
    CVlxObjBaseEx* ex = Ex(rect);
    // The handles lie outside the corners: 165 is 35 units before the corner at 200, and 435 and
    // 335 are 35 beyond the one at 400 and 300. The middle of the bottom side answers 6, the
    // inside 0 and a distant point -1.
    EXPECT_EQ(ex->HitTestHandles(165, 165), 1);
    EXPECT_EQ(ex->HitTestHandles(435, 335), 4);
    EXPECT_EQ(ex->HitTestHandles(300, 300), 6);
    EXPECT_EQ(ex->HitTestHandles(300, 250), 0);
    EXPECT_EQ(ex->HitTestHandles(600, 600), -1);
}

// Tracking without applying leaves the view as it was, in full and in outline feedback and
// on 8-bit devices.
class UnappliedTrack : public ModelTest {
protected:
    void ExpectNoTrace(std::initializer_list<LONG> kinds)
    {
        struct Case {
            BOOL quickEdit;
            int bitsPerPixel;
            LONG hit;
        };
        // Each row is the quick edit switch, the colour depth and the hit. Whole moves and handle
        // drags both occur with the switch off and on at 32 bits; the 8-bit rows run with it off.
        const Case cases[] = {{FALSE, 32, 0}, {FALSE, 32, 4}, {TRUE, 32, 0},
                              {TRUE, 32, 7},  {FALSE, 8, 0},  {FALSE, 8, 2}};
        // A smaller view keeps the pixel-exact comparisons quick.
        document = plat::ComPtr<ModelTestDocument>::Attach(new ModelTestDocument(640, 480));
        // With the measure line option on, guide lines are drawn as well and have to vanish with
        // the rest.
        document->measureLine = TRUE;
        for (LONG kind : kinds) {
            const bool pointShape = kind == kKindLine || kind == kKindPolygon || kind == kKindPolyline;
            for (const Case& c : cases) {
                // The override is global, so one left by an 8-bit round would spill into the next.
                plat::GdiContext::ClearScreenCapOverrides();
                if (c.bitsPerPixel == 8) plat::GdiContext::SetScreenCapOverride(plat::BITSPIXEL, 8);
                plat::DeviceContext* canvas = Canvas(640, 480);
                CVlxObjectBase* object = nullptr;
                if (kind == kKindLine) object = MakeLine(document.Get(), {200, 200, 500, 400});
                else if (pointShape) object = MakeShape(document.Get(), kind, {200, 200, 500, 400});
                else if (kind == kKindExternal) object = document->Make(kind);
                else object = document->MakeRect(kind, {200, 200, 500, 400});
                // Without its add-in an external object is its position's grey outline.
                if (kind == kKindExternal) object->Core()->SetPosition(200, 200, 500, 400);
                // The object is drawn once, so the snapshot to return to contains it and feedback
                // over its own pixels is tested too.
                object->Draw(canvas, {0, 0, 640, 480}, 0, 0);
                const QImage before = Snapshot();
                // The snapshot replaced the context, so the new one needs the 8-bit depth set
                // again before tracking starts.
                if (c.bitsPerPixel == 8) dc->GetSafeHdc()->SetDeviceCapOverride(plat::BITSPIXEL, 8);
                document->quickEdit = c.quickEdit;
                // Point shapes are dragged by a vertex, not by a rectangle's side.
                const LONG hit = (c.hit > 2 && pointShape) ? 2 : c.hit;
                CVlxObjBaseEx* ex = Ex(object);
                ex->BeginTrack(dc.get(), hit);
                // Several steps make each TrackTo take off the feedback of the one before; a
                // single step would only test the last removal.
                for (int step = 1; step <= 5; ++step) ex->TrackTo(dc.get(), hit, 37 * step, 23 * step);
                // The offset equals the fifth step, 5 x 37 = 185 and 5 x 23 = 115. FALSE drops the
                // move, so only the feedback is removed.
                ex->EndTrack(dc.get(), hit, 185, 115, FALSE);
                EXPECT_EQ(Snapshot(), before)
                    << "kind " << kind << " hit " << hit << " quick " << c.quickEdit << " bits " << c.bitsPerPixel;
            }
        }
        plat::GdiContext::ClearScreenCapOverrides();
        // A dropped gesture must not reach the undo list.
        EXPECT_TRUE(document->view.Of(FVM_ADDUNDO).empty());
    }
};

TEST_F(UnappliedTrack, RectangleKindsLeaveTheViewByteIdentical)
{
    ExpectNoTrace(
        {kKindRect, kKindEllipse, kKindCheckBox, kKindImageField, kKindImage, kKindStatic, kKindEdit, kKindCombo});
}

TEST_F(UnappliedTrack, TablesPointShapesAndAddInsLeaveTheViewByteIdentical)
{
    ExpectNoTrace({kKindTable, kKindLine, kKindPolygon, kKindPolyline, kKindExternal});
}

// A patterned fill shows its pattern in the move feedback, a see-through background stays
// as it was, and drawing the feedback again takes it off.
TEST_F(ModelTest, PatternedFillsShowTheirPatternInMoveFeedback)
{
    // The fill has a pattern but no background colour, so the gaps must let the view show through.
    const FillBlock pattern{0x000000, kNoBackground, 25};
    for (const LONG kind : {kKindEllipse, kKindPolygon}) {
        CVlxObjectBase* object = nullptr;
        if (kind == kKindEllipse) {
            object = document->MakeRect(kind, {200, 200, 500, 400});
            QueryObjectInterface<ILineFill>(object, IID_ILineFill)->SetFill(reinterpret_cast<const LONG*>(&pattern));
        } else {
            object = MakeShape(document.Get(), kind, {200, 200, 500, 400});
            const auto shape = QueryObjectInterface<IPolygonShape>(object, IID_IPolygonShape);
            PolygonBlock block;
            // The polygon's fill is part of a larger block, which is read first so that its other
            // fields are written back as they were.
            shape->GetPolygonData(&block);
            block.fill = pattern;
            shape->SetPolygonData(&block);
        }
        Canvas(640, 480);
        const QImage before = Snapshot();
        // The object itself is never drawn here: the canvas holds nothing but the feedback, at an
        // offset of 0.
        Ex(object)->DrawMoveOutline(dc.get(), 0, 0, nullptr, TRUE, nullptr);
        const QImage shown = Snapshot();
        int marked = 0;
        // Counts the non-white pixels in the 8 x 8 square around the object's centre at 350, 300.
        // None would mean that no fill was drawn and all 64 a solid one; a pattern lies in
        // between.
        for (int y = 296; y < 304; ++y)
            for (int x = 346; x < 354; ++x) marked += (shown.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu;
        EXPECT_GT(marked, 0) << kind;
        EXPECT_LT(marked, 64) << kind << ": a solid fill instead of the pattern";
        Ex(object)->DrawMoveOutline(dc.get(), 0, 0, nullptr, TRUE, nullptr);
        EXPECT_EQ(Snapshot(), before) << kind;
    }
}

// An image moves as its picture, lightened and inverted, and leaves no trace.
TEST_F(ModelTest, ImageMovesWithItsPictureAndLeavesNoTrace)
{
    // The left 20 columns are black and the right 20 white, so the two halves can be told apart
    // after the picture is stretched.
    QImage halves(40, 20, QImage::Format_RGB32);
    halves.fill(Qt::black);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x) halves.setPixel(x, y, 0xFFFFFFFF);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    halves.save(&buffer, "PNG");
    // The object spans 200 to 600, which puts the border between the halves at 400.
    CVlxObjectBase* image = document->MakeRect(kKindImage, {200, 200, 600, 400});
    QueryObjectInterface<IImageObject>(image, IID_IImageObject)
        ->SetImageBytes(png.constData(), static_cast<LONG>(png.size()));
    Canvas(800, 600);
    const QImage before = Snapshot();
    CVlxObjBaseEx* ex = Ex(image);
    ex->BeginTrack(dc.get(), 0);
    // A fresh canvas drops whatever BeginTrack drew, so the snapshot shows only the outline call
    // that follows.
    Canvas(800, 600);
    ex->DrawMoveOutline(dc.get(), 0, 0, nullptr, FALSE, nullptr);
    const QImage shown = Snapshot();
    // The points at 300 and 500 lie in the middle of the black and the white half. If they were
    // equal, a plain frame or a flat fill would have been drawn.
    EXPECT_NE(shown.pixel(300, 300), shown.pixel(500, 300)) << "the picture's two halves";
    EXPECT_NE(shown.pixel(300, 300) & 0xFFFFFF, 0xFFFFFFu);
    // Closes the first gesture without applying it, so the object is still at its start for the
    // second one.
    ex->EndTrack(dc.get(), 0, 0, 0, FALSE);

    // The second part starts from an empty canvas like the one in the first snapshot, which is why
    // that snapshot can be compared again at the end.
    Canvas(800, 600);
    ex->BeginTrack(dc.get(), 0);
    for (int step = 1; step <= 5; ++step) ex->TrackTo(dc.get(), 0, 37 * step, 23 * step);
    ex->EndTrack(dc.get(), 0, 185, 115, FALSE);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ModelTest, AGuideIsThreeDotsOnThreeOffFromItsStartAndErasesItself)
{
    Canvas(64, 64); // Snapshot replaces the context: dc.get() each time
    const QImage blank = Snapshot();
    // While the option is off the call must draw nothing at all.
    DrawXorGuide(document.Get(), dc.get(), {10, 20}, {10, 0});
    EXPECT_EQ(Snapshot(), blank) << "drawn with the measure line option off";

    document->measureLine = TRUE;
    struct Case {
        plat::Point from, to;
        plat::Point step;
    };
    // Upwards to the view's edge, leftwards, and an odd length that ends inside a dot.
    for (const Case c :
         {Case{{10, 20}, {10, 0}, {0, -1}}, Case{{30, 5}, {0, 5}, {-1, 0}}, Case{{2, 40}, {2, 48}, {0, 1}}}) {
        DrawXorGuide(document.Get(), dc.get(), c.from, c.to);
        const QImage drawn = Snapshot();
        // Each guide runs along one axis, so the larger difference is its length and the other is
        // 0.
        const int length = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
        for (int at = 0; at <= length; ++at) {
            const QPoint p(c.from.x + c.step.x * at, c.from.y + c.step.y * at);
            // The pattern repeats every 6 pixels, with 0 to 2 on and 3 to 5 off, counted from the
            // start whatever the direction. The end point is not drawn: at length 8 the pixels 0
            // to 2 and 6 to 7 are on, and 8 stays blank although its place in the pattern falls in
            // a dot.
            const bool dot = at < length && at % 6 < 3;
            EXPECT_EQ(drawn.pixel(p) != blank.pixel(p), dot)
                << "pixel " << at << " from " << c.from.x << "," << c.from.y;
        }
        // The same call again must erase the guide exactly, including the cut dot at its end.
        DrawXorGuide(document.Get(), dc.get(), c.from, c.to);
        EXPECT_EQ(Snapshot(), blank);
    }
}

TEST_F(ModelTest, OffsetByMovesTheRectangleAndThePositionOfRectangleKinds)
{
    // The page area is 1000 x 800: a move past its edge stops there; a rectangle without
    // width keeps a position one unit wide; a locked object stays.
    struct Case {
        const char* name;
        plat::Rect start;
        plat::Point by;
        bool locked;
        // The object's rectangle and the core's position are expected separately, since they part
        // when the width is 0.
        plat::Rect rect;
        plat::Rect position;
    };
    // Past the right edge 300 shrinks to 100, as 900 may only reach 1000; past the top -100
    // shrinks to -50, as the top starts at 50. Without width the rectangle stays at 110 to 110
    // while the position becomes 110 to 111.
    const Case cases[] = {
        {"inside", {100, 100, 300, 200}, {50, -30}, false, {150, 70, 350, 170}, {150, 70, 350, 170}},
        {"past the right edge", {700, 100, 900, 200}, {300, 0}, false, {800, 100, 1000, 200}, {800, 100, 1000, 200}},
        {"past the top", {100, 50, 300, 150}, {0, -100}, false, {100, 0, 300, 100}, {100, 0, 300, 100}},
        {"no width", {100, 100, 100, 200}, {10, 10}, false, {110, 110, 110, 210}, {110, 110, 111, 210}},
        {"locked", {100, 100, 300, 200}, {50, 50}, true, {100, 100, 300, 200}, {100, 100, 300, 200}},
    };
    // The move with areas moves alike and gives the repaint areas read before and after, the
    // position and the lock.
    const auto check = [](CVlxObjectBase* object, const Case& c, bool withAreas) {
        object->Core()->SetLocked(c.locked ? TRUE : FALSE);
        if (withAreas) {
            plat::Rect area;
            // Read just before the move, as the areas the call reports must match what the object
            // itself gives before and after.
            object->GetInvalidateRect(&area);
            VlxMoveAreas move;
            object->GetExtension()->OffsetByWithAreas(c.by.x, c.by.y, &move);
            EXPECT_EQ(move.before, area);
            object->GetInvalidateRect(&area);
            EXPECT_EQ(move.after, area);
            EXPECT_EQ(move.position, c.position);
            EXPECT_EQ(move.locked, c.locked);
        } else {
            object->GetExtension()->OffsetBy(c.by.x, c.by.y);
        }
        EXPECT_EQ(RectOf(object), c.rect);
        plat::Rect p;
        object->Core()->GetPosition(&p.left, &p.top, &p.right, &p.bottom);
        EXPECT_EQ(p, c.position);
    };
    for (const LONG kind : {kKindRect, kKindStatic, kKindEllipse, kKindEdit, kKindImageField}) {
        for (const Case& c : cases) {
            for (const bool withAreas : {false, true}) {
                SCOPED_TRACE(testing::Message() << "kind " << kind << ", " << c.name << ", areas " << withAreas);
                // A new object for each round, because the last one has been moved and may be
                // locked.
                CVlxObjectBase* object = document->MakeRect(kind, c.start);
                // These two checks make sure the object moves through the interfaces it keeps;
                // without them the loop could take the other route unnoticed.
                ASSERT_NE(object->KeptRectStyle(), nullptr);
                ASSERT_NE(object->KeptRectMove(), nullptr);
                check(object, c, withAreas);
            }
        }
    }
    // A proxy that keeps no rectangle interfaces moves through the ones its component gives.
    for (const Case& c : cases) {
        for (const bool withAreas : {false, true}) {
            SCOPED_TRACE(testing::Message() << "bare proxy, " << c.name << ", areas " << withAreas);
            // Declared before the proxy and so destroyed after it; the component stays alive as
            // long as the proxy uses its core.
            const std::unique_ptr<CVlxObjectBase> component(document->MakeRect(kKindRect, c.start, false));
            CVlxObjectBase bare;
            bare.SetOwner(document.Get());
            bare.AttachComObject(component->Core());
            auto extension = std::make_unique<CVlxRectObjEx>();
            // The extension is tied to the proxy before its ownership passes on, as the local
            // pointer is empty after the move.
            extension->SetObject(&bare);
            bare.SetExtension(std::move(extension));
            // With nothing kept, the moves below have to query the component, and the results must
            // be the same as in the loop above.
            ASSERT_EQ(bare.KeptRectStyle(), nullptr);
            check(&bare, c, withAreas);
        }
    }
}
