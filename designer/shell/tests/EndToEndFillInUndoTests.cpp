// Undo while typing in the fill-in test of the running designer: Edit > Undo, opened from the
// keyboard as well as by Ctrl+Z, takes back what was typed into the field being filled in and
// leaves the form's own undo list as it was.
#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/undo/CUndoRedoBuffer.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace end_to_end_fill_in_undo {

class EndToEndFillInUndo : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
    }
    // F5 with the keyboard in the view, then a click into the field, as a user starts.
    void FillInAndClick(CVlxObjectBase* field)
    {
        View()->GetWidget()->setFocus();
        Key(Qt::Key_F5);
        ASSERT_EQ(m_child->WorkMode(), kModeFill);
        LONG left = 0, top = 0, right = 0, bottom = 0;
        ASSERT_EQ(field->Core()->GetPosition(&left, &top, &right, &bottom), S_OK);
        // The filler control shows the page at its own place and zoom: the click goes to
        // whatever it shows in the middle of the field, found by the form's own mapping.
        LONG x = (left + right) / 2, y = (top + bottom) / 2;
        Doc()->DocToClient(&x, &y);
        const QPoint global = View()->GetWidget()->mapToGlobal(QPoint(int(x), int(y)));
        QWidget* under = QApplication::widgetAt(global);
        ASSERT_NE(under, nullptr);
        QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFromGlobal(global));
        Settle();
        ASSERT_EQ(FocusText(), "") << "the click did not open the field";
    }
    static bool UndoEnabled()
    {
        Main()->UpdateCommandUI();
        return Main()->Action(ID_EDIT_UNDO)->isEnabled();
    }
    // Alt+E opens the Edit menu from the keyboard: the menu bar takes the keyboard meanwhile.
    static QMenu* OpenEditMenuByKeys()
    {
        QTest::keyClick(Focus(), Qt::Key_E, Qt::AltModifier);
        Settle();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
};

TEST_F(EndToEndFillInUndo, TheEditMenuAndCtrlZTakeTypingBackInTheFieldBeingFilled)
{
    View()->CreateEditObject(500, 500, 3500, 1000);
    View()->CreateEditObject(500, 1500, 3500, 2000);
    Settle();
    const size_t formUndo = View()->UndoBuffer().UndoList().size();
    CVlxObjectBase* second = PageObjects().back();
    FillInAndClick(second);
    EXPECT_FALSE(UndoEnabled()) << "nothing typed yet";
    Type("ABC");
    ASSERT_EQ(FocusText(), "ABC");
    QWidget* editor = Focus();

    QMenu* edit = OpenEditMenuByKeys();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(UndoEnabled()) << "Edit > Undo opened from the keyboard";
    // The menu's own item for the command, as the user sees it.
    QAction* undo = nullptr;
    for (QAction* item : edit->actions())
        if (item->data().toUInt() == ID_EDIT_UNDO) undo = item;
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->isEnabled());
    edit->setActiveAction(undo);
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Focus(), editor) << "the menu gives the keyboard back to the field";
    EXPECT_EQ(FocusText(), "AB");

    EXPECT_TRUE(UndoEnabled());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FocusText(), "A");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FocusText(), "");
    EXPECT_FALSE(UndoEnabled()) << "all typing taken back";
    EXPECT_EQ(View()->UndoBuffer().UndoList().size(), formUndo) << "the form's own undo list is untouched";
}

} // namespace end_to_end_fill_in_undo
