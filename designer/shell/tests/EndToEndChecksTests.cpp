// Checks in the running designer of faults users met: the names a table's cell fields give
// their database columns, and the keys the undo/redo chooser keeps while it is open.
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "database/api/IDBStructure.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/CDropDownChooser.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CSelection.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/tests/TestSupport.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QTest>

#include <map>
#include <string>
#include <utility>

namespace end_to_end_checks {

class EndToEndChecks : public DesignerAppFixture {
protected:
    // Every column of the form's database by its key, as the formula editor's field list reads them.
    std::map<std::pair<LONG, LONG>, std::string> Columns() const
    {
        IDBStructure* database = nullptr;
        Doc()->GetDBComponent(&database);
        std::map<std::pair<LONG, LONG>, std::string> columns;
        if (!database) return columns;
        for (LONG i = 0; i < database->GetColumnCount(); ++i) {
            DBColumn column;
            if (SUCCEEDED(database->GetColumnByIndex(i, &column))) columns[{column.key1, column.key2}] = column.name;
        }
        return columns;
    }
    std::string Caption(LONG tableId) const
    {
        IDBStructure* database = nullptr;
        Doc()->GetDBComponent(&database);
        std::string caption;
        if (database) database->GetColumnName(tableId, -1, &caption);
        return caption;
    }
};

TEST_F(EndToEndChecks, RenamedTableAndCellFieldsNameTheirColumnsAndCaption)
{
    View()->CreateTableObject(500, 2000, 4100, 2900);
    Settle();
    CVlxObjectBase* table = FirstOfKind(kKindTable);
    ASSERT_NE(table, nullptr);
    const LONG tableId = table->Core()->GetId();
    const auto cells = QueryObjectInterface<ITableObject>(table, IID_ITableObject);
    ASSERT_TRUE(cells);
    CVlxObjectBase* field = nullptr;
    for (CVlxObjectBase* cell : *cells->GetCellObjectList())
        if (cell->Core() && cell->Core()->GetKind() == kKindEdit) field = cell;
    ASSERT_NE(field, nullptr);
    const LONG fieldId = field->Core()->GetId();
    EXPECT_EQ(Caption(tableId), std::string(table->Core()->GetTitle())) << "a new table names its caption";
    EXPECT_EQ(Columns()[std::make_pair(tableId, fieldId)], std::string(field->Core()->GetTitle()))
        << "a new cell field names its column";

    // The object bar and the properties both rename through the title.
    table->Core()->SetTitle("Orders");
    field->Core()->SetTitle("Price");
    EXPECT_EQ(Caption(tableId), "Orders");
    EXPECT_EQ(Columns()[std::make_pair(tableId, fieldId)], "Price");
}

// While the chooser of undo steps is open the keys are its own: arrows move its marked lines,
// Delete leaves the selected objects alone.
TEST_F(EndToEndChecks, TheKeyFilterLeavesKeysToTheOpenUndoChooser)
{
    ReadyForKeys();
    CVlxLayerBase* layer = nullptr;
    Doc()->GetCurrentLayer(&layer, -1);
    VlxObjectList* objects = layer->GetObjectList();
    for (int i = 1; i <= 3; ++i) {
        CVlxObjectBase* object = nullptr;
        ASSERT_EQ(Doc()->CreateObjectWithId(&object, kKindRect), S_OK);
        object->Core()->SetPosition(500 * i, 500, 500 * i + 400, 900);
        object->Core()->SetLayer(layer);
        objects->push_back(object);
        const VlxObjectList made{object};
        ASSERT_NE(View()->AddUndoRecord(kUndoNewObjects, &made, FALSE), nullptr);
    }
    CVlxObjectBase* selected = objects->front();
    View()->Selection().Add(selected, TRUE);
    View()->GetWidget()->setFocus();
    Settle();

    ASSERT_TRUE(Main()->OpenStepChooser(ID_EDIT_UNDO_LIST));
    Settle();
    CDropDownChooser* chooser = Main()->StepChooser();
    QListWidget* list = chooser->ListBox().List();
    // The user's keys reach the chooser once it has the keyboard, which a busy machine
    // gives it a few event rounds later.
    QWidget* popup = list->window();
    EXPECT_TRUE(QTest::qWaitFor([popup] {
        QWidget* focus = QApplication::focusWidget();
        return focus && popup->isAncestorOf(focus);
    }));
    for (const int key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Delete}) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : list;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        Settle();
    }
    EXPECT_EQ(objects->size(), 3u) << "Delete removed the selection";
    LONG left = 0;
    selected->Core()->GetPosition(&left, nullptr, nullptr, nullptr);
    EXPECT_EQ(left, 500) << "an arrow moved the selection";
    EXPECT_TRUE(chooser->GetSafeHwnd());
    if (chooser->GetSafeHwnd()) chooser->DestroyWindow();
    Settle();
}

} // namespace end_to_end_checks
