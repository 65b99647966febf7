// Context help of the attribute pages: the topic is the page's template id, in the
// designer's help folder.
#include "designer/model/tests/TestDesignerHost.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/PropertySheetRun.h"
#include "designer/pages/tests/SheetTestDocument.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(PageHelp, F1AndTheHelpButtonOpenTheCommonPagesTopic)
{
    vlxtest::HookGuard hooks;
    // The remembered page is shared state that outlives a sheet. Clearing it keeps an earlier test
    // from influencing the page this one opens on.
    LastPropertyPage() = nullptr;
    SharedPagesFixture shared;
    TestDesignerHost host;
    host.helpFolder = vlxtest::MakeTempDir();
    const std::filesystem::path topic = std::filesystem::path(host.helpFolder) / "174.html";
    // The temporary stream closes at the end of the statement, so the topic exists on disk before
    // help is asked for.
    std::ofstream(topic) << "<html></html>";

    SheetTestDocument document;
    VlxObjectList objects{document.MakeRect(kKindRect, {10, 10, 200, 100})};
    std::vector<std::string> opened;
    plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
        // Help arrives through the same hook as the sheet, with the topic path behind the dialog
        // pointer, so it has to be handled before the cast below.
        if (request.kind == "help-topic") {
            opened.push_back(*static_cast<const std::string*>(request.dialog));
            return plat::IDOK;
        }
        // A dynamic_cast cannot start from a void pointer, hence the step through CPropertySheet.
        // A sheet of another class gives null and is cancelled.
        auto* sheet = dynamic_cast<CPropertiesDlg*>(static_cast<plat::CPropertySheet*>(request.dialog));
        if (!sheet) return plat::IDCANCEL;
        sheet->SetActivePage(sheet->GetPageCount() - 1);
        QWidget* dialog = sheet->GetWidget();
        // An edit gets the focus only in a window that is shown and active.
        dialog->show();
        dialog->activateWindow();
        QLineEdit* title = EditOf(*sheet, 1053);
        title->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(title, &press);
        sheet->PressButton(plat::PSBTN_HELP);
        sheet->PressButton(plat::PSBTN_CANCEL);
        return plat::IDCANCEL;
    });
    ShowPropertySheet(objects);
    // One entry comes from the F1 key and one from the Help button, and both must name the same
    // file.
    EXPECT_EQ(opened, std::vector<std::string>(2, topic.string()));
}

// Without the application the pages have no help folder and the built-in page sets; with it
// they take both from the running designer.
TEST(PageHelp, HelpFolderAndPageSetsComeFromTheRunningDesigner)
{
    // These checks have to run before the host below is created.
    EXPECT_EQ(DesignerHelpFolder(), "");
    EXPECT_EQ(PropSetList().size(), 18u);

    TestDesignerHost host;
    host.helpFolder = "/help";
    // Two entries instead of the built-in 18 make it plain which source the list came from.
    host.pageSets = {{0, kPageCommon, {}}, {1, 7, {}}};
    EXPECT_EQ(DesignerHelpFolder(), "/help");
    const std::vector<VlxPageEntry> sets = PropSetList();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[1].group, 1);
    EXPECT_EQ(sets[1].page, 7);
}

} // namespace
