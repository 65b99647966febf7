// Align, size and stack; drawing order; arrow keys; the object list's selection messages;
// the context menus and the object order dialog.
#include "designer/view/tests/EditTestFixture.h"

#include "designer/model/ObjectInterface.h"
#include "designer/model/DesignerPopupMenu.h"
#include "designer/model/VlxTableObject.h"
#include "designer/pages/CObjectOrderDlg.h"
#include "designer/view/edit/EditCommandIds.h"
#include "objects/api/ITableObject.h"
#include "platform/ui/VirtualKeys.h"

namespace {

// Returns a copy of the layer's list, so a result can be compared as a plain vector. The list runs
// from the back of the drawing order to the front: the last entry is drawn on top.
std::vector<CVlxObjectBase*> Order(CVlxLayerBase* layer) { return *layer->GetObjectList(); }

} // namespace

// The object selected last is the reference the others align with. A locked object keeps its place
// and is left out of the undo record, while the reference is recorded with a zero offset.
TEST_F(EditFixture, AlignLeftMovesAllButLockedAndRecordsTheReference)
{
    CVlxObjectBase* a = Make(kKindRect, {3000, 1000, 4000, 2000});
    CVlxObjectBase* locked = Make(kKindRect, {5000, 3000, 6000, 4000});
    CVlxObjectBase* reference = Make(kKindRect, {1000, 5000, 2000, 6000});
    locked->Core()->SetLocked(TRUE);
    Select({a, locked, reference});
    EXPECT_TRUE(m_view->IsViewCommandEnabled(kCommandAlignLeft));

    m_view->OnViewCommand(kCommandAlignLeft);
    EXPECT_EQ(Position(a).left, 1000);
    EXPECT_EQ(Position(locked).left, 5000);
    const auto moves = Records(kUndoMove);
    ASSERT_EQ(moves.size(), 1u);
    // The record lists the last selected object first. The reference does not move, and a goes
    // from left 3000 to 1000, which gives the offset -2000.
    EXPECT_EQ(moves[0].ids, (std::vector<LONG>{Id(reference), Id(a)}));
    EXPECT_EQ(moves[0].offsets, (std::vector<plat::Point>{{0, 0}, {-2000, 0}}));
    EXPECT_TRUE(m_doc.IsModified());

    // Already aligned: nothing moves and nothing is recorded.
    m_view->OnViewCommand(kCommandAlignLeft);
    EXPECT_EQ(Records(kUndoMove).size(), 1u);

    // A single object aligns with nothing.
    Sel().RemoveAll(TRUE);
    Select({a});
    EXPECT_FALSE(m_view->IsViewCommandEnabled(kCommandAlignLeft));
}

// Runs each command on a fresh pair in which the reference is selected last, and checks that the
// reference itself does not change.
TEST_F(EditFixture, AlignmentsAgainstTheReference)
{
    // The moves keep the other object's size of 1000 by 600. Aligned right, its left edge is 3000
    // - 1000 = 2000; centred horizontally on 2000, it starts at 1500; centred vertically on 1500,
    // it starts at 1200. The size commands keep the top left corner instead: the reference's width
    // of 2000 puts the right edge at 5000 + 2000 = 7000.
    struct Case {
        unsigned command;
        plat::Rect expected; // of the other object; the reference is (1000, 1000, 3000, 2000)
    } cases[] = {
        {kCommandAlignRight, {2000, 4000, 3000, 4600}},       {kCommandCentreHorizontally, {1500, 4000, 2500, 4600}},
        {kCommandAlignTop, {5000, 1000, 6000, 1600}},         {kCommandAlignBottom, {5000, 1400, 6000, 2000}},
        {kCommandCentreVertically, {5000, 1200, 6000, 1800}}, {kCommandSameWidth, {5000, 4000, 7000, 4600}},
        {kCommandSameHeight, {5000, 4000, 6000, 5000}},       {kCommandSameSize, {5000, 4000, 7000, 5000}},
    };
    for (const Case& c : cases) {
        // The pairs of earlier cases stay on the page, so they must leave the selection or they
        // would be aligned too.
        Sel().RemoveAll(FALSE);
        CVlxObjectBase* other = Make(kKindRect, {5000, 4000, 6000, 4600});
        CVlxObjectBase* reference = Make(kKindRect, {1000, 1000, 3000, 2000});
        Select({other, reference});
        m_view->OnViewCommand(c.command);
        EXPECT_EQ(Position(other), c.expected) << c.command;
        EXPECT_EQ(Position(reference), plat::Rect(1000, 1000, 3000, 2000)) << c.command;
    }
    // The size commands record the others before they change.
    const auto resizes = Records(kUndoResize);
    // Same width, same height and same size make one resize record each; the moving commands add
    // none of this kind.
    ASSERT_EQ(resizes.size(), 3u);
    // One identifier: the reference keeps its size and is not recorded.
    EXPECT_EQ(resizes[0].ids.size(), 1u);
}

// The stacking order comes from the edges and not from the order of selection: far is selected
// first but placed last.
TEST_F(EditFixture, StackingPlacesTheOthersTouchingInEdgeOrder)
{
    CVlxObjectBase* far = Make(kKindRect, {9000, 100, 9500, 300});
    CVlxObjectBase* near = Make(kKindRect, {4000, 5000, 4800, 5400});
    CVlxObjectBase* reference = Make(kKindRect, {1000, 1000, 2000, 2000});
    Select({far, near, reference});
    m_view->OnViewCommand(kCommandStackRight);
    // near has the smaller left edge, so it goes first and touches the reference's right edge at
    // 2000. It is 800 wide, so far follows at 2800.
    EXPECT_EQ(Position(near).left, 2000);
    EXPECT_EQ(Position(far).left, 2800);
    EXPECT_EQ(Position(far).top, 100) << "stacking keeps the other axis";

    m_view->OnViewCommand(kCommandStackDown);
    // Downwards the top edges decide. far, at 100, now comes before near, at 5000: it lands on the
    // reference's bottom edge at 2000, and its height of 200 puts near at 2200.
    EXPECT_EQ(Position(far).top, 2000);
    EXPECT_EQ(Position(near).top, 2200);
}

TEST_F(EditFixture, BringToFrontKeepsTheRelativeOrderAndUndoes)
{
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 2000, 2000});
    CVlxObjectBase* b = Make(kKindRect, {1500, 1500, 2500, 2500});
    CVlxObjectBase* c = Make(kKindRect, {2000, 2000, 3000, 3000});
    // The command stays enabled because a still has b in front of it; one selected object that can
    // move is enough.
    Select({a, c}); // c is already in front
    EXPECT_TRUE(m_view->IsViewCommandEnabled(kCommandBringToFront));
    EXPECT_FALSE(m_view->IsViewCommandEnabled(kCommandForwardOne)) << "two selected";

    m_view->OnViewCommand(kCommandBringToFront);
    // a passes b but stays behind c, as it was before, so the two selected objects keep their
    // order.
    EXPECT_EQ(Order(Layer()), (std::vector<CVlxObjectBase*>{b, a, c}));
    EXPECT_EQ(Records(kUndoBringToFront).size(), 1u);
    // The frame is told once for the whole command, not once for each object moved.
    EXPECT_EQ(m_frame.Count(OBM_RESORT), 1u);

    // Sends the command although it is disabled, which shows that running it checks the state
    // again and does not rely on the menu alone.
    m_view->OnViewCommand(kCommandForwardOne); // disabled: does nothing
    EXPECT_EQ(Order(Layer()), (std::vector<CVlxObjectBase*>{b, a, c}));

    m_view->EditUndo();
    EXPECT_EQ(Order(Layer()), (std::vector<CVlxObjectBase*>{a, b, c}));
}

TEST_F(EditFixture, OneStepAndSendToBack)
{
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 2000, 2000});
    CVlxObjectBase* b = Make(kKindRect, {1500, 1500, 2500, 2500});
    CVlxObjectBase* c = Make(kKindRect, {2000, 2000, 3000, 3000});
    Select({a});
    // a was made first and lies at the back, so there is no step further back to take.
    EXPECT_FALSE(m_view->IsViewCommandEnabled(kCommandBackwardOne));
    m_view->OnViewCommand(kCommandForwardOne);
    // One step forward swaps a with its direct neighbour b; c stays in front.
    EXPECT_EQ(Order(Layer()), (std::vector<CVlxObjectBase*>{b, a, c}));
    Sel().RemoveAll(FALSE);
    Select({c, a});
    m_view->OnViewCommand(kCommandSendToBack);
    // The list was b, a, c before this. Both selected objects pass behind b, and c now lies behind
    // a, so here the order between the two is not the one they had before.
    EXPECT_EQ(Order(Layer()), (std::vector<CVlxObjectBase*>{c, a, b}));
    EXPECT_EQ(Records(kUndoMoveUpward).size(), 1u);
    EXPECT_EQ(Records(kUndoSendToBack).size(), 1u);
}

TEST_F(EditFixture, ArrowKeysStepToTheGridOrByAPixel)
{
    Doc()->SetGridSettings(0.2, 0.2, TRUE, TRUE, 0, FALSE);
    double grid = 0;
    Doc()->GetGridSettings(&grid, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The grid spacing is read back in document units and cut to a whole number. The coordinates
    // below are multiples of it, so the test does not depend on how the setting converts.
    const auto g = static_cast<LONG>(grid);
    ASSERT_GT(g, 1);
    // The left edge starts one unit past a grid line, which tells snapping to the next line apart
    // from adding a full grid step.
    CVlxObjectBase* rect = Make(kKindRect, {g * 4 + 1, g * 4, g * 6, g * 6});
    CVlxObjectBase* locked = Make(kKindRect, {g * 10, g * 10, g * 12, g * 12});
    locked->Core()->SetLocked(TRUE);
    Select({rect});

    Sel().OnKeyDown(plat::VK_RIGHT);
    EXPECT_EQ(Position(rect).left, g * 5) << "to the next grid line";
    const auto moves = Records(kUndoMove);
    ASSERT_EQ(moves.size(), 1u);
    // From g * 4 + 1 to g * 5 is g - 1 units, one less than a full step.
    EXPECT_EQ(moves[0].offsets[0], plat::Point(g - 1, 0));

    Key(Qt::Key_Control, true);
    Sel().OnKeyDown(plat::VK_RIGHT);
    Key(Qt::Key_Control, false);
    // With Control held the step is one screen pixel in document units, rounded to the nearest
    // whole number but at least 1, so the key still moves the object when a pixel is smaller than
    // a unit.
    EXPECT_EQ(Position(rect).left, g * 5 + std::max<LONG>(1, static_cast<LONG>(m_view->UnitsPerPixel() + 0.5)));

    // Shift widens the single rectangle to the next grid line; never past its left edge.
    Sel().RemoveAll(FALSE);
    // The lock stops an object from being moved, but not from being resized with Shift: the right
    // edge goes from g * 12 to g * 13 below.
    Select({locked});
    Key(Qt::Key_Shift, true);
    Sel().OnKeyDown(plat::VK_RIGHT);
    EXPECT_EQ(Position(locked).right, g * 13);
    // Shrinking stops at one step wide: the edge never passes the left one, and a size of
    // zero asks the object to keep its width.
    for (int i = 0; i < 5; ++i) Sel().OnKeyDown(plat::VK_LEFT);
    // The first two presses bring the edge from g * 13 to g * 12 and g * 11. A third would leave
    // no width, so the remaining three change nothing.
    EXPECT_EQ(Position(locked).right, g * 11);
    EXPECT_EQ(Position(locked).left, g * 10);
    // With two objects Shift does nothing.
    Select({rect});
    const plat::Rect before = Position(rect);
    Sel().OnKeyDown(plat::VK_DOWN);
    Key(Qt::Key_Shift, false);
    EXPECT_EQ(Position(rect), before);

    // A locked object stays when the selection moves, and the record leaves it out.
    ViewDoubles().undo.clear();
    // The record was cleared just above, so the count below covers this key press alone. Both
    // objects are still selected here.
    Sel().OnKeyDown(plat::VK_DOWN);
    EXPECT_EQ(Position(locked).top, g * 10);
    ASSERT_EQ(Records(kUndoMove).size(), 1u);
    EXPECT_EQ(Records(kUndoMove)[0].ids, std::vector<LONG>{Id(rect)});
}

TEST_F(EditFixture, ObjectListSelectsAndDeselects)
{
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 2000, 2000});
    CVlxObjectBase* b = Make(kKindRect, {3000, 1000, 4000, 2000});
    // The first parameter is the object's identifier; the second is zero for an object on the page
    // and the table's identifier for a cell.
    EXPECT_EQ(m_view->SendMessage(FVM_SELECTOBJECT, Id(a), 0), 1);
    m_view->SendMessage(FVM_SELECTOBJECT, Id(b), 0);
    EXPECT_EQ(Sel().GetCount(), 2);
    // The newest selection is at the head, so the object list can add to a selection and change
    // its head at once.
    EXPECT_EQ(Sel().Head(), b);
    m_view->SendMessage(FVM_SELECTOBJECT, 99999, 0); // unknown: nothing
    EXPECT_EQ(Sel().GetCount(), 2);
    EXPECT_EQ(m_view->SendMessage(FVM_DESELECTOBJECT, Id(b), 0), 0);
    EXPECT_EQ(SelectedIds(), std::vector<LONG>{Id(a)});
}

TEST_F(EditFixture, SelectionMenuGreysTheOrderCommandsAndRunsTheChoice)
{
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 2000, 2000});
    CVlxObjectBase* b = Make(kKindRect, {3000, 1000, 4000, 2000});
    Select({a, b});
    std::vector<plat::PopupMenu> shown;
    // The hook keeps a copy of each menu, so its enabled states can be checked after the call that
    // showed it has returned.
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        if (request.kind != "popup-menu") return plat::IDCANCEL;
        shown.push_back(*static_cast<plat::PopupMenu*>(request.dialog));
        return plat::IDOK;
    });
    m_view->SendMessage(FVM_SELECTIONMENU, 0, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].menuId, kMenuSelection);
    // The list is a, b with both selected. Each command needs only one selected object that is not
    // yet at its end: a for the front, b for the back.
    EXPECT_TRUE(shown[0].IsEnabled(kCommandBringToFront)) << "a is not in front";
    EXPECT_TRUE(shown[0].IsEnabled(kCommandSendToBack)) << "b is not at the back";

    Sel().RemoveAll(FALSE);
    CVlxObjectBase* c = Make(kKindRect, {5000, 1000, 6000, 2000});
    Select({c, b});
    Sel().ShowContextMenu();
    ASSERT_EQ(shown.size(), 2u);
    // c is in front already, but b is selected too and lies behind it, which keeps the command
    // enabled.
    EXPECT_TRUE(shown[1].IsEnabled(kCommandBringToFront));
    Sel().RemoveAll(FALSE);
    Select({c});
    Sel().ShowContextMenu();
    // c alone is the last entry of the list, so nothing is left to bring forward, while sending it
    // back still has an effect.
    EXPECT_FALSE(shown[2].IsEnabled(kCommandBringToFront));
    EXPECT_TRUE(shown[2].IsEnabled(kCommandSendToBack));
}

TEST_F(EditFixture, ObjectOrderDialogCommitsOnlyAChange)
{
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 2000, 2000});
    CVlxObjectBase* b = Make(kKindRect, {3000, 1000, 4000, 2000});
    int answer = plat::IDCANCEL;
    std::string pageName;
    // answer is captured by reference, so this one hook cancels the first run and confirms the
    // second.
    plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
        if (request.kind != "CObjectOrderDlg") return plat::IDCANCEL;
        auto* order = static_cast<ObjectOrderRequest*>(request.dialog);
        pageName = order->pageName;
        EXPECT_EQ(order->layers->front(), Layer());
        if (answer == plat::IDOK) {
            // The layer's list is changed in place, and the changed flag is what reports it to the
            // command.
            std::swap(Layer()->GetObjectList()->front(), Layer()->GetObjectList()->back());
            order->changed = TRUE;
        }
        return answer;
    });
    m_view->OnViewCommand(kCommandObjectOrder);
    // The cancelled run leaves the flag unset and commits nothing, so the count of 1 further down
    // belongs to the second run alone.
    EXPECT_EQ(ViewDoubles().commits, 0);
    EXPECT_EQ(pageName, m_view->CurrentPageName());

    answer = plat::IDOK;
    m_view->OnViewCommand(kCommandObjectOrder);
    EXPECT_EQ(ViewDoubles().commits, 1);
    EXPECT_EQ(m_frame.Count(OBM_RESORT), 1u);
    EXPECT_EQ(Order(Layer()), (std::vector<CVlxObjectBase*>{b, a}));
    // The reordering counts as one undo step, although it was made inside the dialog and not by an
    // order command.
    m_view->EditUndo();
    EXPECT_EQ(Order(Layer()), (std::vector<CVlxObjectBase*>{a, b}));
}

TEST_F(EditFixture, CellCommandsAreOffWithoutATableWithSelectedCells)
{
    Select({Make(kKindRect, {1000, 1000, 2000, 2000})});
    for (unsigned command :
         {kCommandRemoveCell, kCommandMergeCells, kCommandSplitCells, kCommandCellBorders, kCommandCellProperties})
        EXPECT_FALSE(m_view->IsViewCommandEnabled(command)) << command;
}

TEST_F(EditFixture, CellListSelectsACellOnceAndTheCellMenuFollowsTheCount)
{
    m_view->CreateTableObject(0, 0, 2500, 1000);
    CVlxObjectBase* table = Layer()->GetObjectList()->back();
    // This is a copy of the list, so the indexes below stay valid whatever later happens to the
    // table's own list.
    const VlxObjectList cells = *QueryObjectInterface<ITableObject>(table, IID_ITableObject)->GetCellObjectList();
    ASSERT_GE(cells.size(), 2u);
    Sel().RemoveAll(FALSE);
    Select({table});
    // Starts from no selected cells, so the counts below come from the messages alone.
    table->SelectedCells().clear();

    m_view->SendMessage(FVM_SELECTOBJECT, Id(cells[0]), Id(table));
    m_view->SendMessage(FVM_SELECTOBJECT, Id(cells[0]), Id(table)); // already selected: no change
    EXPECT_EQ(table->SelectedCells(), VlxObjectList{cells[0]});
    // Removing a cell is enabled with exactly one cell selected; with two, the menu further down
    // shows it disabled.
    EXPECT_TRUE(m_view->IsViewCommandEnabled(kCommandRemoveCell));
    m_view->SendMessage(FVM_SELECTOBJECT, Id(cells[1]), Id(table));
    EXPECT_EQ(table->SelectedCells().size(), 2u);
    EXPECT_FALSE(m_view->IsViewCommandEnabled(kCommandSplitCell));

    std::vector<plat::PopupMenu> shown;
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        if (request.kind == "popup-menu") shown.push_back(*static_cast<plat::PopupMenu*>(request.dialog));
        return plat::IDCANCEL;
    });
    // The first parameter 1 asks for the cell menu, where 0 asks for the menu of the selected
    // objects.
    m_view->SendMessage(FVM_SELECTIONMENU, 1, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].menuId, kMenuCellSelection);
    EXPECT_FALSE(shown[0].IsEnabled(kCommandSplitCell));
    EXPECT_FALSE(shown[0].IsEnabled(kCommandRemoveCell));

    m_view->SendMessage(FVM_DESELECTOBJECT, Id(cells[1]), Id(table));
    EXPECT_EQ(table->SelectedCells(), VlxObjectList{cells[0]});
    m_view->SendMessage(FVM_SELECTIONMENU, 1, 0);
    ASSERT_EQ(shown.size(), 2u);
    // Back to one selected cell, so splitting is offered again: the menu reads the count each time
    // it is shown.
    EXPECT_TRUE(shown[1].IsEnabled(kCommandSplitCell));
}

// The table keeps a state of its own beside the list of selected cells. The menu needs that state,
// which selecting through the object list or AddCell turns on and emptying the list by message or
// clearing the selection turns off.
TEST_F(EditFixture, TheCellMenuShowsOnlyForACellSelectionTheUserMade)
{
    m_view->CreateTableObject(0, 0, 2500, 1000);
    CVlxObjectBase* table = Layer()->GetObjectList()->back();
    ASSERT_TRUE(table->IsKindOf(CVlxTableObject::ClassRecord()));
    const VlxObjectList cells = *QueryObjectInterface<ITableObject>(table, IID_ITableObject)->GetCellObjectList();
    ASSERT_GE(cells.size(), 2u);
    Sel().RemoveAll(FALSE);
    Select({table});
    std::vector<unsigned> shown;
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        if (request.kind == "popup-menu") shown.push_back(static_cast<plat::PopupMenu*>(request.dialog)->menuId);
        return plat::IDCANCEL;
    });

    // Cells put into the list by anything but the user's selection offer no cell menu.
    table->SelectedCells() = {cells[0]};
    // The list holds a cell, but it was assigned directly, so the state is still off and no menu
    // appears.
    m_view->SendMessage(FVM_SELECTIONMENU, 1, 0);
    EXPECT_TRUE(shown.empty());

    // The object list's cell selection (as the select tool's Shift-click) turns it on.
    table->SelectedCells().clear();
    m_view->SendMessage(FVM_SELECTOBJECT, Id(cells[0]), Id(table));
    m_view->SendMessage(FVM_SELECTIONMENU, 1, 0);
    EXPECT_EQ(shown, std::vector<unsigned>{kMenuCellSelection});

    // Emptying the list turns it off: cells that come back by other means offer no menu.
    m_view->SendMessage(FVM_DESELECTOBJECT, Id(cells[0]), Id(table));
    EXPECT_TRUE(table->SelectedCells().empty());
    table->SelectedCells() = {cells[1]};
    m_view->SendMessage(FVM_SELECTIONMENU, 1, 0);
    // The count still stands at the one menu shown earlier, which means this request added none.
    EXPECT_EQ(shown.size(), 1u);

    // So does clearing the selection, which empties every object's cells.
    Sel().AddCell(cells[0]);
    EXPECT_TRUE(static_cast<CVlxTableObject*>(table)->IsCellSelectionOn());
    Sel().RemoveAll(FALSE);
    Select({table});
    // Puts a cell back by assignment after the clearing, so the check below reads the state and
    // not merely an empty list.
    table->SelectedCells() = {cells[0]};
    EXPECT_FALSE(static_cast<CVlxTableObject*>(table)->IsCellSelectionOn());
    m_view->SendMessage(FVM_SELECTIONMENU, 1, 0);
    EXPECT_EQ(shown.size(), 1u);
}
