// Drawing a rotated text: a box at 30 degrees holding 2,000 characters in 40 lines, with
// Fit Text off and on, against a reference that lays out the same lines with QTextLayout
// and draws them rotated by QPainter. Goal: linear in the text length (Fit Text keeps a
// running prefix width), within 3 times the reference.
#include "addins/oddments/reeltext/ReelTextPainter.h"
#include "bench/QtBenchmarkMain.h"
#include "platform/gdi/DeviceContext.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kLineCount = 40;
constexpr int kLineLength = 50;
constexpr double kBoxAngle = 30.0;

std::vector<std::string> BenchLines()
{
    std::vector<std::string> lines;
    const std::string words = "lorem ipsum dolor sit amet consectetur adipiscing ";
    for (int i = 0; i < kLineCount; ++i) lines.push_back(words.substr(0, kLineLength - 1) + char('a' + i % 26));
    return lines;
}

// The result keeps a pointer to the caller's vector, so the vector must outlive the drawing and
// must not be a temporary.
ReelTextDrawing BenchDrawing(const std::vector<std::string>& lines, bool fitText)
{
    ReelTextDrawing drawing;
    ReelTextBox box = MakeLevelReelBox(3000, 12000, 33000, 30000);
    SetReelBoxSize(box, 18000, 30000, kBoxAngle);
    drawing.points = box;
    drawing.record.angle = kBoxAngle;
    drawing.record.font.lfHeight = 20; // 10 points
    std::strcpy(drawing.record.font.lfFaceName, "Arial");
    drawing.record.format.vAlign = kTextAlignTop;
    drawing.record.fill.pattern = -1;
    // The same lines again as one string: 40 lines of 50 characters plus two for each line end
    // make 2,080.
    for (const std::string& line : lines) drawing.text += line + "\r\n";
    drawing.lines = &lines;
    drawing.fitText = fitText;
    drawing.multiLine = 1;
    return drawing;
}

// Document units at one pixel per 25 units.
std::unique_ptr<plat::DeviceContext> BenchContext(QImage* image)
{
    auto dc = plat::DeviceContext::ForImage(image);
    // In GDI the extents count only in a scalable mapping mode, so the mode is set before them.
    dc->SetMapMode(plat::MM_ANISOTROPIC);
    dc->SetWindowExt(25, 25);
    dc->SetViewportExt(1, 1);
    return dc;
}

void BM_RotatedTextReference(benchmark::State& state)
{
    const std::vector<std::string> lines = BenchLines();
    QImage image(1600, 1400, QImage::Format_RGB32);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(7);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        // The level box's corner at 25 units per pixel: 3000 / 25 = 120 and 12000 / 25 = 480.
        // Translating first makes the rotation turn about this corner.
        painter.translate(120, 480);
        // QPainter turns clockwise for positive angles, hence the minus sign.
        painter.rotate(-kBoxAngle);
        qreal y = 0;
        for (const std::string& line : lines) {
            QTextLayout layout(QString::fromStdString(line), font);
            layout.beginLayout();
            QTextLine text = layout.createLine();
            // 30000 / 25 pixels, ample for 50 characters at 7 pixels, so the single createLine
            // takes the whole text.
            text.setLineWidth(1200);
            layout.endLayout();
            layout.draw(&painter, QPointF(0, y));
            y += text.height();
        }
    }
}
BENCHMARK(BM_RotatedTextReference)->Unit(benchmark::kMillisecond);

void BM_RotatedText(benchmark::State& state)
{
    const std::vector<std::string> lines = BenchLines();
    // Built once outside the timed loop, so only clearing, context setup and drawing are measured.
    const ReelTextDrawing drawing = BenchDrawing(lines, state.range(0) != 0);
    QImage image(1600, 1400, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        auto dc = BenchContext(&image);
        DrawReelText(dc.get(), drawing);
    }
    // Items are characters, line ends included.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(drawing.text.size()));
}
BENCHMARK(BM_RotatedText)->Arg(0)->Arg(1)->ArgName("fitText")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QGuiApplication>(argc, argv); }
