// The pages and layers dialogs on a document's live lists: what each button does to the
// lists, which buttons each state allows, and what closing keeps.
#include "common/VlxLayerBase.h"
#include "common/VlxPageBase.h"
#include "designer/pages/CLayersDlg.h"
#include "designer/pages/CPagesDlg.h"
#include "designer/pages/tests/DialogWork.h"
#include "document/api/testing/NullFileComponent.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/Messages.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dlgtest::PressOkAndAnswer;
using dlgtest::WorkDialogs;

// A document whose page and layer factories can be switched off; it owns the lists the
// dialogs edit.
class StructureTestDocument : public NullFileComponent {
public:
    // Deletes what the lists hold at the end, including pages and layers that a dialog has added.
    ~StructureTestDocument() override
    {
        for (CVlxPageBase* page : pages) delete page;
        for (CVlxLayerBase* layer : layers) delete layer;
    }
    // With creates off this still returns S_OK and hands out null, so a caller has to check the
    // pointer and not just the result.
    HRESULT CreatePage(CVlxPageBase** out) override
    {
        *out = creates ? new CVlxPageBase : nullptr;
        // The dialogs are given only the list, not the document; the owner is the page's link back
        // to it.
        if (*out) (*out)->SetOwner(this);
        return S_OK;
    }
    HRESULT CreateLayer(CVlxLayerBase** out) override
    {
        *out = creates ? new CVlxLayerBase : nullptr;
        if (*out) (*out)->SetOwner(this);
        return S_OK;
    }
    // Names start at P1 on each call, so a second call would repeat them. It needs creates to be
    // on, since the new page is used without a check.
    void AddPages(int count)
    {
        for (int i = 0; i < count; ++i) {
            CVlxPageBase* page = nullptr;
            CreatePage(&page);
            std::snprintf(page->GetRecord()->name, sizeof page->GetRecord()->name, "P%d", i + 1);
            pages.push_back(page);
        }
    }
    void AddLayers(int count)
    {
        for (int i = 0; i < count; ++i) {
            CVlxLayerBase* layer = nullptr;
            CreateLayer(&layer);
            std::snprintf(layer->GetRecord()->name, sizeof layer->GetRecord()->name, "L%d", i + 1);
            layers.push_back(layer);
        }
    }
    // Names come in list order, so one comparison checks both which pages exist and how they are
    // arranged.
    std::vector<std::string> PageNames() const
    {
        std::vector<std::string> names;
        for (CVlxPageBase* page : pages) names.push_back(page->GetRecord()->name);
        return names;
    }
    std::vector<std::string> LayerNames() const
    {
        std::vector<std::string> names;
        for (CVlxLayerBase* layer : layers) names.push_back(layer->GetRecord()->name);
        return names;
    }

    bool creates = true;
    VlxPageList pages;
    VlxLayerList layers;
};

bool StructureEnabled(CQorDialog& dialog, int id) { return dialog.Item<QPushButton>(id)->isEnabled(); }
// QPushButton::click does nothing on a disabled button, so a click here obeys the same limits as a
// user's.
void StructureClick(CQorDialog& dialog, int id) { dialog.Item<QPushButton>(id)->click(); }

class StructureDialogs : public ::testing::Test {
protected:
    void SetUp() override { vlxtest::TakeShownMessages(); }
    vlxtest::HookGuard hooks;
    StructureTestDocument document;
};

TEST_F(StructureDialogs, AddStopsAtTheLastPageADocumentMayHoldWhileInsertStaysAvailable)
{
    // One short of the limit, so that a single click reaches 999.
    document.AddPages(998);
    // Set in the hook and checked after DoModal, so the test also fails if the dialog never runs.
    bool addedAndDisabled = false;
    WorkDialogs({{"CPagesDlg", [&](CQorDialog& d) {
                      EXPECT_TRUE(StructureEnabled(d, CPagesDlg::kAddButton));
                      StructureClick(d, CPagesDlg::kAddButton);
                      auto* list = d.Item<QListWidget>(CPagesDlg::kPageList);
                      // The new page is appended and selected: with 999 pages the last row is 998.
                      // At that count only adding is switched off.
                      addedAndDisabled = list->count() == 999 && list->currentRow() == 998 &&
                                         !StructureEnabled(d, CPagesDlg::kAddButton) &&
                                         StructureEnabled(d, CPagesDlg::kInsertButton);
                      return PressOkAndAnswer(d);
                  }}});
    CPagesDlg dialog;
    dialog.m_pageList = &document.pages;
    dialog.DoModal();
    EXPECT_TRUE(addedAndDisabled);
    ASSERT_EQ(document.pages.size(), 999u);
    EXPECT_STREQ(document.pages.back()->GetRecord()->name, "New Page");
    EXPECT_TRUE(dialog.m_changed);
}

TEST_F(StructureDialogs, InsertGoesBeforeTheSelectionAndDeletingTheLastSelectsTheNewLast)
{
    document.AddPages(2);
    std::vector<bool> deleteStates;
    WorkDialogs({{"CPagesDlg", [&](CQorDialog& d) {
                      auto* list = d.Item<QListWidget>(CPagesDlg::kPageList);
                      // The list becomes P1, New Page, P2, and the selection stays on row 1, now
                      // the new page.
                      StructureClick(d, CPagesDlg::kInsertButton); // before P2, the current page
                      EXPECT_EQ(list->currentRow(), 1);
                      list->setCurrentRow(2);
                      // Row 2 is gone, so the selection falls back to row 1, the new last row. The
                      // next delete therefore removes the new page.
                      StructureClick(d, CPagesDlg::kDeleteButton); // P2, the last
                      EXPECT_EQ(list->currentRow(), 1);
                      StructureClick(d, CPagesDlg::kDeleteButton);
                      // Read with only P1 left: the last remaining page cannot be deleted.
                      deleteStates.push_back(StructureEnabled(d, CPagesDlg::kDeleteButton));
                      EXPECT_EQ(list->count(), 1);
                      return plat::IDCANCEL;
                  }}});
    CPagesDlg dialog;
    dialog.m_pageList = &document.pages;
    // Counted from zero, so this is P2.
    dialog.m_currentPage = 1;
    dialog.DoModal();
    // The dialog edits the live list, so the deletions stand although it was answered with
    // IDCANCEL.
    EXPECT_EQ(document.PageNames(), (std::vector<std::string>{"P1"}));
    EXPECT_EQ(deleteStates, (std::vector<bool>{false}));
    EXPECT_TRUE(dialog.m_changed);
}

TEST_F(StructureDialogs, ClosingEitherWayTakesTheChecksAndEscapeKeepsTheOldName)
{
    // A name of 70 bytes whose 64th byte is inside a two-byte character.
    const std::string longName = std::string(63, 'n') + "\xc3\xa9" + "xxxxx";
    // Both ways of closing are held to the same results, each on a fresh document so that the
    // first run cannot help the second.
    for (const bool ok : {true, false}) {
        StructureTestDocument doc;
        doc.AddPages(3);
        // Page 1 starts ticked and is unticked below, while page 0 goes the other way, so both
        // directions are checked.
        doc.pages[1]->GetRecord()->repeatFlag = 1;
        WorkDialogs({{"CPagesDlg", [&](CQorDialog& d) {
                          // The name editors need a visible dialog to take the keys sent to them.
                          d.Dialog()->show();
                          auto* list = d.Item<QListWidget>(CPagesDlg::kPageList);
                          list->item(0)->setCheckState(Qt::Checked);
                          list->item(1)->setCheckState(Qt::Unchecked);
                          list->setCurrentRow(0);
                          StructureClick(d, CPagesDlg::kRenameButton);
                          dlgtest::EndEdit(list, "Dropped", Qt::Key_Escape);
                          list->setCurrentRow(2);
                          StructureClick(d, CPagesDlg::kRenameButton);
                          dlgtest::EndEdit(list, QString::fromStdString(longName), Qt::Key_Return);
                          EXPECT_TRUE(d.Dialog()->isVisible()) << "Return ended the edit, not the dialog";
                          // The comma expression presses Cancel and then yields IDCANCEL as the
                          // hook's answer.
                          return ok ? PressOkAndAnswer(d) : (d.PressCancel(), plat::IDCANCEL);
                      }}});
        CPagesDlg dialog;
        dialog.m_pageList = &doc.pages;
        dialog.DoModal();
        // P1 keeps its name because Escape dropped the edit. The long name ends after its 63
        // single-byte letters: a cut after byte 64 would keep only half of the two-byte character.
        EXPECT_EQ(doc.PageNames(), (std::vector<std::string>{"P1", "P2", std::string(63, 'n')})) << ok;
        EXPECT_EQ(doc.pages[0]->GetRecord()->repeatFlag, 1) << ok;
        EXPECT_EQ(doc.pages[1]->GetRecord()->repeatFlag, 0) << ok;
        EXPECT_TRUE(dialog.m_changed) << ok;
    }
}

TEST_F(StructureDialogs, ATickAloneChangesTheDocument)
{
    document.AddPages(2);
    // Any value but zero shows as ticked. Closing must not take 5 against a plain tick of 1 for a
    // change.
    document.pages[1]->GetRecord()->repeatFlag = 5;
    // The run without a tick comes first, because both runs share the document and the second one
    // sets page 0's flag.
    for (const bool tick : {false, true}) {
        WorkDialogs({{"CPagesDlg", [tick](CQorDialog& d) {
                          if (tick) d.Item<QListWidget>(CPagesDlg::kPageList)->item(0)->setCheckState(Qt::Checked);
                          d.PressCancel();
                          return plat::IDCANCEL;
                      }}});
        CPagesDlg dialog;
        dialog.m_pageList = &document.pages;
        dialog.DoModal();
        EXPECT_EQ(dialog.m_changed, tick ? TRUE : FALSE);
        EXPECT_EQ(document.pages[0]->GetRecord()->repeatFlag, tick ? 1 : 0);
        // Only checked for not being zero: the page must stay ticked, whatever value stands for
        // that.
        EXPECT_NE(document.pages[1]->GetRecord()->repeatFlag, 0);
    }
}

TEST_F(StructureDialogs, NothingHappensWhenTheDocumentCreatesNoPageOrLayer)
{
    document.AddPages(1);
    document.AddLayers(1);
    // Switched off only after the lists are filled, since AddPages and AddLayers use the same
    // factories.
    document.creates = false;
    // One table serves both dialogs, with the work chosen by class name. Each clicks its button
    // once and closes.
    WorkDialogs(
        {{"CPagesDlg", [](CQorDialog& d) { return StructureClick(d, CPagesDlg::kAddButton), plat::IDCANCEL; }},
         {"CLayersDlg", [](CQorDialog& d) { return StructureClick(d, CLayersDlg::kNewButton), plat::IDCANCEL; }}});
    CPagesDlg pages;
    pages.m_pageList = &document.pages;
    pages.DoModal();
    CLayersDlg layers;
    layers.m_layerList = &document.layers;
    layers.DoModal();
    EXPECT_EQ(document.pages.size(), 1u);
    EXPECT_EQ(document.layers.size(), 1u);
    EXPECT_FALSE(pages.m_changed);
    EXPECT_FALSE(layers.m_changed);
}

TEST_F(StructureDialogs, LayersMoveInTheListAndTheLastOneCannotBeDeleted)
{
    document.AddLayers(3);
    WorkDialogs({{"CLayersDlg", [&](CQorDialog& d) {
                      CEditableListWnd* list = static_cast<CLayersDlg&>(d).ListWindow();
                      // The first layer is selected at the start, so it can move down but not up.
                      EXPECT_FALSE(StructureEnabled(d, CLayersDlg::kUpButton));
                      EXPECT_TRUE(StructureEnabled(d, CLayersDlg::kDownButton));
                      StructureClick(d, CLayersDlg::kDownButton);
                      StructureClick(d, CLayersDlg::kDownButton);
                      // Compared while the dialog still runs: each move changes the document's
                      // list at once. The selection follows L1 from row 0 to row 2.
                      EXPECT_EQ(document.LayerNames(), (std::vector<std::string>{"L2", "L3", "L1"}));
                      EXPECT_EQ(list->GetCurSel(), 2);
                      EXPECT_FALSE(StructureEnabled(d, CLayersDlg::kDownButton));
                      StructureClick(d, CLayersDlg::kUpButton);
                      EXPECT_EQ(document.LayerNames(), (std::vector<std::string>{"L2", "L1", "L3"}));
                      // Deletes L1 from the middle row. Row 1 stays selected and now holds L3,
                      // which the next click deletes.
                      StructureClick(d, CLayersDlg::kDeleteButton);
                      EXPECT_EQ(list->GetCurSel(), 1);
                      StructureClick(d, CLayersDlg::kDeleteButton);
                      EXPECT_FALSE(StructureEnabled(d, CLayersDlg::kDeleteButton));
                      // The button is disabled, so this click has no effect and L2 stays.
                      StructureClick(d, CLayersDlg::kDeleteButton);
                      EXPECT_EQ(document.LayerNames(), (std::vector<std::string>{"L2"}));
                      return plat::IDCANCEL;
                  }}});
    CLayersDlg dialog;
    dialog.m_layerList = &document.layers;
    dialog.DoModal();
    // The current layer has to be a row that still exists, and only row 0 is left.
    EXPECT_EQ(dialog.m_currentLayer, 0);
    EXPECT_TRUE(dialog.m_changed);
}

TEST_F(StructureDialogs, ANewLayerIsNamedForEditingAndTheSelectionBecomesTheCurrentLayer)
{
    document.AddLayers(2);
    // L1 starts visible so that the click on its box has something to switch off.
    document.layers[0]->GetRecord()->visible = 1;
    WorkDialogs({{"CLayersDlg", [&](CQorDialog& d) {
                      d.Dialog()->show();
                      CEditableListWnd* window = static_cast<CLayersDlg&>(d).ListWindow();
                      QWidget* list = window->GetWidget();
                      // Inserting goes before the selected row, so the new layer takes row 0 and
                      // moves L1 to row 1 and L2 to row 2.
                      window->SetCurSel(0);
                      StructureClick(d, CLayersDlg::kInsertButton);
                      // The name editor opens only once events are processed; without this there
                      // would be no editor to read.
                      QApplication::processEvents();
                      EXPECT_EQ(window->GetCurSel(), 0);
                      EXPECT_EQ(dlgtest::OpenEditorOf(list)->text(), "New Layer");
                      dlgtest::EndEdit(list, "Totals", Qt::Key_Return);
                      EXPECT_TRUE(d.Dialog()->isVisible()) << "Return ended the edit, not the dialog";
                      // Header height plus one row height is the top of row 1, and five pixels
                      // more lie inside it. That row holds L1 after the insert.
                      const int checkY = CEditableListWnd::kHeaderHeight + window->RowHeight() + 5;
                      window->SendMessage(plat::WM_LBUTTONDOWN, 0, plat::MAKELPARAM(8, checkY)); // row 1's box
                      window->SetCurSel(2);
                      // The key has to arrive at the list, which starts an edit on Return, so the
                      // list gets the focus first.
                      list->setFocus();
                      dlgtest::SendKey(list, Qt::Key_Return); // edits the selected name
                      QApplication::processEvents();
                      EXPECT_NE(dlgtest::OpenEditorOf(list), nullptr);
                      // Escape drops the text, so the layer is still called L2 at the end.
                      dlgtest::EndEdit(list, "Second", Qt::Key_Escape);
                      return PressOkAndAnswer(d);
                  }}});
    CLayersDlg dialog;
    dialog.m_layerList = &document.layers;
    dialog.m_currentLayer = 1;
    dialog.DoModal();
    EXPECT_EQ(document.LayerNames(), (std::vector<std::string>{"Totals", "L1", "L2"}));
    // Index 1 is L1 now, whose flag the click turned from 1 to 0.
    EXPECT_EQ(document.layers[1]->GetRecord()->visible, 0);
    // The dialog was opened with layer 1 and gives back row 2, the row selected when OK was
    // pressed.
    EXPECT_EQ(dialog.m_currentLayer, 2);
    EXPECT_TRUE(dialog.m_changed);
}

} // namespace
