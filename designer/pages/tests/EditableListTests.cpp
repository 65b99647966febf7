// The editable list of layers: clicks on check boxes and names, the in-place edit and its
// messages, scrolling, and the layers dialog around it.
#include "common/VlxLayerBase.h"
#include "designer/pages/CEditableListWnd.h"
#include "designer/pages/CLayersDlg.h"
#include "designer/pages/tests/DialogWork.h"
#include "document/api/testing/NullFileComponent.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A document that makes the layers the dialog adds.
class LayerMaker : public NullFileComponent {
public:
    // The new layer belongs to the caller, so whoever holds the layer list at the end has to
    // delete it.
    HRESULT CreateLayer(CVlxLayerBase** out) override
    {
        *out = new CVlxLayerBase;
        return S_OK;
    }
};

// Shows a list window over layers owned by the fixture. The window gets the address of the layer
// vector and of the modified flag, so tests see its edits directly in the records.
class EditableList : public testing::Test {
protected:
    static constexpr int kFontHeight = 12; // rows of 17 pixels
    static constexpr int kRows = 5;

    void SetUp() override { Make(3); }
    void TearDown() override
    {
        list.DestroyWindow();
        for (CVlxLayerBase* layer : layers) delete layer;
    }
    // Starts afresh with count layers named L1, L2 and so on; a test may call it again for a
    // longer list. The old window goes before its layers, so it cannot touch deleted ones. On the
    // call from SetUp there are no layers to delete yet.
    void Make(int count)
    {
        list.DestroyWindow();
        for (CVlxLayerBase* layer : layers) delete layer;
        layers.clear();
        for (int i = 0; i < count; ++i) {
            layers.push_back(new CVlxLayerBase);
            const std::string name = "L" + std::to_string(i + 1);
            std::snprintf(layers.back()->GetRecord()->name, sizeof layers.back()->GetRecord()->name, "%s",
                          name.c_str());
        }
        // A negative height asks for the character height, without the internal leading that a
        // positive cell height includes.
        list.m_logFont.lfHeight = -kFontHeight;
        list.m_modified = &modified;
        list.SetItemList(&layers);
        const int edges = 2 * plat::GetSystemMetrics(plat::SM_CXEDGE);
        // The area is 9 pixels taller than five rows need. That is less than a row of 17, so
        // RecalcLayout has to trim it back to whole rows, from 94 pixels to 85.
        plat::Rect area(0, 0, 200, CEditableListWnd::kHeaderHeight + edges + kRows * 17 + 9);
        list.RecalcLayout(&area);
        ASSERT_EQ(list.VisibleRows(), kRows);
        ASSERT_EQ(area.Height(), CEditableListWnd::kHeaderHeight + edges + kRows * 17);
        ASSERT_TRUE(list.Create("", plat::WS_VISIBLE | plat::WS_VSCROLL | plat::WS_TABSTOP, area, nullptr));
        list.SetItems();
        // Building the list is not an edit, so the flag is cleared before the test begins.
        modified = FALSE;
    }
    // A click on row (from the top of the list) in the check column or on the name.
    void Click(int row, bool check)
    {
        // Five pixels into the row: row 2 is hit 2 * 17 + 5 = 39 pixels below the header.
        const int y = CEditableListWnd::kHeaderHeight + row * list.RowHeight() + 5;
        list.SendMessage(plat::WM_LBUTTONDOWN, 0, plat::MAKELPARAM(check ? 8 : 60, static_cast<uint16_t>(y)));
        // Anything the click posted is handled before the caller looks at the list.
        QApplication::processEvents();
    }
    std::string Name(int i) const { return layers[static_cast<size_t>(i)]->GetRecord()->name; }

    VlxLayerList layers;
    CEditableListWnd list;
    BOOL modified = FALSE;
};

TEST_F(EditableList, ChecksToggleInPlaceAndASecondClickOnTheCurrentNameEditsIt)
{
    // Row 2 is not the current row, which tells toggling a check box apart from selecting its row.
    Click(2, true);
    EXPECT_EQ(layers[2]->GetRecord()->visible, 0);
    EXPECT_EQ(list.GetCurSel(), 0) << "the check box does not move the current row";
    EXPECT_TRUE(modified);

    modified = FALSE;
    int changes = 0;
    list.m_onCurrentChanged = [&] { ++changes; };
    Click(1, false);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_FALSE(list.IsEditing());
    EXPECT_EQ(changes, 1);
    // The first click on the name made row 1 current; a second click on the same row opens the
    // editor.
    Click(1, false);
    ASSERT_TRUE(list.IsEditing());
    EXPECT_EQ(list.Editor()->selectedText(), "L2");
    // A click elsewhere stores the edit; nothing is stored twice or reopened.
    list.Editor()->setText("Totals");
    // Row 4 is visible but lies past the three items, so the click ends the edit without choosing
    // another row.
    Click(4, false);
    EXPECT_FALSE(list.IsEditing());
    EXPECT_EQ(Name(1), "Totals");
    EXPECT_TRUE(modified);
    EXPECT_EQ(list.GetCurSel(), 1) << "a click below the last item hits nothing";

    QImage image(200, 140, QImage::Format_ARGB32);
    // Runs the painting code once; the pixels are not compared.
    list.GetWidget()->render(&image);
}

TEST_F(EditableList, ArrowsMoveTheEditExceptPastEitherEndAndCancelRestoresTheOriginalName)
{
    // ELM_REFRESH opens the editor on the current row, here row 0.
    list.SendMessage(ELM_REFRESH);
    ASSERT_TRUE(list.IsEditing());
    list.SendMessage(ELM_KEY, plat::VK_UP);
    EXPECT_TRUE(list.IsEditing()) << "up on the first row does nothing";
    list.Editor()->setText("First");
    // Saving writes the text to the record but leaves the editor open, and the name from before
    // the edit is still remembered for a cancel.
    list.SendMessage(ELM_SAVEEDIT);
    EXPECT_EQ(Name(0), "First");
    EXPECT_TRUE(list.IsEditing());
    EXPECT_EQ(list.SendMessage(ELM_CANCELEDIT), 1);
    EXPECT_EQ(Name(0), "L1") << "cancel goes back to the name the edit began with";
    // The result tells whether there was an edit to cancel: 1 the first time, 0 now that none is
    // open.
    EXPECT_EQ(list.SendMessage(ELM_CANCELEDIT), 0);

    list.SendMessage(ELM_REFRESH);
    list.Editor()->setText("Moved");
    // Moving to another row stores the text first, unlike the arrow at either end, which leaves
    // the edit open.
    list.SendMessage(ELM_KEY, plat::VK_DOWN);
    EXPECT_EQ(Name(0), "Moved");
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_FALSE(list.IsEditing());
    list.SetCurSel(2);
    list.SendMessage(ELM_REFRESH);
    list.SendMessage(ELM_KEY, plat::VK_DOWN);
    EXPECT_TRUE(list.IsEditing()) << "down on the last row does nothing";
    EXPECT_EQ(list.GetCurSel(), 2);

    // Names are cut at the record's 67 bytes, never inside a character.
    list.Editor()->setText(QString(64, QChar(0xE9)));
    list.SendMessage(ELM_COMMITEDIT);
    // The character takes two bytes in UTF-8, so 33 of them use 66 bytes. The 67th byte would hold
    // half a character and is left unused.
    EXPECT_EQ(Name(2), QString(33, QChar(0xE9)).toStdString());
}

TEST_F(EditableList, ScrollingStaysWithinTheItemsAndFollowsTheCurrentItem)
{
    const auto scroll = [&](UINT request) { list.SendMessage(plat::WM_VSCROLL, request, 0); };
    scroll(plat::SB_PAGEDOWN);
    EXPECT_EQ(list.TopIndex(), 0) << "no more items than rows: nothing scrolls";

    Make(12);
    struct Step {
        UINT request;
        int top;
    };
    // With 12 items in 5 rows the top index runs from 0 to 7, and a page is 5 rows. Page down goes
    // from 0 to 5, then is held at 7 instead of 10; the last page up is held at 0 instead of -3.
    const Step steps[] = {{plat::SB_PAGEDOWN, 5}, {plat::SB_PAGEDOWN, 7}, {plat::SB_LINEDOWN, 7},
                          {plat::SB_PAGEUP, 2},   {plat::SB_LINEUP, 1},   {plat::SB_TOP, 0},
                          {plat::SB_BOTTOM, 7},   {plat::SB_PAGEUP, 2},   {plat::SB_PAGEUP, 0}};
    for (const Step& step : steps) {
        scroll(step.request);
        EXPECT_EQ(list.TopIndex(), step.top) << "request " << step.request;
    }
    // The list scrolls just far enough: item 9 becomes the bottom row, so the top is 9 - 5 + 1 =
    // 5. Item 2 lies above that and becomes the top row.
    list.SetCurSel(9);
    EXPECT_EQ(list.TopIndex(), 5);
    list.SetCurSel(2);
    EXPECT_EQ(list.TopIndex(), 2);
    // The items end at 11, so 12 is ignored and the selection stays.
    list.SetCurSel(12);
    EXPECT_EQ(list.GetCurSel(), 2);

    list.InsertItem(new CVlxLayerBase, 0);
    CVlxLayerBase refused;
    // Position 99 is out of range and must be refused: a layer on the stack would otherwise be
    // deleted by TearDown.
    list.InsertItem(&refused, 99);
    EXPECT_EQ(layers.size(), 13u);
    EXPECT_EQ(list.TopIndex(), 0) << "a new item scrolls back to the top";
    list.DeleteItem(0);
    list.DeleteItem(13);
    EXPECT_EQ(layers.size(), 12u);
    EXPECT_EQ(Name(0), "L1");
}

TEST(LayersDialog, ListsTheLayersInTheEditableListAndKeepsTheCurrentRow)
{
    vlxtest::HookGuard hooks;
    LayerMaker document;
    VlxLayerList layers;
    for (const char* name : {"L1", "L2", "L3"}) {
        layers.push_back(new CVlxLayerBase);
        // The dialog is handed no document, so the layers' owner is its link to the one that
        // creates new layers.
        layers.back()->SetOwner(&document);
        std::snprintf(layers.back()->GetRecord()->name, sizeof layers.back()->GetRecord()->name, "%s", name);
    }
    CLayersDlg dialog;
    dialog.m_layerList = &layers;
    dialog.m_currentLayer = 1;
    dlgtest::WorkDialogs({{"CLayersDlg", [&](CQorDialog& d) {
                               // The hook replaces the modal run, so the dialog is shown here for
                               // the visibility check after Escape to mean anything.
                               d.Dialog()->show();
                               CEditableListWnd* list = dialog.ListWindow();
                               EXPECT_EQ(list->GetDlgCtrlID(), CLayersDlg::kLayerList);
                               EXPECT_EQ(list->GetCurSel(), 1);
                               // The new layer goes in at the current row, 1, and pushes L2 down
                               // to row 2.
                               d.Item<QPushButton>(CLayersDlg::kInsertButton)->click();
                               QApplication::processEvents();
                               EXPECT_EQ(list->GetCurSel(), 1);
                               EXPECT_TRUE(list->IsEditing()) << "a new layer's name opens for editing";
                               dlgtest::SendKey(list->Editor(), Qt::Key_Escape);
                               EXPECT_FALSE(list->IsEditing());
                               EXPECT_TRUE(d.Dialog()->isVisible()) << "Escape ended the edit, not the dialog";
                               list->GetWidget()->setFocus();
                               dlgtest::SendKey(list->GetWidget(), Qt::Key_Down);
                               QApplication::processEvents();
                               EXPECT_EQ(list->GetCurSel(), 2);
                               return dlgtest::PressOkAndAnswer(d);
                           }}});
    dialog.DoModal();
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(std::string(layers[1]->GetRecord()->name), "New Layer");
    EXPECT_EQ(dialog.m_currentLayer, 2);
    EXPECT_TRUE(dialog.m_changed);
    // The vector now holds the three layers made here and the one the dialog added, all freed
    // together.
    for (CVlxLayerBase* layer : layers) delete layer;
}

} // namespace
