// The view's answers to the add-in tool, an item active in place, the Control key during a
// drag and the focus.
#include "designer/model/DesignerCursors.h"
#include "designer/view/commands/ModePageCommands.h"
#include "designer/view/tests/ViewFixture.h"
#include "platform/ui/Cursor.h"

namespace {

// Adds a recording window in the role of the application's main window, next to the recording
// frame that the base fixture puts round the view. Messages meant for the one can thus be told
// from those for the other.
class ModeCommandFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_TRUE(m_main.Create("main", 0, plat::Rect(0, 0, 10, 10), nullptr));
        plat::SetMainWindow(m_main.GetSafeHwnd());
    }
    void TearDown() override
    {
        // The main window is withdrawn before it is destroyed, so that nothing sent while the view
        // is torn down goes to a dead handle.
        plat::SetMainWindow(nullptr);
        m_main.DestroyWindow();
        ViewFixture::TearDown();
    }
    RecordingFrame m_main;
};

} // namespace

TEST_F(ModeCommandFixture, CancellingTheAddInToolTellsTheMainFrameOnlyWhenItIsCurrent)
{
    m_view->SetCurrentTool(kToolRect);
    EXPECT_EQ(m_view->SendMessage(FVM_CANCELEXTERNALTOOL, 0, 0), 0);
    // Lets posted messages arrive before counting; otherwise a count of 0 could merely mean that
    // the message was still in the queue.
    QApplication::processEvents();
    EXPECT_EQ(m_main.Count(MFM_TOOLFINISHED), 0u);
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolRect);

    m_view->SetCurrentTool(kToolAddIn);
    m_view->SendMessage(FVM_CANCELEXTERNALTOOL, 0, 0);
    QApplication::processEvents();
    EXPECT_EQ(m_main.Count(MFM_TOOLFINISHED), 1u);
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolSelect);
}

TEST_F(ModeCommandFixture, CancelAndCloseItemEndTheItemActiveInPlace)
{
    for (const unsigned command : {kCommandCancelMode, kCommandCloseItem}) {
        // Each pass activates an item anew, because the command of the pass before has ended the
        // last one.
        m_view->SendMessage(FVM_OLEITEMSTATE, 1, 0);
        ASSERT_EQ(m_view->ViewState(), kViewItemActive);
        EXPECT_FALSE(m_view->IsViewCommandEnabled(kCommandFillInTest));
        EXPECT_TRUE(m_view->IsViewCommandEnabled(command));
        m_view->OnViewCommand(command);
        EXPECT_EQ(m_view->ViewState(), kViewDesigning) << command;
        EXPECT_EQ(m_view->WorkingMode(), 0);
    }
}

TEST_F(ModeCommandFixture, ControlTurnsAMoveDragIntoACopyCursorAndBack)
{
    SnapOff();
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 2000, 2000});
    CVlxObjectBase* b = Make(kKindRect, {3000, 3000, 4000, 4000});
    // Without a drag the key leaves the cursor alone.
    const plat::HCURSOR arrow = plat::LoadStandardCursor(plat::IDC_ARROW);
    plat::SetCursor(arrow);
    Key(Qt::Key_Control, true);
    Key(Qt::Key_Control, false);
    EXPECT_EQ(plat::GetCursor(), arrow);

    Sel().Add(a, TRUE);
    Sel().Add(b, TRUE);
    // The two objects together span 1000 to 4000. The point lies 10 units left of that span, and
    // its y of 2500 falls in the gap between 2000 and 3000, so the press meets the frame round
    // both and neither object.
    const plat::Point onFrame = Client({990, 2500});
    Mouse(plat::WM_LBUTTONDOWN, onFrame);
    ASSERT_TRUE(Sel().IsTracking());
    Key(Qt::Key_Control, true);
    EXPECT_EQ(plat::GetCursor(), LoadDesignerCursor(kDragCopyCursor));
    Key(Qt::Key_Control, false);
    EXPECT_EQ(plat::GetCursor(), LoadDesignerCursor(kMoveCursor));
    // Released where it was pressed, so the drag ends without moving the objects.
    Mouse(plat::WM_LBUTTONUP, onFrame);
}

TEST_F(ModeCommandFixture, TheFocusGoesOnToTheFieldBeingEdited)
{
    plat::Window editor;
    ASSERT_TRUE(editor.Create("editor", plat::WS_CHILD, plat::Rect(0, 0, 50, 20), m_view->GetSafeHwnd()));
    // Qt gives the keyboard focus only to a visible widget in the active window, so the frame and
    // the editor are shown and activated first.
    m_frame.GetWidget()->show();
    m_frame.GetWidget()->activateWindow();
    editor.GetWidget()->show();
    QApplication::processEvents();
    Doc()->SetEditWindow(editor.GetSafeHwnd());
    m_view->SendMessage(plat::WM_SETFOCUS, 0, 0);
    EXPECT_EQ(plat::GetFocus(), editor.GetSafeHwnd());
    // The document must let go of the handle before the editor, a local, is destroyed at the end
    // of the test.
    Doc()->SetEditWindow(nullptr);
}
