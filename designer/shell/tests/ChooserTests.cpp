// The undo and redo steps chooser opened by the main frame on a view with five recorded
// steps: its lines, its place under the tool bar's buttons, its count line, confirming and
// the ways it closes with nothing undone.
#include "designer/shell/tests/DesignerAppFixture.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CDropDownChooser.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QToolBar>

#include <functional>
#include <string>
#include <gtest/gtest.h>

namespace {

// Opens the chooser on the real main frame, over a view whose undo list holds one record for each
// of five rectangles. The tests compare the sizes of the undo list, the redo list and the layer's
// object list to tell what a chooser did.
class ChooserFixture : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the frame is used.
        if (HasFatalFailure()) return;
        Main()->show();
        Settle();
        // Five rectangles, each made in a step of its own named after it.
        CVlxLayerBase* layer = nullptr;
        View()->Component()->GetCurrentLayer(&layer, -1);
        m_objects = layer->GetObjectList();
        for (int i = 1; i <= 5; ++i) {
            CVlxObjectBase* object = nullptr;
            ASSERT_EQ(View()->Component()->CreateObjectWithId(&object, kKindRect), S_OK);
            // The rectangles stand side by side with gaps of 100: the first spans 500 to 900, the
            // fifth 2500 to 2900.
            object->Core()->SetPosition(500 * i, 500, 500 * i + 400, 900);
            object->Core()->SetLayer(layer);
            // The object joins the layer's list before its creation is recorded, so that undoing
            // the step has something to take out.
            m_objects->push_back(object);
            const VlxObjectList made{object};
            ASSERT_NE(View()->AddUndoRecord(kUndoNewObjects, &made, FALSE), nullptr);
            // The record just added is expected at the back of the undo list; its description is
            // the text the chooser lists.
            Undo().UndoList().back()->SetDescription("Step " + std::to_string(i));
        }
    }
    void TearDown() override
    {
        // A test may end with the chooser still open, so its window goes before the base class
        // takes the application down.
        if (CDropDownChooser* chooser = Chooser(); chooser && chooser->GetSafeHwnd()) chooser->DestroyWindow();
        DesignerAppFixture::TearDown();
    }
    // The chooser's list settles one event round after its window.
    static void Settle()
    {
        DesignerAppFixture::Settle();
        QApplication::processEvents();
    }
    static CDropDownChooser* Chooser() { return Main()->StepChooser(); }
    const CUndoRedoBuffer& Undo() const { return View()->UndoBuffer(); }
    // Both the chooser object and its window must exist; if either is missing, the chooser counts
    // as closed.
    bool IsOpen() const { return Chooser() && Chooser()->GetSafeHwnd(); }
    QListWidget* List() const { return Chooser()->ListBox().List(); }
    QWidget* Window() const { return Chooser()->GetWidget(); }
    // The tool bar button under which a chooser opens, in screen pixels.
    QRect ButtonOnScreen(unsigned command) const
    {
        QToolBar* bar = Main()->ToolBar(30001);
        QWidget* button = bar ? bar->widgetForAction(Main()->Action(command)) : nullptr;
        // Callers get an empty rectangle when the bar or the button is missing, and check for
        // that.
        if (!button) return {};
        return QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    }
    static void Press(QWidget* target, QPoint at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers at once and still passes through application-wide event filters, so a
        // press aimed at another widget can be noticed there.
        QApplication::sendEvent(target, &press);
    }
    static void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &event);
    }

    // The current layer's own list, borrowed and not owned; it shrinks when steps are undone.
    VlxObjectList* m_objects = nullptr;
};

TEST_F(ChooserFixture, ListsTheStepsNewestFirstAndConfirmingUndoesTheMarkedOnes)
{
    ASSERT_TRUE(Main()->OpenStepChooser(ID_EDIT_UNDO_LIST));
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(Window()->size(), QSize(160, 204));
    ASSERT_EQ(List()->count(), 5);
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(Chooser()->ListBox().EntryOf(line), "Step " + std::to_string(5 - line)) << line;
    EXPECT_EQ(List()->currentRow(), 0);

    List()->setCurrentRow(2);
    // The marking runs from the top line through the current row and stops there, since steps can
    // only be undone in order from the newest.
    EXPECT_TRUE(Chooser()->ListBox().IsHighlighted(2));
    EXPECT_FALSE(Chooser()->ListBox().IsHighlighted(3));
    Chooser()->ConfirmButton()->click();
    Settle();

    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Undo().UndoList().size(), 2u);
    EXPECT_EQ(Undo().RedoList().size(), 3u);
    EXPECT_EQ(m_objects->size(), 2u) << "the three newest rectangles are gone";
}

TEST_F(ChooserFixture, CountLineNamesOneStepOrSeveral)
{
    // This leaves four undo steps and one redo step, so row 3 is the last undo line and row 0 the
    // sole redo line.
    View()->EditUndo(); // one redo step
    struct Case {
        unsigned command;
        int row;
        std::string text;
    };
    // Rows count from zero, so row 1 stands for two actions; the singular belongs to row 0 alone.
    const Case cases[] = {{ID_EDIT_UNDO_LIST, 0, "Undo 1 Action"},
                          {ID_EDIT_UNDO_LIST, 1, "Undo 2 Actions"},
                          {ID_EDIT_UNDO_LIST, 3, "Undo 4 Actions"},
                          {ID_EDIT_REDO_LIST, 0, "Redo 1 Action"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Main()->OpenStepChooser(c.command));
        List()->setCurrentRow(c.row);
        EXPECT_EQ(Chooser()->CountText(), c.text);
        Chooser()->CancelButton()->click();
        Settle();
        // Must hold before the next case, because a second chooser is refused while one is open.
        ASSERT_FALSE(IsOpen());
    }
}

TEST_F(ChooserFixture, ClosesWithNothingUndone)
{
    // Each entry pairs a name for failure messages with an action that should dismiss the open
    // chooser.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"cancel button", [this] { Chooser()->CancelButton()->click(); }},
        {"press outside", [this] { Press(View()->GetWidget(), QPoint(20, 20)); }},
        {"press on the chooser beside its controls", [this] { Press(Window(), QPoint(3, 200)); }},
        {"escape", [this] { Key(List(), Qt::Key_Escape); }},
        {"focus to another window",
         [this] {
             // The main window is activated first because a widget gets the keyboard focus only in
             // an active window.
             Main()->activateWindow();
             Main()->ZoomBox()->setFocus();
         }},
        {"system key", [this] { Key(List(), Qt::Key_F, Qt::AltModifier); }},
    };
    for (const auto& [name, close] : ways) {
        ASSERT_TRUE(Main()->OpenStepChooser(ID_EDIT_UNDO_LIST)) << name;
        // With four steps marked, a way of closing that confirmed by mistake would leave one undo
        // step instead of five.
        List()->setCurrentRow(3);
        close();
        Settle();
        EXPECT_FALSE(IsOpen()) << name;
        EXPECT_EQ(Undo().UndoList().size(), 5u) << name;
    }
    // A press on the list itself keeps it open.
    ASSERT_TRUE(Main()->OpenStepChooser(ID_EDIT_UNDO_LIST));
    Settle(); // the list lays its lines out
    // The press goes to the viewport, since an item view takes its mouse events there and
    // visualItemRect uses its coordinates.
    Press(List()->viewport(), List()->visualItemRect(List()->item(1)).center());
    Settle();
    EXPECT_TRUE(IsOpen());
}

TEST_F(ChooserFixture, RedoChooserOpensOnePixelLowerUnderItsButton)
{
    // Two undos leave three undo and two redo steps, so both choosers have lines to show.
    View()->EditUndo();
    View()->EditUndo();
    Main()->UpdateCommandUI();
    Settle();
    for (const auto& [command, button, drop] :
         {std::tuple{ID_EDIT_UNDO_LIST, ID_EDIT_UNDO, 0}, std::tuple{ID_EDIT_REDO_LIST, ID_EDIT_REDO, 1}}) {
        // The place is measured from the plain undo or redo button, although the chooser is opened
        // by the separate list command.
        const QRect under = ButtonOnScreen(button);
        ASSERT_FALSE(under.isEmpty());
        ASSERT_TRUE(Main()->OpenStepChooser(command));
        // Top plus height is used because QRect::bottom() lies one pixel higher.
        EXPECT_EQ(Window()->geometry().topLeft(), QPoint(under.left(), under.top() + under.height() + drop));
        Chooser()->CancelButton()->click();
        Settle();
    }
    // Passing false gives the one pixel drop: the top is 42 + 1 = 43, and a size of 160 by 204
    // puts the right edge at 170 and the bottom at 247.
    EXPECT_EQ(CDropDownChooser::PlaceUnder(plat::Rect(10, 20, 33, 42), false), plat::Rect(10, 43, 170, 247));
}

TEST_F(ChooserFixture, OpensOnlyWithStepsInTheDesignModeAndOnce)
{
    EXPECT_FALSE(Main()->OpenStepChooser(ID_EDIT_REDO_LIST)) << "no redo step";
    View()->SetWorkingMode(1);
    EXPECT_FALSE(Main()->OpenStepChooser(ID_EDIT_UNDO_LIST)) << "fill-in mode";
    // Back in the first mode the chooser opens again, so the last refusal can only come from the
    // one already open.
    View()->SetWorkingMode(0);
    ASSERT_TRUE(Main()->OpenStepChooser(ID_EDIT_UNDO_LIST));
    EXPECT_FALSE(Main()->OpenStepChooser(ID_EDIT_UNDO_LIST)) << "already open";
}

} // namespace
