// Rectangles filled on paper go out as rectangle operators: a bar code fills dozens on every
// page of a merge, and a path of four lines for each makes the page larger and slower to
// write and compress.

#include "platform/gdi/GdiContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/tests/RunTool.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

using namespace plat;

namespace {

// Adds one for each line with the given ending, since endsWith yields 0 or 1. This counts
// operators only if each stands at the end of its own line. The leading space in endings such as "
// re" keeps longer words from matching.
int LinesEndingIn(const QByteArray& operators, const QByteArray& end)
{
    int count = 0;
    for (const QByteArray& line : operators.split('\n')) count += line.endsWith(end);
    return count;
}

// Sums the clips made with the winding rule (W) and the even-odd rule (W*). A line ending in "W*
// n" does not end in "W n", so no clip is counted twice.
int ClipOperators(const QByteArray& operators)
{
    return LinesEndingIn(operators, "W n") + LinesEndingIn(operators, "W* n");
}

// One 2-inch page at 600 dots an inch drawn by draw.
void PrintPage(const QString& path, const std::function<void(GdiContext&)>& draw)
{
    // Declared before the context, so it outlives the context drawing on it. Both are gone when
    // the function returns, and callers can then read the finished file.
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(2, 2), QPageSize::Inch), QPageLayout::Portrait, QMarginsF()));
    auto dc = GdiContext::ForPagedDevice(&writer);
    dc->StartDoc("page");
    dc->StartPage();
    draw(*dc);
    dc->EndPage();
    dc->EndDoc();
}

// The page's content operators, one a line.
QByteArray PageOperators(const QString& qpdf, const QString& path)
{
    // The qdf mode writes streams uncompressed, which lets the operators be counted as plain text;
    // "-" sends the result to standard output.
    return vlxtest::ToolOutput(qpdf, {"--qdf", "--object-streams=disable", path, "-"});
}

QByteArray PageGreys(const QString& pdftoppm, const QString& path)
{
    // Given no output name, pdftoppm writes the image to standard output. At 150 dots an inch the
    // 2-inch page is 300 pixels a side.
    return vlxtest::ToolOutput(pdftoppm, {"-r", "150", "-gray", path});
}

// Bars of a bar code inside the frame the host clips them to.
std::vector<Rect> Bars()
{
    // The remainders vary the widths and gaps: bar 0 spans 20 to 40, bar 1 spans 61 to 82 and bar
    // 2 spans 102 to 120. No two bars touch, and the last ends at 402.
    std::vector<Rect> bars;
    for (int bar = 0; bar < 10; ++bar)
        bars.emplace_back(20 + 40 * bar + bar % 3, 20, 40 + 40 * bar + 2 * (bar % 2), 400);
    return bars;
}

} // namespace

TEST(PaperRectangles, SolidAndPatternFillsAreRectangleOperators)
{
    const QString qpdf = QStandardPaths::findExecutable("qpdf");
    if (qpdf.isEmpty()) GTEST_SKIP() << "qpdf is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath("bars.pdf");
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(2, 2), QPageSize::Inch), QPageLayout::Portrait, QMarginsF()));
        auto dc = GdiContext::ForPagedDevice(&writer);
        dc->StartDoc("bars");
        dc->StartPage();
        const Brush ink(RGB(0, 0, 0));
        for (int bar = 0; bar < 10; ++bar) dc->FillRect(Rect(20 + 40 * bar, 20, 40 + 40 * bar, 400), &ink);
        const Brush hatch(HS_CROSS, RGB(0, 0, 0));
        dc->FillRect(Rect(20, 500, 400, 700), &hatch);
        dc->EndPage();
        dc->EndDoc();
    }
    const QByteArray operators = vlxtest::ToolOutput(qpdf, {"--qdf", "--object-streams=disable", path, "-"});
    ASSERT_FALSE(operators.isEmpty());
    // Ten bars and one hatched rectangle. The hatch must also go out as a single rectangle, not as
    // separate lines.
    EXPECT_EQ(LinesEndingIn(operators, " re"), 11);
    // No fill builds a path.
    EXPECT_EQ(LinesEndingIn(operators, " m"), 0);
}

TEST(PaperRectangles, RectanglesFilledTogetherSetTheirColourOnceWithTheSamePixels)
{
    const QString qpdf = QStandardPaths::findExecutable("qpdf");
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (qpdf.isEmpty() || pdftoppm.isEmpty()) GTEST_SKIP() << "qpdf or pdftoppm is not installed";
    QTemporaryDir dir;
    const Brush ink(RGB(0, 0, 0));
    const auto framed = [&](const std::function<void(GdiContext&)>& fill) {
        // Copies fill, because the returned function runs after framed has returned and its
        // parameter may be a temporary. The other captures refer to locals of the test, which live
        // long enough.
        return [&, fill](GdiContext& dc) {
            // The frame holds every bar whole, so the clip changes no pixel. The count of 10 below
            // also requires that it adds no rectangle operator.
            dc.IntersectClipRect(10, 10, 600, 600);
            fill(dc);
        };
    };
    const QString together = dir.filePath("together.pdf");
    PrintPage(together, framed([&](GdiContext& dc) { dc.FillRects(Bars(), &ink); }));
    const QString apart = dir.filePath("apart.pdf");
    PrintPage(apart, framed([&](GdiContext& dc) {
                  for (const Rect& bar : Bars()) dc.FillRect(bar, &ink);
              }));
    const QByteArray operators = PageOperators(qpdf, together);
    ASSERT_FALSE(operators.isEmpty());
    EXPECT_EQ(LinesEndingIn(operators, " re"), 10);
    // The scn operator sets the fill colour: once for the whole batch, against once a bar when
    // they are filled one by one.
    EXPECT_EQ(LinesEndingIn(operators, " scn"), 1);
    EXPECT_EQ(LinesEndingIn(PageOperators(qpdf, apart), " scn"), 10);
    const QByteArray pixels = PageGreys(pdftoppm, together);
    // If the tool failed, both renderings would be empty and compare equal, so an empty one has to
    // stop the test first.
    ASSERT_FALSE(pixels.isEmpty());
    EXPECT_EQ(pixels, PageGreys(pdftoppm, apart));
}

TEST(PaperText, TextTheClipShowsWholeWritesNoClipAndTextAcrossItsEdgeDoes)
{
    const QString qpdf = QStandardPaths::findExecutable("qpdf");
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (qpdf.isEmpty() || pdftoppm.isEmpty()) GTEST_SKIP() << "qpdf or pdftoppm is not installed";
    QTemporaryDir dir;
    LogFont lf;
    // A negative height asks for the character height without internal leading, here 80 device
    // units.
    lf.lfHeight = -80;
    std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
    Font font(lf);
    const auto text = [&](int x, bool clipped) {
        // Takes x and clipped by value because they are parameters of the outer function, which
        // has returned by the time the page is drawn.
        return [&, x, clipped](GdiContext& dc) {
            if (clipped) dc.IntersectClipRect(100, 100, 800, 400);
            dc.SelectFont(&font);
            dc.SetBkMode(TRANSPARENT);
            dc.TextOut(x, 200, "123456", -1);
        };
    };
    const QString inside = dir.filePath("inside.pdf");
    // Arial digits are about 0.556 of the height wide, so six take about 267 units. From 300 the
    // text ends near 567, well inside the clip's right edge at 800; from 700 it would end near 967
    // and be cut.
    PrintPage(inside, text(300, true));
    const QString unclipped = dir.filePath("unclipped.pdf");
    PrintPage(unclipped, text(300, false));
    const QByteArray insideOperators = PageOperators(qpdf, inside);
    ASSERT_FALSE(insideOperators.isEmpty());
    EXPECT_EQ(ClipOperators(insideOperators), 0);
    EXPECT_EQ(PageGreys(pdftoppm, inside), PageGreys(pdftoppm, unclipped));

    // Text the clip cuts keeps its clip.
    const QString across = dir.filePath("across.pdf");
    PrintPage(across, text(700, true));
    // At least one, because the number of clip operators written for cut text is not part of the
    // rule.
    EXPECT_GE(ClipOperators(PageOperators(qpdf, across)), 1);
    const QString acrossUnclipped = dir.filePath("across-unclipped.pdf");
    PrintPage(acrossUnclipped, text(700, false));
    // Shows that the clip really removes something at this position; otherwise the clip operator
    // found above would prove little.
    EXPECT_NE(PageGreys(pdftoppm, across), PageGreys(pdftoppm, acrossUnclipped));
}
