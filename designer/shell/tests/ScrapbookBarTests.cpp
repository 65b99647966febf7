// The scrapbook bar over the real scrapbook collection: its combo, the scroll state of the
// grid, clicks on scraps, the column splitter and the commands.
#include "designer/shell/tests/ScrapbookBarFixture.h"

#include "designer/model/DesignerPopupMenu.h"
#include "common/VlxLayerBase.h"
#include "designer/shell/CScrapbookBarDrivers.h"
#include "resources/panelry/api/CommandIds.h"
#include "designer/view/CSelection.h"
#include "platform/ui/Capture.h"

#include <QImage>

#include <cstdlib>
#include <QWidget>

namespace {

using ScrapbookBar = ScrapbookBarTest;

// Every pass points the collection at a folder without scrapbooks and refills the bar, which must
// then drop to index -1, a disabled scroll bar and a single enabled command.
TEST_F(ScrapbookBar, WithoutScrapbooksOnlyNewScrapbookIsEnabled)
{
    // An empty folder and one that does not exist give the same empty bar.
    MakeBar();
    for (const std::string& folder : {root, base + "/missing/"}) {
        collection->Init(folder);
        m_bar->FillCombo();
        EXPECT_EQ(m_bar->Combo()->count(), 0);
        EXPECT_EQ(Wnd().m_scrapLibIndex, -1);
        const plat::SCROLLINFO info = Scroll();
        EXPECT_EQ(info.nMin, 0);
        // An empty grid still gets the range 0 to 1, so it is the disabled state that shows there
        // is nothing to scroll.
        EXPECT_EQ(info.nMax, 1);
        EXPECT_EQ(info.nPos, 0);
        EXPECT_FALSE(m_bar->ScrollBar().GetWidget()->isEnabled()) << folder;
        // Even with a selection in the view, there is nothing to add it to.
        m_view->Selection().Add(HostObject(kKindRect, {0, 0, 100, 100}), FALSE);
        for (unsigned command : {32922u, 32923u, 32924u, 32926u, 32927u, 32929u})
            EXPECT_FALSE(m_bar->IsCommandEnabled(command)) << command;
        EXPECT_TRUE(m_bar->IsCommandEnabled(32925));
        // Emptied again so that the second folder starts from the same state as the first.
        m_view->Selection().RemoveAll(FALSE);
    }
}

// The bar reads and writes m_currentLib through the pointer in its host, so the test can set the
// remembered name before a refill and read the choice after it.
TEST_F(ScrapbookBar, TheRememberedScrapbookIsChosenElseTheFirst)
{
    m_currentLib = "Beta";
    MakeBar({"Alpha", "Beta", "Gamma"});
    EXPECT_EQ(ComboItems(), QStringList({"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(m_bar->Combo()->currentIndex(), 1);
    EXPECT_EQ(Wnd().m_scrapLibIndex, 1);
    EXPECT_TRUE(Wnd().m_scrapLib);

    // No scrapbook has this name, so the refill falls back to index 0 and overwrites the
    // remembered name with Alpha.
    m_currentLib = "Gone";
    m_bar->FillCombo();
    EXPECT_EQ(m_bar->Combo()->currentIndex(), 0);
    EXPECT_EQ(Wnd().m_scrapLibIndex, 0);
    EXPECT_EQ(m_currentLib, "Alpha") << "the choice is remembered";

    // Changing the combo alone has to carry the grid and the remembered name along.
    m_bar->Combo()->setCurrentIndex(2);
    EXPECT_EQ(Wnd().m_scrapLibIndex, 2);
    EXPECT_EQ(m_currentLib, "Gamma");
}

TEST_F(ScrapbookBar, SevenScrapsInTwoColumnsScrollByRows)
{
    MakeBar({"Book"});
    AddScraps(0, 7);
    // Seven scraps in two columns make four rows, 0 to 3, and this height shows two whole rows.
    // The last position is therefore 3 - 2 + 1 = 2, where rows 2 and 3 fill the window.
    SetWindowHeight(250);
    plat::SCROLLINFO info = Scroll();
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 3);
    EXPECT_EQ(info.nPage, 2u);
    EXPECT_TRUE(m_bar->ScrollBar().GetWidget()->isEnabled());
    EXPECT_EQ(Wnd().m_current, 0);

    // Each request from the top: where the position ends and the first visible scrap.
    struct Step {
        int code;
        int thumb;
        int position;
    };
    // The requests run on from one another: the third line down is already at the limit and stays
    // at 2. Tracking the thumb leaves the position at 0, and only the final thumb position moves
    // it to 2.
    for (const Step& step : {Step{plat::SB_LINEDOWN, 0, 1},
                             {plat::SB_LINEDOWN, 0, 2},
                             {plat::SB_LINEDOWN, 0, 2},
                             {plat::SB_LINEUP, 0, 1},
                             {plat::SB_PAGEDOWN, 0, 2},
                             {plat::SB_PAGEUP, 0, 0},
                             {plat::SB_THUMBTRACK, 2, 0},
                             {plat::SB_THUMBPOSITION, 2, 2}}) {
        Wnd().OnVScroll(step.code, step.thumb);
        EXPECT_EQ(Scroll().nPos, step.position) << step.code;
        // The position counts rows while m_firstVisible counts scraps, hence the factor of two
        // columns.
        EXPECT_EQ(Wnd().m_firstVisible, step.position * 2) << step.code;
    }

    // Scrolled to row 2, the top-left cell is scrap 4 and a point past the last scrap hits nothing.
    EXPECT_EQ(Wnd().HitTest({10, 10}), 4);
    // Second column, second visible row: 4 + 2 + 1 = 7, one past the last index, 6.
    EXPECT_EQ(Wnd().HitTest({90, 110}), -1);
    bool onLabel = false;
    EXPECT_EQ(Wnd().HitTest({40, 190}, &onLabel), 6);
    EXPECT_TRUE(onLabel);
    EXPECT_EQ(Wnd().HitTest({40, 140}, &onLabel), 6);
    EXPECT_FALSE(onLabel);

    // Keeping the position brings the current scrap back into view.
    Wnd().m_current = 1;
    Wnd().UpdateScrollState(false);
    // Scrap 1 is in row 0, above the first row shown, so the position falls from 2 to 0.
    EXPECT_EQ(Scroll().nPos, 0);
}

// Three clicks on one scrap: the picture makes it current, the first label click only brings the
// focus back to the grid, and the second one asks for a name.
TEST_F(ScrapbookBar, AClickOnTheCurrentLabelRenamesOnlyWhenTheWindowHadTheFocus)
{
    MakeBar({"Book"});
    AddScraps(0, 3);
    m_frame.GetWidget()->activateWindow();
    plat::SetFocus(m_view->GetSafeHwnd());
    std::vector<std::string> asked;
    // Records which dialog was asked for and cancels it, so no scrap is really renamed.
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        asked.push_back(request.kind);
        return int(plat::IDCANCEL);
    });
    const plat::HWND window = Wnd().GetSafeHwnd();
    // The second scrap's picture, then its label twice.
    plat::SendMessage(window, plat::WM_LBUTTONDOWN, 0, At(120, 40));
    EXPECT_EQ(Wnd().m_current, 1);
    // The focus is moved away again so that the label click meets a scrap that is already current
    // in a window without the focus, the one case in which it must not rename.
    plat::SetFocus(m_view->GetSafeHwnd());
    plat::SendMessage(window, plat::WM_LBUTTONDOWN, 0, At(120, 90));
    EXPECT_TRUE(asked.empty()) << "the first click only focuses";
    EXPECT_EQ(plat::GetFocus(), window);
    plat::SendMessage(window, plat::WM_LBUTTONDOWN, 0, At(120, 90));
    EXPECT_EQ(asked, std::vector<std::string>{"CScrapNameDlg"});
    // The hook holds the local list by reference and must not outlive the test, so the default
    // answers take its place.
    vlxtest::InstallDefaultAnswers();
}

TEST_F(ScrapbookBar, TheColumnSplitterStopsAtOneAndFourColumns)
{
    MakeBar({"Book"});
    const int width = m_bar->BarWidth();
    EXPECT_EQ(width, 2 * 80 + 22);
    struct Drag {
        int dx;
        int columns;
    };
    // Each drag starts from the columns the last one left: 4, then 1, then 41 pixels are more than
    // half of an 80-pixel column and add one, then 39 are less than half and change nothing.
    for (const Drag& drag : {Drag{1000, 4}, {-1000, 1}, {41, 2}, {39, 2}}) {
        // The splitter is taken at the bar's right edge, which is read afresh because the bar's
        // width changes from drag to drag.
        m_bar->SendMessage(plat::WM_LBUTTONDOWN, 0, At(m_bar->GetClientRect().right - 1, 100));
        ASSERT_EQ(plat::GetCapture(), m_bar->GetSafeHwnd());
        m_bar->SendMessage(plat::WM_MOUSEMOVE, 0, At(m_bar->GetClientRect().right - 1 + drag.dx, 100));
        m_bar->SendMessage(plat::WM_LBUTTONUP, 0, At(m_bar->GetClientRect().right - 1 + drag.dx, 100));
        EXPECT_NE(plat::GetCapture(), m_bar->GetSafeHwnd());
        EXPECT_EQ(m_columns, drag.columns) << drag.dx;
        // The width was measured at two columns, 182 pixels, so four columns give 342 and one
        // gives 102.
        EXPECT_EQ(m_bar->BarWidth(), width + (drag.columns - 2) * 80) << drag.dx;
    }
}

TEST_F(ScrapbookBar, ARightClickMakesTheScrapCurrentAndOpensTheMenuOnlyOverAForm)
{
    MakeBar({"Book"});
    AddScraps(0, 3);
    std::vector<plat::PopupMenu> shown;
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        // The menu is copied because it is examined only after the call that showed it has
        // returned.
        if (request.kind == "popup-menu") shown.push_back(*static_cast<plat::PopupMenu*>(request.dialog));
        return int(plat::IDCANCEL);
    });
    plat::SendMessage(Wnd().GetSafeHwnd(), plat::WM_RBUTTONDOWN, 0, At(40, 140));
    // The point is in the first column of the second row, so index 2.
    EXPECT_EQ(Wnd().m_current, 2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].menuId, 123u);
    // An empty selection has nothing to add; the rest apply to the current scrap.
    EXPECT_EQ(shown[0].disabled, std::vector<UINT>{CScrapbookBar::kAddScrap});

    // Elsewhere in the bar the same menu opens; without a form view none does.
    m_bar->SendMessage(plat::WM_RBUTTONDOWN, 0, At(20, 10));
    EXPECT_EQ(shown.size(), 2u);
    // The host asks m_view for the active view, so moving it out makes the bar see none while the
    // view itself stays alive. It is put back for TearDown, which destroys the bar before the
    // view.
    auto view = std::move(m_view);
    m_bar->SendMessage(plat::WM_RBUTTONDOWN, 0, At(20, 10));
    EXPECT_EQ(shown.size(), 2u);
    m_view = std::move(view);
    vlxtest::InstallDefaultAnswers();
}

// The two loops divide the commands by what they need: those that work on a scrap or a scrapbook
// are disabled, those that need neither stay enabled. The menu itself still opens, since there is
// a form view.
TEST_F(ScrapbookBar, WithoutScrapbooksTheMenuOffersOnlyNewImportAndHide)
{
    MakeBar({});
    std::vector<plat::PopupMenu> shown;
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        if (request.kind == "popup-menu") shown.push_back(*static_cast<plat::PopupMenu*>(request.dialog));
        return int(plat::IDCANCEL);
    });
    m_bar->SendMessage(plat::WM_RBUTTONDOWN, 0, At(20, 10));
    ASSERT_EQ(shown.size(), 1u);
    for (const UINT command :
         std::initializer_list<UINT>{CScrapbookBar::kAddScrap, CScrapbookBar::kRenameScrap, CScrapbookBar::kDeleteScrap,
                                     CScrapbookBar::kRenameScrapbook, CScrapbookBar::kDeleteScrapbook,
                                     CScrapbookBar::kInsertScrap, UINT(ID_SCRAPBOOK_EXPORT)})
        EXPECT_FALSE(shown[0].IsEnabled(command)) << command;
    for (const UINT command :
         std::initializer_list<UINT>{CScrapbookBar::kNewScrapbook, UINT(ID_SCRAPBOOK_IMPORT), UINT(ID_SCRAPBOOK_HIDE)})
        EXPECT_TRUE(shown[0].IsEnabled(command)) << command;
    vlxtest::InstallDefaultAnswers();
}

TEST_F(ScrapbookBar, DeletingTheLastScrapAndTheLastScrapbookLeavesNoneCurrent)
{
    MakeBar({"Book"});
    AddScraps(0, 1);
    // Answers yes to every message box, so that no question stops the two deletions.
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return int(plat::IDYES); });
    ASSERT_EQ(Wnd().m_current, 0);
    m_bar->OnCommand(CScrapbookBar::kDeleteScrap);
    // With nothing left the current index has to become -1; a 0 kept from before would point at a
    // scrap that is gone.
    EXPECT_EQ(Wnd().m_current, -1);
    EXPECT_EQ(Wnd().ScrapCount(), 0);
    m_bar->OnCommand(CScrapbookBar::kDeleteScrapbook);
    EXPECT_EQ(m_bar->Combo()->count(), 0);
    EXPECT_EQ(Wnd().m_scrapLibIndex, -1);
    EXPECT_FALSE(Wnd().m_scrapLib);
    EXPECT_FALSE(m_bar->IsCommandEnabled(CScrapbookBar::kDeleteScrapbook));
    vlxtest::InstallDefaultAnswers();
}

TEST_F(ScrapbookBar, NewScrapbookIsInsertedInOrderAndShown)
{
    MakeBar({"Alpha", "Gamma"});
    AnswerNameDialogs("Beta");
    m_bar->OnCommand(CScrapbookBar::kNewScrapbook);
    EXPECT_EQ(ComboItems(), QStringList({"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(m_bar->Combo()->currentIndex(), 1);
    // The combo and the grid each hold an index into the same sorted list, so an insertion in the
    // middle must leave both at the new place.
    EXPECT_EQ(Wnd().m_scrapLibIndex, 1);
    EXPECT_EQ(scrapdisp::Name(Wnd().m_scrapLib), "Beta");
    EXPECT_EQ(m_currentLib, "Beta");

    // Renamed, it moves to its sorted place and stays shown.
    AnswerNameDialogs("Zeta");
    m_bar->OnCommand(CScrapbookBar::kRenameScrapbook);
    EXPECT_EQ(ComboItems(), QStringList({"Alpha", "Gamma", "Zeta"}));
    EXPECT_EQ(m_bar->Combo()->currentIndex(), 2);
    // Renaming moves Gamma down to index 1, so a grid that kept its old index would now show
    // Gamma.
    EXPECT_EQ(Wnd().m_scrapLibIndex, 2);
    vlxtest::InstallDefaultAnswers();
}

TEST_F(ScrapbookBar, AddingTheSelectionMakesTheNewScrapCurrent)
{
    MakeBar({"Book"});
    AddScraps(0, 2);
    m_view->Selection().Add(HostObject(kKindRect, {0, 0, 500, 500}), FALSE);
    ASSERT_TRUE(m_bar->IsCommandEnabled(CScrapbookBar::kAddScrap));
    AnswerNameDialogs("a new one");
    m_bar->OnCommand(CScrapbookBar::kAddScrap);
    EXPECT_EQ(Wnd().ScrapCount(), 3);
    // Looked up through m_current and not at the end of the list, so the check holds wherever the
    // new scrap is placed.
    plat::DispatchDriver added = scrapdisp::ScrapAt(Wnd().m_scrapLib, Wnd().m_current);
    EXPECT_EQ(scrapdisp::Name(added), "a new one");
    vlxtest::InstallDefaultAnswers();
}

TEST_F(ScrapbookBar, InsertingWithTheViewAtItsTopLeftPlacesTheScrapAtTheOrigin)
{
    MakeBar({"Book"});
    AddScraps(0, 2);
    // The second scrap is chosen so that an insertion that simply took the first one would fail
    // the comparison below.
    Wnd().SetCurrent(1);
    m_bar->OnCommand(CScrapbookBar::kInsertScrap);
    ASSERT_EQ(m_drops.size(), 1u);
    EXPECT_EQ(m_drops[0].at, plat::Point(0, 0));
    VlxObjectList* objects = nullptr;
    plat::Rect bounds;
    plat::ComPtr<IMagpieObj> scrap;
    collection->ScrapLib(0)->Scrap(1)->QueryInterface(IID_IMagpieObj, scrap.PutVoid());
    scrap->GetScrapInfo(&objects, &bounds);
    // The same pointer is expected: the bar hands on the scrap's own list, so whoever receives the
    // drop has to insert copies.
    EXPECT_EQ(m_drops[0].objects, objects);
    EXPECT_EQ(m_drops[0].bounds, bounds);
    EXPECT_EQ(objects->size(), 2u);

    // The designer's own host hands the scrap to the view, which inserts copies as one step.
    CVlxLayerBase* layer = nullptr;
    m_view->Component()->GetCurrentLayer(&layer, -1);
    ASSERT_NE(layer, nullptr);
    // The fixture's host only recorded the drop, so the layer is still unchanged when it is
    // counted here.
    const size_t before = layer->GetObjectList()->size();
    // Both objects of the scrap must arrive in the layer and end up as the selection.
    ApplicationScrapbookHost().dropScrap(*m_view, objects, plat::Point(0, 0), bounds);
    EXPECT_EQ(layer->GetObjectList()->size(), before + 2);
    EXPECT_EQ(m_view->Selection().GetCount(), 2);
}

TEST_F(ScrapbookBar, LooksLikeABarOfThumbnails)
{
    MakeBar({"Book"});
    AddScraps(0, 3);
    plat::MoveWindow(m_bar->GetSafeHwnd(), 0, 0, m_bar->BarWidth(), 300, TRUE);
    QApplication::processEvents();
    const QImage shot = m_bar->GetWidget()->grab().toImage();
    if (const char* file = std::getenv("VLX_GRAB_FILE")) shot.save(QString::fromLocal8Bit(file));
    // The first cell's picture well is white and its current label highlighted.
    const QWidget* grid = Wnd().GetWidget();
    // The picture is of the whole bar, so points in the grid have to be shifted by the grid's
    // place in it.
    const QPoint cell = grid->mapTo(m_bar->GetWidget(), QPoint(0, 0));
    EXPECT_EQ(shot.pixelColor(cell + QPoint(5, 5)), QColor(Qt::white));
    // Scrap 0 is current after the fill. Its label is compared with the widget's own palette, so
    // the check does not depend on the colours in use.
    EXPECT_EQ(shot.pixelColor(cell + QPoint(7, 90)), grid->palette().color(QPalette::Highlight));
}

} // namespace
