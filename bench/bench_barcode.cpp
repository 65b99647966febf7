// Painting bar codes: 500 symbols of mixed symbologies onto an image, first paint and
// repaint of unchanged symbols, against a floor that encodes the same symbols with libzint
// and fills their vector rectangles with QPainter. Goal: the first paint within 1.5 times
// the floor; a repaint at least twice as fast as the first paint.
#include "addins/oddments/CZavuAddIns.h"
#include "addins/oddments/api/OddmentsClasses.h"
#include "addins/oddments/barcode/BarCodeDrawRecord.h"
#include "bench/BenchCheck.h"
#include "bench/QtBenchmarkMain.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Server.h"
#include "platform/gdi/DeviceContext.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <zint.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The same 500 symbols are drawn by the add-in objects and, as a floor, straight from zint's
// vector output. Symbol i has the same kind, data and place on both sides, because both pick the
// kind by i % kKinds and compute the same origin. First paint uses new objects in every iteration,
// while repaint draws one set again, so the gap between the two shows what an object saves by
// having been drawn before. A second floor adds the shapes and text that the plain one omits.
constexpr int kSymbolCount = 500;
constexpr int kMixedSymbologies[] = {5, 8, 7, 9, 11, 12, 16, 22, 23, 27};
// Runs parallel to kMixedSymbologies: the same index must mean the same kind of symbol in both
// lists, or the floor would encode something else than the add-in.
constexpr int kMixedZint[] = {BARCODE_CODE39, BARCODE_CODE128, BARCODE_C25INTER, BARCODE_CODABAR, BARCODE_MSI_PLESSEY,
                              BARCODE_CODE93, BARCODE_PDF417,  BARCODE_CODE49,   BARCODE_CODE16K, BARCODE_MAXICODE};
constexpr int kKinds = static_cast<int>(std::size(kMixedSymbologies));
constexpr int kKindsWithText = 6; // the linear symbologies, first in the list
const char* const kBenchData = "123456";

// The record depends only on i % kKinds, so symbols 0, 10 and 20 get equal records and each of the
// ten kinds appears 50 times. A repaint passes the same values as the first paint, which leaves
// the symbol unchanged.
BarCodeDrawRecord RecordFor(int i)
{
    BarCodeDrawRecord record;
    record.symbology = kMixedSymbologies[i % kKinds];
    record.barWidth = 2;
    record.barHeight = 60;
    record.textPosition = 2;
    record.fontHeight = 12;
    std::strcpy(record.faceName, "Arial");
    return record;
}

struct BenchBarCodes {
    std::vector<plat::ComPtr<IBarCodeAddIn>> objects;

    BenchBarCodes()
    {
        for (int i = 0; i < kSymbolCount; ++i) {
            plat::ComPtr<IBarCodeAddIn> barCode;
            // The interface id asked for selects the kind of add-in; the class id is the server's.
            Check(plat::com::CreateObject<CZavuAddIns>(CLSID_ZavuAddIns, IID_IBarCodeAddIn, barCode.PutVoid()) == S_OK);
            objects.push_back(barCode);
        }
    }
    void Paint(plat::DeviceContext* dc)
    {
        for (int i = 0; i < kSymbolCount; ++i) {
            // DrawSymbol is reached through the concrete class. The cast is unchecked and holds
            // because the constructor made every object as a bar code add-in.
            auto* kind = static_cast<CBarCodeKind*>(objects[static_cast<size_t>(i)].Get());
            // Twenty symbols to a row: number 45 is column 5 of row 2, at x 1050 and y 420.
            // DrawFloorBars uses the same formula, and the two must stay equal.
            kind->DrawSymbol(dc, RecordFor(i), 100 + (i % 20) * 190, 100 + (i / 20) * 160, nullptr);
        }
    }
};

QImage Canvas()
{
    // Large enough for the origins of all 25 rows of 20: the last symbol starts at x 3710 and y
    // 3940.
    QImage canvas(3900, 4100, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    return canvas;
}

// Encodes the floor's symbol i straight with zint and fills its bars at the symbol's place
// (origin); the caller deletes the symbol.
zint_symbol* DrawFloorBars(QPainter& painter, int i, QPointF* origin)
{
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = kMixedZint[i % kKinds];
    symbol->show_hrt = 0;
    // The 6 is the length of kBenchData and has to change with it.
    ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(kBenchData), 6);
    // Turns the encoded symbol into lists of shapes. If there is no vector output the pointer
    // tested below is null, and the symbol adds no bars.
    ZBarcode_Buffer_Vector(symbol, 0);
    *origin = QPointF(100 + (i % 20) * 190, 100 + (i / 20) * 160);
    if (symbol->vector)
        for (zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
            painter.fillRect(QRectF(origin->x() + r->x, origin->y() + r->y, r->width, r->height), Qt::black);
    return symbol;
}

void BM_BarCodeFloor(benchmark::State& state)
{
    QImage canvas = Canvas();
    for (auto _ : state) {
        QPainter painter(&canvas);
        for (int i = 0; i < kSymbolCount; ++i) {
            QPointF origin;
            // The symbol is encoded and deleted within each iteration, so the floor pays for
            // encoding every time and keeps nothing between paints.
            ZBarcode_Delete(DrawFloorBars(painter, i, &origin));
        }
    }
    state.SetItemsProcessed(state.iterations() * kSymbolCount);
}
BENCHMARK(BM_BarCodeFloor)->Unit(benchmark::kMillisecond);

// For comparison only: the floor with everything the symbols show, MaxiCode's hexagons and
// rings and the human-readable text under the linear symbols, which the floor above leaves out.
void BM_BarCodeFloorAllShapes(benchmark::State& state)
{
    QImage canvas = Canvas();
    QFont font(QStringLiteral("Arial"));
    // Matches the fontHeight of 12 in RecordFor.
    font.setPixelSize(12);
    for (auto _ : state) {
        QPainter painter(&canvas);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.setFont(font);
        for (int i = 0; i < kSymbolCount; ++i) {
            QPointF origin;
            zint_symbol* symbol = DrawFloorBars(painter, i, &origin);
            if (symbol->vector) {
                const double x0 = origin.x(), y0 = origin.y();
                QPainterPath hexagons;
                for (zint_vector_hexagon* h = symbol->vector->hexagons; h; h = h->next) {
                    QPolygonF hexagon;
                    for (int k = 0; k < 6; ++k) {
                        // The six corners lie at 30, 90, 150, 210, 270 and 330 degrees, so each
                        // hexagon has a corner straight up and one straight down.
                        const double angle = M_PI / 3 * k + M_PI / 6;
                        hexagon << QPointF(x0 + h->x + h->diameter / 2 * std::cos(angle),
                                           y0 + h->y + h->diameter / 2 * std::sin(angle));
                    }
                    // All hexagons of a symbol are gathered in one path and filled with a single
                    // call.
                    hexagons.addPolygon(hexagon);
                }
                painter.drawPath(hexagons);
                for (zint_vector_circle* c = symbol->vector->circles; c; c = c->next) {
                    const QPointF centre(x0 + c->x, y0 + c->y);
                    // The ring's line is centred on its diameter: diameter 10 and width 2 give an
                    // outer radius of 6 and an inner one of 4.
                    const double outer = c->diameter / 2 + c->width / 2, inner = c->diameter / 2 - c->width / 2;
                    painter.setBrush(c->colour ? Qt::white : Qt::black);
                    painter.drawEllipse(centre, outer, outer);
                    painter.setBrush(Qt::white);
                    // A width of 0 means a filled disc. Inner and outer radius are then equal, and
                    // the white ellipse would wipe the disc out.
                    if (c->width > 0) painter.drawEllipse(centre, inner, inner);
                }
                // The circles leave the brush white; without this the next symbol's hexagons would
                // be filled in white.
                painter.setBrush(Qt::black);
                if (i % kKinds < kKindsWithText)
                    painter.drawText(QPointF(x0, y0 + symbol->vector->height + 12), QString::fromLatin1(kBenchData));
            }
            ZBarcode_Delete(symbol);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSymbolCount);
}
BENCHMARK(BM_BarCodeFloorAllShapes)->Unit(benchmark::kMillisecond);

void BM_BarCodeFirstPaint(benchmark::State& state)
{
    QImage canvas = Canvas();
    for (auto _ : state) {
        // Creating the 500 objects and the device context is kept out of the measured time. They
        // must be new in each iteration, or later ones would measure repaints.
        state.PauseTiming();
        BenchBarCodes barCodes;
        auto dc = plat::DeviceContext::ForImage(&canvas);
        state.ResumeTiming();
        barCodes.Paint(dc.get());
    }
    state.SetItemsProcessed(state.iterations() * kSymbolCount);
}
BENCHMARK(BM_BarCodeFirstPaint)->Unit(benchmark::kMillisecond);

void BM_BarCodeRepaint(benchmark::State& state)
{
    QImage canvas = Canvas();
    BenchBarCodes barCodes;
    auto dc = plat::DeviceContext::ForImage(&canvas);
    // One untimed paint first, so that every timed pass draws objects that have been painted
    // before, onto the same device context.
    barCodes.Paint(dc.get());
    for (auto _ : state) barCodes.Paint(dc.get());
    state.SetItemsProcessed(state.iterations() * kSymbolCount);
}
BENCHMARK(BM_BarCodeRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
