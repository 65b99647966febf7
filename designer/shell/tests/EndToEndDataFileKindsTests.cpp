// The kinds of data file in Data > Import Data and Data > Export Data: the import offers the
// data files first; the export keeps the kind chosen in Export Setup for the session, as it
// keeps the separator and delimiter, and a name ending in .kvd always gets a database file.
#include "database/DBDialogData.h"
#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/DesignerAppFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace end_to_end_data_file_kinds {

class EndToEndDataFileKinds : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
        View()->CreateEditObject(500, 500, 3500, 1000);
        Settle();
        View()->GetWidget()->setFocus();
        Key(Qt::Key_F5);
        ASSERT_EQ(m_child->WorkMode(), kModeFill);
        Type("Anna");
        m_folder = vlxtest::MakeTempDir();
    }
    // Data > Export Data to path; kind, when given, is chosen in Export Setup, else what it
    // offers is kept. Gives the kind Export Setup offered.
    int ExportTo(const std::string& path, std::optional<int> kind)
    {
        int offered = -2;
        plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
            if (request.kind == "CExportSetupDlg") {
                auto& setup = *static_cast<ExportSetupData*>(request.dialog);
                offered = setup.kind;
                if (kind) setup.kind = *kind;
                else if (setup.kind < 0) setup.kind = 0; // the dialog's first entry
                if (setup.separator.empty()) setup.separator = ",";
                return plat::IDOK;
            }
            if (request.kind == "file-save") {
                static_cast<FileDialogRequest*>(request.dialog)->fileName = path;
                return plat::IDOK;
            }
            return plat::IDCANCEL;
        });
        Main()->RouteCommand(ID_DATA_EXPORT);
        Settle();
        vlxtest::InstallDefaultAnswers();
        return offered;
    }
    std::string m_folder;
};

TEST_F(EndToEndDataFileKinds, TheImportDialogOpensOnTheDataFiles)
{
    std::string filter;
    int index = 0;
    plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
        if (request.kind != "file-open") return plat::IDCANCEL;
        const auto& dialog = *static_cast<FileDialogRequest*>(request.dialog);
        filter = dialog.filter;
        index = dialog.filterIndex;
        return plat::IDCANCEL;
    });
    Main()->RouteCommand(ID_DATA_IMPORT);
    Settle();
    vlxtest::InstallDefaultAnswers();
    // The first listed filter is the one the dialog opens on.
    EXPECT_LE(index, 1);
    EXPECT_EQ(filter.rfind("Karvatekware Database Files (*.kvd)|*.kvd|Sifton Files (*.sfq)|*.sfq|", 0), 0u) << filter;
}

TEST_F(EndToEndDataFileKinds, TheChosenKindIsOfferedAgainAndTheNameDecidesWhatIsWritten)
{
    const std::string reference = m_folder + "/reference.kvd";
    ExportTo(reference, 1);
    const std::vector<uint8_t> database = vlxtest::ReadFileBytes(reference);
    ASSERT_FALSE(database.empty());

    // Export Setup offers the database again; kept, data.kvd is a database like the first.
    EXPECT_EQ(ExportTo(m_folder + "/data.kvd", std::nullopt), 1);
    EXPECT_EQ(vlxtest::ReadFileBytes(m_folder + "/data.kvd"), database);

    // Delimited text chosen, but the name says a database: the name wins.
    ExportTo(m_folder + "/named.kvd", 0);
    EXPECT_EQ(vlxtest::ReadFileBytes(m_folder + "/named.kvd"), database);
    // Text chosen and a text name: text, and the choice is offered next time.
    ExportTo(m_folder + "/data.txt", 0);
    EXPECT_NE(vlxtest::ReadFileBytes(m_folder + "/data.txt"), database);
    EXPECT_EQ(ExportTo(m_folder + "/again.txt", std::nullopt), 0);
}

} // namespace end_to_end_data_file_kinds
