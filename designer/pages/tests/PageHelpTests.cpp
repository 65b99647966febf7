// Context help of the attribute pages: the topic is the page's template id, in the
// designer's help folder.
#include "designer/pages/PropertySheetRun.h"
#include "designer/pages/tests/SheetTestDocument.h"
#include "designer/shell/CGlobal.h"
#include "designer/shell/CVellumixApp.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(PageHelp, F1AndTheHelpButtonOpenTheCommonPagesTopic)
{
    vlxtest::HookGuard hooks;
    LastPropertyPage() = nullptr;
    CVellumixApp app;
    ASSERT_TRUE(app.CreateSharedPagesAndPageSets());
    const std::filesystem::path folder = GetGlobal()->HelpPath();
    const std::filesystem::path topic = folder / "174.html";
    const bool made = !std::filesystem::exists(topic);
    std::filesystem::create_directories(folder);
    if (made) std::ofstream(topic) << "<html></html>";

    SheetTestDocument document;
    VlxObjectList objects{document.MakeRect(kKindRect, {10, 10, 200, 100})};
    std::vector<std::string> opened;
    plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
        if (request.kind == "help-topic") {
            opened.push_back(*static_cast<const std::string*>(request.dialog));
            return plat::IDOK;
        }
        auto* sheet = dynamic_cast<CPropertiesDlg*>(static_cast<plat::CPropertySheet*>(request.dialog));
        if (!sheet) return plat::IDCANCEL;
        sheet->SetActivePage(sheet->GetPageCount() - 1);
        QWidget* dialog = sheet->GetWidget();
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
    if (made) std::filesystem::remove(topic);
    EXPECT_EQ(opened, std::vector<std::string>(2, topic.string()));
}

} // namespace
