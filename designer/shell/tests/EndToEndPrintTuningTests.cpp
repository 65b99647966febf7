// The print tuner's zoom in the running designer: a filled form printed to PDF at 900 per
// mille shows its values and their places at nine tenths of their size, as poppler reads them.
#include "designer/shell/CMainFrame.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/PdfWords.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "platform/tests/TestSupport.h"

#include <QApplication>
#include <QTest>

#include <string>

namespace end_to_end_print_tuning {

constexpr unsigned kFillInTest = 32771;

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
    std::vector<vlxtest::PdfWord> PrintedWords(const std::string& pdf)
    {
        PrintToFile(pdf);
        return vlxtest::PdfWordsOf(pdf);
    }
};

TEST_F(EndToEndPrintTuning, TheZoomScalesTheTextWithThePlaces)
{
    View()->CreateEditObject(500, 500, 3500, 1000);
    View()->CreateEditObject(4000, 500, 7000, 1000);
    Settle();
    Main()->RouteCommand(kFillInTest);
    Settle();
    Type(Qt::Key_unknown, "Income");
    Type(Qt::Key_Tab, "Costs");

    const std::string folder = vlxtest::MakeTempDir();
    const auto life = PrintedWords(folder + "/life.pdf");
    Doc()->SetPrintTune(0, 0, 900);
    const auto smaller = PrintedWords(folder + "/smaller.pdf");
    const vlxtest::PdfWord* income = vlxtest::FindWord(life, "Income");
    const vlxtest::PdfWord* costs = vlxtest::FindWord(life, "Costs");
    const vlxtest::PdfWord* smallerIncome = vlxtest::FindWord(smaller, "Income");
    const vlxtest::PdfWord* smallerCosts = vlxtest::FindWord(smaller, "Costs");
    ASSERT_TRUE(income && costs && smallerIncome && smallerCosts)
        << "words on the pages: " << life.size() << ", " << smaller.size();
    const double spacing = costs->xMin - income->xMin;
    const double smallerSpacing = smallerCosts->xMin - smallerIncome->xMin;
    ASSERT_GT(spacing, 0);
    EXPECT_NEAR(smallerSpacing / spacing, 0.9, 0.02);
    EXPECT_NEAR(smallerIncome->height / income->height, 0.9, 0.03);
}

} // namespace end_to_end_print_tuning
