// The line kinds on paper: a page holding an arrow line, an annotation line, a circle of each
// sub-type and a closed filled curve, printed to PDF and rendered back, against the same page
// drawn offscreen.
#include "addins/oddments/tests/KeptPictures.h"
#include "addins/oddments/tests/LineKindsTestSupport.h"

#include "addins/oddments/lines/CircleShape.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/tests/RunTool.h"

#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <vector>

namespace {

// Draws one list of hosted shapes twice through the same unit mapping, into a PDF page and into a
// white image, and compares the two pixel by pixel. The PDF is checked with qpdf and turned back
// into a picture by pdftoppm at the resolution it was written with, so both pictures share one
// scale. The offscreen image takes its size from the rendered page and is therefore made after it.
constexpr int kPrintDotsPerInch = 150;

// Units (1270 an inch) on a device of kPrintDotsPerInch.
void MapUnitsToDots(plat::DeviceContext* dc)
{
    // As in GDI, the extents count only in a mapping mode that lets them be set, so the mode comes
    // first. A line from 1270 to 6350 units then runs from dot 150 to dot 750.
    dc->SetMapMode(plat::MM_ANISOTROPIC);
    dc->SetWindowExt(1270, 1270);
    dc->SetViewportExt(kPrintDotsPerInch, kPrintDotsPerInch);
}

int InkPixels(const QImage& image)
{
    // The mask drops the alpha byte; even a faint anti-aliased pixel counts as ink, since anything
    // but pure white does.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    return ink;
}

// Pixels whose colours differ clearly (anti-aliased edges aside).
int DifferentPixels(const QImage& a, const QImage& b)
{
    // Walks the size of a and reads b at the same places, so b must be at least as large.
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int distance =
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            // The distance runs from 0 to 765. Grey 200 against white gives 3 * 55 = 165 and
            // passes as equal; grey 128 gives 3 * 127 = 381 and counts.
            different += distance > 192 ? 1 : 0;
        }
    return different;
}

} // namespace

TEST(LineKindsPrinted, APdfPageMatchesTheOffscreenPageWithinOnePercent)
{
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "qpdf or pdftoppm is not installed";
    OddmentsInAddInFolder folder;
    auto document = NewFormDocument();
    std::vector<IAddInObject*> shapes;
    // Holds the references that keep the add-ins alive: shapes has only plain pointers, which the
    // hosts own.
    std::vector<plat::ComPtr<IObjComponent>> hosts;
    auto keep = [&](auto host) {
        hosts.push_back(host.object);
        shapes.push_back(host.addIn);
        return host.addIn;
    };
    keep(NewLineHost<IArrowLineAddIn>(document.Get(), IID_IArrowLineAddIn, {1270, 1270}, {6350, 1270}));
    keep(NewLineHost<IAnnotationLineAddIn>(document.Get(), IID_IAnnotationLineAddIn, {1270, 2540}, {6350, 3810}));
    for (int32_t subType : {kCircleFull, kCircleArc, kCirclePie, kCircleChord}) {
        const int32_t left = 1270 + subType * 2200; // all four inside the page's 8.27 inches
        auto* circle = keep(
            NewLineHost<ICircleLineAddIn>(document.Get(), IID_ICircleLineAddIn, {left, 5080}, {left + 1800, 6600}));
        CircleGeometry g;
        // The geometry is read first, so that only points 8 and 9 change. They go to the middle of
        // the right side, (5080 + 6600) / 2 = 5840, and the middle of the top side.
        circle->GetCircleAttributes(nullptr, &g, nullptr);
        SetCirclePoint(g, 8, {left + 1800, 5840});
        SetCirclePoint(g, 9, {left + 900, 5080});
        ASSERT_EQ(circle->SetCircleAttributes(nullptr, &g, subType), S_OK);
    }
    auto* curve = keep(NewLineHost<IArchLineAddIn>(document.Get(), IID_IArchLineAddIn, {1270, 7620}, {6350, 10160}));
    CurveStyle style;
    curve->GetCurveStyle(&style);
    style.closed = 1;
    style.fillBackground = 0x00FFFF;
    curve->SetCurveStyle(&style);
    const auto drawAll = [&](plat::DeviceContext* dc) {
        // Each device context is new and starts without the mapping, so it is set for every
        // drawing.
        MapUnitsToDots(dc);
        for (IAddInObject* shape : shapes) EXPECT_EQ(shape->Draw(dc, nullptr, 0, 0), S_OK);
    };

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("shapes.pdf"));
    {
        // The inner block ends the device context and then the writer, so the file is complete
        // before the tools below open it.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Without margins the page's origin is the paper's corner, as the offscreen image's origin
        // is its own corner.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(kPrintDotsPerInch);
        auto dc = plat::DeviceContext::ForPrinter(&writer);
        ASSERT_NE(dc, nullptr);
        dc->StartDoc("shapes");
        dc->StartPage();
        drawAll(dc.get());
        dc->EndPage();
        dc->EndDoc();
    }
    int exitCode = -1;
    vlxtest::ToolOutput(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // With -singlefile the output is named prefix.png, without a page number, which is the name
    // loaded next.
    vlxtest::ToolOutput(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QString::number(kPrintDotsPerInch), QStringLiteral("-singlefile"),
                         QStringLiteral("-png"), pdf, prefix});
    const QImage printed = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(printed.isNull());

    QImage golden(printed.size(), QImage::Format_RGB32);
    golden.fill(Qt::white);
    drawAll(plat::DeviceContext::ForImage(&golden).get());
    KeepPicture(printed, "line_kinds_printed.png");
    KeepPicture(golden, "line_kinds_golden.png");

    // A4 at 150 dots an inch is about 1240 by 1754, some 2.17 million pixels, so roughly 21,700
    // may differ.
    const int pagePixels = golden.width() * golden.height();
    // Every kind left ink (the filled curve alone covers thousands of pixels) ...
    EXPECT_GT(InkPixels(golden), 20000);
    // Two empty pages would agree perfectly, so the comparison means something only once both are
    // known to hold ink.
    EXPECT_GT(InkPixels(printed), 20000);
    // ... and paper and screen agree but for one pixel in a hundred.
    EXPECT_LT(DifferentPixels(printed, golden), pagePixels / 100);
}
