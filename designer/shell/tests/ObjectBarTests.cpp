// The object list bar over a real form: which objects it lists, how the header sorts
// them, and how the rows follow the view's messages.
#include "designer/shell/tests/ObjectBarFixture.h"

#include "designer/model/ObjectInterface.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/ITableObject.h"

#include <QHeaderView>

#include <algorithm>
#include <unordered_map>

namespace {

using ObjectBar = ObjectBarFixture;

TEST_F(ObjectBar, ListsThePageObjectsOutsideTableCellsAndKeepsTheDataFieldFilterInStep)
{
    CVlxObjectBase* rect = Make(kKindRect, "Box");
    CVlxObjectBase* check = Make(kKindCheckBox, "Tick", AddLayer());
    CVlxObjectBase* cellField = Make(kKindRect, "InCell");
    cellField->Core()->SetParentTableId(4711);
    Fill();
    EXPECT_EQ(m_bar.RowIds(false), (std::vector<LONG>{Id(rect), Id(check)}));

    // The filter applies at the next update of each object and at the next fill.
    m_bar.SetDataFieldsOnly(true);
    Send(OBM_UPDATEITEM, Id(rect), 0);
    Send(OBM_UPDATEITEM, Id(check), 0);
    EXPECT_EQ(m_bar.RowIds(false), (std::vector<LONG>{Id(check)}));
    Fill();
    EXPECT_EQ(m_bar.RowIds(false), (std::vector<LONG>{Id(check)}));
    EXPECT_EQ(Send(OBM_ADDITEM, Id(rect), 0), 1);
    EXPECT_EQ(m_bar.RowIds(false), (std::vector<LONG>{Id(check)})) << "the filter refuses a new plain object";
    m_bar.SetDataFieldsOnly(false);

    Send(OBM_ADDITEM, Id(rect), 0);
    Send(OBM_ADDITEM, Id(cellField), 0);
    Send(OBM_ADDITEM, 999999, 0);
    EXPECT_EQ(m_bar.RowIds(false), (std::vector<LONG>{Id(check), Id(rect)}));
    Send(OBM_REMOVEITEM, Id(check), 0);
    Send(OBM_REMOVEITEM, 999999, 0);
    EXPECT_EQ(m_bar.RowIds(false), (std::vector<LONG>{Id(rect)}));

    // An addition does not look for an existing row; each removal then takes one of them.
    Send(OBM_ADDITEM, Id(rect), 0);
    EXPECT_EQ(m_bar.RowIds(false), (std::vector<LONG>{Id(rect), Id(rect)}));
    Send(OBM_REMOVEITEM, Id(rect), 0);
    Send(OBM_REMOVEITEM, Id(rect), 0);
    EXPECT_TRUE(m_bar.RowIds(false).empty());
}

TEST_F(ObjectBar, HeaderClicksSortByKindLayerAndOrderAscendingThenDescending)
{
    CVlxLayerBase* second = AddLayer();
    CVlxObjectBase* ellipse = Make(kKindEllipse, "E");
    CVlxObjectBase* rect = Make(kKindRect, "R");
    CVlxObjectBase* line = Make(kKindLine, "L", second);
    CVlxObjectBase* rect2 = Make(kKindRect, "R2", second);
    const LONG e = Id(ellipse), r = Id(rect), l = Id(line), r2 = Id(rect2);
    m_bar.OnColumnClick(0);
    EXPECT_TRUE(m_bar.RowIds(false).empty()) << "a click on an empty list does nothing";
    EXPECT_FALSE(m_bar.SortDescending());
    Fill();

    struct Step {
        int column;
        bool descending;
        std::vector<LONG> rows;
    };
    // Equal keys keep the order the rows had.
    const Step steps[] = {
        {1, false, {e, r, l, r2}}, // the first sort ascends, also by the initial key
        {1, true, {l, r2, e, r}},  {0, false, {l, r2, r, e}}, {0, true, {e, r2, r, l}},
        {0, false, {l, r2, r, e}}, {2, false, {e, r, l, r2}}, {2, true, {r2, l, r, e}},
    };
    for (const Step& step : steps) {
        Objects()->header()->sectionClicked(step.column);
        EXPECT_EQ(m_bar.SortDescending(), step.descending) << "column " << step.column;
        EXPECT_EQ(m_bar.RowIds(false), step.rows) << "column " << step.column;
    }
    EXPECT_EQ(m_bar.SortKey(), ObjectSortKey::LayerThenOrder);

    // The view's re-sort keeps key and direction, with the objects' new order.
    std::swap((*second->GetObjectList())[0], (*second->GetObjectList())[1]);
    Send(OBM_RESORT);
    EXPECT_EQ(m_bar.RowIds(false), (std::vector<LONG>{l, r2, r, e}));
    EXPECT_TRUE(Objects()->isEnabled());
}

TEST_F(ObjectBar, SortMapComparesUnknownObjectsAndForeignLayersAsEqual)
{
    CVlxObjectBase* rect = Make(kKindRect, "R");
    CVlxObjectBase* line = Make(kKindLine, "L", AddLayer());
    CVlxLayerBase stray;
    CVlxObjectBase* strayObject = Make(kKindEllipse, "S");
    strayObject->Core()->SetLayer(&stray);
    const ObjectSortMap map(*Layers());
    EXPECT_EQ(map.Size(), 3u);
    EXPECT_GT(map.Compare(Id(rect), Id(line), ObjectSortKey::Kind), 0);
    EXPECT_LT(map.Compare(Id(rect), Id(line), ObjectSortKey::Layer), 0);
    EXPECT_EQ(map.Compare(Id(rect), 999999, ObjectSortKey::Kind), 0);
    EXPECT_EQ(map.Compare(Id(strayObject), Id(line), ObjectSortKey::LayerThenOrder), 0);
    EXPECT_LT(map.Compare(Id(line), Id(strayObject), ObjectSortKey::Kind), 0);
    strayObject->Core()->SetLayer(Layers()->front());
}

TEST_F(ObjectBar, PickedRowsSelectInTheViewButTheViewsOwnMessagesStayQuiet)
{
    CVlxObjectBase* rect = Make(kKindRect, "Box");
    CVlxObjectBase* ellipse = Make(kKindEllipse, "Ring");
    CVlxLayerBase* hidden = AddLayer();
    hidden->GetRecord()->visible = 0;
    CVlxObjectBase* ghost = Make(kKindRect, "Ghost", hidden);
    Fill();

    Pick(Row(Id(rect)), true);
    Pick(Row(Id(ghost)), true);
    auto picks = m_frame.Of(FVM_SELECTOBJECT);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(static_cast<LONG>(picks[0].wParam), Id(rect));
    EXPECT_EQ(picks[0].lParam, 0);
    EXPECT_FALSE(Picked(Row(Id(ghost)))) << "an object on a hidden layer cannot be picked";
    Pick(Row(Id(rect)), false);
    ASSERT_EQ(m_frame.Of(FVM_DESELECTOBJECT).size(), 1u);

    m_frame.messages.clear();
    Send(OBM_SELECTITEM, Id(ellipse), 0);
    EXPECT_TRUE(Picked(Row(Id(ellipse))));
    EXPECT_EQ(Objects()->currentItem(), Row(Id(ellipse)));
    Send(OBM_SELECTITEM, Id(rect), 0);
    Send(OBM_DESELECTITEM, Id(ellipse));
    EXPECT_FALSE(Picked(Row(Id(ellipse))));
    EXPECT_TRUE(Picked(Row(Id(rect))));
    // Synchronising only ever removes marks.
    Send(OBM_SYNCSELECTION, 0, 0);
    EXPECT_TRUE(Objects()->selectedItems().empty());
    Send(OBM_SYNCSELECTION, Id(rect), 0);
    EXPECT_TRUE(Objects()->selectedItems().empty());
    EXPECT_TRUE(m_frame.messages.empty()) << "the view's messages do not travel back to it";
}

TEST_F(ObjectBar, ContextMenuAndDeleteGoToTheFrameAndTheView)
{
    CVlxObjectBase* rect = Make(kKindRect, "Box");
    Fill();
    m_view->Selection().Add(rect, FALSE);
    Send(FVM_DELETESELECTION);
    QApplication::processEvents();
    auto commands = m_frame.Of(plat::WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u) << "the view asks its frame to delete";
    EXPECT_EQ(plat::LOWORD(static_cast<uintptr_t>(commands[0].wParam)), ID_EDIT_DELETE);

    Objects()->customContextMenuRequested({5, 5});
    QApplication::processEvents();
    auto menus = m_frame.Of(FVM_SELECTIONMENU);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].wParam, 0u);
    Cells()->customContextMenuRequested({5, 5});
    QApplication::processEvents();
    EXPECT_EQ(m_frame.Of(FVM_SELECTIONMENU).size(), 1u) << "no cell menu without a selected table";
}

TEST_F(ObjectBar, TheOneSelectedTableListsItsCellsByNumberAndPicksThemForTheView)
{
    m_view->CreateTableObject(0, 0, 2500, 1000);
    CVlxObjectBase* table = Layers()->front()->GetObjectList()->back();
    auto cells = QueryObjectInterface<ITableObject>(table, IID_ITableObject);
    ASSERT_TRUE(cells);
    CVlxObjectBase* rect = Make(kKindRect, "Box");
    Fill();
    EXPECT_EQ(m_bar.RowIds(false), (std::vector<LONG>{Id(table), Id(rect)})) << "cell fields are not object rows";

    Pick(Row(Id(table)), true);
    const std::vector<LONG> cellRows = m_bar.RowIds(true);
    ASSERT_GE(cellRows.size(), 2u);
    for (size_t i = 1; i < cellRows.size(); ++i)
        EXPECT_LE(cells->GetCellNumberOfObject(cells->GetCellObjectById(cellRows[i - 1])),
                  cells->GetCellNumberOfObject(cells->GetCellObjectById(cellRows[i])));

    m_frame.messages.clear();
    Pick(Cells()->topLevelItem(0), true);
    auto picks = m_frame.Of(FVM_SELECTOBJECT);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(static_cast<LONG>(picks[0].wParam), cellRows[0]);
    EXPECT_EQ(static_cast<LONG>(picks[0].lParam), Id(table));
    Cells()->customContextMenuRequested({5, 5});
    QApplication::processEvents();
    auto menus = m_frame.Of(FVM_SELECTIONMENU);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].wParam, 1u);

    // The view's cell messages reach the cell rows; a second selected object empties them.
    Send(OBM_SYNCSELECTION, 0, 1);
    EXPECT_TRUE(Cells()->selectedItems().empty());
    Send(OBM_SELECTITEM, cellRows[1], 1);
    EXPECT_TRUE(Picked(Cells()->topLevelItem(1)));
    Send(OBM_REMOVEITEM, 0, -1);
    EXPECT_EQ(m_bar.RowIds(true).size(), cellRows.size() - 1);
    Pick(Row(Id(rect)), true);
    EXPECT_TRUE(m_bar.RowIds(true).empty());
    // The view selects the table and then one of its cells in one go (as undo of a step on
    // cells does): the cell rows are there for the cell.
    Send(OBM_SYNCSELECTION, 0, 0);
    Send(OBM_SELECTITEM, Id(table), 0);
    Send(OBM_SELECTITEM, cellRows[0], 1);
    EXPECT_TRUE(Picked(Row(Id(table))));
    const std::vector<LONG> shown = m_bar.RowIds(true);
    const auto cell = std::find(shown.begin(), shown.end(), cellRows[0]);
    ASSERT_NE(cell, shown.end());
    EXPECT_TRUE(Picked(Cells()->topLevelItem(static_cast<int>(cell - shown.begin()))));
}

// An add-in object of a missing library that was never named still shows a name in its row.
TEST_F(ObjectBar, ANamelessAddInObjectsRowShowsItsLibraryOrWhatItIs)
{
    CVlxObjectBase* nameless = Make(kKindExternalRect, "");
    ASSERT_NE(nameless, nullptr);
    Fill();
    ASSERT_EQ(m_bar.RowIds(false), std::vector<LONG>{Id(nameless)});
    EXPECT_EQ(m_bar.ObjectList().ShownTitle(0), QStringLiteral("Add-In Object"));
    const auto external = QueryObjectInterface<IExternalObject>(nameless, IID_IExternalObject);
    ASSERT_TRUE(external);
    external->SetLibraryName("Gizmos");
    EXPECT_EQ(m_bar.ObjectList().ShownTitle(0), QStringLiteral("Gizmos"));
}

// The view deletes a selection one message per object; the bar takes the rows out together
// (a few one at a time, many in one rebuild of the list).
TEST_F(ObjectBar, DeletingASelectionLeavesTheOtherRowsInOrderEachFoundByItsObject)
{
    std::unordered_map<LONG, CVlxObjectBase*> objects;
    for (int i = 0; i < 100; ++i) {
        CVlxObjectBase* object = Make(kKindRect, "Box");
        objects.emplace(Id(object), object);
    }
    Fill();
    for (const size_t stride : {size_t{30}, size_t{2}}) {
        const std::vector<LONG> before = m_bar.RowIds(false);
        // Every stride-th row from the second goes, the last one named being the current row.
        std::vector<LONG> doomed;
        std::vector<LONG> staying;
        for (size_t i = 0; i < before.size(); ++i) (i % stride == 1 ? doomed : staying).push_back(before[i]);
        m_view->ClearSelection();
        for (const LONG id : doomed) {
            m_view->Selection().Add(objects.at(id), FALSE);
            Send(OBM_SELECTITEM, id, 0);
        }
        ASSERT_EQ(Objects()->currentItem(), Row(doomed.back()));
        m_frame.messages.clear();
        m_view->EditDelete();
        // What the child frame relays of the delete.
        for (const ObjectBarFrame::Message& removal : m_frame.Of(OBM_REMOVEITEM))
            Send(OBM_REMOVEITEM, removal.wParam, removal.lParam);
        QApplication::processEvents();

        EXPECT_EQ(m_bar.RowIds(false), staying) << "every " << stride << "th row went";
        EXPECT_EQ(Objects()->topLevelItemCount(), static_cast<int>(staying.size()));
        EXPECT_EQ(Objects()->currentItem(), nullptr) << "the current row went with its object";
        EXPECT_TRUE(Objects()->selectedItems().empty());
        // Each remaining object's row is the one its identifier finds.
        for (size_t row = 0; row < staying.size(); ++row) {
            Send(OBM_SYNCSELECTION, 0, 0);
            Send(OBM_SELECTITEM, staying[row], 0);
            const QList<QTreeWidgetItem*> selected = Objects()->selectedItems();
            ASSERT_EQ(selected.size(), 1) << "object " << staying[row];
            EXPECT_EQ(Objects()->indexOfTopLevelItem(selected.front()), static_cast<int>(row));
            EXPECT_EQ(Objects()->currentItem(), selected.front());
        }
        Send(OBM_SYNCSELECTION, 0, 0);
        for (const LONG id : doomed) objects.erase(id);
    }
}

} // namespace
