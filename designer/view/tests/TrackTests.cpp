// Moving, resizing and copying the selection by dragging with the select tool.
#include "designer/view/tests/ViewFixture.h"
#include "common/VlxObjBaseExV.h"
#include "common/VlxPageBase.h"
#include "document/api/DCState.h"
#include "objects/api/ILineShape.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>

namespace {

plat::Point Shifted(plat::Point p, LONG dx, LONG dy) { return {p.x + dx, p.y + dy}; }

} // namespace

class TrackFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        SnapOff();
        a = Make(kKindRect, {1000, 1000, 2000, 2000});
        b = Make(kKindRect, {3000, 3000, 4000, 4000});
        m_doc.SetModifiedFlag(false);
    }
    void TearDown() override
    {
        Key(Qt::Key_Control, false);
        ViewFixture::TearDown();
    }
    void SelectBoth()
    {
        Sel().Add(a, TRUE);
        Sel().Add(b, TRUE);
    }
    // A point on the band of the frame of both objects.
    plat::Point OnFrame() const { return Client({990, 2500}); }

    CVlxObjectBase* a = nullptr;
    CVlxObjectBase* b = nullptr;
};

TEST_F(TrackFixture, PressAndReleaseOnTheFrameChangesNothing)
{
    SelectBoth();
    Mouse(plat::WM_LBUTTONDOWN, OnFrame());
    EXPECT_TRUE(Sel().IsTracking());
    Mouse(plat::WM_LBUTTONUP, OnFrame());
    EXPECT_FALSE(Sel().IsTracking());
    EXPECT_TRUE(ViewDoubles().undo.empty());
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(Position(a), plat::Rect(1000, 1000, 2000, 2000));
}

TEST_F(TrackFixture, AMoveBackToTheStartCommitsNoMove)
{
    SelectBoth();
    Mouse(plat::WM_LBUTTONDOWN, OnFrame());
    Mouse(plat::WM_MOUSEMOVE, Shifted(OnFrame(), 20, 10));
    Mouse(plat::WM_MOUSEMOVE, OnFrame());
    Mouse(plat::WM_LBUTTONUP, OnFrame());
    EXPECT_TRUE(ViewDoubles().undo.empty());
    EXPECT_EQ(Position(b), plat::Rect(3000, 3000, 4000, 4000));

    // The same for a single object moved by its body.
    Sel().RemoveAll(TRUE);
    const plat::Point body = Client({3500, 3500});
    Mouse(plat::WM_LBUTTONDOWN, body);
    Mouse(plat::WM_MOUSEMOVE, Shifted(body, 15, 0));
    Mouse(plat::WM_MOUSEMOVE, body);
    Mouse(plat::WM_LBUTTONUP, body);
    EXPECT_TRUE(ViewDoubles().undo.empty());
    EXPECT_EQ(Position(b), plat::Rect(3000, 3000, 4000, 4000));
}

TEST_F(TrackFixture, AMultipleMoveLeavesLockedObjectsAndListsOnlyTheMovedOnes)
{
    a->Core()->SetLocked(TRUE);
    SelectBoth();
    Mouse(plat::WM_LBUTTONDOWN, OnFrame());
    Mouse(plat::WM_MOUSEMOVE, Shifted(OnFrame(), 10, 20));
    Mouse(plat::WM_LBUTTONUP, Shifted(OnFrame(), 10, 20));
    const auto dx = static_cast<LONG>(10 * m_view->UnitsPerPixel());
    const auto dy = static_cast<LONG>(20 * m_view->UnitsPerPixel());
    EXPECT_EQ(Position(a), plat::Rect(1000, 1000, 2000, 2000));
    EXPECT_EQ(Position(b), plat::Rect(3000 + dx, 3000 + dy, 4000 + dx, 4000 + dy));
    ASSERT_EQ(ViewDoubles().undo.size(), 1u);
    EXPECT_EQ(ViewDoubles().undo[0].type, kUndoMove);
    EXPECT_EQ(ViewDoubles().undo[0].ids, std::vector<LONG>{b->Core()->GetId()});
    EXPECT_EQ(ViewDoubles().undo[0].offsets, std::vector<plat::Point>{plat::Point(dx, dy)});
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(TrackFixture, AMultipleMoveCommitsTheOffsetItsFeedbackShowed)
{
    // The locked object reaches the page's left edge, the movable one does not: the shown
    // frame of the movable objects may go left, and so does the commit.
    a->Core()->SetLocked(TRUE);
    a->Core()->SetPosition(0, 1000, 500, 2000);
    SelectBoth();
    const plat::Point start = Client({2500, 990});
    Mouse(plat::WM_LBUTTONDOWN, start);
    ASSERT_TRUE(Sel().IsTracking());
    Mouse(plat::WM_MOUSEMOVE, Shifted(start, -30, 0));
    Mouse(plat::WM_LBUTTONUP, Shifted(start, -30, 0));
    const auto dx = static_cast<LONG>(-30 * m_view->UnitsPerPixel());
    EXPECT_EQ(Position(b).left, 3000 + dx);
}

TEST_F(TrackFixture, AControlDropCopiesTheSelectionFiftyUnitsAway)
{
    a->Core()->SetLocked(TRUE);
    SelectBoth();
    Mouse(plat::WM_LBUTTONDOWN, OnFrame());
    Key(Qt::Key_Control, true);
    Mouse(plat::WM_MOUSEMOVE, Shifted(OnFrame(), 2, 2)); // about 30 units
    Mouse(plat::WM_LBUTTONUP, Shifted(OnFrame(), 2, 2), plat::MK_CONTROL);
    Key(Qt::Key_Control, false);

    const VlxObjectList& objects = *Layer()->GetObjectList();
    ASSERT_EQ(objects.size(), 4u);
    CVlxObjectBase* copyOfA = objects[2];
    CVlxObjectBase* copyOfB = objects[3];
    EXPECT_EQ(Position(a), plat::Rect(1000, 1000, 2000, 2000));
    EXPECT_EQ(Position(copyOfA), plat::Rect(1050, 1050, 2050, 2050)); // locked sources are copied in place too
    EXPECT_TRUE(copyOfA->Core()->GetLocked());
    EXPECT_EQ(Position(copyOfB), plat::Rect(3050, 3050, 4050, 4050));
    EXPECT_EQ(Sel().GetCount(), 2);
    EXPECT_TRUE(Sel().Contains(copyOfA) && Sel().Contains(copyOfB));
    ASSERT_EQ(ViewDoubles().undo.size(), 1u);
    EXPECT_EQ(ViewDoubles().undo[0].type, 2);
    EXPECT_EQ(ViewDoubles().undo[0].ids.size(), 2u);
    EXPECT_NE(copyOfA->Core()->GetId(), a->Core()->GetId());
}

TEST_F(TrackFixture, AFrameDraggedPastThePageEndsInsideIt)
{
    SelectBoth();
    Mouse(plat::WM_LBUTTONDOWN, OnFrame());
    Mouse(plat::WM_MOUSEMOVE, Shifted(OnFrame(), -400, -400));
    Mouse(plat::WM_LBUTTONUP, Shifted(OnFrame(), -400, -400));
    EXPECT_EQ(Position(a).left, 0);
    EXPECT_EQ(Position(a).top, 0);
    EXPECT_EQ(Position(b), plat::Rect(2000, 2000, 3000, 3000));
}

TEST_F(TrackFixture, TheScreenShowsTheDroppedObjectOnceThePaintRan)
{
    // On the screen, not through the test's own rendering: the feedback was shown as drawn,
    // the drop's repaint renders the page again.
    m_frame.GetWidget()->show();
    QApplication::processEvents();
    const plat::Point body = Client({3500, 3500});
    Mouse(plat::WM_LBUTTONDOWN, body);
    Mouse(plat::WM_MOUSEMOVE, {body.x + 40, body.y + 30});
    Mouse(plat::WM_LBUTTONUP, {body.x + 40, body.y + 30});
    ASSERT_NE(Position(b).left, 3000);
    QApplication::processEvents();
    const QImage shown = m_view->BackBuffer().copy();
    EXPECT_EQ(shown, m_view->RenderBackBuffer());
}

TEST_F(TrackFixture, AMoveOfManyObjectsLeavesTheScreenAsTheMovedPageRendersIt)
{
    // Outlines drawn straight on the view (quick edit) or as drag images, the drop repainted
    // by the next paint, or first a press on the frame that draws over the waiting area.
    struct Case {
        BOOL quickEdit;
        bool pressBeforeThePaint;
    };
    for (const Case c : {Case{TRUE, false}, Case{TRUE, true}, Case{FALSE, false}, Case{FALSE, true}}) {
        SCOPED_TRACE(testing::Message() << "quick edit " << c.quickEdit << ", press " << c.pressBeforeThePaint);
        Doc()->SetQuickEdit(c.quickEdit);
        m_frame.GetWidget()->show();
        Sel().RemoveAll(TRUE);
        std::vector<CVlxObjectBase*> made;
        for (LONG i = 0; i < 12; ++i) {
            const LONG x = 4500 + (i % 4) * 700;
            const LONG y = 1000 + (i / 4) * 500;
            const LONG kind = i % 3 == 0 ? kKindStatic : i % 3 == 1 ? kKindRect : kKindEllipse;
            made.push_back(Make(kind, {x, y, x + 600, y + 400}));
            Sel().Add(made.back(), TRUE);
        }
        const plat::Point farCorner = Client({7300, 2400});
        ASSERT_TRUE(m_view->GetClientRect().PtInRect(farCorner));
        QApplication::processEvents();
        m_view->RenderBackBuffer();
        const plat::Point start = Client({4490, 1500});
        Mouse(plat::WM_LBUTTONDOWN, start);
        ASSERT_TRUE(Sel().IsTracking());
        Mouse(plat::WM_MOUSEMOVE, Shifted(start, 12, 7));
        Mouse(plat::WM_MOUSEMOVE, Shifted(start, 25, 15));
        Mouse(plat::WM_LBUTTONUP, Shifted(start, 25, 15));
        ASSERT_EQ(ViewDoubles().undo.size(), 1u);
        EXPECT_EQ(ViewDoubles().undo[0].ids.size(), 12u);
        if (c.pressBeforeThePaint) {
            const plat::Point frame = Client({4490 + static_cast<LONG>(25 * m_view->UnitsPerPixel()), 1500});
            Mouse(plat::WM_LBUTTONDOWN, frame);
            EXPECT_TRUE(Sel().IsTracking());
            Mouse(plat::WM_LBUTTONUP, frame);
        }
        QApplication::processEvents();
        const QImage shown = m_view->BackBuffer().copy();
        EXPECT_EQ(shown, m_view->RenderBackBuffer());
        Sel().RemoveAll(FALSE);
        for (CVlxObjectBase* object : made) {
            std::erase(*Layer()->GetObjectList(), object);
            delete object;
        }
        ViewDoubles() = {};
    }
}

TEST_F(TrackFixture, EachStepOfAMultipleMoveShowsEveryMovedObjectsOwnOutline)
{
    // Quick edit: rectangles and labels are outlined together, the ellipse and the flat line
    // draw their own outlines between them; the locked rectangle shows none. Within the frame,
    // the screen must be the one before the drag with each object's outline drawn over it.
    Doc()->SetQuickEdit(TRUE);
    Doc()->SetMeasureLine(FALSE);
    a->Core()->SetLocked(TRUE);
    Make(kKindStatic, {2200, 1000, 2900, 1400});
    Make(kKindEllipse, {2200, 1600, 2900, 2200});
    CVlxObjectBase* line = Make(kKindLine, {1100, 2500, 2600, 2500});
    plat::ComPtr<ILineShape> shape;
    ASSERT_EQ(line->Core()->QueryInterface(IID_ILineShape, shape.PutVoid()), S_OK);
    const LONG ends[4] = {1100, 2500, 2600, 2500};
    shape->SetArrow(ends);
    line->GetExtension()->UpdatePosition();
    Make(kKindRect, {2300, 3000, 2900, 3600});
    for (CVlxObjectBase* object : *Layer()->GetObjectList()) Sel().Add(object, TRUE);
    m_frame.GetWidget()->show();
    QApplication::processEvents();
    m_view->RenderBackBuffer();

    Mouse(plat::WM_LBUTTONDOWN, OnFrame());
    ASSERT_TRUE(Sel().IsTracking());
    const QImage before = m_view->BackBuffer().copy();
    const plat::Rect movable(1100, 1000, 4000, 4000);
    for (const plat::Point step : {plat::Point(20, 10), plat::Point(35, 25), plat::Point(-15, 5)}) {
        SCOPED_TRACE(testing::Message() << "step " << step.x << ", " << step.y);
        Mouse(plat::WM_MOUSEMOVE, Shifted(OnFrame(), step.x, step.y));
        const auto dx = static_cast<LONG>(step.x * m_view->UnitsPerPixel());
        const auto dy = static_cast<LONG>(step.y * m_view->UnitsPerPixel());
        QImage expected = before.copy();
        {
            auto dc = plat::DeviceContext::ForImage(&expected);
            DCState state;
            ASSERT_EQ(Doc()->PrepareViewDC(dc.get(), &state), S_OK);
            for (CVlxObjectBase* object : *Layer()->GetObjectList())
                if (!object->Core()->GetLocked())
                    object->GetExtension()->DrawMoveOutline(dc.get(), dx, dy, nullptr, TRUE, nullptr);
            Doc()->RestoreViewDC(dc.get(), &state);
        }
        // Inside the frame where it was and where it is, clear of its dotted edges.
        const plat::Point from = Client(movable.TopLeft());
        const plat::Point to = Client(movable.Offsetted(dx, dy).BottomRight());
        const QRect inside(QPoint(from.x + std::max(0, step.x) + 2, from.y + std::max(0, step.y) + 2),
                           QPoint(to.x - std::max(0, step.x) - 2, to.y - std::max(0, step.y) - 2));
        ASSERT_GT(inside.width(), 100);
        EXPECT_EQ(m_view->BackBuffer().copy(inside), expected.copy(inside));
    }
    Mouse(plat::WM_LBUTTONUP, Shifted(OnFrame(), -15, 5));
}

TEST_F(ViewFixture, TheRotateToolTurnsALineByItsHandle)
{
    SnapOff();
    CVlxObjectBase* line = Make(kKindLine, {1000, 1000, 3000, 1000});
    plat::ComPtr<ILineShape> shape;
    ASSERT_EQ(line->Core()->QueryInterface(IID_ILineShape, shape.PutVoid()), S_OK);
    const LONG ends[4] = {1000, 1000, 3000, 1000};
    shape->SetArrow(ends);
    line->GetExtension()->UpdatePosition();
    Sel().Add(line, TRUE);
    m_view->OnRotateTool();
    ASSERT_EQ(CVellumixView::CurrentToolId(), kToolRotate);
    LONG code = -1;
    ASSERT_EQ(Sel().HitTestRotate(3000, 1000, &code), line);
    ASSERT_GT(code, 0);

    const plat::Point handle = Client({3000, 1000});
    Mouse(plat::WM_LBUTTONDOWN, handle);
    EXPECT_TRUE(Sel().IsTracking());
    Mouse(plat::WM_MOUSEMOVE, {handle.x - 40, handle.y + 60});
    Mouse(plat::WM_LBUTTONUP, {handle.x - 40, handle.y + 60});
    EXPECT_FALSE(Sel().IsTracking());
    ASSERT_EQ(ViewDoubles().undo.size(), 1u);
    EXPECT_EQ(ViewDoubles().undo[0].type, kUndoRotate);
    LONG turned[4] = {};
    shape->GetArrow(turned);
    EXPECT_NE(turned[3], turned[1]); // no longer horizontal
    m_view->SetCurrentTool(kToolSelect);
}

TEST_F(TrackFixture, AMultipleMoveOverTwoLayersIsUndoneAndRedoneWithItsSelection)
{
    // The selection alternates between two layers; one object is locked. Undo and redo move
    // exactly the moved objects and select the whole selection again in its order, telling
    // the frame of each; once the later layer is hidden, undo selects only the visible ones.
    CVlxLayerBase* later = nullptr;
    ASSERT_EQ(Doc()->CreateLayer(&later), S_OK);
    Doc()->GetCurrentPageObject()->GetLayerList()->push_back(later);
    CVlxObjectBase* label = Make(kKindStatic, {1000, 5000, 2000, 5500}, later);
    CVlxObjectBase* ellipse = Make(kKindEllipse, {2500, 5000, 3500, 6000}, later);
    CVlxObjectBase* locked = Make(kKindRect, {4500, 1000, 5000, 1500});
    locked->Core()->SetLocked(TRUE);
    const std::vector<CVlxObjectBase*> chosen{locked, a, label, b, ellipse};
    for (CVlxObjectBase* object : chosen) Sel().Add(object, TRUE);
    const std::deque<CVlxObjectBase*> order = Sel().Objects();
    std::vector<plat::Rect> before;
    for (CVlxObjectBase* object : chosen) before.push_back(Position(object));

    const plat::Point start = Client({990, 2500});
    Mouse(plat::WM_LBUTTONDOWN, start);
    ASSERT_TRUE(Sel().IsTracking());
    // The repaint area the drop starts from covers every selected object.
    plat::Rect area;
    for (CVlxObjectBase* object : chosen) {
        plat::Rect r;
        object->GetInvalidateRect(&r);
        area = object == chosen.front() ? r
                                        : plat::Rect(std::min(area.left, r.left), std::min(area.top, r.top),
                                                     std::max(area.right, r.right), std::max(area.bottom, r.bottom));
    }
    EXPECT_EQ(Sel().InvalidBounds(), area);
    Mouse(plat::WM_MOUSEMOVE, Shifted(start, 20, 10));
    Mouse(plat::WM_LBUTTONUP, Shifted(start, 20, 10));
    const auto dx = static_cast<LONG>(20 * m_view->UnitsPerPixel());
    const auto dy = static_cast<LONG>(10 * m_view->UnitsPerPixel());
    std::vector<plat::Rect> after = before;
    for (size_t i = 1; i < after.size(); ++i) after[i].Offset(dx, dy);
    auto positions = [&] {
        std::vector<plat::Rect> now;
        for (CVlxObjectBase* object : chosen) now.push_back(Position(object));
        return now;
    };
    ASSERT_EQ(positions(), after);
    // The bounds the drop left equal those worked out afresh.
    const plat::Rect dropBounds = Sel().Bounds();
    const plat::Rect dropArea = Sel().InvalidBounds();
    Sel().GetBounds();
    EXPECT_EQ(dropBounds, Sel().Bounds());
    EXPECT_EQ(dropArea, Sel().InvalidBounds());
    auto selectedIds = [&] {
        std::vector<plat::WPARAM> ids;
        for (const RecordingFrame::Message& m : m_frame.messages)
            if (m.message == OBM_SELECTITEM) ids.push_back(m.wParam);
        m_frame.messages.clear();
        return ids;
    };
    // The frame hears of them as they are added again: the earliest selected first.
    std::vector<plat::WPARAM> orderIds;
    for (CVlxObjectBase* object : order)
        orderIds.insert(orderIds.begin(), static_cast<plat::WPARAM>(object->Core()->GetId()));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        m_frame.messages.clear();
        m_view->EditUndo();
        EXPECT_EQ(positions(), before);
        EXPECT_EQ(Sel().Objects(), order);
        EXPECT_EQ(selectedIds(), orderIds);
        m_view->EditRedo();
        EXPECT_EQ(positions(), after);
        EXPECT_EQ(Sel().Objects(), order);
        EXPECT_EQ(selectedIds(), orderIds);
    }

    later->GetRecord()->visible = 0;
    m_view->EditUndo();
    EXPECT_EQ(positions(), before);
    std::deque<CVlxObjectBase*> visible = order;
    std::erase_if(visible, [&](CVlxObjectBase* o) { return o == label || o == ellipse; });
    EXPECT_EQ(Sel().Objects(), visible);
    later->GetRecord()->visible = 1;
    Sel().RemoveAll(FALSE);
}

TEST_F(TrackFixture, AMoveOfManyObjectsUndoneAndRedoneLeavesTheScreenAsThePageRendersIt)
{
    // More objects than are marked one by one: undo selects them again in one go, and the
    // marks' area, the frame and the areas the objects left must all be painted again.
    Doc()->SetQuickEdit(TRUE);
    m_frame.GetWidget()->show();
    Sel().RemoveAll(TRUE);
    for (LONG i = 0; i < 120; ++i) {
        const LONG x = 4500 + (i % 12) * 250;
        const LONG y = 1000 + (i / 12) * 250;
        Make(i % 2 ? kKindStatic : kKindRect, {x, y, x + 200, y + 200});
    }
    QApplication::processEvents();
    // Selected by a rubber band around them, all in one go.
    const plat::Point from = Client({4400, 900});
    const plat::Point to = Client({7500, 3500});
    m_view->SelectObjectsInRect(from.x, from.y, to.x, to.y);
    ASSERT_EQ(Sel().GetCount(), 120);
    QApplication::processEvents();
    // The screen is taken before each render, which draws into the same buffer.
    const QImage selected = m_view->BackBuffer().copy();
    EXPECT_EQ(selected, m_view->RenderBackBuffer());
    const plat::Point start = Client({4490, 1500});
    Mouse(plat::WM_LBUTTONDOWN, start);
    ASSERT_TRUE(Sel().IsTracking());
    // Far enough that the areas the objects left lie beyond the margins of where they went.
    Mouse(plat::WM_MOUSEMOVE, Shifted(start, 100, 60));
    Mouse(plat::WM_LBUTTONUP, Shifted(start, 100, 60));
    ASSERT_EQ(ViewDoubles().undo.size(), 1u);
    for (const bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "undo" : "redo");
        QApplication::processEvents();
        if (undo) m_view->EditUndo();
        else m_view->EditRedo();
        EXPECT_EQ(Sel().GetCount(), 120);
        QApplication::processEvents();
        const QImage shown = m_view->BackBuffer().copy();
        EXPECT_EQ(shown, m_view->RenderBackBuffer());
    }
    // Nothing else repaints where the marks were when the selection is let go.
    m_view->ClearSelection();
    QApplication::processEvents();
    const QImage cleared = m_view->BackBuffer().copy();
    EXPECT_EQ(cleared, m_view->RenderBackBuffer());
}
