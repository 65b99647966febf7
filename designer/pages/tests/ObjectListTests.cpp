// The form-object bar's object list: rows found by identifier, the lock box and Delete.
#include "common/VlxPageBase.h"
#include "designer/model/tests/ModelTestDocument.h"
#include "designer/pages/CObjectListCtrl.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Drives the object list control inside a recording parent window and checks what it looks up and
// which messages it sends to that parent. SetUp puts the document's layer on a page, and the
// control gets its objects through the page list. Click and the key events act on the real tree
// widget, and the parent's recorded messages are then counted.
class ObjectList : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bar.Create("bar", plat::WS_VISIBLE, plat::Rect(0, 0, 300, 400), nullptr));
        page.GetLayerList()->push_back(&document.layer);
        pages.push_back(&page);
    }
    void TearDown() override
    {
        // The layer is a member of document, so the page lets go of it before either is destroyed.
        page.GetLayerList()->clear();
        bar.DestroyWindow();
    }
    void Click(QTreeWidget* list, int row, int x)
    {
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        // x counts from the row's left edge, which lets a test aim at the lock box or past it; y
        // is the row's middle.
        const QPoint point(rect.left() + x, rect.center().y());
        QMouseEvent press(QEvent::MouseButtonPress, point, list->viewport()->mapToGlobal(point), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // Item views take mouse events on their viewport, not on the list widget itself.
        QCoreApplication::sendEvent(list->viewport(), &press);
        QCoreApplication::processEvents();
    }

    RecordingWindow bar;
    ModelTestDocument document;
    CVlxPageBase page;
    VlxPageList pages;
};

TEST_F(ObjectList, RowsFindTheirObjectsAndOrderThroughTheIndex)
{
    CVlxObjectBase* first = document.Make(kKindRect);
    CVlxObjectBase* second = document.Make(kKindEllipse);
    CObjectListCtrl control;
    control.CreateList(bar.GetWidget(), 300);
    control.SetPageList(&pages);
    EXPECT_EQ(control.ObjectOf(second->Core()->GetId()), second);
    // Order numbers start at 1 and follow the order in which the objects were made.
    EXPECT_EQ(control.OrderOf(first->Core()->GetId()), 1);
    EXPECT_EQ(control.OrderOf(second->Core()->GetId()), 2);
    EXPECT_EQ(control.ObjectOf(999), nullptr);
}

TEST_F(ObjectList, TheLockBoxTogglesInTheObjectListAndDeleteAsksTheBar)
{
    CVlxObjectBase* rect = document.Make(kKindRect);
    rect->Core()->SetTitle("Box1");
    CObjectListCtrl control;
    QTreeWidget* list = control.CreateList(bar.GetWidget(), 300);
    list->resize(300, 200);
    control.SetPageList(&pages);
    control.AddItem(rect->Core()->GetId());
    // An offset of 3 hits the lock box, while 60 further down lies beyond it, so the toggle count
    // must stay at one after the second click.
    Click(list, 0, 3);
    auto toggles = bar.Of(OBM_TOGGLEITEMSTATE);
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_EQ(toggles[0].wParam, 0u);
    Click(list, 0, 60);
    EXPECT_EQ(bar.Of(OBM_TOGGLEITEMSTATE).size(), 1u);

    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &del);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.Of(FVM_DELETESELECTION).size(), 1u);

    // The rows paint (under the sanitizers) from the index.
    QImage image(300, 200, QImage::Format_ARGB32);
    list->render(&image);
}

TEST_F(ObjectList, TheCellListHasNoLockBox)
{
    CVlxObjectBase* table = document.Make(kKindTable);
    CObjectListCtrl control;
    // Giving the control a table before the list is created makes it a cell list.
    control.SetTable(table);
    QTreeWidget* list = control.CreateList(bar.GetWidget(), 301);
    list->resize(300, 200);
    control.AddItem(12345);
    // The same spot that toggles the lock in the object list must send nothing here.
    Click(list, 0, 3);
    EXPECT_TRUE(bar.Of(OBM_TOGGLEITEMSTATE).empty());
}

} // namespace
