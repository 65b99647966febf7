// Arabic and Hebrew printed from the running designer to a PDF file: labels and field values
// come back from the page in their reading order, each inside its own box, the values where
// the screen shows them (a right-to-left line runs against its box's right side).
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/PdfWords.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "platform/tests/RunTool.h"
#include "platform/tests/TestSupport.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace end_to_end_right_to_left_print {

// Points per document unit (1/1,270 inch).
constexpr double kPointsPerUnit = 72.0 / 1270.0;
// Left and right sides of every box on the form, in document units.
constexpr LONG kLeft = 500;
constexpr LONG kRight = 6000;

struct Line {
    bool field;
    LONG top;
    // The words as they are read, first to last.
    std::vector<std::string> words;
};

// From top to bottom; the last is a left-to-right value that shows where the boxes start.
const std::vector<Line> kLines = {{false, 300, {"الاسم", "الكامل"}},
                                  {true, 900, {"محمد", "علي"}},
                                  {false, 1600, {"שם", "מלא"}},
                                  {true, 2200, {"דוד", "כהן"}},
                                  {true, 3000, {"Reference"}}};
constexpr LONG kLineHeight = 500;

// The words with their places, for a failure's message.
std::string Listed(const std::vector<vlxtest::PdfWord>& words)
{
    std::string listed;
    for (const vlxtest::PdfWord& word : words)
        listed += "\n" + word.text + " x " + std::to_string(word.xMin) + ".." + std::to_string(word.xMax) + " y " +
                  std::to_string(word.yMin);
    return listed;
}

class EndToEndRightToLeftPrint : public DesignerAppFixture {
protected:
    void TearDown() override
    {
        vlxtest::InstallDefaultAnswers();
        Doc()->SetWorkingMode(0);
        DesignerAppFixture::TearDown();
    }

    // The labels and fields of kLines, the fields' values in the record set, the form in
    // its fill-in working mode.
    void FillForm() const
    {
        std::vector<TextBox> boxes;
        for (const Line& line : kLines) {
            std::string text;
            for (const std::string& word : line.words) text += (text.empty() ? "" : " ") + word;
            boxes.push_back({line.field, plat::Rect(kLeft, line.top, kRight, line.top + kLineHeight), text});
        }
        MakeTextForm(boxes);
    }

    // Prints the form to a PDF file through the print dialog and returns what poppler finds.
    static std::vector<vlxtest::PdfWord> PrintedWords(const std::string& pdf)
    {
        PrintToFile(pdf);
        return vlxtest::PdfWordsOf(pdf);
    }
};

TEST_F(EndToEndRightToLeftPrint, ValuesAndLabelsPrintInsideTheirBoxesInReadingOrder)
{
    FillForm();
    if (HasFatalFailure()) return;
    const std::string pdf = vlxtest::MakeTempDir() + "/rtl.pdf";
    const std::vector<vlxtest::PdfWord> words = PrintedWords(pdf);
    const vlxtest::PdfWord* reference = vlxtest::FindWord(words, "Reference");
    ASSERT_TRUE(reference) << "no reference value on the page:" << Listed(words);
    // The left-to-right value starts at its box's text edge; every box has the same sides.
    const double boxLeft = reference->xMin;
    const double boxRight = boxLeft + (kRight - kLeft) * kPointsPerUnit;
    constexpr double kTolerance = 3;
    // The middle of a line's box on the page, from the reference value's middle, which lies
    // in its box (within half a box of the box's middle; the boxes lie further apart).
    const auto middleOf = [reference](const Line& line) {
        return reference->yMin + reference->height / 2 + (line.top - kLines.back().top) * kPointsPerUnit;
    };
    const auto lineOf = [&middleOf](const vlxtest::PdfWord& word) {
        const Line* nearest = nullptr;
        double distance = 0;
        for (const Line& line : kLines) {
            const double off = std::abs(word.yMin + word.height / 2 - middleOf(line));
            if (!nearest || off < distance) {
                nearest = &line;
                distance = off;
            }
        }
        return nearest;
    };

    // Reading order: poppler's text of the page, its presentation forms read as the letters.
    const vlxtest::ToolRun text = vlxtest::RunTool("pdftotext", {QString::fromStdString(pdf), "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    QString read = QString::fromStdString(text.out).normalized(QString::NormalizationForm_KC);
    read.remove(QRegularExpression(QStringLiteral("[\\x{200e}\\x{200f}\\x{202a}-\\x{202e}]")));
    for (const Line& line : kLines) {
        std::string value;
        for (const std::string& word : line.words) value += (value.empty() ? "" : " ") + word;
        EXPECT_TRUE(read.contains(QString::fromStdString(value))) << value << " not in:\n" << read.toStdString();

        // Places: poppler gives a right-to-left line's glyphs one by one; each must lie in
        // the line's box, and a field value against its box's right side, as on screen.
        double rightmost = 0;
        size_t glyphs = 0;
        for (const vlxtest::PdfWord& word : words) {
            if (lineOf(word) != &line) continue;
            ++glyphs;
            rightmost = std::max(rightmost, word.xMax);
            EXPECT_EQ(word.page, 1) << word.text << " of " << value;
            EXPECT_GE(word.xMin, boxLeft - kTolerance) << word.text << " of " << value;
            EXPECT_LE(word.xMax, boxRight + kTolerance) << word.text << " of " << value;
        }
        EXPECT_GE(glyphs, line.words.size()) << value << " is not on the page:" << Listed(words);
        if (line.field && line.words.size() > 1) {
            EXPECT_GT(rightmost, boxRight - 20) << value;
        }
    }
}

} // namespace end_to_end_right_to_left_print
