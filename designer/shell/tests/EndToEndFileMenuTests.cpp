// The File menu in the running designer: the forms saved and opened come back under its
// recent files, a template opens as a new form, and the fill-in test previews its pages.
#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CFillerCtrlHost.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <vector>

namespace end_to_end_file_menu {

// Drives the running main window through its menu actions and routed commands, then checks menu
// texts, document paths, file bytes and dialog owners. The helpers find the File menu by its text
// and its items by the command id in each action's data, and the tests call UpdateCommandUI before
// triggering an item. Closing all windows also closes the fixture's form, so a test assigns
// m_child again before it next uses it. Where a file dialog would open, a modal hook answers in
// its place.
class EndToEndFileMenu : public DesignerAppFixture {
protected:
    // The menus are updated before the lookup, so fetch the menu again after a form opens, closes
    // or changes mode. Null when no top entry reads exactly "&File".
    static QMenu* FileMenu()
    {
        Main()->UpdateMenus();
        for (QAction* top : Main()->menuBar()->actions())
            if (top->menu() && top->text() == QStringLiteral("&File")) return top->menu();
        return nullptr;
    }
    // Searches the menu's own items, not its submenus. A disabled item is still returned, so the
    // caller checks isEnabled itself.
    static QAction* ItemOf(QMenu* menu, unsigned command)
    {
        for (QAction* item : menu->actions())
            if (item->data().toUInt() == command && item->isVisible()) return item;
        return nullptr;
    }
    // The recent-file entries the File menu shows as it opens.
    static std::vector<QAction*> RecentEntries()
    {
        QMenu* menu = FileMenu();
        std::vector<QAction*> entries;
        if (!menu) return entries;
        // Nothing pops up here, so the signal is sent by hand to let its slots bring the entries
        // up to date.
        Q_EMIT menu->aboutToShow();
        for (QAction* item : menu->actions()) {
            const unsigned command = item->data().toUInt();
            if (item->isVisible() && command >= ID_FILE_MRU_FILE1 && command < ID_FILE_MRU_FILE1 + 8)
                entries.push_back(item);
        }
        return entries;
    }
    static void CloseAll()
    {
        Main()->MdiArea()->closeAllSubWindows();
        Settle();
    }
};

TEST_F(EndToEndFileMenu, SavedFormsAreListedUnderRecentFilesNewestFirstAndOpenFromThere)
{
    const std::string folder = vlxtest::MakeTempDir();
    ASSERT_TRUE(m_child->Document()->DoSave(folder + "/first.vlx", true));
    s_app->OnFileNew();
    Settle();
    // m_child still points to the first form, so the new one is reached through the active frame.
    ASSERT_TRUE(Main()->ActiveChildFrame()->Document()->DoSave(folder + "/second.vlx", true));
    CloseAll();

    const std::vector<QAction*> entries = RecentEntries();
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("&1 second.vlx"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("&2 first.vlx"));
    // trigger() does nothing on a disabled action, so the enabled states are refreshed first.
    Main()->UpdateCommandUI();
    entries[1]->trigger();
    Settle();
    m_child = Main()->ActiveChildFrame();
    ASSERT_NE(m_child, nullptr);
    EXPECT_EQ(m_child->Document()->PathName(), folder + "/first.vlx");
    // Opened, it comes first.
    CloseAll();
    EXPECT_EQ(RecentEntries().front()->text(), QStringLiteral("&1 first.vlx"));
}

TEST_F(EndToEndFileMenu, OpeningATemplateStartsAnUntitledFormThatSavesUnderItsOwnName)
{
    View()->CreateRectObject(1000, 1000, 3000, 2000);
    Settle();
    const std::string folder = vlxtest::MakeTempDir();
    const std::string path = folder + "/letter.vlt";
    ASSERT_TRUE(m_child->Document()->DoSave(path, true));
    // Kept to show at the end that saving the new form left the template's file untouched.
    const std::vector<uint8_t> saved = vlxtest::ReadFileBytes(path);
    CloseAll();

    CVellumixDoc* form = s_app->OpenDocumentFile(path);
    ASSERT_NE(form, nullptr);
    Settle();
    m_child = Main()->ActiveChildFrame();
    EXPECT_TRUE(form->PathName().empty());
    EXPECT_FALSE(form->IsModified());
    EXPECT_NE(FirstOfKind(kKindRect), nullptr);

    const vlxtest::HookGuard restore;
    std::string proposed;
    plat::SetModalHook([&proposed, &folder](const plat::ModalRequest& request) -> int {
        if (request.kind != "file-save") return plat::IDCANCEL;
        auto* dialog = static_cast<plat::FileDialog*>(request.dialog);
        // The path holds the proposal on entry and the answer on return, so it is read before
        // being overwritten.
        proposed = dialog->path;
        dialog->path = folder + "/letter-form.vlx";
        return plat::IDOK;
    });
    Main()->RouteCommand(ID_FILE_SAVE);
    Settle();
    EXPECT_EQ(QFileInfo(QString::fromStdString(proposed)).suffix(), QStringLiteral("vlx")) << proposed;
    EXPECT_EQ(form->PathName(), folder + "/letter-form.vlx");
    EXPECT_EQ(vlxtest::ReadFileBytes(path), saved);
}

// Open, Save As and Export open their file dialogs over the main window: owned by it, not
// by nothing (a window manager puts an unowned dialog at the screen's corner).
TEST_F(EndToEndFileMenu, FileDialogsAreOwnedByTheMainWindow)
{
    for (const unsigned command : {ID_FILE_OPEN, ID_FILE_SAVE_AS, ID_FILE_EXPORT}) {
        const vlxtest::HookGuard restore;
        QWidget* ownerWindow = nullptr;
        bool asked = false;
        plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
            if (request.kind == "file-save" || request.kind == "file-open") {
                asked = true;
                // The owner may be a widget inside the main window; window() climbs to its top
                // level before the comparison.
                QWidget* owner = plat::WidgetFromHandle(static_cast<plat::FileDialog*>(request.dialog)->owner);
                ownerWindow = owner ? owner->window() : nullptr;
            }
            return plat::IDCANCEL;
        });
        Main()->RouteCommand(command);
        Settle();
        // Tells a dialog that never opened from one without an owner, as both leave ownerWindow
        // null.
        EXPECT_TRUE(asked) << command;
        EXPECT_EQ(ownerWindow, static_cast<QWidget*>(Main())) << command;
    }
}

TEST_F(EndToEndFileMenu, TheFillInTestOffersPrintPreviewOfTheFilledForm)
{
    View()->CreateEditObject(500, 500, 3500, 1000);
    Settle();
    Main()->RouteCommand(ID_FORM_FILL_IN_TEST);
    Settle();
    ASSERT_EQ(m_child->WorkMode(), kModeFill);
    QMenu* file = FileMenu();
    ASSERT_NE(file, nullptr);
    QAction* preview = ItemOf(file, ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(preview, nullptr);
    Main()->UpdateCommandUI();
    ASSERT_TRUE(preview->isEnabled());
    preview->trigger();
    Settle();
    // Starts as FALSE, so a call that sets nothing fails the test.
    BOOL previewing = FALSE;
    m_child->FillerControl()->IsPreview(&previewing);
    EXPECT_TRUE(previewing);
}

} // namespace end_to_end_file_menu
