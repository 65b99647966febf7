// The user's work in the object list bar: renaming in place, the lock marks and the two
// splitters.
#include "designer/shell/tests/ObjectBarFixture.h"

#include "designer/view/undo/CUndoRedoObject.h"
#include "platform/ui/Capture.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

using ObjectBarEdits = ObjectBarFixture;

// Starts editing the title cell of item and returns the line edit that Qt put on the list's
// viewport, or null when no editor opened.
QLineEdit* OpenEditor(QTreeWidget* list, QTreeWidgetItem* item)
{
    // A closed editor remains a child of the viewport until its deferred deletion runs, and
    // findChild could return it instead of the new one. Pointers from an earlier call must not be
    // used after this.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // an earlier editor
    list->setCurrentItem(item);
    list->editItem(item, 0);
    QApplication::processEvents();
    return list->viewport()->findChild<QLineEdit*>();
}

// Return makes Qt's item delegate commit and close the editor from a queued call, so events are
// processed before the caller looks at the result.
void Press(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::processEvents();
}

TEST_F(ObjectBarEdits, RenamingRecordsOneStepOnlyForANewTitleOfAtMost32Characters)
{
    CVlxObjectBase* rect = Make(kKindRect, "Box");
    Fill();
    QLineEdit* edit = OpenEditor(Objects(), Row(Id(rect)));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(m_bar.IsEditingLabel());
    EXPECT_EQ(edit->text(), "Box");
    EXPECT_EQ(edit->selectedText(), "Box");
    Press(edit, Qt::Key_Return);
    EXPECT_FALSE(m_bar.IsEditingLabel());
    EXPECT_EQ(UndoCount(), 0u) << "the same title records nothing";

    // The first editor was closed by Return, so a new one has to be fetched.
    edit = OpenEditor(Objects(), Row(Id(rect)));
    ASSERT_NE(edit, nullptr);
    edit->clear();
    // Of the 40 characters inserted the editor keeps the first 32, which is also the length of the
    // title stored below.
    edit->insert(QString(40, QLatin1Char('x')));
    EXPECT_EQ(edit->text().size(), CFormObjectBar::kTitleLimit) << "a 33rd character cannot be typed";
    Press(edit, Qt::Key_Return);
    EXPECT_EQ(std::string(rect->Core()->GetTitle()), std::string(32, 'x'));
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(m_view->UndoBuffer().UndoList().back()->Type(), kUndoModifyProperty);
}

TEST_F(ObjectBarEdits, TheLockMarkOfASelectedObjectTogglesTheSelectedObjectsInItsState)
{
    CVlxObjectBase* a = Make(kKindRect, "A");
    CVlxObjectBase* b = Make(kKindEllipse, "B");
    CVlxObjectBase* c = Make(kKindRect, "C");
    CVlxObjectBase* d = Make(kKindRect, "D");
    // Set directly on the object, so it records no undo step and the count below starts from 0.
    c->Core()->SetLocked(TRUE);
    Fill();
    for (CVlxObjectBase* object : {a, b, c}) m_view->Selection().Add(object, TRUE);

    // The message takes the row's position in the list, not the object's id.
    const auto row = [&](CVlxObjectBase* object) { return Objects()->indexOfTopLevelItem(Row(Id(object))); };
    // The clicked object's state decides what changes: a is unlocked, so the selected unlocked
    // objects a and b become locked. c is already locked, and d is not selected.
    Send(OBM_TOGGLEITEMSTATE, static_cast<plat::WPARAM>(row(a)));
    EXPECT_TRUE(a->Core()->GetLocked());
    EXPECT_TRUE(b->Core()->GetLocked());
    EXPECT_TRUE(c->Core()->GetLocked()) << "a selected object in the other state stays";
    EXPECT_FALSE(d->Core()->GetLocked());
    // Two objects changed, but they share a single undo step.
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(m_view->UndoBuffer().UndoList().back()->Type(), kUndoModifyProperty);

    // An object outside the selection changes alone.
    Send(OBM_TOGGLEITEMSTATE, static_cast<plat::WPARAM>(row(d)));
    EXPECT_TRUE(d->Core()->GetLocked());
    EXPECT_TRUE(a->Core()->GetLocked());
    EXPECT_EQ(UndoCount(), 2u);

    // Undo gives the selected objects their old state back in one step.
    m_view->UndoBuffer().Undo(2);
    // Undo(2) takes back the step for d and then the one for a and b. c was in neither step and
    // keeps its lock.
    EXPECT_FALSE(a->Core()->GetLocked());
    EXPECT_FALSE(b->Core()->GetLocked());
    EXPECT_TRUE(c->Core()->GetLocked());
}

TEST_F(ObjectBarEdits, SplittersKeepTheBarAndTheObjectListWithinTheirLimits)
{
    Fill();
    // The casts keep the low 16 bits, so a negative coordinate such as -100 can be packed into the
    // message and still be read back as signed.
    const auto at = [](int x, int y) { return plat::MAKELPARAM(static_cast<uint16_t>(x), static_cast<uint16_t>(y)); };
    Send(plat::WM_LBUTTONDOWN, 0, at(2, 300));
    EXPECT_EQ(plat::GetCapture(), m_bar.GetSafeHwnd());
    Send(plat::WM_MOUSEMOVE, 0, at(50, 300));
    // The splitter is at the bar's left edge, so dragging right makes the bar narrower; 5000 is
    // far beyond the limit and stops at the minimum width.
    Send(plat::WM_LBUTTONUP, 0, at(5000, 300));
    EXPECT_EQ(m_bar.BarWidth(), CFormObjectBar::kMinimumWidth);
    EXPECT_EQ(m_bar.GetWidget()->width(), CFormObjectBar::kMinimumWidth);
    Send(plat::WM_LBUTTONDOWN, 0, at(2, 300));
    Send(plat::WM_LBUTTONUP, 0, at(-100, 300));
    // The drag runs from x = 2 to x = -100, which is 102 pixels to the left, and starts from the
    // minimum width left by the first drag.
    EXPECT_EQ(m_bar.BarWidth(), CFormObjectBar::kMinimumWidth + 102);

    // Gives the bar a known place and size again after the width drags, before the splitter
    // between the lists is tried.
    plat::MoveWindow(m_bar.GetSafeHwnd(), 800, 0, 260, kBarHeight, TRUE);
    QApplication::processEvents();
    const auto dragList = [&](int to) {
        // QRect's bottom is the last row inside the list, so with the gap of 6 pixels checked
        // below, + 3 lands in the middle of the splitter.
        const int split = Objects()->geometry().bottom() + 3;
        Send(plat::WM_LBUTTONDOWN, 0, at(100, split));
        EXPECT_EQ(plat::GetCapture(), m_bar.GetSafeHwnd());
        Send(plat::WM_LBUTTONUP, 0, at(100, to));
    };
    dragList(2);
    // Dragging up to y = 2 would leave the list almost no height; it stops at 20 pixels.
    EXPECT_EQ(Objects()->height(), 20);
    EXPECT_EQ(Cells()->geometry().bottom() + 1, kBarHeight - 2) << "the cell list takes the rest";
    dragList(5000);
    // With the bar 600 pixels high the list stops at 572, however far down the drag goes.
    EXPECT_EQ(Objects()->height(), kBarHeight - 28);
    EXPECT_EQ(Cells()->geometry().top(), Objects()->geometry().bottom() + 1 + 6);
    EXPECT_EQ(plat::GetCapture(), nullptr);
}

} // namespace
