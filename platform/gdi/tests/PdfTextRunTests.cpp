// A text drawn on a PDF page goes out as one text object whose characters stand where each
// would stand drawn alone at its place along the run: one object a character made the page
// description (and its compression) several times larger for every short text.

#include "platform/gdi/GdiContext.h"
#include "platform/tests/RunTool.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace plat;

namespace {

// Characters far enough apart that pdftotext takes each for a word.
constexpr const char* kText = "W   i   d   e   1   7   A";

// The page with kText at (100, 300) in device units: in one call, or a character a call at
// the offset the run gives the character.
void Print(const QString& path, bool oneCall)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(3, 1), QPageSize::Inch), QPageLayout::Portrait, QMarginsF()));
    auto dc = GdiContext::ForPagedDevice(&writer);
    dc->StartDoc("text");
    dc->StartPage();
    LogFont lf;
    lf.lfHeight = -120;
    std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
    Font font(lf);
    dc->SelectFont(&font);
    dc->SetBkMode(TRANSPARENT);
    const int length = static_cast<int>(std::strlen(kText));
    if (oneCall) {
        dc->TextOut(100, 300, kText, length);
    } else {
        for (int i = 0; i < length; ++i)
            if (kText[i] != ' ') dc->TextOut(100 + dc->GetTextExtent(kText, i).cx, 300, kText + i, 1);
    }
    dc->EndPage();
    dc->EndDoc();
}

// Each word's left edge as pdftotext finds it (every character of kText is a word).
std::vector<double> WordLefts(const QString& pdftotext, const QString& path)
{
    const QString boxes = QString::fromUtf8(vlxtest::ToolOutput(pdftotext, {"-bbox", path, "-"}));
    std::vector<double> lefts;
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\""));
    for (auto it = word.globalMatch(boxes); it.hasNext();) lefts.push_back(it.next().captured(1).toDouble());
    return lefts;
}

int TextObjects(const QByteArray& operators)
{
    int count = 0;
    for (const QByteArray& line : operators.split('\n'))
        if (line.trimmed() == "BT") ++count;
    return count;
}

} // namespace

TEST(PdfTextRun, ARunIsOneTextObjectWithEachCharacterWhereItStandsAlone)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    const QString qpdf = QStandardPaths::findExecutable("qpdf");
    if (pdftotext.isEmpty() || qpdf.isEmpty()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
    QTemporaryDir dir;
    const QString run = dir.filePath("run.pdf");
    const QString alone = dir.filePath("alone.pdf");
    Print(run, true);
    Print(alone, false);

    const std::vector<double> expected = WordLefts(pdftotext, alone);
    ASSERT_EQ(expected.size(), 7u);
    const std::vector<double> lefts = WordLefts(pdftotext, run);
    ASSERT_EQ(lefts.size(), expected.size());
    for (size_t i = 0; i < lefts.size(); ++i) EXPECT_NEAR(lefts[i], expected[i], 0.01) << "character " << i;
    EXPECT_EQ(vlxtest::ToolOutput(pdftotext, {run, "-"}).simplified(), QByteArray(kText).simplified());
    EXPECT_EQ(TextObjects(vlxtest::ToolOutput(qpdf, {"--qdf", "--object-streams=disable", run, "-"})), 1);
}
