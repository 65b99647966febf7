// The view's options dialog, page background scopes, formula list and fill-area
// highlighting, with the dialogs answered through the modal hook.
#include "common/VlxPageBase.h"
#include "designer/pages/CGridDlg.h"
#include "designer/pages/CImageSettingsDlg.h"
#include "designer/pages/COptionsDlg.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/view/options/ViewOptionCommands.h"
#include "designer/view/tests/ViewFixture.h"
#include "document/api/testing/XmlComponentDouble.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "resources/panelry/api/CommandIds.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Two different colours, so the one a page shows tells whether it has the old or the new
// background.
constexpr LONG kBackgroundBefore = 0x0000FF;
constexpr LONG kBackgroundAfter = 0x00FF00;

// Adds an application object and scripted dialogs to the view fixture. A test calls Answer to say
// what the user does in the next dialog, then Run to issue the command, and afterwards compares
// the document, the application and the modified flag. Settings are isolated before the
// application exists, and the application outlives the view in TearDown.
class ViewOptionFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        vlxtest::IsolateUserSettings();
        m_app = std::make_unique<CVellumixApp>();
        ViewFixture::SetUp();
        // Cleared after the start-up, so a test may take a set flag as the work of its own
        // command.
        m_doc.SetModifiedFlag(false);
    }
    void TearDown() override
    {
        ViewFixture::TearDown();
        m_app.reset();
    }
    // Installs a hook that logs the dialog's kind and lets work edit the dialog and return its
    // result, such as IDOK. The cast is unchecked: Dialog must be the class the command really
    // opens. Whatever work captures by reference has to live until the command has run.
    template <class Dialog, class Work>
    void Answer(Work work)
    {
        plat::SetModalHook([this, work](const plat::ModalRequest& request) -> int {
            m_shown.push_back(request.kind);
            return work(*static_cast<Dialog*>(request.dialog));
        });
    }
    // The result depends on the form's unit at the time of the call, so the same distance gives
    // another number after the unit changes.
    double Shown(double units) const
    {
        double shown = 0;
        Doc()->ToDisplayUnitsD(units, &shown, 3);
        return shown;
    }
    double GridX() const
    {
        double x = 0;
        Doc()->GetGridSettings(&x, nullptr, nullptr, nullptr, nullptr, nullptr);
        return x;
    }
    // A failed ASSERT leaves only this helper; the calling test carries on without the command
    // having run.
    void Run(unsigned command)
    {
        ASSERT_TRUE(m_view->IsViewCommand(command));
        ASSERT_TRUE(m_view->IsViewCommandEnabled(command));
        m_view->OnViewCommand(command);
    }

    std::unique_ptr<CVellumixApp> m_app;
    vlxtest::HookGuard m_hooks;
    std::vector<std::string> m_shown;
};

} // namespace

TEST_F(ViewOptionFixture, SwitchingTheUnitKeepsTheGridsNumberAndTheOptionsAreWrittenBack)
{
    Doc()->SetUnit(0); // centimetres
    Answer<CGridDlg>([](CGridDlg& d) {
        d.m_dSpacingX = d.m_dSpacingY = 0.5;
        return plat::IDOK;
    });
    Run(ID_FORM_GRID);
    ASSERT_DOUBLE_EQ(Shown(GridX()), 0.5);
    // The grid command has done its part; from here a set flag can only come from the options
    // dialog.
    m_doc.SetModifiedFlag(false);
    const BOOL measureLine = Doc()->GetMeasureLine();

    Answer<COptionsDlg>([](COptionsDlg& d) {
        // The dialog numbers the units the other way round from the document: centimetres are 0
        // there and 1 here, inches 1 there and 0 here. Choosing 0 below must therefore come back
        // from GetUnit as 1.
        EXPECT_EQ(d.m_unitIndex, 1);                       // centimetres
        // The ratio 500 / 10 = 50 holds in whichever unit the limits are shown, so no conversion
        // is needed.
        EXPECT_DOUBLE_EQ(d.m_dMaxSnap, 50 * d.m_dMinSnap); // 10 to 500 document units
        d.m_unitIndex = 0;                                 // inches
        d.m_measureLine = !d.m_measureLine;
        d.m_crGuideColor = 0x0000FF;
        return plat::IDOK;
    });
    Run(kCommandDesignerOptions);

    int16_t unit = -1;
    Doc()->GetUnit(&unit);
    EXPECT_EQ(unit, 1);
    // The number is kept and not the distance: 0.5 cm becomes 0.5 inch, so the stored spacing is
    // 2.54 times as large.
    EXPECT_DOUBLE_EQ(Shown(GridX()), 0.5);
    EXPECT_EQ(Doc()->GetMeasureLine(), !measureLine);
    // The guide colour is kept by the application, while the other options checked here are kept
    // by the document.
    EXPECT_EQ(m_app->m_crGuideLine, 0x0000FFu);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ViewOptionFixture, ACancelledOptionsDialogChangesNothing)
{
    const COLORREF colour = m_app->m_crGuideLine;
    const LONG snap = Doc()->GetGuideSnapDistance();
    const BOOL quickEdit = Doc()->GetQuickEdit();
    int16_t unit = -1;
    Doc()->GetUnit(&unit);
    Answer<COptionsDlg>([](COptionsDlg& d) {
        // With two units, 1 - index picks the other one, whichever the form started with.
        d.m_unitIndex = 1 - d.m_unitIndex;
        d.m_quickEdit = !d.m_quickEdit;
        d.m_dSnapDistance = d.m_dMaxSnap;
        d.m_crGuideColor = 0x123456;
        return plat::IDCANCEL;
    });
    Run(kCommandDesignerOptions);
    int16_t after = -1;
    Doc()->GetUnit(&after);
    EXPECT_EQ(after, unit);
    EXPECT_EQ(Doc()->GetQuickEdit(), quickEdit);
    EXPECT_EQ(Doc()->GetGuideSnapDistance(), snap);
    EXPECT_EQ(m_app->m_crGuideLine, colour);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(ViewOptionFixture, AChangedSnapDistanceIsStoredInDocumentUnits)
{
    Answer<COptionsDlg>([this](COptionsDlg& d) {
        // The dialog works in display units, so 250 is converted on the way in and must come back
        // as 250 after the conversion on OK. It lies within the allowed 10 to 500.
        d.m_dSnapDistance = Shown(250);
        return plat::IDOK;
    });
    Run(kCommandDesignerOptions);
    EXPECT_EQ(Doc()->GetGuideSnapDistance(), 250);
}

TEST_F(ViewOptionFixture, TheBackgroundScopeDecidesWhichPagesChange)
{
    struct Scope {
        int scope;
        std::vector<bool> usesDocument; // per page afterwards
        std::vector<LONG> looks;        // the colour each page shows
    };
    // The current page is the middle one. Scope 0 gives that page its own background; scope 1
    // changes the document's, which all three pages use; scope 2 changes the document's too, but
    // the page before the current one gets a block of its own with the old colour.
    const Scope scopes[] = {
        {0, {true, false, true}, {kBackgroundBefore, kBackgroundAfter, kBackgroundBefore}},
        {1, {true, true, true}, {kBackgroundAfter, kBackgroundAfter, kBackgroundAfter}},
        {2, {false, true, true}, {kBackgroundBefore, kBackgroundAfter, kBackgroundAfter}},
    };
    for (const Scope& s : scopes) {
        SCOPED_TRACE(s.scope);
        VlxPageList* pages = nullptr;
        Doc()->GetPageList(&pages);
        // The rounds share one document, so pages are added in the first round and reused in the
        // later ones.
        while (pages->size() < 3) {
            CVlxPageBase* page = nullptr;
            ASSERT_EQ(Doc()->CreatePage(&page), S_OK);
            pages->push_back(page);
        }
        // Undoes what the previous scope left: the document gets the old colour back and every
        // page uses it again.
        BackgroundBlock old;
        old.colour = kBackgroundBefore;
        Doc()->SetDocBackground(&old);
        for (CVlxPageBase* page : *pages) page->SetBackground(nullptr);
        Doc()->SetCurrentPage(1);

        Answer<CImageSettingsDlg>([&s](CImageSettingsDlg& d) {
            EXPECT_EQ(d.m_applyTo, 1); // the page showed the document's background
            EXPECT_EQ(d.m_colour, kBackgroundBefore);
            d.m_colour = kBackgroundAfter;
            d.m_applyTo = s.scope;
            return plat::IDOK;
        });
        Run(kCommandPageBackground);

        BackgroundBlock document;
        Doc()->GetDocBackground(&document);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            CVlxPageBase* page = (*pages)[i];
            const bool usesDocument = page->GetRecord()->usesDocBackground != 0;
            EXPECT_EQ(usesDocument, s.usesDocument[i]);
            // A page using the document's background shows the document's colour; otherwise its
            // own block counts. In scope 2 this proves that page 0 kept the old colour although
            // the document's has changed.
            EXPECT_EQ(usesDocument ? document.colour : page->GetBackground()->colour, s.looks[i]);
        }
    }
}

TEST_F(ViewOptionFixture, APageWithItsOwnBackgroundOpensTheDialogOnIt)
{
    BackgroundBlock own;
    own.colour = 0x808080;
    Doc()->GetCurrentPageObject()->SetBackground(&own);
    Answer<CImageSettingsDlg>([](CImageSettingsDlg& d) {
        EXPECT_EQ(d.m_applyTo, 0);
        EXPECT_EQ(d.m_colour, 0x808080);
        d.m_colour = 0x404040;
        return plat::IDCANCEL;
    });
    Run(kCommandPageBackground);
    // Without this check the test could pass with no dialog opened, as the expectations inside the
    // answer would not have run.
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(Doc()->GetCurrentPageObject()->GetBackground()->colour, 0x808080);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(ViewOptionFixture, TheFormulaListNeedsTheFormulaComponent)
{
    plat::SetModalHook([this](const plat::ModalRequest& request) -> int {
        m_shown.push_back(request.kind);
        return plat::IDOK;
    });
    // A form may already have the component, so the case without it is tried only when it is
    // missing. The command is enabled even then, as Run checks, but opens no dialog.
    if (!Doc()->GetFormulaDispatch()) {
        Run(kCommandFormulaList);
        EXPECT_TRUE(m_shown.empty());
        EXPECT_FALSE(m_doc.IsModified());
        ASSERT_EQ(Doc()->CreateFormulaComponent(), S_OK);
    }
    ASSERT_NE(Doc()->GetFormulaDispatch(), nullptr);
    Run(kCommandFormulaList);
    EXPECT_EQ(m_shown.size(), 1u);
    // The list closed without a change leaves the form as it was.
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(ViewOptionFixture, HighlightingTheFillAreasTogglesTheDocumentsSetting)
{
    const BOOL before = Doc()->GetHighlightFillAreas();
    EXPECT_EQ(m_view->IsViewCommandChecked(kCommandHighlightFillAreas), before != FALSE);
    Run(kCommandHighlightFillAreas);
    // BOOL values are compared through FALSE, so any non-zero value counts as set, and the test
    // works from either starting state.
    EXPECT_EQ(Doc()->GetHighlightFillAreas() != FALSE, before == FALSE);
    EXPECT_EQ(m_view->IsViewCommandChecked(kCommandHighlightFillAreas), before == FALSE);
}

TEST_F(ViewOptionFixture, DataExchangeHandsTheXmlComponentACopyOfTheDatabaseWithTheFrameAsOwner)
{
    // Declared before app, so the registration is in place when the component is created and
    // outlives the application that uses it.
    const XmlComponentRegistration xml;
    CVellumixApp app;
    ASSERT_EQ(app.XmlDriver().CreateDispatch("Karvatek.XmlScribeComponent"), S_OK);
    ASSERT_EQ(Doc()->CreateNotepadComponent(), S_OK);
    IDBRecordSet* records = nullptr;
    ASSERT_EQ(Doc()->GetDBRecordSet(&records), S_OK);
    const LONG count = records->GetRecordSetCount();
    // Clears whatever the preparation did to the flag, so that the last check speaks for the
    // command alone.
    m_doc.SetModifiedFlag(false);
    ASSERT_TRUE(m_view->IsViewCommandEnabled(kCommandDataExchange));
    Run(kCommandDataExchange);
    // One database was handed over, holding as many record sets as the form's own.
    EXPECT_EQ(xml.Calls().databaseRecordSets, (std::vector<long>{count}));
    ASSERT_EQ(xml.Calls().runs.size(), 1u);
    EXPECT_EQ(xml.Calls().runs[0].first, 9);
    EXPECT_NE(xml.Calls().runs[0].second, 0);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ViewOptionFixture, CommandsThatNeedSomethingAbsentAreDisabled)
{
    // No selection, no XML component, no filler window, and an item active in place.
    EXPECT_FALSE(m_view->IsViewCommandEnabled(kCommandAddToScrapbook));
    EXPECT_FALSE(m_view->IsViewCommandEnabled(kCommandDataExchange));
    EXPECT_FALSE(m_view->IsViewCommandEnabled(kCommandUnlockForm));
    // The same command is asked about before and after selecting an object, so the selection alone
    // makes the difference.
    Sel().Add(Make(kKindRect, {100, 100, 900, 900}), FALSE);
    EXPECT_TRUE(m_view->IsViewCommandEnabled(kCommandAddToScrapbook));
    m_view->SetViewState(kViewItemActive);
    EXPECT_FALSE(m_view->IsViewCommandEnabled(kCommandDesignerOptions));
    EXPECT_FALSE(m_view->IsViewCommandEnabled(kCommandHighlightFillAreas));
    m_view->SetViewState(kViewDesigning);
}
