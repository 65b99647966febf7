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

using namespace plat;

namespace {

int LinesEndingIn(const QByteArray& operators, const QByteArray& end)
{
    int count = 0;
    for (const QByteArray& line : operators.split('\n')) count += line.endsWith(end);
    return count;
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
    EXPECT_EQ(LinesEndingIn(operators, " re"), 11);
    // No fill builds a path.
    EXPECT_EQ(LinesEndingIn(operators, " m"), 0);
}
