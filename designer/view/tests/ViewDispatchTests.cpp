// The view's mouse dispatch, tool switching, hit testing, fill-order mode and private
// messages.
#include "designer/view/AddInTool.h"
#include "designer/view/FillTools.h"
#include "designer/view/ViewMessages.h"
#include "designer/view/tests/ViewFixture.h"
#include "designer/model/ObjectInterface.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/ITableObject.h"

#include <cstring>

// Page positions go through Client because the hit test takes client pixels. Within a layer the
// later object lies on top: 2500, 2500 is in both rectangles and gives the second, while 1500,
// 1500 is only in the first.
TEST_F(ViewFixture, HitTestFindsTheTopmostObjectOnVisibleLayers)
{
    CVlxObjectBase* lower = Make(kKindRect, {1000, 1000, 3000, 3000});
    CVlxObjectBase* upper = Make(kKindRect, {2000, 2000, 4000, 4000});
    // Starting from -1 shows that the hit test really writes the 0 checked below.
    LONG code = -1;
    EXPECT_EQ(m_view->HitTestObject(Client({2500, 2500}).x, Client({2500, 2500}).y, &code), upper);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(m_view->HitTestObject(Client({1500, 1500}).x, Client({1500, 1500}).y, &code), lower);

    // A table's cell field is reached through its table, never by itself, even on top.
    CVlxObjectBase* cell = Make(kKindEdit, {1200, 1200, 1800, 1800});
    EXPECT_EQ(m_view->HitTestObject(Client({1500, 1500}).x, Client({1500, 1500}).y, &code), cell);
    // The parent identifier alone makes the field a cell. The hit test then passes over it and
    // finds the rectangle underneath, although the field is still on top.
    cell->Core()->SetParentTableId(lower->Core()->GetId());
    EXPECT_EQ(m_view->HitTestObject(Client({1500, 1500}).x, Client({1500, 1500}).y, &code), lower);

    // A later layer comes before an earlier one; a hidden layer is skipped.
    VlxLayerList* layers = nullptr;
    Doc()->GetLayerList(&layers, -1);
    CVlxLayerBase* top = nullptr;
    ASSERT_EQ(Doc()->CreateLayer(&top), S_OK);
    layers->push_back(top);
    CVlxObjectBase* onTop = Make(kKindRect, {1200, 1200, 1800, 1800}, top);
    EXPECT_EQ(m_view->HitTestObject(Client({1500, 1500}).x, Client({1500, 1500}).y, &code), onTop);
    // Hiding the top layer uncovers the first one at the same point. With both hidden, nothing is
    // hit at all.
    top->GetRecord()->visible = 0;
    EXPECT_EQ(m_view->HitTestObject(Client({1500, 1500}).x, Client({1500, 1500}).y, &code), lower);
    Layer()->GetRecord()->visible = 0;
    EXPECT_EQ(m_view->HitTestObject(Client({1500, 1500}).x, Client({1500, 1500}).y, &code), nullptr);
    Layer()->GetRecord()->visible = 1;
}

TEST_F(ViewFixture, ALeftPressWhileTheChooserIsOpenReachesNoTool)
{
    Make(kKindRect, {1000, 1000, 3000, 3000});
    // The same press is made twice and only this flag differs, so the empty selection is due to
    // the open chooser and not to a missed click.
    m_view->SetChooserOpen(true);
    Mouse(plat::WM_LBUTTONDOWN, Client({2000, 2000}));
    EXPECT_TRUE(Sel().IsEmpty());
    m_view->SetChooserOpen(false);
    Mouse(plat::WM_LBUTTONDOWN, Client({2000, 2000}));
    Mouse(plat::WM_LBUTTONUP, Client({2000, 2000}));
    EXPECT_EQ(Sel().GetCount(), 1);
}

TEST_F(ViewFixture, SelectingTheSelectToolClearsTheToolLockAndRotateMode)
{
    // A line can be rotated, so the command switches the tool. The rectangle further down is the
    // counterexample.
    CVlxObjectBase* line = Make(kKindLine, {1000, 1000, 3000, 1000});
    Sel().Add(line, TRUE);
    m_view->OnRotateTool();
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolRotate);
    EXPECT_TRUE(Sel().RotateMode());
    CVellumixView::SetToolLock(true);
    // Choosing the select tool drops the lock and the rotate mode but must leave the selection
    // itself untouched.
    m_view->SetCurrentTool(kToolSelect);
    EXPECT_FALSE(CVellumixView::ToolLock());
    EXPECT_FALSE(Sel().RotateMode());
    EXPECT_EQ(Sel().Head(), line);
    // A rectangle cannot rotate: the command does nothing.
    Sel().RemoveAll(TRUE);
    Sel().Add(Make(kKindRect, {1000, 1000, 2000, 2000}), TRUE);
    m_view->OnRotateTool();
    // The select tool was current before the command, so finding it unchanged shows that the
    // rotate tool was refused.
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolSelect);
}

TEST_F(ViewFixture, FillOrderModeNumbersTheDataFieldsAndLeavesOnTheSecondCommand)
{
    CVlxObjectBase* first = Make(kKindEdit, {2000, 2000, 4000, 2500});
    Make(kKindRect, {5000, 5000, 6000, 6000});
    CVlxObjectBase* second = Make(kKindEdit, {2000, 4000, 4000, 4500});
    // Both edit fields are registered as data fields. The rectangle between them is not, so it
    // must be missing from the numbering without leaving a gap.
    first->DrawObject()->RegisterField();
    second->DrawObject()->RegisterField();
    m_view->OnFillOrder();
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolFillOrder);
    EXPECT_EQ(m_view->FillOrderList(), (VlxObjectList{first, second}));
    ASSERT_EQ(ViewDoubles().undo.size(), 1u);
    // Entering the mode records the order as a pending step, before anything has changed. It is
    // committed only by the first click that reorders, as the commit count below shows.
    EXPECT_EQ(ViewDoubles().undo[0].type, 16);
    EXPECT_TRUE(ViewDoubles().undo[0].pending);

    // The badge is 24 x 18 pixels with its bottom-right corner at the field's top-left.
    const plat::Point corner = Client({2000, 2000});
    LONG index = -1;
    // The badge reaches 24 pixels left and 18 up from the corner, both included. One pixel
    // further, at 25 left or 19 up, must miss.
    EXPECT_EQ(m_view->HitTestFillOrder(corner.x - 24, corner.y - 18, &index), first);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(m_view->HitTestFillOrder(corner.x - 25, corner.y - 1, &index), nullptr);
    EXPECT_EQ(m_view->HitTestFillOrder(corner.x - 1, corner.y - 19, &index), nullptr);
    // Painted in dark blue; the field at the pick position in the lighter blue.
    EXPECT_EQ(m_view->RenderBackBuffer().pixelColor(corner.x - 23, corner.y - 17), QColor(0, 0, 0x80));

    // Clicking the second field first makes it number 1 in the list and the layer.
    const plat::Point onSecond = Client({3000, 4200});
    // The press is inside the field itself and not on its badge, so the whole field counts as a
    // target for picking.
    Mouse(plat::WM_LBUTTONDOWN, onSecond);
    EXPECT_EQ(m_view->FillOrderList(), (VlxObjectList{second, first}));
    // The new number has to reach the layer too: the second field moves to the very front, ahead
    // of the first field and the rectangle.
    EXPECT_EQ(Layer()->GetObjectList()->front(), second);
    EXPECT_EQ(ViewDoubles().commits, 1);
    EXPECT_TRUE(m_doc.IsModified());
    const plat::Point picked = Client({2000, 4000});
    // The field just clicked is now at the pick position, so its badge has the lighter colour at
    // the same offset.
    EXPECT_EQ(m_view->RenderBackBuffer().pixelColor(picked.x - 23, picked.y - 17), QColor(0, 0, 0xFF));

    m_view->OnFillOrder();
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolSelect);
    EXPECT_TRUE(m_view->FillOrderList().empty());
}

TEST_F(ViewFixture, PrivateMessagesReachTheUndoBufferAndTheFrame)
{
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 2000, 2000});
    const UndoObjectList objects{a};
    // The low word carries the step type and the high word the pending flag, so (1 << 16) | 8
    // means type 8, pending. The list is passed by address and has to live until the call returns.
    m_view->SendMessage(FVM_ADDUNDO, (1 << 16) | 8, reinterpret_cast<plat::LPARAM>(&objects));
    ASSERT_EQ(ViewDoubles().undo.size(), 1u);
    EXPECT_EQ(ViewDoubles().undo[0].type, 8);
    EXPECT_TRUE(ViewDoubles().undo[0].pending);
    // The undo double copies identifiers out of the list, so this also shows that the pointer
    // arrived intact.
    EXPECT_EQ(ViewDoubles().undo[0].ids, std::vector<LONG>{a->Core()->GetId()});

    m_view->SendMessage(OBM_ADDITEM, 7, 0);
    m_view->SendMessage(OBM_SYNCSELECTION, 5, 6);
    ASSERT_EQ(m_frame.messages.size(), 2u);
    EXPECT_EQ(m_frame.messages[0].message, OBM_ADDITEM);
    EXPECT_EQ(m_frame.messages[0].wParam, 7u);
    EXPECT_EQ(m_frame.messages[1].wParam, 0u); // passed on as (0, 0)

    // The flag is cleared first so that only the message can account for it being set.
    m_doc.SetModifiedFlag(false);
    m_view->SendMessage(FVM_SETMODIFIED, 1, 0);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ViewFixture, SetExternalTypeArmsTheAddInToolWithItsIdentifiers)
{
    // Something is selected beforehand so that the empty selection below is the message's doing.
    Sel().Add(Make(kKindRect, {1000, 1000, 2000, 2000}), TRUE);
    unsigned char record[36] = {};
    for (int i = 0; i < 32; ++i) record[i] = static_cast<unsigned char>(i + 1);
    m_view->SendMessage(FVM_SETEXTERNALTYPE, reinterpret_cast<plat::WPARAM>(record), 0);
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolAddIn);
    EXPECT_TRUE(Sel().IsEmpty());
    // A click with the tool hands the identifiers on with the clicked rectangle.
    const plat::Point p = Client({3000, 3000});
    // Press and release at one point make a click without a drag, which is enough to create one
    // object.
    Mouse(plat::WM_LBUTTONDOWN, p);
    Mouse(plat::WM_LBUTTONUP, p);
    ASSERT_EQ(ViewDoubles().creations.size(), 1u);
    EXPECT_EQ(ViewDoubles().creations[0].kind, kKindExternal);
    // The current tool is read through the class rather than the view, so it is put back to keep
    // the add-in tool from being current in later tests.
    m_view->SetCurrentTool(kToolSelect);
}

TEST_F(ViewFixture, AnItemActiveInPlaceTakesTheMouseAwayFromTheTools)
{
    Make(kKindRect, {1000, 1000, 3000, 3000});
    m_view->SendMessage(FVM_OLEITEMSTATE, 1, 0);
    EXPECT_EQ(m_view->ViewState(), kViewItemActive);
    // The press lies on the rectangle and would normally act on it. While the item is active it
    // must reach no tool.
    Mouse(plat::WM_RBUTTONDOWN, Client({2000, 2000}));
    EXPECT_TRUE(Sel().IsEmpty());
    // A left press closes the item; the next press selects.
    Mouse(plat::WM_LBUTTONDOWN, Client({2000, 2000}));
    // The closing press is used up: it returns the view to designing but does not also select the
    // rectangle under it.
    EXPECT_EQ(m_view->ViewState(), kViewDesigning);
    EXPECT_TRUE(Sel().IsEmpty());
}

TEST_F(ViewFixture, TheFillInToolTipsAFillableFieldAndATableCellOverAllRows)
{
    CDesignTool* tool = CDesignTool::FindTool(kToolFillIn);
    ASSERT_NE(tool, nullptr);
    CVlxObjectBase* field = Make(kKindEdit, {1000, 1000, 3000, 1500});
    field->Core()->SetDescription("Customer name");
    field->Core()->SetFillable(TRUE);
    const plat::Point inside = Client({2000, 1200});
    // The tool is called directly with a mouse move, without being made the view's current tool
    // first.
    tool->OnMouseMove(m_view.get(), Doc(), 0, inside);
    EXPECT_EQ(m_view->FieldTipText(), "Customer name");
    // The tip's area is the field's own rectangle in client pixels.
    EXPECT_EQ(m_view->FieldTipArea(), plat::Rect(Client({1000, 1000}).x, Client({1000, 1000}).y, Client({3000, 1500}).x,
                                                 Client({3000, 1500}).y));

    // A field that cannot be filled in leaves the tip as it was.
    field->Core()->SetDescription("Not shown");
    field->Core()->SetFillable(FALSE);
    tool->OnMouseMove(m_view.get(), Doc(), 0, inside);
    // The description was changed as well, so the old text proves that the field was not read
    // again.
    EXPECT_EQ(m_view->FieldTipText(), "Customer name");

    // A table of a label row and two data rows of 333: a data cell's tip covers both rows.
    m_view->CreateTableObject(0, 4000, 2500, 5000);
    // A height of 1000 in three rows puts the label row at 4000 to 4333 and the data rows at 4333
    // to 5000. The move to 300, 4500 is therefore in the first data row.
    CVlxObjectBase* table = Layer()->GetObjectList()->back();
    for (CVlxObjectBase* cell : *QueryObjectInterface<ITableObject>(table, IID_ITableObject)->GetCellObjectList()) {
        cell->Core()->SetDescription("cell");
        cell->Core()->SetFillable(TRUE);
    }
    tool->OnMouseMove(m_view.get(), Doc(), 0, Client({300, 4500}));
    EXPECT_EQ(m_view->FieldTipText(), "cell");
    const plat::Rect area = m_view->FieldTipArea();
    // The area starts below the label row and ends at the table's bottom, covering the second data
    // row too. One pixel of tolerance allows for rounding of the row heights and the conversion.
    EXPECT_NEAR(area.top, Client({0, 4333}).y, 1);
    EXPECT_NEAR(area.bottom, Client({0, 5000}).y, 1);
}
