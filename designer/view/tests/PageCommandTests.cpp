// The view's dialogs that change the form as a whole, answered through the modal hook: the
// paper, the open password, the grid, the layers and pages, and the switch of page.
#include "designer/pages/CGridDlg.h"
#include "designer/pages/CLayersDlg.h"
#include "designer/pages/CPagesDlg.h"
#include "designer/pages/CPasswordDlg.h"
#include "designer/view/commands/ModePageCommands.h"
#include "designer/view/tests/ViewFixture.h"
#include "platform/core/DialogHook.h"
#include "platform/print/PageSetupDialog.h"
#include "platform/print/PaperSizes.h"
#include "platform/tests/TestSupport.h"

#include <QPushButton>

#include <array>
#include <cstring>
#include <string>
#include <utility>

namespace {

class PageCommandFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // Whatever the base fixture did to the form is not counted, so a later IsModified reflects
        // the test's own steps.
        m_doc.SetModifiedFlag(false);
    }
    // Makes the next dialogs answer themselves: work receives the dialog before it would be shown,
    // edits it as a user would and returns the button's id. The cast is unchecked, so Dialog must
    // be the very type that the command opens. The hook stays installed after the call, hence
    // locals captured by reference must live as long as a dialog can still come up.
    template <class Dialog, class Work>
    void Answer(Work work)
    {
        plat::SetModalHook(
            [work](const plat::ModalRequest& request) -> int { return work(*static_cast<Dialog*>(request.dialog)); });
    }
    // CreatePage only makes the page; it joins the form when pushed onto the document's own list.
    // This goes past the view's commands, so the current page stays as it was.
    void AddPage()
    {
        CVlxPageBase* page = nullptr;
        ASSERT_EQ(Doc()->CreatePage(&page), S_OK);
        VlxPageList* pages = nullptr;
        Doc()->GetPageList(&pages);
        pages->push_back(page);
    }
    LONG CurrentPage() const
    {
        // Starts at an impossible index, so a read that stores nothing cannot pass for page 0.
        LONG page = -1;
        Doc()->GetCurrentPage(&page);
        return page;
    }
    // A created object leaves one step to undo.
    void RecordAStep()
    {
        m_view->CreateRectObject(100, 100, 900, 900);
        ASSERT_TRUE(m_view->CanEditUndo());
    }
    // Searches from the newest message back, because the same message may have been recorded
    // earlier in the test. The result points into m_frame.messages and holds only until that list
    // changes; it is null when the message never came.
    const RecordingFrame::Message* Last(UINT message) const
    {
        for (auto it = m_frame.messages.rbegin(); it != m_frame.messages.rend(); ++it)
            if (it->message == message) return &*it;
        return nullptr;
    }

    vlxtest::HookGuard m_hooks;
};

} // namespace

TEST_F(PageCommandFixture, PageSetupHandsTheFormsPaperOverAndStoresTheChoice)
{
    // Either display unit gives the same page: thousandths of an inch or hundredths of a
    // millimetre come back as inches or centimetres.
    for (const int16_t unit : {int16_t{0}, int16_t{1}}) {
        SCOPED_TRACE(unit);
        // Each pass sets unit, orientation, paper and size again, as the pass before left A5
        // landscape behind.
        Doc()->SetUnit(unit);
        Doc()->SetOrientation(plat::DMORIENT_PORTRAIT);
        Doc()->SetPaperCode(plat::DMPAPER_USER);
        Doc()->SetPageSize(10500, 14850);
        m_doc.SetModifiedFlag(false);
        plat::DevMode shown;
        DWORD flags = 0;
        Answer<plat::PageSetupDialog>([&](plat::PageSetupDialog& dialog) {
            // A copy is taken before the lines below change the settings in place, so that the
            // checks see what the form offered and not the answer.
            shown = dialog.settings->devMode;
            flags = dialog.flags;
            dialog.settings->devMode.paperSize = plat::DMPAPER_A5;
            dialog.settings->devMode.orientation = plat::DMORIENT_LANDSCAPE;
            return plat::IDOK;
        });
        m_view->OnViewCommand(kCommandPageSetup);
        // The form's own paper in tenths of a millimetre.
        EXPECT_EQ(shown.paperSize, plat::DMPAPER_USER);
        // A millimetre is 50 length units, so a tenth of a millimetre is 5: 10500 / 5 = 2100 and
        // 14850 / 5 = 2970.
        EXPECT_EQ(shown.paperWidth, 2100);
        EXPECT_EQ(shown.paperLength, 2970);
        EXPECT_EQ(flags, plat::PSD_MARGINS | plat::PSD_DISABLEMARGINS |
                             (unit == 1 ? plat::PSD_INTHOUSANDTHSOFINCHES : plat::PSD_INHUNDREDTHSOFMILLIMETERS));

        LONG code = 0;
        int16_t orientation = 0;
        LONG width = 0;
        LONG height = 0;
        Doc()->GetPaperCode(&code);
        Doc()->GetOrientation(&orientation);
        Doc()->GetPageSize(&width, &height);
        EXPECT_EQ(code, plat::DMPAPER_A5);
        EXPECT_EQ(orientation, plat::DMORIENT_LANDSCAPE);
        // A5 lying down: 210 x 148 mm, once and not twice turned.
        EXPECT_EQ(width, 10500);
        EXPECT_EQ(height, 7400);
        EXPECT_TRUE(m_doc.IsModified());
    }

    // A cancelled dialog changes nothing.
    m_doc.SetModifiedFlag(false);
    Answer<plat::PageSetupDialog>([](plat::PageSetupDialog& dialog) {
        dialog.settings->devMode.paperSize = plat::DMPAPER_A4;
        return plat::IDCANCEL;
    });
    m_view->OnViewCommand(kCommandPageSetup);
    LONG code = 0;
    Doc()->GetPaperCode(&code);
    EXPECT_EQ(code, plat::DMPAPER_A5);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(PageCommandFixture, ThePasswordDialogStoresTheRecordAndTheNoPasswordFlag)
{
    struct Case {
        std::string typed;
        BOOL none;
        int32_t flag;
        std::string record; // the bytes before the zero padding
    };
    // Typing nothing and ticking the no-password choice both give flag 1 and an empty record, even
    // if text was typed along with the tick. In the last case 13 letters and a two-byte character
    // make 15 bytes; a cut at 14 would split the character, so it is dropped whole and 13 bytes
    // remain.
    const Case cases[] = {
        {"Secret", FALSE, 0, "Secret"},
        {"", FALSE, 1, ""},
        {"Secret", TRUE, 1, ""},
        {"Fourteen bytes", FALSE, 0, "Fourteen bytes"},
        // 15 bytes: the cut keeps the record's 14 bytes whole characters.
        {"abcdefghijklm\xC3\xA4", FALSE, 0, "abcdefghijklm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PasswordRecord old;
        // Each case starts from a known stored password. The dialog has to show it, and a command
        // that stored nothing would leave it behind and fail the comparison.
        std::memcpy(old.text, "Previous", 8);
        Doc()->SetPassword(&old, FALSE);
        std::string shown;
        Answer<CPasswordDlg>([&](CPasswordDlg& dialog) {
            shown = dialog.m_password;
            dialog.m_password = c.typed;
            dialog.m_noPassword = c.none;
            return plat::IDOK;
        });
        m_view->OnViewCommand(kCommandDocumentPassword);
        EXPECT_EQ(shown, "Previous");
        std::array<uint8_t, 64> setup{};
        Doc()->GetDocSetup(setup.data());
        int32_t flag = -1;
        // The no-password flag is a 32-bit value at byte 40 of the setup block. It is copied out
        // with memcpy because a byte buffer need not be aligned for an int32_t.
        std::memcpy(&flag, setup.data() + 40, sizeof flag);
        EXPECT_EQ(flag, c.flag);
        PasswordRecord stored;
        Doc()->GetPassword(&stored, FALSE);
        // Zero-filled, so comparing all 14 bytes checks the padding as well. The comparison goes
        // by length, since a password of 14 bytes fills the record and leaves no room for a
        // terminator.
        std::array<char, 14> expected{};
        std::memcpy(expected.data(), c.record.data(), c.record.size());
        EXPECT_EQ(std::memcmp(stored.text, expected.data(), 14), 0);
        EXPECT_TRUE(m_doc.IsModified());
        m_doc.SetModifiedFlag(false);
    }
    Answer<CPasswordDlg>([](CPasswordDlg& dialog) {
        dialog.m_password = "Other";
        return plat::IDCANCEL;
    });
    m_view->OnViewCommand(kCommandDocumentPassword);
    EXPECT_FALSE(m_doc.IsModified());
}

// The grid is saved with the form: a changed grid marks it.
TEST_F(PageCommandFixture, TheGridDialogChangesTheGridAndMarksTheForm)
{
    Doc()->SetUnit(0);
    double minimum = 0;
    Answer<CGridDlg>([&minimum](CGridDlg& dialog) {
        minimum = dialog.m_dMinX;
        dialog.m_dSpacingX = 0.5; // centimetres
        dialog.m_dSpacingY = 0.25;
        dialog.m_showGrid = TRUE;
        dialog.m_crGridColor = 0x0000FF;
        return plat::IDOK;
    });
    m_view->OnViewCommand(kCommandGridSettings);
    // With unit 0 the dialog works in centimetres, and a centimetre is 500 length units: 10 / 500
    // = 0.02. The other way round, the spacings typed above become 0.5 x 500 = 250 and 0.25 x 500
    // = 125.
    EXPECT_DOUBLE_EQ(minimum, 0.02); // ten length units
    double x = 0;
    double y = 0;
    BOOL shown = FALSE;
    COLORREF colour = 0;
    Doc()->GetGridSettings(&x, &y, nullptr, nullptr, &colour, &shown);
    EXPECT_DOUBLE_EQ(x, 250);
    EXPECT_DOUBLE_EQ(y, 125);
    EXPECT_TRUE(shown);
    EXPECT_EQ(colour, 0x0000FFu);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(PageCommandFixture, GoingToAPageEmptiesTheUndoListAndTellsTheTabs)
{
    AddPage();
    AddPage();
    RecordAStep();
    // Cleared after the pages and the object were made, so the check below shows that changing the
    // page alone does not mark the form.
    m_doc.SetModifiedFlag(false);
    m_view->SendMessage(FVM_GOTOPAGE, 2, 0);
    QApplication::processEvents();
    EXPECT_EQ(CurrentPage(), 2);
    EXPECT_FALSE(m_view->CanEditUndo());
    const RecordingFrame::Message* tabs = Last(PTM_SETPAGE);
    ASSERT_TRUE(tabs);
    // The tabs get the zero-based index of the page and the number of pages: the first page and
    // two added ones make 3, and the last has index 2.
    EXPECT_EQ(tabs->wParam, 2u);
    EXPECT_EQ(tabs->lParam, 3);
    EXPECT_EQ(m_frame.Count(FFM_REFRESHOBJECTBAR), 1u);
    EXPECT_FALSE(m_doc.IsModified());

    // A page that does not exist changes nothing.
    m_view->SendMessage(FVM_GOTOPAGE, 3, 0);
    m_view->SendMessage(FVM_GOTOPAGE, static_cast<plat::WPARAM>(-1), 0);
    EXPECT_EQ(CurrentPage(), 2);
}

TEST_F(PageCommandFixture, DeletingTheCurrentLastPageMakesTheNewLastPageCurrent)
{
    AddPage();
    AddPage();
    m_view->SendMessage(FVM_GOTOPAGE, 2, 0);
    // Recorded after the page change, because that change empties the undo list itself; a step
    // made before it would prove nothing about the deletion.
    RecordAStep();
    m_frame.messages.clear();
    Answer<CPagesDlg>([](CPagesDlg& dialog) {
        // The click removes the page the dialog has selected when it opens, so the form drops from
        // three pages to two and index 2 no longer exists.
        dialog.Item<QPushButton>(CPagesDlg::kDeleteButton)->click();
        return plat::IDOK;
    });
    m_view->SendMessage(FVM_MANAGEPAGES, 0, 0);
    QApplication::processEvents();
    EXPECT_EQ(CurrentPage(), 1);
    const RecordingFrame::Message* tabs = Last(PTM_SETPAGE);
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->wParam, 1u);
    EXPECT_EQ(tabs->lParam, 2);
    EXPECT_FALSE(m_view->CanEditUndo());
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(PageCommandFixture, ALayerChangeEndsTheFillOrderToolAndStoresTheCurrentLayer)
{
    Sel().Add(Make(kKindRect, {1000, 1000, 2000, 2000}), TRUE);
    // The created object is selected, which tells the object bar once already: only what the
    // layer change sends is counted, with the fill-order tool current when it comes.
    RecordAStep();
    m_view->SetCurrentTool(kToolFillOrder);
    m_frame.messages.clear();
    Answer<CLayersDlg>([](CLayersDlg& dialog) {
        dialog.Item<QPushButton>(CLayersDlg::kNewButton)->click();
        // Layers are counted from 0, so 1 is the layer just added behind the form's first one.
        dialog.m_currentLayer = 1;
        return plat::IDOK;
    });
    m_view->OnViewCommand(kCommandManageLayers);
    QApplication::processEvents();
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolSelect);
    EXPECT_TRUE(Sel().IsEmpty());
    LONG current = -1;
    Doc()->GetCurrentLayerIndex(&current, -1);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(m_frame.Count(OBM_SYNCSELECTION), 1u);
    EXPECT_EQ(m_frame.Count(FFM_REFRESHOBJECTBAR), 1u);
    // A layer after the others leaves every layer in its place: the history stays.
    EXPECT_TRUE(m_view->CanEditUndo());
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(PageCommandFixture, ALayerThatMovesEmptiesTheUndoList)
{
    Sel().Add(Make(kKindRect, {1000, 1000, 2000, 2000}), TRUE);
    RecordAStep();
    Answer<CLayersDlg>([](CLayersDlg& dialog) {
        dialog.Item<QPushButton>(CLayersDlg::kNewButton)->click();
        // The swap puts the new layer at index 0 and moves the old one to 1. Unlike a layer added
        // at the end, this changes the place of a layer that the recorded step was made on, so the
        // history cannot stay.
        std::swap(dialog.m_layerList->front(), dialog.m_layerList->back());
        return plat::IDOK;
    });
    m_view->OnViewCommand(kCommandManageLayers);
    QApplication::processEvents();
    EXPECT_FALSE(m_view->CanEditUndo());
}
