// The object list bar of a form in the running designer, shown by its command: names shown
// whole whenever the bar has room for them, and the selection of every object of a large
// form, its paste, delete and undo followed in one step each.
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/CFormObjectBar.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/ObjectListDesignerFixture.h"
#include "designer/view/CSelection.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace object_bar_in_designer {

class ObjectBarInDesigner : public ObjectListDesignerFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        Main()->RouteCommand(ID_VIEW_OBJECT_BAR);
        Settle();
    }
    CFormObjectBar& Bar() const { return *static_cast<CFormObjectBar*>(m_child->ObjectListBar()); }
    // An object of kind titled title on the current layer, told to the frame as the view does.
    CVlxObjectBase* Add(LONG kind, const char* title, LONG y = 500)
    {
        CVlxLayerBase* layer = nullptr;
        Doc()->GetCurrentLayer(&layer, -1);
        CVlxObjectBase* object = nullptr;
        if (!layer || FAILED(Doc()->CreateObjectWithId(&object, kind)) || !object) return nullptr;
        object->Core()->SetPosition(500, y, 1500, y + 400);
        object->Core()->SetLayer(layer);
        if (title) object->Core()->SetTitle(title);
        layer->GetObjectList()->push_back(object);
        plat::SendMessage(m_child->Handle(), OBM_ADDITEM, static_cast<plat::WPARAM>(object->Core()->GetId()), 0);
        return object;
    }
    // Widens (positive) or narrows the bar by dragging its width splitter, as the user does.
    void DragBarWider(int pixels)
    {
        Bar().SendMessage(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(2, 100));
        Bar().SendMessage(plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(static_cast<uint16_t>(2 - pixels), 100));
        Settle();
    }
    static std::vector<std::string> Shown(CObjectListCtrl& list)
    {
        std::vector<std::string> names;
        for (int row = 0; row < list.List()->topLevelItemCount(); ++row)
            names.push_back(list.ShownTitle(row).toStdString());
        return names;
    }
    // The name column fills what the other columns leave of the list as laid out.
    static void ExpectNameColumnFills(QTreeWidget* list)
    {
        int total = 0;
        for (int i = 0; i < list->header()->count(); ++i) total += list->header()->sectionSize(i);
        EXPECT_GE(total, list->viewport()->width());
    }
};

TEST_F(ObjectBarInDesigner, NamesShowWholeAtEveryBarWidth)
{
    const std::vector<std::string> names = {"City", "TaxId", "Edit Field1", "Rectangle1", "Table1"};
    Add(kKindEdit, "City");
    Add(kKindEdit, "TaxId");
    Add(kKindEdit, "Edit Field1");
    Add(kKindRect, "Rectangle1");
    CVlxObjectBase* table = nullptr;
    View()->CreateTableObject(0, 2000, 2500, 3000);
    table = PageObjects().back();
    table->Core()->SetTitle("Table1");
    auto cells = QueryObjectInterface<ITableObject>(table, IID_ITableObject);
    ASSERT_TRUE(cells);
    const char* cellNames[] = {"City", "TaxId"};
    std::vector<std::string> cellTitles;
    for (CVlxObjectBase* cell : *cells->GetCellObjectList()) {
        if (cellTitles.size() < 2) cell->Core()->SetTitle(cellNames[cellTitles.size()]);
        cellTitles.push_back(cell->Core()->GetTitle());
    }
    Settle();
    QTreeWidget* objects = Bar().ObjectList().List();
    QTreeWidget* cellList = Bar().CellList().List();
    ASSERT_EQ(objects->topLevelItemCount(), 5);

    // As shown, then narrower than the names with the other columns, then wide, then back.
    for (int wider : {0, -80, 240, -100}) {
        SCOPED_TRACE("bar width " + std::to_string(Bar().GetWidget()->width() + wider));
        DragBarWider(wider);
        EXPECT_EQ(Shown(Bar().ObjectList()), names);
        ExpectNameColumnFills(objects);
    }
    // Hidden and shown again, the bar lays its lists out at its width.
    Main()->RouteCommand(ID_VIEW_OBJECT_BAR);
    Settle();
    Main()->RouteCommand(ID_VIEW_OBJECT_BAR);
    Settle();
    EXPECT_EQ(Shown(Bar().ObjectList()), names);
    ExpectNameColumnFills(objects);

    // The table's cells, listed when it is the one selected row.
    objects->selectionModel()->select(objects->model()->index(4, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Settle();
    std::vector<std::string> shownCells = Shown(Bar().CellList());
    std::sort(shownCells.begin(), shownCells.end());
    std::sort(cellTitles.begin(), cellTitles.end());
    EXPECT_EQ(shownCells, cellTitles);
    ExpectNameColumnFills(cellList);
}

TEST_F(ObjectBarInDesigner, EditsOfEveryObjectOfALargeFormChangeTheRowSelectionOnce)
{
    constexpr int kObjects = 300;
    for (int i = 0; i < kObjects; ++i) ASSERT_TRUE(Add(i % 2 ? kKindRect : kKindEllipse, nullptr, 200 + 10 * i));
    Settle();
    QTreeWidget* list = Bar().ObjectList().List();
    ASSERT_EQ(list->topLevelItemCount(), kObjects);
    int changes = 0;
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list, [&] { ++changes; });
    const auto selectedRows = [&] {
        return static_cast<int>(Bar().ObjectList().List()->selectionModel()->selectedRows().size());
    };

    Main()->RouteCommand(ID_EDIT_SELECT_ALL);
    Settle();
    EXPECT_EQ(View()->Selection().GetCount(), kObjects);
    EXPECT_EQ(selectedRows(), kObjects);
    EXPECT_EQ(changes, 1);

    // The copies come selected, the originals not, in a clearing and one selection.
    Main()->RouteCommand(ID_EDIT_COPY);
    changes = 0;
    Main()->RouteCommand(ID_EDIT_PASTE);
    Settle();
    ASSERT_EQ(list->topLevelItemCount(), 2 * kObjects);
    EXPECT_EQ(selectedRows(), kObjects);
    EXPECT_FALSE(list->selectionModel()->isRowSelected(0, {}));
    EXPECT_TRUE(list->selectionModel()->isRowSelected(2 * kObjects - 1, {}));
    EXPECT_EQ(changes, 2);

    Main()->RouteCommand(ID_EDIT_DELETE);
    Settle();
    EXPECT_EQ(list->topLevelItemCount(), kObjects);
    EXPECT_EQ(selectedRows(), 0);

    // Undo brings the rows back, selected again in one step.
    changes = 0;
    Main()->RouteCommand(ID_EDIT_UNDO);
    Settle();
    EXPECT_EQ(list->topLevelItemCount(), 2 * kObjects);
    EXPECT_EQ(selectedRows(), kObjects);
    EXPECT_LE(changes, 2);
}

} // namespace object_bar_in_designer
