// Templates saved by the designer, exported and imported again through the File menu's
// Export Templates and Import Templates: a template whose name matches one of the library
// without regard to letter case is that template, so an import replaces it (after asking)
// and never adds a second file beside it.
#include "designer/shell/tests/DesignerAppFixture.h"

#include "common/YesNoAllDlg.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The "&Yes" and "&No" buttons of the question whether to replace a template.
constexpr int kYesButton = 2115;
constexpr int kNoButton = 2116;
// The Export Templates dialog's tab bar, check list and "Select &All" button.
constexpr int kTemplateTabs = 2200;
constexpr int kTemplateList = 2137;
constexpr int kSelectAll = 1004;

class EndToEndTemplateExchange : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        m_previousFolder = Core()->GetTemplateLocation();
        m_base = vlxtest::MakeTempDir();
        m_templates = m_base + "/templates";
        fs::create_directories(m_templates);
        ASSERT_EQ(Core()->SetTemplateLocation(m_templates.c_str()), S_OK);
    }
    void TearDown() override
    {
        Core()->SetTemplateLocation(m_previousFolder.c_str());
        DesignerAppFixture::TearDown();
    }
    static IFileComponent* Core() { return s_app->CoreComponent(); }

    // File > Save As Template, typed without an extension (the designer adds its own); a
    // question whether to replace a file is answered with answer, a file dialog shown again
    // is cancelled. Gives the questions asked.
    std::vector<std::string> SaveAsTemplate(const std::string& typedName, int answer = plat::IDYES)
    {
        const vlxtest::HookGuard restore;
        const std::string path = m_templates + "/" + typedName;
        int dialogs = 0;
        plat::SetModalHook([path, &dialogs](const plat::ModalRequest& request) -> int {
            if (request.kind != "file-save" || ++dialogs > 1) return plat::IDCANCEL;
            static_cast<plat::FileDialog*>(request.dialog)->path = path;
            return plat::IDOK;
        });
        std::vector<std::string> questions;
        plat::SetMessageBoxHook([&questions, answer](const plat::MessageBoxRequest& request) {
            questions.push_back(request.text);
            return answer;
        });
        Main()->RouteCommand(ID_FILE_SAVE_AS_TEMPLATE);
        Settle();
        return questions;
    }

    std::string FileText(const std::string& name) const
    {
        const std::vector<uint8_t> bytes = vlxtest::ReadFileBytes(m_templates + "/" + name);
        return {bytes.begin(), bytes.end()};
    }
    void WriteTemplate(const std::string& name, const std::string& text, fs::file_time_type written) const
    {
        std::ofstream(m_templates + "/" + name, std::ios::binary) << text;
        fs::last_write_time(m_templates + "/" + name, written);
    }

    // File > Export Templates through its window: "Select &All", then "&Export" to target.
    // Gives the titles each tab of the dialog listed.
    std::vector<std::vector<std::string>> ExportAll(const std::string& target)
    {
        const vlxtest::HookGuard restore;
        std::vector<std::vector<std::string>> listed;
        // The dialog itself runs; its file choice is answered once the window is up.
        plat::SetModalHook(nullptr);
        QTimer::singleShot(0, Main(), [&listed, target] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            plat::SetModalHook([target](const plat::ModalRequest& request) -> int {
                if (request.kind != "file-save") return plat::IDCANCEL;
                static_cast<plat::FileDialog*>(request.dialog)->path = target;
                return plat::IDOK;
            });
            auto* tabs = dialog->findChild<QTabBar*>(QString::number(kTemplateTabs));
            auto* list = dialog->findChild<QListWidget*>(QString::number(kTemplateList));
            if (!tabs || !list) return dialog->done(plat::IDCANCEL);
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                std::vector<std::string>& titles = listed.emplace_back();
                for (int row = 0; row < list->count(); ++row) titles.push_back(list->item(row)->text().toStdString());
            }
            for (const int id : {kSelectAll, int(plat::IDOK)})
                if (auto* button = dialog->findChild<QPushButton*>(QString::number(id)); button && button->isEnabled())
                    button->click();
            if (dialog->isVisible()) dialog->done(plat::IDCANCEL);
        });
        Main()->RouteCommand(ID_FILE_EXPORT_TEMPLATES);
        Settle();
        return listed;
    }

    // File > Import Templates from source, each question answered with answer. Gives the
    // questions asked.
    std::vector<std::string> Import(const std::string& source, int answer)
    {
        const vlxtest::HookGuard restore;
        std::vector<std::string> questions;
        plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
            if (request.kind == "file-open") {
                static_cast<plat::FileDialog*>(request.dialog)->path = source;
                return plat::IDOK;
            }
            if (request.kind != "CYesNoAllDlg") return plat::IDCANCEL;
            questions.push_back(static_cast<CYesNoAllDlg*>(request.dialog)->m_text);
            return answer;
        });
        Main()->RouteCommand(ID_FILE_IMPORT_TEMPLATES);
        Settle();
        return questions;
    }

    std::vector<std::string> TemplateFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_templates)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // An export file holding one template of the root group: title and its bytes.
    std::string ExchangeFileOf(const std::string& title, const std::string& bytes) const
    {
        const std::string path = m_base + "/" + title + "-other.vli";
        std::ofstream out(path, std::ios::binary);
        const auto int32 = [&out](int32_t value) { out.write(reinterpret_cast<const char*>(&value), 4); };
        const auto record = [&](int32_t size, const std::string& name, int32_t last) {
            std::string data(size_t(size), '\0');
            data.replace(0, name.size(), name);
            std::memcpy(data.data() + size - 4, &last, 4);
            int32(size);
            out.write(data.data(), size);
        };
        int32(1);
        int32(1);
        record(72, "General", 1);
        record(328, title, 1);
        int32(int32_t(bytes.size()));
        out << bytes;
        return path;
    }

    std::string m_previousFolder;
    std::string m_base;
    std::string m_templates;
};

TEST_F(EndToEndTemplateExchange, ATemplateImportedBackReplacesTheSavedOneAfterAsking)
{
    View()->CreateRectObject(1000, 1000, 3000, 2000);
    Settle();
    SaveAsTemplate("Letter");
    ASSERT_EQ(TemplateFiles(), std::vector<std::string>{"Letter.vlt"});
    const std::vector<uint8_t> saved = vlxtest::ReadFileBytes(m_templates + "/Letter.vlt");

    const std::string exported = m_base + "/letters.vli";
    const auto listed = ExportAll(exported);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed[0], std::vector<std::string>{"Letter"});
    ASSERT_TRUE(fs::exists(exported));

    // The same template back: one question, and the saved file is still the only one.
    const auto questions = Import(exported, kYesButton);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].rfind("Template <Letter> already exists in <", 0), 0u) << questions[0];
    EXPECT_EQ(TemplateFiles(), std::vector<std::string>{"Letter.vlt"});
    EXPECT_EQ(vlxtest::ReadFileBytes(m_templates + "/Letter.vlt"), saved);
    const auto relisted = ExportAll(m_base + "/again.vli");
    ASSERT_FALSE(relisted.empty());
    EXPECT_EQ(relisted[0], std::vector<std::string>{"Letter"});
}

TEST_F(EndToEndTemplateExchange, ANameDifferingOnlyInCaseIsTheSameTemplate)
{
    SaveAsTemplate("Letter");
    ASSERT_EQ(TemplateFiles(), std::vector<std::string>{"Letter.vlt"});
    const std::vector<uint8_t> saved = vlxtest::ReadFileBytes(m_templates + "/Letter.vlt");
    const std::string other = ExchangeFileOf("LETTER", "other bytes");

    // Answered No: nothing is written, and no second file appears.
    EXPECT_EQ(Import(other, kNoButton).size(), 1u);
    EXPECT_EQ(TemplateFiles(), std::vector<std::string>{"Letter.vlt"});
    EXPECT_EQ(vlxtest::ReadFileBytes(m_templates + "/Letter.vlt"), saved);

    // Answered Yes: the library's file takes the imported bytes under its own name.
    EXPECT_EQ(Import(other, kYesButton).size(), 1u);
    EXPECT_EQ(TemplateFiles(), std::vector<std::string>{"Letter.vlt"});
    const std::vector<uint8_t> replaced = vlxtest::ReadFileBytes(m_templates + "/Letter.vlt");
    EXPECT_EQ(std::string(replaced.begin(), replaced.end()), "other bytes");
    const auto listed = ExportAll(m_base + "/after.vli");
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed[0], std::vector<std::string>{"Letter"});
}

TEST_F(EndToEndTemplateExchange, SaveAsTemplateReplacesTheImportedTemplateOfTheSameName)
{
    EXPECT_TRUE(Import(ExchangeFileOf("Letter", "imported"), kYesButton).empty()); // a new template
    ASSERT_EQ(TemplateFiles(), std::vector<std::string>{"Letter.VLT"});

    // Answered No, the name is chosen again (here: the dialog is cancelled) and nothing is written.
    EXPECT_EQ(SaveAsTemplate("letter", plat::IDNO).size(), 1u);
    EXPECT_EQ(TemplateFiles(), std::vector<std::string>{"Letter.VLT"});
    EXPECT_EQ(FileText("Letter.VLT"), "imported");

    // Answered Yes, the form is saved into the library's file.
    const auto questions = SaveAsTemplate("letter");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("Letter.VLT already exists"), std::string::npos) << questions[0];
    EXPECT_EQ(TemplateFiles(), std::vector<std::string>{"Letter.VLT"});
    EXPECT_NE(FileText("Letter.VLT"), "imported");
    EXPECT_EQ(m_child->Document()->PathName(), m_templates + "/Letter.VLT");
    const auto listed = ExportAll(m_base + "/after.vli");
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed[0], std::vector<std::string>{"Letter"});
}

// A folder that already holds two files of one name (copied in, or left by an older
// import): the library shows the one written last, and export and import use that one.
TEST_F(EndToEndTemplateExchange, TwoFilesOfOneNameAreListedOnceAsTheNewer)
{
    const auto now = fs::file_time_type::clock::now();
    WriteTemplate("Letter.vlt", "older", now - std::chrono::hours(1));
    WriteTemplate("LETTER.VLT", "newer", now);

    const std::string exported = m_base + "/letters.vli";
    const auto listed = ExportAll(exported);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed[0], std::vector<std::string>{"LETTER"});
    const std::vector<uint8_t> file = vlxtest::ReadFileBytes(exported);
    const std::string bytes(file.begin(), file.end());
    EXPECT_NE(bytes.find("newer"), std::string::npos);
    EXPECT_EQ(bytes.find("older"), std::string::npos);

    EXPECT_EQ(Import(ExchangeFileOf("letter", "imported"), kYesButton).size(), 1u);
    EXPECT_EQ(FileText("LETTER.VLT"), "imported");
    EXPECT_EQ(FileText("Letter.vlt"), "older");
}

} // namespace
