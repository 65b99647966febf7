// A native painter in the caller's units with a narrowed clip: on a page description the
// context's clip and the caller's may go out as one rectangle, which must cover exactly what
// the two clips one after the other cover.

#include "platform/gdi/GdiContext.h"
#include "platform/gdi/Region.h"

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
void FillEverything(QPainter* painter)
{
    painter->fillRect(QRectF(-1e5, -1e5, 2e5, 2e5), Qt::black);
}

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
    for (const Case& c : {Case{"no clip", nullptr}, Case{"one rectangle", &oneRect}, Case{"two rectangles", &twoRects}}) {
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
