// Editing forms in the running designer as a user does: the modified mark in the title,
// copy in one form and paste into another, the zoom box across windows and typed into
// while the start's splash is up,
// undo after the layer dialog, and the fill-in test of a form with a password.
#include "common/VlxLayerBase.h"
#include "designer/pages/CLayersDlg.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CSelection.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "document/api/FormRecords.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <string>

namespace end_to_end_editing {

constexpr unsigned kManageLayers = 32775;
constexpr unsigned kFillInTest = 32771;
constexpr unsigned kDesignMode = 32770;

class EndToEndEditing : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        Main()->activateWindow();
        Settle();
    }
    void TearDown() override
    {
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::TearDown();
    }

    static CVlxLayerBase* Layer(const CChildFrame* child)
    {
        CVlxLayerBase* layer = nullptr;
        child->View()->Component()->GetCurrentLayer(&layer, -1);
        return layer;
    }
    // A rectangle drawn into the form and selected.
    void DrawSelectedRectangle(const CChildFrame* child)
    {
        child->View()->CreateRectObject(1000, 1000, 3000, 2000);
        Settle();
        CVlxLayerBase* layer = Layer(child);
        ASSERT_NE(layer, nullptr);
        child->View()->ClearSelection();
        child->View()->Selection().AddAll({layer->GetObjectList()->begin(), layer->GetObjectList()->end()});
    }
    static void Trigger(unsigned command)
    {
        Main()->UpdateCommandUI();
        QAction* action = Main()->Action(command);
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
        Settle();
    }
    CChildFrame* OpenSecondForm()
    {
        s_app->OnFileNew();
        Settle();
        CChildFrame* second = Main()->ActiveChildFrame();
        EXPECT_NE(second, m_child);
        return second;
    }
    std::string SavedFormPath() const { return vlxtest::MakeTempDir() + "/edited.vlx"; }
};

TEST_F(EndToEndEditing, ASavedFormShowsTheModifiedMarkOnceItIsEditedAgain)
{
    DrawSelectedRectangle(m_child);
    ASSERT_TRUE(m_child->Document()->DoSave(SavedFormPath(), true));
    Trigger(ID_FILE_SAVE);
    EXPECT_FALSE(m_child->windowTitle().endsWith('*')) << m_child->windowTitle().toStdString();

    // The arrow key moves the selected rectangle, as the user sees it.
    View()->SetFocus();
    Settle();
    QTest::keyClick(View()->GetWidget(), Qt::Key_Right);
    Settle();
    ASSERT_TRUE(m_child->Document()->IsModified());
    EXPECT_TRUE(m_child->windowTitle().endsWith('*')) << m_child->windowTitle().toStdString();
}

TEST_F(EndToEndEditing, CopyInOneFormPastesIntoAnother)
{
    CChildFrame* first = m_child;
    first->View()->CreateEditObject(500, 3000, 3500, 3500);
    DrawSelectedRectangle(first);
    ASSERT_EQ(first->View()->Selection().GetCount(), 2);
    first->View()->SetFocus();
    Settle();
    // The commands' states as the idle update leaves them before the user's keys.
    Main()->UpdateCommandUI();
    QTest::keyClick(first->View()->GetWidget(), Qt::Key_C, Qt::ControlModifier);
    Settle();
    CChildFrame* second = OpenSecondForm();
    ASSERT_NE(second, nullptr);
    second->View()->SetFocus();
    Settle();
    Main()->UpdateCommandUI();
    QTest::keyClick(second->View()->GetWidget(), Qt::Key_V, Qt::ControlModifier);
    Settle();
    ASSERT_NE(Layer(second), nullptr);
    EXPECT_EQ(Layer(second)->GetObjectList()->size(), 2u);
    EXPECT_EQ(second->View()->Selection().GetCount(), 2);
    // The form copied from may be gone before the paste.
    first->Document()->SetModifiedFlag(false);
    first->close();
    Settle();
    Trigger(ID_EDIT_PASTE);
    EXPECT_EQ(Layer(second)->GetObjectList()->size(), 4u);
}

TEST_F(EndToEndEditing, TheZoomBoxFollowsTheActiveFormAndKeepsEveryTypedDigit)
{
    CChildFrame* first = m_child;
    CChildFrame* second = OpenSecondForm();
    second->SetZoom(0.54);
    Settle();
    EXPECT_EQ(Main()->ZoomBox()->currentText(), QStringLiteral("54%"));
    // A form behind the active one that zooms (as a fitted page does when its window is
    // sized) leaves the box to the active form.
    first->SetZoom(0.3);
    Settle();
    EXPECT_EQ(Main()->ZoomBox()->currentText(), QStringLiteral("54%"));
    Main()->MdiArea()->setActiveSubWindow(first);
    Settle();
    EXPECT_EQ(Main()->ZoomBox()->currentText(), QStringLiteral("30%"));

    QLineEdit* edit = Main()->ZoomBox()->lineEdit();
    edit->setFocus();
    Settle();
    edit->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "150");
    EXPECT_EQ(Main()->ZoomBox()->currentText(), QStringLiteral("150"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Settle();
    EXPECT_DOUBLE_EQ(first->View()->Zoom(), 1.5);
}

TEST_F(EndToEndEditing, ANewLayerKeepsTheUndoOfTheObjectsDrawnBefore)
{
    DrawSelectedRectangle(m_child);
    ASSERT_FALSE(View()->UndoBuffer().UndoList().empty());
    const vlxtest::HookGuard restore;
    IFileComponent* document = Doc();
    plat::SetModalHook([document](const plat::ModalRequest& request) {
        if (request.kind != "CLayersDlg") return plat::IDCANCEL;
        // New, then OK: the layer goes after the others.
        auto* dialog = static_cast<CLayersDlg*>(request.dialog);
        CVlxLayerBase* layer = nullptr;
        if (FAILED(document->CreateLayer(&layer)) || !layer) return plat::IDCANCEL;
        dialog->m_layerList->push_back(layer);
        dialog->m_changed = TRUE;
        return plat::IDOK;
    });
    Trigger(kManageLayers);
    Main()->UpdateCommandUI();
    ASSERT_TRUE(Main()->Action(ID_EDIT_UNDO)->isEnabled());
    Main()->Action(ID_EDIT_UNDO)->trigger();
    Settle();
    EXPECT_TRUE(Layer(m_child)->GetObjectList()->empty());
}

TEST_F(EndToEndEditing, TheFillInTestOfAFormWithPasswordsLeavesItUnmodified)
{
    View()->CreateEditObject(500, 500, 3500, 1000);
    Settle();
    PasswordRecord password;
    std::strcpy(password.text, "secret");
    Doc()->SetPassword(&password, FALSE);
    Doc()->SetPassword(&password, TRUE);
    ASSERT_TRUE(m_child->Document()->DoSave(SavedFormPath(), true));
    Trigger(ID_FILE_SAVE);
    ASSERT_FALSE(m_child->Document()->IsModified());

    Main()->RouteCommand(kFillInTest);
    Settle();
    EXPECT_FALSE(m_child->Document()->IsModified());
    EXPECT_FALSE(m_child->windowTitle().endsWith('*'));
    Main()->RouteCommand(kDesignMode);
    Settle();
    EXPECT_FALSE(m_child->Document()->IsModified());
}

} // namespace end_to_end_editing
