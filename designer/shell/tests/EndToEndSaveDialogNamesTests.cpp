// Every save dialog of the running designer, answered with the name of a file that exists,
// typed with and without its extension: a bare name is given the extension of the chosen
// file type, and the question whether to replace the file names and checks that completed
// name, once. No leaves the old file as it was; Yes writes the completed name.
#include "database/DBDialogData.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "services/scrapbook/CExportLibDlg.h"
#include "services/scrapbook/api/IMagpie.h"

#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace end_to_end_save_dialog_names {

namespace fs = std::filesystem;

// The Export Templates dialog's "Select &All" button.
constexpr int kSelectAll = 1004;
constexpr const char* kOldBytes = "the file that was there first";
constexpr const char* kScrapbook = "Save Names";

// A save dialog's answer: the typed path and the list entry chosen (0 keeps the dialog's own).
struct Typed {
    std::string path;
    int filterIndex = 0;
};

class EndToEndSaveDialogNames : public DesignerAppFixture {
public:
    // Answers the file dialog a save shows with typed, the first time; a dialog shown again
    // (after No) is cancelled. Components whose hooks answer a request of their own are
    // answered through it.
    int AnswerSaveDialog(const plat::ModalRequest& request, const Typed& typed, bool databaseRequest)
    {
        if (request.kind != "file-save" || ++m_saveDialogs > 1) return plat::IDCANCEL;
        if (databaseRequest) {
            auto* asked = static_cast<FileDialogRequest*>(request.dialog);
            asked->fileName = typed.path;
            if (typed.filterIndex) asked->filterIndex = typed.filterIndex;
        } else {
            auto* asked = static_cast<plat::FileDialog*>(request.dialog);
            asked->path = typed.path;
            if (typed.filterIndex) asked->filterIndex = typed.filterIndex;
        }
        return plat::IDOK;
    }

    // Hooks that answer the save dialog with typed and every further window as a user wanting
    // that save would: the print dialog prints to a file it leaves to the file dialog, the
    // scrapbook export takes this test's scrapbook, the data export writes m_dataKind.
    void AnswerSave(const Typed& typed)
    {
        plat::SetModalHook([this, typed](const plat::ModalRequest& request) -> int {
            if (request.kind == "print") {
                auto* print = static_cast<plat::PrintDialog*>(request.dialog);
                print->flags |= plat::PD_PRINTTOFILE;
                print->outputFile.clear();
                return plat::IDOK;
            }
            if (request.kind == "CExportLibDlg") {
                auto* books = static_cast<CExportLibDlg*>(request.dialog);
                for (size_t i = 0; i < books->m_names.size(); ++i) books->m_marked[i] = books->m_names[i] == kScrapbook;
                return plat::IDOK;
            }
            if (request.kind == "CExportSetupDlg") {
                static_cast<ExportSetupData*>(request.dialog)->kind = m_dataKind;
                return plat::IDOK;
            }
            return AnswerSaveDialog(request, typed, m_databaseRequest);
        });
    }

    // Every message is kept; a question whether to replace a file is answered with answer.
    void AnswerQuestions(int answer)
    {
        plat::SetMessageBoxHook([this, answer](const plat::MessageBoxRequest& request) {
            m_messages.push_back(request.text);
            if (request.text.find("already exists") != std::string::npos) {
                m_questions.push_back(request.text);
                return answer;
            }
            return (request.style & 0xF) == plat::MB_YESNO ? int(plat::IDNO) : int(plat::IDOK);
        });
    }

    // File > Export Templates through its window, with one template in the library: "Select
    // &All", then "&Export"; a window still open after that is closed.
    void ExportTemplates(const Typed& typed)
    {
        const std::string previous = Core()->GetTemplateLocation();
        const std::string templates = vlxtest::MakeTempDir();
        std::ofstream(templates + "/Letter.vlt", std::ios::binary) << "a template";
        ASSERT_EQ(Core()->SetTemplateLocation(templates.c_str()), S_OK);
        // The window itself runs; its file choice is answered once it is up.
        plat::SetModalHook(nullptr);
        QTimer::singleShot(0, Main(), [this, typed] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            AnswerSave(typed);
            for (const int id : {kSelectAll, int(plat::IDOK)})
                if (auto* button = dialog->findChild<QPushButton*>(QString::number(id)); button && button->isEnabled())
                    button->click();
            if (dialog->isVisible()) dialog->done(plat::IDCANCEL);
        });
        Main()->RouteCommand(ID_FILE_EXPORT_TEMPLATES);
        Settle();
        Core()->SetTemplateLocation(previous.c_str());
    }

    // A scrapbook of one scrap for the scrapbook export to write.
    static void MakeScrapbook()
    {
        const fs::path book = fs::path(s_app->m_scrapbookFolder) / kScrapbook;
        fs::create_directories(book);
        std::ofstream(book / "Scrap.vls", std::ios::binary) << "scrap";
        s_app->ScrapbookDriver().Call(DISPID_MAGPIE_INIT, {plat::Variant::Str(s_app->m_scrapbookFolder)});
    }
    static void RemoveScrapbook()
    {
        std::error_code error;
        fs::remove_all(fs::path(s_app->m_scrapbookFolder) / kScrapbook, error);
        s_app->ScrapbookDriver().Call(DISPID_MAGPIE_INIT, {plat::Variant::Str(s_app->m_scrapbookFolder)});
    }

    static void Command(unsigned id)
    {
        Main()->RouteCommand(id);
        Settle();
    }
    // The form's fields hold data in the fill-in test, where data commands and the filled
    // form's print run.
    void InFillInTest(const std::function<void()>& run)
    {
        View()->CreateEditObject(4000, 1000, 7000, 1600);
        Settle();
        Command(ID_FORM_FILL_IN_TEST);
        run();
        Command(ID_FORM_DESIGN);
    }

    static IFileComponent* Core() { return s_app->CoreComponent(); }

    int m_saveDialogs = 0;
    bool m_databaseRequest = false;
    int m_dataKind = 0; // 0 delimited text, 1 database file
    std::vector<std::string> m_questions;
    std::vector<std::string> m_messages;
};

std::string Bytes(const std::string& path)
{
    const std::vector<uint8_t> bytes = vlxtest::ReadFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

TEST_F(EndToEndSaveDialogNames, EverySaveDialogAsksBeforeReplacingTheFileItWillReallyWrite)
{
    using Fixture = EndToEndSaveDialogNames;
    struct Case {
        const char* what;
        const char* extension; // of the file the save writes
        int filterIndex;       // the entry the user chooses; 0 keeps the dialog's own
        std::function<void(Fixture&, const Typed&)> save;
        bool databaseRequest = false;
        int dataKind = 0;
    };
    const auto command = [](unsigned id) {
        return [id](Fixture& test, const Typed& typed) {
            test.AnswerSave(typed);
            Command(id);
        };
    };
    const auto exportData = [command](Fixture& test, const Typed& typed) {
        test.InFillInTest([&] { command(ID_DATA_EXPORT)(test, typed); });
    };
    const std::vector<Case> cases = {
        {"save as, form", ".vlx", 1, command(ID_FILE_SAVE_AS)},
        {"save as, template entry", ".vlt", 2, command(ID_FILE_SAVE_AS)},
        {"save as template", ".vlt", 0, command(ID_FILE_SAVE_AS_TEMPLATE)},
        {"export, HTML", ".htm", 1, command(ID_FILE_EXPORT)},
        {"export, RTF", ".rtf", 2, command(ID_FILE_EXPORT)},
        {"export, PDF", ".pdf", 3, command(ID_FILE_EXPORT)},
        {"print to file", ".pdf", 0, command(ID_FILE_PRINT)},
        {"print of the filled form to file", ".pdf", 0,
         [command](Fixture& test, const Typed& typed) {
             test.InFillInTest([&] { command(ID_FILE_PRINT)(test, typed); });
         }},
        {"data export, text", ".txt", 0, exportData, true, 0},
        {"data export, database file", ".kvd", 0, exportData, true, 1},
        {"scrapbook export", ".kvi", 0,
         [command](Fixture& test, const Typed& typed) {
             MakeScrapbook();
             command(ID_SCRAPBOOK_EXPORT)(test, typed);
             RemoveScrapbook();
         }},
        {"template export", ".vli", 0, [](Fixture& test, const Typed& typed) { test.ExportTemplates(typed); }},
    };

    for (const Case& c : cases) {
        for (const bool typedExtension : {false, true}) {
            for (const int answer : {int(plat::IDNO), int(plat::IDYES)}) {
                SCOPED_TRACE(std::string(c.what) + (typedExtension ? ", typed with " : ", typed without ") +
                             c.extension + (answer == plat::IDYES ? ", answered Yes" : ", answered No"));
                const vlxtest::HookGuard restore;
                const std::string folder = vlxtest::MakeTempDir();
                const std::string written = folder + "/Existing" + c.extension;
                std::ofstream(written, std::ios::binary) << kOldBytes;
                m_saveDialogs = 0;
                m_databaseRequest = c.databaseRequest;
                m_dataKind = c.dataKind;
                m_questions.clear();
                m_messages.clear();
                AnswerQuestions(answer);

                c.save(*this, {folder + "/Existing" + (typedExtension ? c.extension : ""), c.filterIndex});

                EXPECT_EQ(m_questions.size(), 1u) << ::testing::PrintToString(m_messages);
                for (const std::string& question : m_questions)
                    EXPECT_EQ(question.rfind("Existing" + std::string(c.extension) + " already exists", 0), 0u)
                        << question;
                EXPECT_FALSE(fs::exists(folder + "/Existing")) << "the bare name was written";
                if (answer == plat::IDNO) {
                    EXPECT_EQ(Bytes(written), kOldBytes);
                    EXPECT_EQ(m_saveDialogs, 2) << "No returns to the dialog";
                } else {
                    EXPECT_NE(Bytes(written), kOldBytes) << "nothing was written";
                    EXPECT_EQ(m_saveDialogs, 1);
                }
            }
        }
    }
}

} // namespace end_to_end_save_dialog_names
