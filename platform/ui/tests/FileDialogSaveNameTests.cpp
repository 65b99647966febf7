// The name a save dialog writes and the question before it replaces a file: a bare name gets
// its file type's extension, and the question names and checks that completed name, once,
// whether a hook or the user at Qt's dialog answers it.
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/FileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

using namespace plat;

namespace {

// Entries count from 1: 1 is PDF and gives .pdf, 2 is All Files, whose *.* gives no extension and
// leaves the name to the default.
constexpr const char* kPdfFilter = "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||";

TEST(FileDialogSaveName, ABareNameGetsTheExtensionOfTheChosenType)
{
    // The folder case needs a directory that is really there; the /d paths are only strings, and
    // no file is created for them.
    const std::string folder = vlxtest::MakeTempDir();
    struct Case {
        const char* what;
        std::string path;
        std::string filter;
        int filterIndex;
        std::string defaultExtension;
        std::string completed;
    };
    // In the HTML row the extension comes from the pattern half, *.htm; *.html, and not from the
    // description, which names *.html first. In the Scraps row index 2 finds no entry and there is
    // no default, so /d/book is left as it is.
    const Case cases[] = {
        {"the chosen entry's extension", "/d/report", kPdfFilter, 1, "", "/d/report.pdf"},
        {"its first pattern", "/d/report", "HTML Files (*.html; *.htm)|*.htm; *.html|", 1, "", "/d/report.htm"},
        {"the later entry chosen", "/d/form", "Forms|*.vlx|Templates|*.vlt||", 2, "", "/d/form.vlt"},
        {"all files: the default", "/d/report", kPdfFilter, 2, "pdf", "/d/report.pdf"},
        {"all files, no default: none", "/d/report", kPdfFilter, 2, "", "/d/report"},
        {"a default given with its dot", "/d/data", "All Files (*.*)|*.*||", 1, ".kvd", "/d/data.kvd"},
        {"an index past the list: the default", "/d/report", kPdfFilter, 7, "txt", "/d/report.txt"},
        {"a typed extension stays", "/d/report.txt", kPdfFilter, 1, "pdf", "/d/report.txt"},
        {"a dotted name stays", "/d/v1.2", kPdfFilter, 1, "pdf", "/d/v1.2"},
        {"an entry after the list's end is none", "/d/book", "Scraps (*.kvi)|*.kvi||All (*.*)|*.*||", 2, "", "/d/book"},
        {"a folder stays", folder, kPdfFilter, 1, "pdf", folder},
        {"nothing stays nothing", "", kPdfFilter, 1, "pdf", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileDialog::CompletedName(c.path, c.filter, c.filterIndex, c.defaultExtension), c.completed)
            << c.what;
}

TEST(FileDialogSaveName, AFilterListEndsAtItsFirstEmptyDescription)
{
    // Cut at the bars, the text gives Scraps (*.kvi), *.kvi and then an empty field where the next
    // description is due, so AllFiles is not listed.
    EXPECT_EQ(FileDialog::NameFilters("Scraps (*.kvi)|*.kvi||AllFiles (*.*)|*.*||"),
              std::vector<std::string>{"Scraps (*.kvi)"});
}

// A save dialog answered by a hook with a name whose completed file exists.
class HookedSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = vlxtest::MakeTempDir();
        vlxtest::WriteFileBytes(m_folder + "/report.pdf", std::string_view("old"));
        // The hook reads m_answer when the question comes, so a test can change the answer after
        // SetUp without installing the hook again.
        SetMessageBoxHook([this](const MessageBoxRequest& request) {
            m_questions.push_back(request);
            return m_answer;
        });
    }
    // Runs a save dialog answered with typed the first time and cancelled after that.
    int Save(FileDialog& dialog, const std::string& typed)
    {
        // m_proposed doubles as the count of runs, so it must be empty before each call or the
        // first run is cancelled at once. The path is recorded before typed overwrites it, which
        // keeps the name the dialog offered. Cancelling the second run ends the round that an
        // answer of No would otherwise repeat.
        SetModalHook([this, typed](const ModalRequest& request) {
            auto* asked = static_cast<FileDialog*>(request.dialog);
            m_proposed.push_back(asked->path);
            if (m_proposed.size() > 1) return IDCANCEL;
            asked->path = typed;
            return IDOK;
        });
        return dialog.DoModal();
    }

    vlxtest::HookGuard m_guard;
    std::string m_folder;
    // Starting from No makes an unexpected question show: the dialog would run a second time, be
    // cancelled and return IDCANCEL.
    int m_answer = IDNO;
    std::vector<MessageBoxRequest> m_questions;
    std::vector<std::string> m_proposed; // the name each run of the dialog showed
};

TEST_F(HookedSave, TheQuestionNamesTheCompletedNameOnceAndNoReturnsToTheDialog)
{
    for (const std::string typed : {"report", "report.pdf"}) {
        for (const int answer : {IDNO, IDYES}) {
            SCOPED_TRACE(typed + (answer == IDYES ? ", Yes" : ", No"));
            m_answer = answer;
            m_questions.clear();
            m_proposed.clear();
            FileDialog dialog(FileDialog::Mode::Save);
            dialog.title = "Export";
            dialog.filter = kPdfFilter;
            dialog.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
            const int result = Save(dialog, m_folder + "/" + typed);
            // One question for report as well as report.pdf means the typed name is not asked
            // about separately from the completed one.
            ASSERT_EQ(m_questions.size(), 1u);
            EXPECT_EQ(m_questions[0].text, "report.pdf already exists.\nDo you want to replace it?");
            EXPECT_EQ(m_questions[0].caption, "Export");
            EXPECT_EQ(m_questions[0].style, MB_YESNO | MB_ICONWARNING);
            if (answer == IDYES) {
                EXPECT_EQ(result, IDOK);
                EXPECT_EQ(dialog.path, m_folder + "/report.pdf");
                EXPECT_EQ(m_proposed.size(), 1u);
            } else {
                EXPECT_EQ(result, IDCANCEL);
                // Shown again with the name it would have written.
                ASSERT_EQ(m_proposed.size(), 2u);
                EXPECT_EQ(m_proposed[1], m_folder + "/report.pdf");
            }
        }
    }
}

TEST_F(HookedSave, OnlyAnExistingFileIsAskedAboutAndOnlyWhenTheCallerWantsTheQuestion)
{
    FileDialog fresh(FileDialog::Mode::Save);
    fresh.filter = kPdfFilter;
    fresh.flags = OFN_OVERWRITEPROMPT;
    EXPECT_EQ(Save(fresh, m_folder + "/new"), IDOK);
    EXPECT_EQ(fresh.path, m_folder + "/new.pdf");

    m_proposed.clear();
    FileDialog unasked(FileDialog::Mode::Save);
    unasked.filter = kPdfFilter;
    unasked.flags = OFN_HIDEREADONLY;
    // report.pdf exists, but without OFN_OVERWRITEPROMPT it is taken unasked; the extension is
    // added all the same.
    EXPECT_EQ(Save(unasked, m_folder + "/report"), IDOK);
    EXPECT_EQ(unasked.path, m_folder + "/report.pdf");
    EXPECT_TRUE(m_questions.empty());
}

// The real Qt dialog: the question comes while it is still open, names the completed name,
// and No keeps the dialog for another name; Qt asks nothing of its own.
class SaveDialogInUse : public HookedSave {
protected:
    void SetUp() override
    {
        // The message box hook installed here stays and answers the question; only the modal hook
        // is emptied below, so that Qt's own dialog runs.
        HookedSave::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(vlxtest::MakeTempDir()));
        SetModalHook({});
    }
    // setPath acts on the whole process, so the usual place is put back for the tests that follow.
    void TearDown() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
};

TEST_F(SaveDialogInUse, TheQuestionComesInsideTheDialogAboutTheCompletedName)
{
    for (const std::string typed : {"report", "report.pdf"}) {
        SCOPED_TRACE(typed);
        m_questions.clear();
        FileDialog dialog(FileDialog::Mode::Save);
        dialog.initialFolder = m_folder;
        dialog.filter = kPdfFilter;
        dialog.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
        bool openAfterNo = false;
        bool otherWindow = false;
        int step = 0;
        dialog.prepare = [&](QFileDialog& box) {
            auto* timer = new QTimer(&box);
            // DoModal blocks, so the user's part is played from a timer in the dialog's event
            // loop: the first turn answers No, the second Yes.
            QObject::connect(timer, &QTimer::timeout, &box, [&] {
                if (!box.isVisible()) return;
                auto* edit = box.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(edit, nullptr);
                // Reached only when Yes did not close the dialog; rejecting makes DoModal return
                // and the test fail instead of hanging.
                if (step > 1) return box.reject();
                // Answer and step are set before accept(), because the question is answered inside
                // that call and a nested event loop there could fire this timer again.
                m_answer = step == 0 ? IDNO : IDYES;
                ++step;
                edit->setText(QString::fromStdString(typed));
                // A box of Qt's own would run inside accept(): it is closed and noted.
                QTimer::singleShot(0, &box, [&] {
                    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &box) {
                        otherWindow = true;
                        modal->close();
                    }
                });
                // QFileDialog makes its accept() protected; through QDialog the call is allowed
                // and, being virtual, still runs the override.
                static_cast<QDialog&>(box).accept();
                // step is already 1 in the No turn and 2 in the Yes turn, so only the first
                // outcome is kept.
                if (step == 1) openAfterNo = box.isVisible();
            });
            timer->start(0);
        };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.path, m_folder + "/report.pdf");
        EXPECT_TRUE(openAfterNo);
        EXPECT_FALSE(otherWindow);
        ASSERT_EQ(m_questions.size(), 2u); // once for No, once for Yes
        for (const MessageBoxRequest& question : m_questions)
            EXPECT_EQ(question.text, "report.pdf already exists.\nDo you want to replace it?");
    }
}

} // namespace
