// The fill-in order dialog on real drawing objects: which fields it lists, how a move
// changes the layer's object list, and what the caller's request gets back.
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/tests/ModelTestDocument.h"
#include "designer/pages/CObjectOrderDlg.h"
#include "designer/pages/tests/DialogWork.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ObjectBlocks.h"
#include "platform/tests/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two layers: the document's own, and a second one holding a text label only.
class ObjectOrderDialog : public ::testing::Test {
protected:
    ObjectOrderDialog()
    {
        // The combo box index follows this order: 0 is the document's layer and 1 the second one.
        layers = {&document.layer, &second};
        // The request points at the fixture's own vector, so a layer that a test adds later is
        // seen by the dialog too.
        request.layers = &layers;
        request.pageName = "Front";
        request.markModified = [this] { ++modifiedMarks; };
    }
    ~ObjectOrderDialog() override { second.GetObjectList()->clear(); }

    // A field of kind that takes input when fillIn, repeated in a table cell when cell.
    CVlxObjectBase* Field(LONG kind, int fillIn, bool cell = false)
    {
        CVlxObjectBase* object = document.Make(kind);
        // Copies the present binding, so that only fillIn changes when it is set back.
        DataBindingBlock binding = *static_cast<const DataBindingBlock*>(object->Core()->GetDataBinding());
        binding.fillIn = fillIn;
        object->Core()->SetDataBinding(&binding);
        if (cell) object->Core()->SetParentTableId(999);
        return object;
    }
    static std::vector<LONG> Ids(const VlxObjectList& objects)
    {
        std::vector<LONG> ids;
        for (CVlxObjectBase* object : objects) ids.push_back(object->Core()->GetId());
        return ids;
    }
    static std::vector<LONG> Rows(QListWidget* list)
    {
        std::vector<LONG> ids;
        // Each row carries its object's id as user data, so rows can be compared directly with the
        // ids from the layer.
        for (int i = 0; i < list->count(); ++i) ids.push_back(list->item(i)->data(Qt::UserRole).toInt());
        return ids;
    }

    vlxtest::HookGuard hooks;
    ModelTestDocument document;
    CVlxLayerBase second;
    VlxLayerList layers;
    ObjectOrderRequest request;
    int modifiedMarks = 0;
};

TEST_F(ObjectOrderDialog, ListsTheLayersFillInFieldsThatAreNotRepeated)
{
    Field(10, 1);       // 1
    Field(3, 0);        // 2: a rectangle takes no input
    Field(8, 1);        // 3
    Field(10, 1, true); // 4: a table cell's field repeats with its rows
    Field(10, 0);       // 5: not a fill-in field
    Field(15, 1);       // 6
    std::vector<LONG> firstRows, secondRows;
    // Starts as true, so the check for false holds only if the work read the buttons.
    bool secondMoves = true;
    dlgtest::WorkDialogs({{"CObjectOrderDlg", [&](CQorDialog& d) {
                               EXPECT_EQ(d.Item<QLabel>(CObjectOrderDlg::kPageName)->text(), "Front");
                               auto* list = d.Item<QListWidget>(CObjectOrderDlg::kFieldList);
                               firstRows = Rows(list);
                               // Switching the layer refills the same list widget, so the second
                               // Rows call reads the other layer.
                               d.Item<QComboBox>(CObjectOrderDlg::kLayerCombo)->setCurrentIndex(1);
                               secondRows = Rows(list);
                               secondMoves = d.Item<QPushButton>(CObjectOrderDlg::kUpButton)->isEnabled() ||
                                             d.Item<QPushButton>(CObjectOrderDlg::kDownButton)->isEnabled();
                               return plat::IDCANCEL;
                           }}});
    CObjectOrderDlg dialog(nullptr, request);
    dialog.DoModal();
    // Ids are given out from 1 in the order of creation, so 1, 3 and 6 are the fields left once
    // the rectangle, the cell's field and the one without fill-in are dropped.
    EXPECT_EQ(firstRows, (std::vector<LONG>{1, 3, 6}));
    EXPECT_TRUE(secondRows.empty());
    EXPECT_FALSE(secondMoves);
    EXPECT_FALSE(request.changed);
}

TEST_F(ObjectOrderDialog, MovesSwapTheFieldsInTheLayerAndLeaveOtherObjectsInPlace)
{
    Field(10, 1); // 1
    Field(3, 0);  // 2
    Field(8, 1);  // 3
    Field(15, 1); // 4
    std::vector<LONG> rows;
    dlgtest::WorkDialogs({{"CObjectOrderDlg", [&](CQorDialog& d) {
                               auto* list = d.Item<QListWidget>(CObjectOrderDlg::kFieldList);
                               // The first row is selected from the start, so Down can be clicked
                               // without choosing a row.
                               EXPECT_EQ(list->currentRow(), 0);
                               d.Item<QPushButton>(CObjectOrderDlg::kDownButton)->click(); // 1 past 3
                               d.Item<QPushButton>(CObjectOrderDlg::kDownButton)->click(); // 1 past 4
                               // Field 1 has reached the last row, where there is nothing left to
                               // swap with.
                               EXPECT_FALSE(d.Item<QPushButton>(CObjectOrderDlg::kDownButton)->isEnabled());
                               // The rows now read 3, 4, 1, so row 1 is field 4.
                               list->setCurrentRow(1);
                               d.Item<QPushButton>(CObjectOrderDlg::kUpButton)->click(); // 4 before 3
                               EXPECT_EQ(list->currentRow(), 0);
                               rows = Rows(list);
                               return dlgtest::PressOkAndAnswer(d);
                           }}});
    CObjectOrderDlg dialog(nullptr, request);
    EXPECT_EQ(dialog.DoModal(), plat::IDOK);
    EXPECT_EQ(rows, (std::vector<LONG>{4, 3, 1}));
    // The layer goes from 1, 2, 3, 4 to 3, 2, 1, 4, then 3, 2, 4, 1, and ends as 4, 2, 3, 1. Each
    // move swaps two listed fields across whatever lies between them, so the rectangle with id 2
    // keeps its second place.
    EXPECT_EQ(Ids(*document.layer.GetObjectList()), (std::vector<LONG>{4, 2, 3, 1}));
    EXPECT_TRUE(request.changed);
    // One mark for each of the three moves; OK adds none.
    EXPECT_EQ(modifiedMarks, 3);
}

TEST_F(ObjectOrderDialog, AMissingLayerEndsTheRunAtOnce)
{
    // The null entry comes after two good layers, so a single missing one is enough to end the
    // dialog with Cancel.
    layers.push_back(nullptr);
    // With an empty hook nothing answers in the dialog's place, so it could really open and wait,
    // which is why the timer is needed.
    plat::SetModalHook({});
    // Should the dialog stay up, this accepts it so the run ends (and the test fails).
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* open = qobject_cast<QDialog*>(window); open && open->isVisible()) open->accept();
    });
    guard.start(3000);
    CObjectOrderDlg dialog(nullptr, request);
    EXPECT_EQ(dialog.DoModal(), plat::IDCANCEL);
}

TEST_F(ObjectOrderDialog, TheViewsRequestReachesAHookAndOtherwiseRunsTheDialog)
{
    Field(10, 1);
    Field(8, 1);
    std::vector<std::string> kinds;
    plat::SetModalHook([&](const plat::ModalRequest& run) {
        kinds.push_back(run.kind);
        // Here the hook receives the request itself, although the kind is the same as for the
        // dialog's own run, where it gets a CQorDialog. A hook for this kind must cast according
        // to the call it answers.
        auto* asked = static_cast<ObjectOrderRequest*>(run.dialog);
        EXPECT_EQ(asked, &request);
        // Swaps the ends of the real layer's list, turning 1, 2 into 2, 1, as a user's move would.
        std::swap((*asked->layers)[0]->GetObjectList()->front(), (*asked->layers)[0]->GetObjectList()->back());
        asked->changed = TRUE;
        return int(plat::IDOK);
    });
    EXPECT_EQ(RunObjectOrderDialog(nullptr, request), plat::IDOK);
    // A single entry shows that the dialog was not run as well after the hook had answered.
    EXPECT_EQ(kinds, (std::vector<std::string>{"CObjectOrderDlg"}));
    EXPECT_EQ(Ids(*document.layer.GetObjectList()), (std::vector<LONG>{2, 1}));
}

} // namespace
