// Printing to a file again after the folder of the last one has gone: the designer asks for
// a new file instead of failing.
#include "designer/shell/tests/DesignerAppFixture.h"
#include "platform/core/DialogHook.h"
#include "platform/print/PrintDialog.h"
#include "platform/ui/FileDialog.h"
#include "resources/panelry/api/CommandIds.h"

#include <QDir>
#include <QFileInfo>

#include <string>

namespace end_to_end_print_to_file_folder {

class EndToEndPrintToFileFolder : public DesignerAppFixture {
protected:
    // The print dialog prints to a file, naming it only when told; the file dialog answers
    // with answer.
    void AnswerPrintToFile(const std::string& named, const std::string& answer)
    {
        plat::SetModalHook([this, named, answer](const plat::ModalRequest& request) -> int {
            if (request.kind == "print") {
                auto* dialog = static_cast<plat::PrintDialog*>(request.dialog);
                dialog->flags |= plat::PD_PRINTTOFILE;
                if (!named.empty()) dialog->outputFile = named;
                return plat::IDOK;
            }
            if (request.kind == "file-save") {
                ++m_fileDialogs;
                static_cast<plat::FileDialog*>(request.dialog)->path = answer;
                return plat::IDOK;
            }
            return plat::IDCANCEL;
        });
    }
    static void Print()
    {
        Main()->RouteCommand(ID_FILE_PRINT);
        Settle();
    }

    int m_fileDialogs = 0;
};

TEST_F(EndToEndPrintToFileFolder, ARememberedFileInAFolderThatHasGoneIsAskedForAgain)
{
    const vlxtest::HookGuard restore;
    View()->CreateRectObject(1000, 1000, 3000, 2000);
    Settle();
    const std::string folder = vlxtest::MakeTempDir();
    const std::string gone = folder + "/gone";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(gone)));
    AnswerPrintToFile(gone + "/first.pdf", {});
    Print();
    ASSERT_GT(QFileInfo(QString::fromStdString(gone + "/first.pdf")).size(), 0);
    ASSERT_TRUE(QDir(QString::fromStdString(gone)).removeRecursively());

    // The print dialog proposes the last file; the user takes it as it stands.
    vlxtest::TakeShownMessages();
    AnswerPrintToFile({}, folder + "/second.pdf");
    Print();
    EXPECT_EQ(m_fileDialogs, 1);
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    EXPECT_GT(QFileInfo(QString::fromStdString(folder + "/second.pdf")).size(), 0);
}

} // namespace end_to_end_print_to_file_folder
