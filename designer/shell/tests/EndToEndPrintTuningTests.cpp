// The print tuner's zoom in the running designer: a filled form printed to PDF at 900 per
// mille shows its values and their places at nine tenths of their size, as poppler reads them.
#include "designer/shell/CMainFrame.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/print/PrintDialog.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/FileDialog.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <map>
#include <string>

namespace end_to_end_print_tuning {

constexpr unsigned kFillInTest = 32771;
constexpr unsigned kNextField = 32910;
constexpr unsigned kPrint = 57607;

struct WordBox {
    double xMin = 0;
    double yMin = 0;
    double height = 0;
};

std::map<std::string, WordBox> WordBoxes(const std::string& pdf)
{
    QProcess process;
    process.start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    if (!process.waitForFinished(60000)) return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression pattern(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
    std::map<std::string, WordBox> words;
    for (auto match = pattern.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const double yMin = found.captured(2).toDouble();
        words[found.captured(4).toStdString()] = {found.captured(1).toDouble(), yMin, found.captured(3).toDouble() - yMin};
    }
    return words;
}

class EndToEndPrintTuning : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
    }
    void TearDown() override
    {
        Doc()->SetPrintTune(0, 0, 1000);
        DesignerAppFixture::TearDown();
    }
    static void Type(Qt::Key before, const char* text)
    {
        if (before != Qt::Key_unknown) QTest::keyClick(QApplication::focusWidget(), before);
        QTest::keyClicks(QApplication::focusWidget(), text);
        Settle();
    }
    // Prints the form to a PDF file and returns what poppler finds in it.
    std::map<std::string, WordBox> PrintedWords(const std::string& pdf)
    {
        plat::SetModalHook([pdf](const plat::ModalRequest& request) -> int {
            if (request.kind == "print") {
                auto* dialog = static_cast<plat::PrintDialog*>(request.dialog);
                dialog->flags |= plat::PD_PRINTTOFILE;
                dialog->outputFile = pdf;
                return plat::IDOK;
            }
            if (request.kind == "file-save") {
                static_cast<plat::FileDialog*>(request.dialog)->path = pdf;
                return plat::IDOK;
            }
            return plat::IDCANCEL;
        });
        Main()->RouteCommand(kPrint);
        Settle();
        return WordBoxes(pdf);
    }
};

TEST_F(EndToEndPrintTuning, TheZoomScalesTheTextWithThePlaces)
{
    View()->CreateEditObject(500, 500, 3500, 1000);
    View()->CreateEditObject(4000, 500, 7000, 1000);
    Settle();
    Main()->RouteCommand(kFillInTest);
    Settle();
    Main()->RouteCommand(kNextField);
    Settle();
    Type(Qt::Key_unknown, "Income");
    Type(Qt::Key_Tab, "Costs");

    const std::string folder = vlxtest::MakeTempDir();
    const auto life = PrintedWords(folder + "/life.pdf");
    Doc()->SetPrintTune(0, 0, 900);
    const auto smaller = PrintedWords(folder + "/smaller.pdf");
    for (const auto* words : {&life, &smaller}) {
        ASSERT_TRUE(words->count("Income") && words->count("Costs")) << "words on the page: " << words->size();
    }
    const double spacing = life.at("Costs").xMin - life.at("Income").xMin;
    const double smallerSpacing = smaller.at("Costs").xMin - smaller.at("Income").xMin;
    ASSERT_GT(spacing, 0);
    EXPECT_NEAR(smallerSpacing / spacing, 0.9, 0.02);
    EXPECT_NEAR(smaller.at("Income").height / life.at("Income").height, 0.9, 0.03);
}

} // namespace end_to_end_print_tuning
