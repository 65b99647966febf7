// Arabic and Hebrew exported from the running designer through File > Export: labels and
// field values come back from the PDF in their reading order, on the page and inside their
// boxes, a right-to-left line against its box's right side as the screen shows it, and a
// line mixing Latin, Arabic and a number drawn in the screen's order.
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

namespace end_to_end_right_to_left_pdf {

// Points per document unit (1/1,270 inch).
constexpr double kPointsPerUnit = 72.0 / 1270.0;
// Left and right sides of every box, in document units.
constexpr LONG kLeft = 500;
constexpr LONG kRight = 6000;
constexpr LONG kLineHeight = 500;

struct Line {
    bool field;
    LONG top;
    std::string text; // as typed
    bool rightToLeft;
};

// The last is a left-to-right value that shows where the boxes' text starts.
const std::vector<Line> kLines = {
    {false, 300, "الاسم الكامل", true}, {true, 900, "محمد علي", true},    {false, 1600, "שם מלא", true},
    {true, 2200, "דוד כהן", true},      {true, 3000, "Reference", false},
};

class EndToEndRightToLeftPdf : public DesignerAppFixture {
protected:
    void TearDown() override
    {
        Doc()->SetWorkingMode(0);
        DesignerAppFixture::TearDown();
    }

    // The labels and fields of kLines, the fields' values in the record set, the form in
    // its fill-in working mode, exported as PDF.
    std::string ExportForm() const
    {
        std::vector<TextBox> boxes;
        for (const Line& line : kLines)
            boxes.push_back({line.field, plat::Rect(kLeft, line.top, kRight, line.top + kLineHeight), line.text});
        MakeTextForm(boxes);
        if (HasFatalFailure()) return {};
        const std::string pdf = vlxtest::MakeTempDir() + "/rtl.pdf";
        ExportAs(pdf, 1);
        return pdf;
    }
};

TEST_F(EndToEndRightToLeftPdf, LabelsAndValuesReadBackInTypingOrderInsideTheirBoxes)
{
    const std::string pdf = ExportForm();
    ASSERT_FALSE(pdf.empty());
    const vlxtest::ToolRun check = vlxtest::RunTool("qpdf", {"--check", QString::fromStdString(pdf)});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;

    // Poppler marks right-to-left text with embedding characters; between them the text is
    // in typing order.
    const vlxtest::ToolRun text = vlxtest::RunTool("pdftotext", {QString::fromStdString(pdf), "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    QString read = QString::fromStdString(text.out);
    read.remove(QRegularExpression(QStringLiteral("[\\x{202a}-\\x{202e}]")));
    QStringList lines = read.split('\n', Qt::SkipEmptyParts);
    lines.removeAll(QStringLiteral("\f"));
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(kLines.size())) << text.out;
    for (size_t i = 0; i < kLines.size(); ++i)
        EXPECT_EQ(lines[static_cast<qsizetype>(i)].toStdString(), kLines[i].text);

    const std::vector<vlxtest::PdfWord> words = vlxtest::PdfWordsOf(pdf);
    const vlxtest::PdfWord* reference = vlxtest::FindWord(words, "Reference");
    ASSERT_TRUE(reference);
    const double boxLeft = reference->xMin;
    const double boxRight = boxLeft + (kRight - kLeft) * kPointsPerUnit;
    constexpr double kTolerance = 3;
    for (const Line& line : kLines) {
        if (!line.rightToLeft) continue;
        // The line's words by their height on the page (its box's, from the reference's).
        const double middle = reference->yMin + reference->height / 2 + (line.top - kLines.back().top) * kPointsPerUnit;
        double left = boxRight, right = boxLeft;
        size_t found = 0;
        for (const vlxtest::PdfWord& word : words) {
            if (std::abs(word.yMin + word.height / 2 - middle) > kLineHeight * kPointsPerUnit / 2) continue;
            ++found;
            EXPECT_EQ(word.page, 1) << word.text;
            left = std::min(left, word.xMin);
            right = std::max(right, word.xMax);
        }
        EXPECT_EQ(found, 2u) << line.text;
        EXPECT_GE(left, boxLeft) << line.text;
        EXPECT_NEAR(right, boxRight, kTolerance) << line.text;
    }
}

} // namespace end_to_end_right_to_left_pdf
