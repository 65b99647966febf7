// The drawing tools as the mouse drives them: drags, clicks, cancelling, the point tools,
// click mode and the rubber band.
#include "designer/shell/CVellumixApp.h"
#include "designer/view/LineTools.h"
#include "designer/view/tests/ViewFixture.h"
#include "platform/ui/Cursor.h"
#include "resources/panelry/api/CommandIds.h"

#include <QCursor>
#include <QPixmap>

#include <algorithm>

// Feeds mouse and key messages in client pixels to a view and checks what comes out: creation
// calls recorded by the view doubles, the current tool, the back buffer, the selection, the zoom
// and the cursor. A test picks a tool with SetCurrentTool, sends the messages and then reads the
// results, converting pixels with Doc or document units with Client. The creation list grows
// through a test, so a second creation is found at index 1. Zoom and rubber band presses read
// their later moves and release from the message queue, so those are posted before the press.
class ToolFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // Without snapping, the expected points are plain conversions of the mouse positions.
        SnapOff();
    }
    void TearDown() override
    {
        // Shift and the current tool are put back while m_view still exists. The tool is read
        // through a static call, so a leftover choice could reach the next test.
        Key(Qt::Key_Shift, false);
        m_view->SetCurrentTool(kToolSelect);
        ViewFixture::TearDown();
    }
    // The point is taken by value because ClientToDoc rewrites its arguments in place. This
    // overload hides the base class's Doc(), hence the qualified call.
    plat::Point Doc(plat::Point client) const
    {
        ViewFixture::Doc()->ClientToDoc(&client.x, &client.y);
        return client;
    }
    const std::vector<CreationCall>& Creations() const { return ViewDoubles().creations; }
};

TEST_F(ToolFixture, ARectangleClickAndDragHandTheCornersToTheView)
{
    m_view->SetCurrentTool(kToolRect);
    const plat::Point p(200, 150);
    Mouse(plat::WM_LBUTTONDOWN, p);
    Mouse(plat::WM_LBUTTONUP, p);
    // A press and release without a move still asks for a creation, with both corners equal.
    ASSERT_EQ(Creations().size(), 1u);
    EXPECT_EQ(Creations()[0].kind, kKindRect);
    EXPECT_EQ(Creations()[0].points, (std::vector<plat::Point>{Doc(p), Doc(p)}));
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolSelect); // the creation returned to the select tool

    // The tool has to be chosen again because the first creation gave it up.
    m_view->SetCurrentTool(kToolRect);
    Mouse(plat::WM_LBUTTONDOWN, {300, 300});
    Mouse(plat::WM_MOUSEMOVE, {340, 330});
    // The pointer comes back from (340, 330) to (303, 323), so the second corner must be the
    // release point and not the farthest one reached.
    Mouse(plat::WM_MOUSEMOVE, {303, 323});
    Mouse(plat::WM_LBUTTONUP, {303, 323});
    ASSERT_EQ(Creations().size(), 2u);
    EXPECT_EQ(Creations()[1].points, (std::vector<plat::Point>{Doc({300, 300}), Doc({303, 323})}));
    // The rulers were shown the extent and then told to hide it (the creation's own
    // messages to the frame follow).
    const auto lastExtent = std::find_if(m_frame.messages.rbegin(), m_frame.messages.rend(),
                                         [](const auto& m) { return m.message == RBM_SHOWEXTENT; });
    ASSERT_NE(lastExtent, m_frame.messages.rend());
    EXPECT_EQ(lastExtent->wParam, 0u);
}

TEST_F(ToolFixture, RightClicksCancelADragThenLeaveTheTool)
{
    m_view->SetCurrentTool(kToolEllipse);
    // A deep copy, since the drag draws its feedback into the buffer that is compared later.
    const QImage before = m_view->RenderBackBuffer().copy();
    Mouse(plat::WM_LBUTTONDOWN, {100, 100});
    Mouse(plat::WM_MOUSEMOVE, {180, 160});
    // With a drag running, the right press ends only the drag and the ellipse tool stays current.
    Mouse(plat::WM_RBUTTONDOWN, {180, 160});
    EXPECT_EQ(m_view->BackBuffer(), before); // the feedback went with the drag
    EXPECT_TRUE(Creations().empty());
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolEllipse);
    // The same press with no drag left to cancel goes back to the select tool.
    Mouse(plat::WM_RBUTTONDOWN, {180, 160});
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolSelect);
}

TEST_F(ToolFixture, APolylineLosesAVertexPerRightClick)
{
    m_view->SetCurrentTool(kToolPolyLine);
    const QImage before = m_view->RenderBackBuffer().copy();
    const plat::Point vertices[3] = {{100, 100}, {200, 120}, {220, 220}};
    for (const plat::Point& v : vertices) {
        Mouse(plat::WM_MOUSEMOVE, v);
        Mouse(plat::WM_LBUTTONDOWN, v);
        Mouse(plat::WM_LBUTTONUP, v);
    }
    // The view's own tool object, so Vertices() follows each press below. The cast relies on this
    // identifier belonging to a CPolyLineTool.
    const auto* tool = static_cast<CPolyLineTool*>(CDesignTool::FindTool(kToolPolyLine));
    EXPECT_EQ(tool->Vertices().size(), 3u);
    Mouse(plat::WM_RBUTTONDOWN, {220, 220});
    EXPECT_EQ(tool->Vertices().size(), 2u);
    Mouse(plat::WM_RBUTTONDOWN, {220, 220});
    EXPECT_EQ(tool->Vertices().size(), 1u);
    // With one vertex left there is nothing to step back to, so this press ends the drag but keeps
    // the tool. The counts run 3, 2, 1, then no drag.
    Mouse(plat::WM_RBUTTONDOWN, {220, 220});
    EXPECT_FALSE(tool->IsDragging());
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolPolyLine);
    EXPECT_EQ(m_view->BackBuffer(), before); // every segment and the feedback are gone
    Mouse(plat::WM_RBUTTONDOWN, {220, 220});
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolSelect);
    EXPECT_TRUE(Creations().empty());
}

TEST_F(ToolFixture, ADoubleClickEndsAPolygonAtItsFirstPress)
{
    m_view->SetCurrentTool(kToolPolygon);
    for (const plat::Point v : {plat::Point(100, 100), plat::Point(200, 100)}) {
        Mouse(plat::WM_MOUSEMOVE, v);
        Mouse(plat::WM_LBUTTONDOWN, v);
        Mouse(plat::WM_LBUTTONUP, v);
    }
    Mouse(plat::WM_MOUSEMOVE, {150, 200});
    Mouse(plat::WM_LBUTTONDOWN, {150, 200});
    Mouse(plat::WM_LBUTTONUP, {150, 200});
    // A double click arrives as press, release, double click, release, all at one spot. The first
    // press has already added (150, 200), so the double click must finish the polygon without
    // adding it again: three points, not four.
    Mouse(plat::WM_LBUTTONDBLCLK, {150, 200});
    Mouse(plat::WM_LBUTTONUP, {150, 200});
    ASSERT_EQ(Creations().size(), 1u);
    EXPECT_EQ(Creations()[0].kind, kKindPolygon);
    EXPECT_EQ(Creations()[0].points, (std::vector<plat::Point>{Doc({100, 100}), Doc({200, 100}), Doc({150, 200})}));
}

TEST_F(ToolFixture, ShiftTurnsALineInFifteenDegreeSteps)
{
    m_view->SetCurrentTool(kToolLine);
    Mouse(plat::WM_LBUTTONDOWN, {100, 100});
    // Shift goes down after the press, so the tool has to notice it during the drag.
    Key(Qt::Key_Shift, true);
    Mouse(plat::WM_MOUSEMOVE, {300, 112}); // about 3.4 degrees: onto the horizontal
    // Read while Shift is still held. The move is 200 across and 12 down, and the nearest multiple
    // of 15 degrees is 0, so the end keeps the start's y.
    const plat::Point end = CDesignTool::FindTool(kToolLine)->CurrentPoint();
    EXPECT_EQ(end.y, Doc({100, 100}).y);
    Key(Qt::Key_Shift, false);
    Mouse(plat::WM_LBUTTONUP, {300, 112});
    ASSERT_EQ(Creations().size(), 1u);
    EXPECT_EQ(Creations()[0].kind, kKindLine);
}

TEST_F(ToolFixture, InClickModeTwoClicksFixARectangle)
{
    // The view is never handed this object, so it has to stay alive while the messages below are
    // handled.
    CVellumixApp app;
    app.m_dragMode = 1;
    m_view->SetCurrentTool(kToolRect);
    Mouse(plat::WM_LBUTTONDOWN, {100, 100});
    Mouse(plat::WM_LBUTTONUP, {100, 100});
    Mouse(plat::WM_MOUSEMOVE, {150, 170});
    // The first click has only fixed a corner. In drag mode the same press and release would
    // already have made a rectangle.
    EXPECT_TRUE(Creations().empty());
    Mouse(plat::WM_LBUTTONDOWN, {150, 170});
    Mouse(plat::WM_LBUTTONUP, {150, 170});
    ASSERT_EQ(Creations().size(), 1u);
    EXPECT_EQ(Creations()[0].points, (std::vector<plat::Point>{Doc({100, 100}), Doc({150, 170})}));
}

TEST_F(ToolFixture, ARubberBandSelectsTheObjectsWhollyInside)
{
    CVlxObjectBase* inside = Make(kKindRect, {1000, 1000, 2000, 2000});
    // Overlaps the band, which spans 500 to 2500, but runs on to 9000, so touching the band is not
    // enough to be selected.
    CVlxObjectBase* across = Make(kKindRect, {1500, 1500, 9000, 9000});
    const plat::Point from = Client({500, 500});
    const plat::Point to = Client({2500, 2500});
    // The band's own loop takes the moves and the release that wait for it.
    plat::PostMessage(m_view->GetSafeHwnd(), plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(to.x, to.y));
    // Queued ahead of the press because Mouse does not return from the press until the band's loop
    // ends, and this release is what ends it.
    plat::PostMessage(m_view->GetSafeHwnd(), plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(to.x, to.y));
    const QImage before = m_view->RenderBackBuffer().copy();
    Mouse(plat::WM_LBUTTONDOWN, from);
    EXPECT_TRUE(Sel().Contains(inside));
    EXPECT_FALSE(Sel().Contains(across));
    // The selection goes first, since its marks would otherwise differ from the picture taken with
    // nothing selected.
    Sel().RemoveAll(TRUE);
    EXPECT_EQ(m_view->BackBuffer(), before); // the band was erased
}

TEST_F(ToolFixture, ZoomToolsStopAtTheirLimits)
{
    m_view->SetZoom(0, 8.0);
    m_view->SetCurrentTool(kToolZoomIn);
    // At the upper limit the press changes nothing. No release is queued for it, unlike for the
    // press that really zooms below.
    Mouse(plat::WM_LBUTTONDOWN, {100, 100});
    EXPECT_DOUBLE_EQ(m_view->Zoom(), 8.0);
    m_view->SetZoom(0, 0.1);
    m_view->SetCurrentTool(kToolZoomOut);
    Mouse(plat::WM_LBUTTONDOWN, {100, 100});
    EXPECT_DOUBLE_EQ(m_view->Zoom(), 0.1);
    m_view->SetZoom(0, 1.0);
    m_view->SetCurrentTool(kToolZoomIn);
    // The release waits at the press point, so the band has no size and counts as a click: 1.0
    // becomes 1.5.
    plat::PostMessage(m_view->GetSafeHwnd(), plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(100, 100));
    Mouse(plat::WM_LBUTTONDOWN, {100, 100}); // a click zooms in by 1.5
    EXPECT_DOUBLE_EQ(m_view->Zoom(), 1.5);
    Mouse(plat::WM_RBUTTONDOWN, {100, 100});
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolSelect);
    m_view->SetZoom(0, 1.0);
}

TEST_F(ToolFixture, ASmallZoomBandZoomsInAtItsCentre)
{
    m_view->SetZoom(0, 1.0);
    m_view->SetCurrentTool(kToolZoomIn);
    plat::PostMessage(m_view->GetSafeHwnd(), plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(108, 130));
    plat::PostMessage(m_view->GetSafeHwnd(), plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(108, 130));
    // The band runs from (100, 100) to (108, 130). Fitting the view to it would give a far larger
    // factor, so the step of a plain click is used instead.
    Mouse(plat::WM_LBUTTONDOWN, {100, 100}); // 8 x 30 pixels: too narrow to zoom to
    EXPECT_DOUBLE_EQ(m_view->Zoom(), 1.5);
    m_view->SetZoom(0, 1.0);
}

TEST_F(ToolFixture, ShiftAndControlClicksChangeTheSetWithoutDragging)
{
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 2000, 2000});
    CVlxObjectBase* b = Make(kKindRect, {3000, 3000, 4000, 4000});
    CVlxObjectBase* c = Make(kKindRect, {5000, 1000, 6000, 2000});
    Mouse(plat::WM_LBUTTONDOWN, Client({1500, 1000})); // on a's border: selects it
    Mouse(plat::WM_LBUTTONUP, Client({1500, 1000}));
    Key(Qt::Key_Shift, true);
    for (CVlxObjectBase* added : {b, c}) {
        // The middle of the object's top edge: (3500, 3000) for b and (5500, 1000) for c.
        const plat::Point p = Client({Position(added).left + 500, Position(added).top});
        Mouse(plat::WM_LBUTTONDOWN, p);
        // A press with Shift only changes the set. Tracking here would let the next move drag the
        // selection.
        EXPECT_FALSE(Sel().IsTracking());
        Mouse(plat::WM_LBUTTONUP, p);
    }
    EXPECT_EQ(Sel().GetCount(), 3);
    // The object added last becomes the head.
    EXPECT_EQ(Sel().Head(), c);
    // Shift on a member takes it out.
    Mouse(plat::WM_LBUTTONDOWN, Client({3500, 3000}));
    Mouse(plat::WM_LBUTTONUP, Client({3500, 3000}));
    Key(Qt::Key_Shift, false);
    EXPECT_FALSE(Sel().Contains(b));
    // Control on a member's body makes it the reference (the head).
    Key(Qt::Key_Control, true);
    // The middle of a, away from its border. The head is c at this point, so finding a there
    // afterwards shows that the click reordered the set without changing its count.
    Mouse(plat::WM_LBUTTONDOWN, Client({1500, 1500}));
    Mouse(plat::WM_LBUTTONUP, Client({1500, 1500}), plat::MK_CONTROL);
    Key(Qt::Key_Control, false);
    EXPECT_EQ(Sel().Head(), a);
    EXPECT_EQ(Sel().GetCount(), 2);
}

TEST_F(ToolFixture, ToolCommandsMakeTheirToolCurrentAndTheLockToggles)
{
    struct Case {
        unsigned command;
        LONG tool;
    };
    // The select command comes last, so the loop also ends on the select tool.
    for (const Case& c : {Case{ID_INSERT_RECTANGLE, kToolRect}, Case{ID_INSERT_LINE, kToolLine},
                          Case{ID_INSERT_IMAGE, kToolImage}, Case{ID_INSERT_TABLE, kToolTable},
                          Case{ID_INSERT_COMBO_BOX, kToolComboBox}, Case{ID_INSERT_SELECT, kToolSelect}}) {
        ASSERT_TRUE(CVellumixView::IsViewCommand(c.command));
        EXPECT_TRUE(m_view->IsViewCommandEnabled(c.command));
        m_view->OnViewCommand(c.command);
        EXPECT_EQ(CVellumixView::CurrentToolId(), c.tool) << c.command;
        EXPECT_TRUE(m_view->IsViewCommandChecked(c.command)) << c.command;
    }
    // The lock's starting state is not assumed. Two toggles bring it back, so the test leaves it
    // as found.
    const bool locked = CVellumixView::ToolLock();
    m_view->OnViewCommand(ID_INSERT_TOOL_LOCK);
    EXPECT_EQ(CVellumixView::ToolLock(), !locked);
    EXPECT_EQ(m_view->IsViewCommandChecked(ID_INSERT_TOOL_LOCK), !locked);
    m_view->OnViewCommand(ID_INSERT_TOOL_LOCK);
    EXPECT_EQ(CVellumixView::ToolLock(), locked);
}

TEST_F(ToolFixture, ZoomAndHandToolsShowTheResourceLibrarysCursors)
{
    const plat::HCURSOR arrow = plat::LoadStandardCursor(plat::IDC_ARROW);
    std::vector<plat::HCURSOR> shown;
    for (LONG code : {kToolZoomIn, kToolZoomOut, kToolHand}) {
        SCOPED_TRACE(code);
        m_view->SetCurrentTool(code);
        // The arrow is set first so that a handler that does nothing fails the comparison below.
        plat::SetCursor(arrow);
        // The low word carries the hit-test code and the high word the mouse message, as
        // WM_SETCURSOR expects.
        m_view->SendMessage(plat::WM_SETCURSOR, 0, plat::MAKELPARAM(plat::HTCLIENT, plat::WM_MOUSEMOVE));
        const plat::HCURSOR cursor = plat::GetCursor();
        ASSERT_NE(cursor, nullptr);
        EXPECT_NE(cursor, arrow);
        // A picture of the library's size, not one of the system's shapes.
        EXPECT_EQ(plat::ToQCursor(cursor).shape(), Qt::BitmapCursor);
        EXPECT_EQ(plat::ToQCursor(cursor).pixmap().size(), QSize(32, 32));
        // The tool keeps its copy: asking again shows the same cursor.
        m_view->SendMessage(plat::WM_SETCURSOR, 0, plat::MAKELPARAM(plat::HTCLIENT, plat::WM_MOUSEMOVE));
        // Handles are compared, not pictures, so a cursor built anew for each request would fail
        // here.
        EXPECT_EQ(plat::GetCursor(), cursor);
        shown.push_back(cursor);
    }
    EXPECT_EQ(plat::ToQCursor(shown[0]).hotSpot(), QPoint(11, 11));
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[1], shown[2]);
    // The other tools keep the arrow or their own shapes.
    m_view->SetCurrentTool(kToolSelect);
    m_view->SendMessage(plat::WM_SETCURSOR, 0, plat::MAKELPARAM(plat::HTCLIENT, plat::WM_MOUSEMOVE));
    // Leaving the zoom tool must also drop its cursor, even though the tool keeps its copy.
    EXPECT_NE(plat::GetCursor(), shown[0]);
}
