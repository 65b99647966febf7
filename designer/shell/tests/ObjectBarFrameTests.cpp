// The object list bar in a child frame of the running designer: the frame fills it with
// its page, and rows picked in it select in the frame's view through the frame's relays.
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/TableDialogs.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CFormObjectBar.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/shell/ChildFrameBars.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QMdiArea>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(ObjectBarInFrame, TheFrameFillsItsBarAndPickedRowsSelectInItsView)
{
    // Comes before the application starts, so that the designer runs with isolated user settings.
    vlxtest::IsolateUserSettings();
    // The registered bars are shared by the whole process. They are reset and the object list's
    // maker is set before a child frame exists, because the frame takes its bar from here.
    RegisteredChildFrameBars() = {};
    RegisteredChildFrameBars().objectList = MakeObjectListBar;
    CVellumixApp app;
    ASSERT_TRUE(app.InitInstance());
    app.OnFileNew();
    QApplication::processEvents();
    CChildFrame* frame = app.MainFrame()->ActiveChildFrame();
    ASSERT_NE(frame, nullptr);
    auto* bar = dynamic_cast<CFormObjectBar*>(frame->ObjectListBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetDlgCtrlID(), 1003);
    EXPECT_EQ(bar->GetWidget()->width(), CFormObjectBar::kInitialWidth);

    CVellumixView* view = frame->View();
    plat::SendMessage(frame->Handle(), FFM_REFRESHOBJECTBAR, 0, 0);
    view->CreateRectObject(100, 100, 1000, 800);
    QApplication::processEvents();
    VlxLayerList* layers = nullptr;
    view->Component()->GetLayerList(&layers, -1);
    CVlxObjectBase* rect = layers->front()->GetObjectList()->back();
    // RowIds(false) gives the ids in the object list, RowIds(true) those in the cell list. The new
    // rectangle is the form's only object, so it is the only row.
    ASSERT_EQ(bar->RowIds(false), (std::vector<LONG>{rect->Core()->GetId()}));

    // Clears the selection in the view and then brings the list in line. If the row were still
    // selected, selecting it again would change nothing and the selection model would send no
    // signal.
    view->ClearSelection();
    plat::SendMessage(frame->Handle(), OBM_SYNCSELECTION, 0, 0);
    QTreeWidget* list = bar->ObjectList().List();
    list->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(view->Selection().Contains(rect));
    list->selectionModel()->select(list->model()->index(0, 0),
                                   QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    // Deselecting travels the same way: from the list through the frame to the view.
    EXPECT_FALSE(view->Selection().Contains(rect));

    // A table's cells show when it is the one row picked, and again when its pages have
    // changed them.
    view->CreateTableObject(0, 0, 2500, 1000);
    QApplication::processEvents();
    const LONG tableId = layers->front()->GetObjectList()->back()->Core()->GetId();
    const std::vector<LONG> rows = bar->RowIds(false);
    // The table's row is looked up by id, so the test does not depend on the order in which the
    // bar lists objects.
    const auto tableRow = std::find(rows.begin(), rows.end(), tableId);
    ASSERT_NE(tableRow, rows.end());
    view->ClearSelection();
    list->selectionModel()->select(list->model()->index(static_cast<int>(tableRow - rows.begin()), 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const std::vector<LONG> cells = bar->RowIds(true);
    ASSERT_FALSE(cells.empty());
    // The cell list is emptied by hand, so the equal ids below can only come from ShowTableCells
    // filling it again.
    bar->CellList().List()->clear();
    ShowTableCells();
    EXPECT_EQ(bar->RowIds(true), cells);

    // With the flag cleared, the form no longer counts as changed when its window is closed.
    frame->Document()->SetModifiedFlag(false);
    app.MainFrame()->MdiArea()->closeAllSubWindows();
    // processEvents does not run deferred deletions at this level, so they are sent explicitly and
    // closed windows are gone before the application exits.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.ExitInstance();
    // Leaves no maker registered for tests that run later in the same process.
    RegisteredChildFrameBars() = {};
}

} // namespace
