// The main frame with tool bars that are not flat: its two-part undo and redo buttons sit in
// the standard tool bar, follow the undo and redo commands' states, run undo through the
// frame and carry the steps chooser under them.
#include "designer/shell/tests/DesignerAppFixture.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CDropDownChooser.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CUndoRedoButton.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/Handles.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A failed assertion here leaves this helper but doesn't stop its caller.
void SetFlatToolBarsOption(uint32_t flat)
{
    const auto key = plat::RegistryKey::Create(plat::Hive::CurrentUser, "SOFTWARE\\Karvatek Inc\\Vellumix\\Options");
    ASSERT_TRUE(key && key->SetDword("FlatToolBars", flat));
}

class RaisedButtonFrame : public DesignerAppFixture {
protected:
    static void SetUpTestSuite()
    {
        // The order matters: settings are isolated before the option is written, so the write
        // stays out of the user's own, and the option is written before the application starts, so
        // the frame comes up with raised tool bars.
        vlxtest::IsolateUserSettings();
        SetFlatToolBarsOption(0);
        StartApp();
    }
    static void TearDownTestSuite()
    {
        DesignerAppFixture::TearDownTestSuite();
        // Put back to 1 once the application is down, so that suites run later in the same process
        // don't inherit raised bars.
        SetFlatToolBarsOption(1);
    }
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        Main()->show();
        Settle();
    }
    // Builds one undoable step by hand: a rectangle is created, placed on the current layer and
    // recorded as a new object. The link is made from both sides, SetLayer on the object and
    // push_back on the layer's list.
    void AddStep()
    {
        CVlxLayerBase* layer = nullptr;
        View()->Component()->GetCurrentLayer(&layer, -1);
        CVlxObjectBase* object = nullptr;
        ASSERT_EQ(View()->Component()->CreateObjectWithId(&object, kKindRect), S_OK);
        object->Core()->SetPosition(500, 500, 900, 900);
        object->Core()->SetLayer(layer);
        layer->GetObjectList()->push_back(object);
        const VlxObjectList made{object};
        ASSERT_NE(View()->AddUndoRecord(kUndoNewObjects, &made, FALSE), nullptr);
    }
    // Press and release land on the same point, x in the low word and 8 as y in the high word. The
    // messages are sent, so both are handled on return, but the button posts its command, so
    // callers must let events run before they check the result.
    static void Click(CUndoRedoButton* button, int x)
    {
        for (const UINT message : {plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP})
            plat::SendMessage(button->GetSafeHwnd(), message, 0, plat::MAKELPARAM(static_cast<uint16_t>(x), 8));
    }
};

TEST_F(RaisedButtonFrame, ButtonsFollowTheCommandsAndRunUndoThroughTheFrame)
{
    CUndoRedoButton* undo = Main()->UndoRedoButton(0);
    CUndoRedoButton* redo = Main()->UndoRedoButton(1);
    ASSERT_TRUE(undo && redo);
    EXPECT_EQ(undo->Kind(), 0);
    EXPECT_EQ(redo->Kind(), 1);
    EXPECT_EQ(undo->GetWidget()->parentWidget(), Main()->ToolBar(30001));
    // The enabled states are read right after this call, here and after the step is added, so they
    // reflect the undo list as it is at that moment.
    Main()->UpdateCommandUI();
    EXPECT_FALSE(plat::IsWindowEnabled(undo->GetSafeHwnd())) << "nothing to undo";

    AddStep();
    Main()->UpdateCommandUI();
    EXPECT_TRUE(plat::IsWindowEnabled(undo->GetSafeHwnd()));
    EXPECT_FALSE(plat::IsWindowEnabled(redo->GetSafeHwnd()));
    // Eight pixels from the left is in the main part, which undoes at once. The list part would
    // ask for the chooser instead.
    Click(undo, 8);
    Settle();
    // One undo moves the single step across: the undo list goes from one entry to none and the
    // redo list from none to one.
    EXPECT_TRUE(View()->UndoBuffer().UndoList().empty());
    EXPECT_EQ(View()->UndoBuffer().RedoList().size(), 1u);
}

TEST_F(RaisedButtonFrame, ChooserOpensUnderTheTwoPartButton)
{
    AddStep();
    ASSERT_TRUE(Main()->OpenStepChooser(ID_EDIT_UNDO_LIST));
    const QWidget* button = Main()->UndoRedoButton(0)->GetWidget();
    // The button's lower left corner in screen coordinates, to match pos(), which is in screen
    // coordinates for a top-level widget.
    const QPoint under = button->mapToGlobal(QPoint(0, button->height()));
    EXPECT_EQ(Main()->StepChooser()->GetWidget()->pos(), under);
    // Closes the chooser so that it isn't still open when the fixture takes the document down.
    Main()->StepChooser()->SendMessage(DCM_CLOSE);
}

} // namespace
