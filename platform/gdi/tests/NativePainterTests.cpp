// A native painter in the caller's units with a narrowed clip: on a page description the
// context's clip and the caller's may go out as one rectangle, which must cover exactly what
// the two clips one after the other cover.

#include "platform/gdi/GdiContext.h"
#include "platform/gdi/Region.h"
#include "platform/tests/RunTool.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTransform>

#include <gtest/gtest.h>

#include <optional>

using namespace plat;

namespace {

constexpr int kDpi = 600;

void SetUpPage(QPdfWriter& writer)
{
    writer.setResolution(kDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(2, 2), QPageSize::Inch), QPageLayout::Portrait, QMarginsF()));
}

// Everything the clip lets through, in black.
void FillEverything(QPainter* painter) { painter->fillRect(QRectF(-1e5, -1e5, 2e5, 2e5), Qt::black); }

// The page rendered to grey pixels by poppler.
QByteArray Rendered(const QString& pdftoppm, const QString& path)
{
    QProcess process;
    process.start(pdftoppm, {"-r", "150", "-gray", path});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return {};
    return process.readAllStandardOutput();
}

} // namespace

TEST(NativePainter, APageGetsTheClipOfTheContextAndTheCallerTogether)
{
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    QTemporaryDir dir;
    // Caller's units of 1/1440 inch moved by a fraction of a pixel, a clip with fractional
    // edges that crosses the context's clip.
    QTransform units;
    units.translate(101.5, 83.25);
    units.scale(kDpi / 1440.0, kDpi / 1440.0);
    const QRectF clip(30.5, -10, 900, 601.3);

    Region oneRect;
    oneRect.CreateRectRgn(90, 60, 420, 300);
    Region twoRects;
    twoRects.CreateRectRgn(90, 60, 420, 300);
    Region second;
    second.CreateRectRgn(500, 200, 700, 700);
    twoRects.CombineRgn(&twoRects, &second, RGN_OR);
    struct Case {
        const char* name;
        const Region* clip;
    };
    for (const Case& c :
         {Case{"no clip", nullptr}, Case{"one rectangle", &oneRect}, Case{"two rectangles", &twoRects}}) {
        SCOPED_TRACE(c.name);
        const QString drawn = dir.filePath("drawn.pdf");
        {
            QPdfWriter writer(drawn);
            SetUpPage(writer);
            auto dc = GdiContext::ForPagedDevice(&writer);
            ASSERT_GT(dc->StartDoc("clip"), 0);
            ASSERT_GT(dc->StartPage(), 0);
            dc->SelectClipRgn(c.clip);
            QPainter* painter = dc->NativePainter(units, clip);
            ASSERT_TRUE(painter);
            FillEverything(painter);
            ASSERT_GT(dc->EndPage(), 0);
            ASSERT_GT(dc->EndDoc(), 0);
        }
        const QString steps = dir.filePath("steps.pdf");
        {
            QPdfWriter writer(steps);
            SetUpPage(writer);
            QPainter painter(&writer);
            if (c.clip) painter.setClipRegion(c.clip->Pixels());
            painter.setWorldTransform(units);
            painter.setClipRect(clip, Qt::IntersectClip);
            FillEverything(&painter);
        }
        const QByteArray expected = Rendered(pdftoppm, steps);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(Rendered(pdftoppm, drawn), expected);
    }
}

namespace {

// Lines of the page that set a line width and dashes: one per pen the page description
// writes.
int PenWrites(const QByteArray& operators)
{
    int count = 0;
    for (const QByteArray& line : operators.split('\n'))
        if (line.contains(" w ") && line.endsWith(" d")) ++count;
    return count;
}

} // namespace

// A frame stroked through the context, then a line and text drawn by the caller in its own
// units with pens of its own (put back afterwards, as a text layout does), three times: the
// page renders as the same drawing made through the plain native painter with the caller's
// units and clip set by hand, and the page description writes a pen only for each stroke and
// text, not again for every clip and transform.
TEST(NativePainter, APageGetsPensOnlyWhereTheCallerAndTheContextDraw)
{
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    const QString qpdf = QStandardPaths::findExecutable("qpdf");
    if (pdftoppm.isEmpty() || qpdf.isEmpty()) GTEST_SKIP() << "pdftoppm or qpdf is not installed";
    QTemporaryDir dir;
    QTransform units;
    units.translate(12.5, 7.25);
    units.scale(kDpi / 1440.0, kDpi / 1440.0);
    const QRectF clip(0, 0, 1800, 1700);
    const auto print = [&](const QString& path, bool narrowed) {
        QPdfWriter writer(path);
        SetUpPage(writer);
        auto dc = GdiContext::ForPagedDevice(&writer);
        dc->StartDoc("pens");
        dc->StartPage();
        for (int i = 0; i < 3; ++i) {
            Pen frame(PS_SOLID, 6, RGB(0, 0, 0));
            dc->SelectObject(&frame);
            dc->SelectStockObject(HOLLOW_BRUSH);
            dc->Rectangle(20, 20 + 200 * i, 500, 150 + 200 * i);
            QPainter* painter = narrowed ? dc->NativePainter(units, clip) : dc->NativePainter();
            if (!narrowed) {
                painter->setWorldTransform(units);
                painter->setClipRect(clip, Qt::IntersectClip);
            }
            const QPen found = painter->pen();
            painter->setPen(QPen(QColor(0, 0, 160), 30));
            painter->drawLine(QPointF(0, 700 + 400 * i), QPointF(1200, 700 + 400 * i));
            painter->setPen(Qt::darkRed);
            painter->drawText(QPointF(40, 500 + 400 * i), QStringLiteral("Text %1").arg(i));
            painter->setPen(found);
        }
        dc->EndPage();
        dc->EndDoc();
        return path;
    };
    const QString drawn = print(dir.filePath("drawn.pdf"), true);
    const QByteArray expected = Rendered(pdftoppm, print(dir.filePath("steps.pdf"), false));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_TRUE(Rendered(pdftoppm, drawn) == expected);
    // The frame's pen, the line's and the text's, each time.
    EXPECT_EQ(PenWrites(vlxtest::ToolOutput(qpdf, {"--qdf", "--object-streams=disable", drawn, "-"})), 3 * 3);
}
