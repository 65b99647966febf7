// The modified mark in the running designer: what leaves a form as it was (a new form,
// opening, zoom, selecting, the fill-in test without typing, a cancelled dialog, a look at the
// formula list, a drag let go over another form) leaves it unmodified, so Exit does not ask to
// save it; a change marks it.
#include "common/VlxLayerBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CSelection.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/PropertySheet.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>

#include <functional>
#include <optional>
#include <string>

namespace end_to_end_modified_mark {

class EndToEndModifiedMark : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
    }
    // A rectangle drawn, selected, and the form saved: nothing is left to save.
    void DrawSelectedRectangleAndSave()
    {
        View()->CreateRectObject(1000, 1000, 3000, 2000);
        Settle();
        CVlxLayerBase* layer = nullptr;
        Doc()->GetCurrentLayer(&layer, -1);
        ASSERT_NE(layer, nullptr);
        View()->ClearSelection();
        View()->Selection().AddAll({layer->GetObjectList()->begin(), layer->GetObjectList()->end()});
        ASSERT_TRUE(m_child->Document()->DoSave(vlxtest::MakeTempDir() + "/form.vlx", true));
        ASSERT_FALSE(m_child->Document()->IsModified());
    }
    static void Route(unsigned command)
    {
        Main()->UpdateCommandUI();
        Main()->RouteCommand(command);
        Settle();
    }
    // Opens Form > Formulas and closes the list with answer, changing nothing.
    static void AnswerFormulaList(int answer)
    {
        const vlxtest::HookGuard restore;
        plat::SetModalHook([answer](const plat::ModalRequest& request) {
            return request.kind == "CFormulaListDlg" ? answer : int(plat::IDCANCEL);
        });
        Route(ID_FORM_FORMULAS);
    }
    bool Modified() const { return m_child->Document()->IsModified(); }
    bool TitleMarked() const { return m_child->windowTitle().endsWith(QLatin1Char('*')); }
};

TEST_F(EndToEndModifiedMark, ANewFormIsUnmodifiedUntilItChanges)
{
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(TitleMarked()) << m_child->windowTitle().toStdString();
    View()->CreateRectObject(1000, 1000, 3000, 2000);
    Settle();
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(TitleMarked());
}

TEST_F(EndToEndModifiedMark, LookingAtAFormLeavesItUnmodified)
{
    DrawSelectedRectangleAndSave();
    CChildFrame* form = m_child;
    // A second form beside this one, for a drag that lets go over its window.
    s_app->OnFileNew();
    Settle();
    CChildFrame* other = Main()->ActiveChildFrame();
    ASSERT_NE(other, form);
    Main()->MdiArea()->tileSubWindows();
    Main()->MdiArea()->setActiveSubWindow(form);
    Settle();
    const size_t steps = View()->UndoBuffer().UndoList().size();
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    const Step looks[] = {
        {"zoom 200%", [] { Route(ID_ZOOM_200); }},
        {"whole page", [] { Route(ID_ZOOM_WHOLE_PAGE); }},
        {"select all", [] { Route(ID_EDIT_SELECT_ALL); }},
        {"fill-in test without typing", [] { Key(Qt::Key_F5); }},
        {"back to design", [] { Key(Qt::Key_F5); }},
        {"the formula list closed with OK", [] { AnswerFormulaList(plat::IDOK); }},
        {"the formula list closed with Escape", [] { AnswerFormulaList(plat::IDCANCEL); }},
        {"a drag let go over another form's window",
         [this, other] {
             CVlxObjectBase* rect = FirstOfKind(kKindRect);
             ASSERT_NE(rect, nullptr);
             QWidget* view = View()->GetWidget();
             QWidget* target = other->View()->GetWidget();
             const std::optional<QPoint> on = PointOnObject(rect);
             ASSERT_TRUE(on);
             const QPoint away = view->mapFromGlobal(target->mapToGlobal(target->rect().center()));
             ASSERT_FALSE(view->rect().contains(away));
             ViewDrag(*on, away);
         }},
    };
    for (const Step& step : looks) {
        m_child->Document()->SetModifiedFlag(false);
        step.run();
        EXPECT_FALSE(Modified()) << step.name;
        EXPECT_FALSE(TitleMarked()) << step.name;
        EXPECT_EQ(View()->UndoBuffer().UndoList().size(), steps) << step.name;
    }
}

TEST_F(EndToEndModifiedMark, ACancelledDialogLeavesTheFormUnmodifiedAnAppliedSheetMarksIt)
{
    DrawSelectedRectangleAndSave();
    // Every dialog is cancelled; the cell commands find no table cells in a rectangle.
    for (const unsigned command : {ID_EDIT_PROPERTIES, ID_ARRANGE_CELL_PROPERTIES, ID_ARRANGE_MERGE_CELLS,
                                   ID_ARRANGE_SPLIT_CELLS, ID_ARRANGE_CELL_BORDERS, ID_ARRANGE_OBJECT_ORDER}) {
        Route(command);
        EXPECT_FALSE(Modified()) << command;
    }

    // OK after a change on a page: the rectangle gets a new name.
    const vlxtest::HookGuard restore;
    plat::SetModalHook([](const plat::ModalRequest& request) -> int {
        if (request.kind != "CPropertiesDlg") return plat::IDCANCEL;
        auto* sheet = static_cast<CPropertiesDlg*>(request.dialog);
        sheet->SetActivePage(sheet->GetPageCount() - 1); // the common page
        auto* title = sheet->GetWidget()->findChild<QLineEdit*>(QStringLiteral("1053"));
        if (!title) return plat::IDCANCEL;
        title->setText(QStringLiteral("Renamed"));
        sheet->PressButton(plat::PSBTN_OK);
        return plat::IDOK;
    });
    Route(ID_EDIT_PROPERTIES);
    EXPECT_STREQ(FirstOfKind(kKindRect)->Core()->GetTitle(), "Renamed");
    EXPECT_TRUE(Modified());
}

TEST_F(EndToEndModifiedMark, AnOpenedFormIsUnmodified)
{
    DrawSelectedRectangleAndSave();
    const std::string path = m_child->Document()->PathName();
    Main()->MdiArea()->closeAllSubWindows();
    Settle();
    CVellumixDoc* opened = s_app->OpenDocumentFile(path);
    ASSERT_NE(opened, nullptr);
    Settle();
    EXPECT_FALSE(opened->IsModified());
    m_child = Main()->ActiveChildFrame();
}

} // namespace end_to_end_modified_mark
