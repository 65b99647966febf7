// Filling in a form in the running designer as a user does: fields and a table drawn in
// design mode, the fill-in test, Tab and Shift+Tab through them with typing, and printing
// what was typed into a PDF file that poppler reads back.
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/PdfWords.h"
#include "designer/view/CVellumixView.h"
#include "platform/core/DialogHook.h"
#include "platform/print/PrintDialog.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace end_to_end_fill_in {

constexpr unsigned kFillInTest = 32771;
constexpr unsigned kPrint = 57607;
constexpr unsigned kPrintSetup = 57606;

class EndToEndFillIn : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
    }

    // Two edit fields above a table of three columns with a label row and two data rows.
    void DrawForm()
    {
        View()->CreateEditObject(500, 500, 3500, 1000);
        View()->CreateEditObject(4000, 500, 7000, 1000);
        View()->CreateTableObject(500, 2000, 4100, 2900);
        Settle();
    }
    void FillIn()
    {
        Main()->RouteCommand(kFillInTest);
        Settle();
    }
    // Types into the first field, where the fill-in test starts, then Tab and a value for
    // each further one.
    static void TypeThrough(const std::vector<std::string>& values)
    {
        for (size_t i = 0; i < values.size(); ++i) {
            if (i) Key(Qt::Key_Tab);
            Type(values[i].c_str());
        }
    }

    // Answers the print dialog with printing to a file, naming it there or not, and the
    // file dialogs with the given path; counts the file dialogs.
    void AnswerPrintToFile(const std::string& path, bool nameInPrintDialog)
    {
        plat::SetModalHook([this, path, nameInPrintDialog](const plat::ModalRequest& request) -> int {
            if (request.kind == "print") {
                auto* dialog = static_cast<plat::PrintDialog*>(request.dialog);
                dialog->flags |= plat::PD_PRINTTOFILE;
                dialog->outputFile = nameInPrintDialog ? path : std::string();
                return plat::IDOK;
            }
            if (request.kind == "file-save") {
                ++m_fileDialogs;
                static_cast<plat::FileDialog*>(request.dialog)->path = path;
                return plat::IDOK;
            }
            return plat::IDCANCEL;
        });
    }

    int m_fileDialogs = 0;
};

TEST_F(EndToEndFillIn, TabAndShiftTabVisitFieldsThenTableCellsRowByRow)
{
    DrawForm();
    FillIn();
    // Two fields, then the table's data cells row by row (its labels are not fillable).
    const std::vector<std::string> values = {"Alpha", "Beta", "11", "12", "13", "21", "22", "23"};
    TypeThrough(values);
    // Shift+Tab walks back over the same cells, each showing what was typed into it.
    for (size_t i = values.size(); i-- > 1;) {
        EXPECT_EQ(FocusText(), values[i]) << "field " << i;
        Key(Qt::Key_Tab, Qt::ShiftModifier);
    }
    EXPECT_EQ(FocusText(), values[0]);
}

TEST_F(EndToEndFillIn, PrintingInFillInModeWritesTheTypedValuesInTheirCells)
{
    DrawForm();
    FillIn();
    // Print is offered to the filled form; printer set-up only while the filler previews.
    EXPECT_TRUE(Main()->IsCommandHandled(kPrint));
    EXPECT_FALSE(Main()->IsCommandHandled(kPrintSetup));
    TypeThrough({"Alpha", "Beta", "11", "12", "13", "21", "22", "23"});

    const std::string pdf = vlxtest::MakeTempDir() + "/filled.pdf";
    AnswerPrintToFile(pdf, false);
    Key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(m_fileDialogs, 1);
    // A new file gets the mode every new file gets under the umask.
    struct stat made {};
    ASSERT_EQ(::stat(pdf.c_str(), &made), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(made.st_mode & 0777, 0666 & ~mask);

    const std::vector<vlxtest::PdfWord> words = vlxtest::PdfWordsOf(pdf);
    std::map<std::string, const vlxtest::PdfWord*> at;
    for (const char* value : {"Alpha", "Beta", "11", "12", "13", "21", "22", "23"}) {
        at[value] = vlxtest::FindWord(words, value);
        ASSERT_NE(at[value], nullptr) << value << " in " << [&] {
            std::string all;
            for (const vlxtest::PdfWord& word : words) all += word.text + " ";
            return all;
        }();
    }
    // Each value in its own cell: columns left to right, the second row below the first.
    EXPECT_LT(at["11"]->xMin, at["12"]->xMin);
    EXPECT_LT(at["12"]->xMin, at["13"]->xMin);
    EXPECT_NEAR(at["11"]->xMin, at["21"]->xMin, 1.0);
    EXPECT_NEAR(at["13"]->xMin, at["23"]->xMin, 1.0);
    EXPECT_GT(at["21"]->yMin, at["11"]->yMin);
    EXPECT_LT(at["Alpha"]->xMin, at["Beta"]->xMin);
    EXPECT_LT(at["Alpha"]->yMin, at["11"]->yMin);
}

TEST_F(EndToEndFillIn, PrintingToAFileAsksForItsNameOnceAndProposesItAgain)
{
    DrawForm();
    const std::string folder = vlxtest::MakeTempDir();
    // Named in the print dialog: no second dialog asks for it.
    AnswerPrintToFile(folder + "/named.pdf", true);
    Main()->RouteCommand(kPrint);
    Settle();
    EXPECT_EQ(m_fileDialogs, 0);
    EXPECT_GT(QFileInfo(QString::fromStdString(folder + "/named.pdf")).size(), 0);

    // Not named there: the file dialog asks once.
    AnswerPrintToFile(folder + "/asked.pdf", false);
    Main()->RouteCommand(kPrint);
    Settle();
    EXPECT_EQ(m_fileDialogs, 1);
    EXPECT_GT(QFileInfo(QString::fromStdString(folder + "/asked.pdf")).size(), 0);

    // The next print proposes the file of the last one.
    std::string proposed;
    plat::SetModalHook([&proposed](const plat::ModalRequest& request) -> int {
        if (request.kind == "print") proposed = static_cast<plat::PrintDialog*>(request.dialog)->outputFile;
        return plat::IDCANCEL;
    });
    Main()->RouteCommand(kPrint);
    Settle();
    EXPECT_EQ(proposed, folder + "/asked.pdf");
}

} // namespace end_to_end_fill_in
