// The export command: the dialog's entries and names, the protocol each filter receives,
// failures, and one export through the real PDF filter.
#include "designer/view/tests/ExportFilterFakes.h"
#include "designer/view/tests/PrintExportChecks.h"
#include "designer/view/zoom/ZoomPrintCommands.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/FileDialog.h"

#include <QTemporaryDir>

#include <cstring>
#include <string>
#include <vector>

using exportfake::Log;
using exportfake::ScopedFakeFilters;

class ExportFixture : public LabelledFormFixture {
protected:
    void SetUp() override
    {
        LabelledFormFixture::SetUp();
        ASSERT_TRUE(m_folder.isValid());
    }
    void TearDown() override
    {
        // Also runs when a test stops early at a failed ASSERT, so the next test starts with the
        // default answers.
        vlxtest::InstallDefaultAnswers();
        LabelledFormFixture::TearDown();
    }

    // Runs the command with the save dialog answered by name and filter entry (0: the
    // PDF entry, wherever it is); the dialog's filter list.
    std::string Export(const std::string& name, int entry)
    {
        std::string offered;
        plat::SetModalHook([&](const plat::ModalRequest& request) {
            // Any other modal request during the export is cancelled, so it cannot supply a path
            // by mistake.
            if (request.kind != "file-save") return plat::IDCANCEL;
            auto* dialog = static_cast<plat::FileDialog*>(request.dialog);
            offered = dialog->filter;
            dialog->path = Path(name);
            // The filter list is known only once the dialog is asked for, so entry 0 is looked up
            // here and not by the caller.
            dialog->filterIndex = entry ? entry : PdfEntry(offered);
            return plat::IDOK;
        });
        m_view->OnViewCommand(kCommandExport);
        // The hook above holds references to this call's locals and parameters, so it must be
        // replaced before they go out of scope.
        vlxtest::InstallDefaultAnswers();
        return offered;
    }
    // The 1-based entry of the PDF files in a filter list ("Description|pattern|...").
    static int PdfEntry(const std::string& filter)
    {
        // Descriptions sit at even places and patterns at odd ones, so only odd places are
        // compared. In a list of HTML, RTF and PDF the PDF pattern is part 5, and (5 + 1) / 2
        // gives entry 3. Without a PDF pattern the answer is 0.
        const QStringList parts = QString::fromStdString(filter).split('|');
        for (int i = 1; i < parts.size(); i += 2)
            if (parts[i] == "*.pdf") return (i + 1) / 2;
        return 0;
    }
    std::string Path(const std::string& name) const
    {
        return m_folder.filePath(QString::fromStdString(name)).toStdString();
    }
    // The log without the objects' own calls.
    static std::vector<std::string> Protocol()
    {
        std::vector<std::string> calls;
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        for (const std::string& line : Log())
            if (line.rfind("Object", 0) != 0) calls.push_back(line);
        return calls;
    }
    static std::vector<std::string> Objects()
    {
        std::vector<std::string> objects;
        for (const std::string& line : Log())
            if (line.rfind("Object", 0) == 0) objects.push_back(line);
        return objects;
    }
    // Reads the whole block, overwrites four bytes and writes it back, so the other settings keep
    // their values. The offset counts bytes and may be at most 60, or the copy would run past the
    // 64-byte block.
    void SetSetupWord(size_t offset, int32_t value)
    {
        uint8_t block[64] = {};
        Doc()->GetDocSetup(block);
        std::memcpy(block + offset, &value, sizeof value);
        Doc()->SetDocSetup(block);
    }

    QTemporaryDir m_folder;
};

TEST_F(ExportFixture, WithOnlyThePdfFilterTheDialogOffersOneEntry)
{
    const vlxtest::ScopedEmptyClassKeys noOtherFilters;
    const ScopedFakeFilters filters(false, false, true);
    EXPECT_EQ(Export("report", 1), "PDF Files (*.pdf)|*.pdf||");
    EXPECT_EQ(Protocol().at(1), "FileName " + Path("report.pdf"));
    Log().clear();
    Export("report.txt", 1);
    EXPECT_EQ(Protocol().at(1), "FileName " + Path("report.txt"));
}

TEST_F(ExportFixture, EveryFilterThatCanBeMadeIsOfferedInOrder)
{
    const ScopedFakeFilters filters(true, true, true);
    EXPECT_EQ(
        Export("form", 2),
        "HTML Files (*.html; *.htm)|*.htm; *.html|Rich Text Format Files (*.rtf)|*.rtf|PDF Files (*.pdf)|*.pdf||");
    // Entry 2 of the three is RTF, which decides both the filter that runs and the extension added
    // to "form".
    EXPECT_EQ(Protocol().at(1), "FileName " + Path("form.rtf"));
    // A cancelled dialog or an index past the entries exports nothing.
    Log().clear();
    Export("form", 4);
    EXPECT_TRUE(Log().empty());
}

TEST_F(ExportFixture, ThePdfFilterGetsTheDocumentThenEachPageInOrder)
{
    const ScopedFakeFilters filters(false, false, true);
    ThreeLabelledPages();
    LONG width = 0;
    LONG height = 0;
    Doc()->GetPageSize(&width, &height);
    Export("paged", 1);
    // Seven lines open the document, three follow for each of the three pages and one closes it:
    // 17 in all, compared in exact order. The height is expected before the width.
    std::vector<std::string> expected = {
        "Version 2",      "FileName " + Path("paged.pdf"),        "ProgramName Vellumix",
        "StartExportDoc", "PageHeight " + std::to_string(height), "PageWidth " + std::to_string(width),
        "TotalPages 3"};
    for (int page = 1; page <= 3; ++page)
        expected.insert(expected.end(), {"CurrentPage " + std::to_string(page), "StartExportPage", "EndExportPage"});
    expected.push_back("EndExportDoc");
    EXPECT_EQ(Protocol(), expected);
    // Each page's label between its own start and end, at its own place.
    const std::vector<std::string>& log = Log();
    const auto third = std::find(log.begin(), log.end(), "CurrentPage 3");
    ASSERT_NE(third, log.end());
    // Two lines after "CurrentPage 3" comes the object, since "StartExportPage" stands between
    // them. Its top is 1000 as on the first page, because paged output restarts its coordinates on
    // each page.
    EXPECT_EQ(*(third + 2), "Object " + std::to_string(kKindStatic) + " top 1000");
}

TEST_F(ExportFixture, RtfMarginsFollowTheStartFromTheSetupBlock)
{
    const ScopedFakeFilters filters(false, true, false);
    // Four different values, so that a margin sent under the wrong name shows up.
    SetSetupWord(16, 111); // left
    SetSetupWord(20, 222); // top
    SetSetupWord(24, 333); // right
    SetSetupWord(28, 444); // bottom
    Export("margins", 1);
    const std::vector<std::string> calls = Protocol();
    const auto start = std::find(calls.begin(), calls.end(), "StartExportDoc");
    ASSERT_NE(start, calls.end());
    // Skips the two lines after the start and takes the next four. The filter gets left, right,
    // top, bottom, whereas the block stores left, top, right, bottom.
    EXPECT_EQ(std::vector<std::string>(start + 3, start + 7),
              (std::vector<std::string>{"MarginLeft 111", "MarginRight 333", "MarginTop 222", "MarginBottom 444"}));
    EXPECT_EQ(calls.front(), "Version 1");
}

TEST_F(ExportFixture, HtmlPagesFollowEachOtherAndHiddenLayersStayOut)
{
    const ScopedFakeFilters filters(true, false, false);
    ThreeLabelledPages();
    // The value each further page is shifted down by: labels at top 1000 on three pages come out
    // at 1000, 21000 and 41000.
    SetSetupWord(12, 20000);
    // A hidden layer on the first page holds a label that no file gets.
    CVlxLayerBase* hidden = nullptr;
    ASSERT_EQ(Doc()->CreateLayer(&hidden), S_OK);
    VlxLayerList* layers = nullptr;
    Doc()->GetLayerList(&layers, -1);
    layers->push_back(hidden);
    hidden->GetRecord()->visible = 0;
    // Placed at top 5000, unlike the other labels, so it would add a line of its own to the
    // objects if the hidden layer were exported.
    Label("Hidden", hidden, {1000, 5000, 6000, 6000});
    Export("pages", 1);
    const std::string label = "Object " + std::to_string(kKindStatic) + " top ";
    EXPECT_EQ(Objects(), (std::vector<std::string>{label + "1000", label + "21000", label + "41000"}));
    EXPECT_EQ(Protocol().front(), "Version 1");
    EXPECT_EQ(Protocol().at(1), "Browser 0");
}

TEST_F(ExportFixture, AFilterThatCannotOpenItsFileIsReportedByName)
{
    const ScopedFakeFilters filters(false, false, true);
    // Must follow the construction of the fakes, which sets the flag to true.
    exportfake::Opens() = false;
    // Empties the list of messages shown so far, so that the count of one below belongs to this
    // export alone.
    vlxtest::TakeShownMessages();
    Export("refused", 1);
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(Path("refused.pdf")), std::string::npos) << shown[0].text;
    // Nothing more is sent after the refused start.
    EXPECT_EQ(Protocol().back(), "StartExportDoc");
}

TEST_F(ExportFixture, TheRealPdfFilterWritesTheLabels)
{
    ThreeLabelledPages();
    // No fakes are registered here, so the number of entries depends on which filters can be
    // created; 0 finds the PDF entry wherever it stands.
    Export("real", 0);
    const std::string path = Path("real.pdf");
    // qpdf exits with 0 only when its check finds neither errors nor warnings.
    EXPECT_EQ(RunChecker("qpdf", {"--check", QString::fromStdString(path)}).first, 0);
    EXPECT_EQ(PdfPageText(path, 1), "Alpha");
    EXPECT_EQ(PdfPageText(path, 3), "Charlie");

    // A folder that cannot be made (a file stands in its place) reports the failure.
    vlxtest::TakeShownMessages();
    // An ordinary file takes the name that the path "blocker/report" needs as a folder. The
    // message must name "report.pdf", so the extension is expected even though the export fails.
    QFile blocker(QString::fromStdString(Path("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Export("blocker/report", 0);
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("report.pdf"), std::string::npos) << shown[0].text;
}
