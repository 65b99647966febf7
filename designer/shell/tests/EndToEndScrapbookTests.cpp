// The scrapbook in the running designer on a fresh profile, as a user works it: the default
// folders, a first scrapbook, a scrap made from drawn objects, the bar's buttons and menu,
// dragging a scrap onto the form and inserting one where the form is scrolled to.
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/YmrCntrItem.h"
#include "designer/shell/CScrapbookBar.h"
#include "designer/model/PanelryLibrary.h"
#include "designer/shell/tests/ScrapbookProfile.h"
#include "designer/view/CSelection.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IOleItemObject.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowApi.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QEnterEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// These numbers go straight to the main window's RouteCommand, so a test drives the same command
// path without opening a menu.
constexpr unsigned kToggleScrapbookBar = 32815;
constexpr unsigned kFillInTest = 32771;
constexpr unsigned kDesignMode = 32770;

// Tests swap in their own dialog and message answers freely. SetUp and TearDown both put the
// defaults back, so no test has to restore them itself.
class EndToEndScrapbook : public ScrapbookProfile<> {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        vlxtest::InstallDefaultAnswers();
        vlxtest::TakeShownMessages();
        // The command flips the bar, so it is sent only when the bar is hidden; sent regardless,
        // it would hide a bar that was already showing. isVisibleTo asks about the bar relative to
        // the main window, so the answer does not depend on the main window being on screen.
        if (!Dock()->isVisibleTo(Main())) Main()->RouteCommand(kToggleScrapbookBar);
        Settle();
    }
    void TearDown() override
    {
        // A hook left by a test may hold pointers or references to that test's locals, which are
        // gone by now. The defaults therefore go in before the base class closes anything down.
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::TearDown();
    }

    // Chooses command from the next popup menu.
    static void ChooseFromMenu(unsigned command, std::vector<unsigned>* shownMenus)
    {
        // The hook stays in place until another replaces it, so shownMenus must live that long.
        // The choice travels back in the menu's chosen member, not in the return value; every
        // other kind of window is cancelled.
        plat::SetModalHook([command, shownMenus](const plat::ModalRequest& request) -> int {
            if (request.kind != "popup-menu") return plat::IDCANCEL;
            auto* menu = static_cast<plat::PopupMenu*>(request.dialog);
            shownMenus->push_back(menu->menuId);
            menu->chosen = command;
            return 0;
        });
    }
    size_t LayerObjectCount() const
    {
        CVlxLayerBase* layer = nullptr;
        Doc()->GetCurrentLayer(&layer, -1);
        // A missing layer counts as no objects.
        return layer ? layer->GetObjectList()->size() : 0;
    }
    // A scrapbook named after the test with one scrap "Boxes" of two rectangles 1000 units
    // apart, shown in the bar; the form is empty again afterwards.
    void MakeScrapOfTwoRectangles()
    {
        // Naming the scrapbook after the test gives each test a new one, which the check for
        // exactly one scrap relies on.
        AnswerNames(testing::UnitTest::GetInstance()->current_test_info()->name());
        Button(CScrapbookBar::kNewScrapbook)->trigger();
        // The rectangles span 1000 to 2000 and 3000 to 3500 across, so their common bounds are
        // 3500 - 1000 = 2500 wide. The drag test checks that width after the drop.
        View()->CreateRectObject(1000, 1000, 2000, 1500);
        View()->CreateRectObject(3000, 1000, 3500, 1500);
        Settle();
        CVlxLayerBase* layer = nullptr;
        Doc()->GetCurrentLayer(&layer, -1);
        ASSERT_NE(layer, nullptr);
        View()->ClearSelection();
        View()->Selection().AddAll({layer->GetObjectList()->begin(), layer->GetObjectList()->end()});
        ASSERT_EQ(View()->Selection().GetCount(), 2);
        // A failed ASSERT inside a helper only leaves that helper; this wrapper makes the failure
        // end this function too.
        ASSERT_NO_FATAL_FAILURE(ScrapSelectionAndDeleteIt("Boxes"));
    }

    // Adds the selection to the scrapbook as the one scrap name, then deletes it from the form.
    void ScrapSelectionAndDeleteIt(const char* name)
    {
        AnswerNames(name);
        Button(CScrapbookBar::kAddScrap)->trigger();
        // The name answer is needed only for the scrap. The defaults return before the deletion,
        // so nothing asked later is answered with the name.
        vlxtest::InstallDefaultAnswers();
        ASSERT_EQ(Bar()->ScrapWindow().ScrapCount(), 1);
        View()->Selection().DeleteSelected();
        Settle();
        ASSERT_EQ(LayerObjectCount(), 0u);
    }
};

TEST_F(EndToEndScrapbook, AFreshProfileHasItsFoldersAndMakesAFirstScrapbook)
{
    const std::string data = std::getenv("XDG_DATA_HOME");
    EXPECT_EQ(s_app->m_documentFolder, *s_home + "/Documents");
    const std::string templates = s_app->CoreComponent()->GetTemplateLocation();
    EXPECT_EQ(templates, data + "/Vellumix/Templates");
    EXPECT_TRUE(QDir(QString::fromStdString(templates)).exists());
    // Only the path is compared, not the folder's existence, because the folder is first made
    // along with a scrapbook.
    EXPECT_EQ(s_app->m_scrapbookFolder, data + "/Vellumix/Scrapbook");

    // New Scrapbook makes the folder with the scrapbook in it and shows the scrapbook.
    AnswerNames("First");
    Button(CScrapbookBar::kNewScrapbook)->trigger();
    EXPECT_TRUE(QDir(QString::fromStdString(data + "/Vellumix/Scrapbook/First")).exists());
    ASSERT_GE(Bar()->Combo()->count(), 1);
    EXPECT_EQ(Bar()->Combo()->currentText(), QStringLiteral("First"));

    // Deleting it asks under the program's name.
    vlxtest::InstallDefaultAnswers();
    vlxtest::TakeShownMessages();
    // This has to follow InstallDefaultAnswers, which would otherwise replace it. Yes to the
    // question lets the deletion go through, as the folder check then shows.
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest& request) {
        EXPECT_EQ(request.caption, "Vellumix") << request.text;
        return plat::IDYES;
    });
    Button(CScrapbookBar::kDeleteScrapbook)->trigger();
    EXPECT_FALSE(QDir(QString::fromStdString(data + "/Vellumix/Scrapbook/First")).exists());
}

TEST_F(EndToEndScrapbook, EveryButtonOfTheBarTellsWhatItDoes)
{
    const PanelryLibrary& panelry = s_app->Panelry();
    int buttons = 0;
    for (QAction* action : Bar()->ToolBar()->actions()) {
        if (action->isSeparator()) continue;
        ++buttons;
        // A prompt holds two parts split by a newline: for "Adds a scrap\nAdd", section 0 is "Adds
        // a scrap" for the status bar and section 1 is "Add" for the tooltip.
        const QString prompt = QString::fromStdString(panelry.String(action->data().toUInt()));
        ASSERT_FALSE(prompt.isEmpty()) << action->data().toUInt();
        EXPECT_EQ(action->toolTip(), prompt.section('\n', 1, 1));
        // The pointer over the button puts the longer text into the status bar.
        QWidget* button = Bar()->ToolBar()->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        // The three points are the position in the button, in its window and on the screen.
        // sendEvent delivers at once, so the status bar can be read on the next line.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(button->mapToGlobal(QPoint(2, 2))));
        QApplication::sendEvent(button, &enter);
        EXPECT_EQ(Main()->statusBar()->currentMessage(), prompt.section('\n', 0, 0)) << action->data().toUInt();
    }
    // Without a lower bound, an empty toolbar would pass the loop unchecked.
    EXPECT_GE(buttons, 7);
}

TEST_F(EndToEndScrapbook, TheBarsMenuImportsExportsAndHides)
{
    AnswerNames("Exported");
    Button(CScrapbookBar::kNewScrapbook)->trigger();
    std::vector<unsigned> menus;
    std::vector<std::string> fileDialogs;
    // Import asks for its file, export first for the scrapbooks to export.
    for (unsigned command : {32930u, 32931u}) {
        menus.clear();
        // The hook captures the loop's command by reference and is installed afresh each round.
        // Whatever opens after the menu is recorded and cancelled, so one window per command gives
        // the two entries expected below.
        plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
            if (request.kind == "popup-menu") {
                menus.push_back(static_cast<plat::PopupMenu*>(request.dialog)->menuId);
                static_cast<plat::PopupMenu*>(request.dialog)->chosen = command;
                return 0;
            }
            fileDialogs.push_back(request.kind);
            return plat::IDCANCEL;
        });
        Button(CScrapbookBar::kMenuCommand)->trigger();
        EXPECT_EQ(menus, std::vector<unsigned>{123}) << command;
    }
    EXPECT_EQ(fileDialogs.size(), 2u) << "import and export each ask the user";

    ChooseFromMenu(32921, &menus);
    Button(CScrapbookBar::kMenuCommand)->trigger();
    Settle();
    EXPECT_FALSE(Dock()->isVisibleTo(Main()));
}

TEST_F(EndToEndScrapbook, AScrapDraggedOntoTheFormIsDroppedWhereThePointerLetsGo)
{
    MakeScrapOfTwoRectangles();
    // Counted after the scrap is prepared, so the one extra step at the end belongs to the drop
    // alone: both rectangles go in as a single undo step.
    const size_t undoSteps = View()->UndoBuffer().UndoList().size();
    // Where the pointer lets go over the form.
    const QPoint release(150, 120);
    // The release point is in window coordinates. It is converted to document units first and
    // snapped second, giving the place where the scrap's top left corner must land.
    plat::Point expected(release.x(), release.y());
    Doc()->ClientToDoc(&expected.x, &expected.y);
    Doc()->SnapPoint(&expected.x, &expected.y);
    const bool dropped = DropFirstScrapAt(release);

    EXPECT_TRUE(dropped);
    ASSERT_EQ(LayerObjectCount(), 2u);
    ASSERT_EQ(View()->Selection().GetCount(), 2);
    // GetBounds is called for its effect and comes before the reads of Bounds().
    View()->Selection().GetBounds();
    EXPECT_EQ(View()->Selection().Bounds().left, expected.x);
    EXPECT_EQ(View()->Selection().Bounds().top, expected.y);
    EXPECT_EQ(View()->Selection().Bounds().Width(), 2500) << "the spacing of the scrap is kept";
    EXPECT_EQ(View()->UndoBuffer().UndoList().size(), undoSteps + 1);
}

TEST_F(EndToEndScrapbook, InsertScrapPutsTheScrapAtTheTopLeftOfWhatTheFormShows)
{
    MakeScrapOfTwoRectangles();
    View()->SetZoomPercent(400);
    Settle();
    // Scrolled right and down by a page of each bar.
    View()->SendMessage(plat::WM_HSCROLL, plat::SB_PAGEDOWN, 0);
    View()->SendMessage(plat::WM_VSCROLL, plat::SB_PAGEDOWN, 0);
    Settle();
    // The window's own corner, converted to document units, is the top left of what shows. Both
    // values must be above zero, or an insert at the form's origin would pass as well.
    plat::Point visible(0, 0);
    Doc()->ClientToDoc(&visible.x, &visible.y);
    ASSERT_GT(visible.x, 0);
    ASSERT_GT(visible.y, 0);

    Button(CScrapbookBar::kInsertScrap)->trigger();
    ASSERT_EQ(View()->Selection().GetCount(), 2);
    View()->Selection().GetBounds();
    // The visible corner is compared as it is, without the snapping the drag test applies.
    EXPECT_EQ(View()->Selection().Bounds().left, visible.x);
    EXPECT_EQ(View()->Selection().Bounds().top, visible.y);
}

// The container item an OLE object draws, or null.
CYmrCntrItem* ItemOf(CVlxObjectBase* object)
{
    plat::ComPtr<IOleItemObject> ole;
    object->Core()->QueryInterface(IID_IOleItemObject, ole.PutVoid());
    CYmrCntrItem* item = nullptr;
    // If the object lacks the interface, ole stays null and so does the result. The item is
    // returned as a plain pointer that the caller does not own.
    if (ole) ole->GetClientItem(&item);
    return item;
}

TEST_F(EndToEndScrapbook, AnOleObjectTakenBackFromAScrapHasItsItemsBytes)
{
    AnswerNames(testing::UnitTest::GetInstance()->current_test_info()->name());
    Button(CScrapbookBar::kNewScrapbook)->trigger();
    // An OLE object on the form with its container item, as a loaded form holds it.
    CVlxLayerBase* layer = nullptr;
    Doc()->GetCurrentLayer(&layer, -1);
    ASSERT_NE(layer, nullptr);
    CVlxObjectBase* ole = nullptr;
    ASSERT_EQ(Doc()->CreateObject(&ole, kKindOle), S_OK);
    const plat::Rect rect(1000, 1000, 3000, 2000);
    plat::ComPtr<IRectStyle> style;
    ole->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
    style->SetRect(&rect);
    ole->Core()->SetPosition(rect.left, rect.top, rect.right, rect.bottom);
    ole->Core()->SetLayer(layer);
    layer->GetObjectList()->push_back(ole);
    CYmrCntrItem* item = nullptr;
    ASSERT_EQ(Doc()->CreateOleItem(&item, nullptr), S_OK);
    // The test owns the item while the OLE object is only handed a plain pointer to it. The item
    // thus outlives the object's deletion from the form and is freed when the test ends.
    const std::unique_ptr<CYmrCntrItem> owned(item);
    // Zero bytes sit inside the data on purpose: a copy that treated it as text would stop after
    // the first byte.
    const std::vector<uint8_t> bytes{0x02, 0x00, 0x00, 0x00, 0x4F, 0x4C, 0x45, 0x00, 0x7F};
    item->SetClientData(bytes);
    item->SetHostId(ole->Core()->GetId());
    plat::ComPtr<IOleItemObject> link;
    ole->Core()->QueryInterface(IID_IOleItemObject, link.PutVoid());
    link->SetClientItem(item);

    View()->ClearSelection();
    View()->Selection().AddAll({ole});
    ASSERT_NO_FATAL_FAILURE(ScrapSelectionAndDeleteIt("Embedded"));

    Button(CScrapbookBar::kInsertScrap)->trigger();
    Settle();
    ASSERT_EQ(View()->Selection().GetCount(), 1);
    CVlxObjectBase* placed = View()->Selection().Objects().front();
    CYmrCntrItem* placedItem = ItemOf(placed);
    ASSERT_NE(placedItem, nullptr);
    EXPECT_EQ(placedItem->GetClientData(), bytes);
    // The item must name the object just placed as its host, not the one the scrap was made from.
    EXPECT_EQ(placedItem->GetHostId(), placed->Core()->GetId());
    View()->Selection().DeleteSelected();
    Settle();
}

TEST_F(EndToEndScrapbook, TheBarHidesForFillingInAndComesBackForDesign)
{
    // The bar must be showing first, or finding it hidden next would prove nothing. No toggle
    // command is sent afterwards, so the mode change alone has to bring it back.
    ASSERT_TRUE(Dock()->isVisibleTo(Main()));
    Main()->RouteCommand(kFillInTest);
    Settle();
    EXPECT_FALSE(Dock()->isVisibleTo(Main()));
    Main()->RouteCommand(kDesignMode);
    Settle();
    EXPECT_TRUE(Dock()->isVisibleTo(Main()));
}

} // namespace
