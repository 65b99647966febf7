// Drawing and exporting combs of 10, 100 and 1,000 cells hosted in Shapewell's external
// rectangle object, against the same number of Shapewell rectangles with a border and a
// fill drawn and exported (the reference, run after each timed step; each benchmark reports
// ratio = comb time / rectangles time). The comb is exported as an export filter asks for
// it: the comb, then each cell's fill, box and text. Both are drawn with a clip that covers
// the whole row, as a view passes its update rectangle: the row reaches past the 16-bit
// plane an unclipped draw culls to. Goal: linear in the cells, within 3x of the rectangles.
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/api/OddmentsClasses.h"
#include "bench/BaselineRatio.h"
#include "bench/BenchCheck.h"
#include "bench/OddmentsRegistration.h"
#include "bench/NullPdfSink.h"
#include "bench/QtBenchmarkMain.h"
#include "document/api/IFileComponent.h"
#include "objects/ExportObjData.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/gdi/DeviceContext.h"

#include <QApplication>
#include <QColor>
#include <QImage>

#include <memory>
#include <vector>

namespace {

constexpr LONG kCellWidth = 400;
constexpr LONG kCellHeight = 400;
constexpr int kCanvasWidth = 2000;

plat::ComPtr<IFileComponent> NewDocument()
{
    plat::ComPtr<IFileComponent> document;
    Check(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, document.PutVoid()) == S_OK);
    return document;
}

plat::ComPtr<IObjComponent> NewObject(const char* progId, IFileComponent* document)
{
    plat::ComPtr<IObjComponent> object;
    Check(plat::com::CreateInstanceByProgId(progId, IID_IObjComponent, object.PutVoid()) == S_OK);
    object->SetDocument(document);
    return object;
}

// One comb of cells cells.
plat::ComPtr<IObjComponent> NewComb(IFileComponent* document, int cells)
{
    auto host = NewObject(ProgId_VlxExternalRectObjCo, document);
    auto external = host.As<IExternalObject>(IID_IExternalObject);
    AddInIdentityBlock identity;
    identity.server = CLSID_ZavuAddIns;
    identity.kind = IID_IComboTextAddIn;
    external->SetAddInIdentity(&identity);
    Check(external->CreateAddIn() == S_OK);
    const plat::Point start{0, 0}, end{cells * kCellWidth, kCellHeight};
    external->InitNew(&start, &end, nullptr);
    return host;
}

// cells rectangles of one cell's size side by side, with a border and a white fill.
std::vector<plat::ComPtr<IObjComponent>> NewRectangles(IFileComponent* document, int cells)
{
    std::vector<plat::ComPtr<IObjComponent>> rectangles;
    for (int i = 0; i < cells; ++i) {
        auto rectangle = NewObject(ProgId_VlxRectObjCo, document);
        RectData data;
        auto style = rectangle.As<IRectStyle>(IID_IRectStyle);
        style->GetRectData(&data);
        data.rect = RectBlock{i * kCellWidth, 0, (i + 1) * kCellWidth, kCellHeight};
        data.fill.background = 0xFFFFFF;
        style->SetRectData(&data);
        rectangles.push_back(rectangle);
    }
    return rectangles;
}

// A canvas that shows the whole row of cells, scaled down.
std::unique_ptr<plat::DeviceContext> CanvasFor(QImage& canvas, int cells)
{
    auto dc = plat::DeviceContext::ForImage(&canvas);
    dc->SetMapMode(plat::MM_ANISOTROPIC);
    dc->SetWindowExt(cells * kCellWidth, cells * kCellWidth);
    dc->SetViewportExt(kCanvasWidth, kCanvasWidth);
    return dc;
}

// The whole row of cells, as a view's update rectangle covering it.
plat::Rect RowOf(int cells) { return {0, 0, cells * kCellWidth, kCellHeight}; }

void DrawAll(const std::vector<plat::ComPtr<IObjComponent>>& objects, int cells, QImage& canvas)
{
    canvas.fill(Qt::white);
    auto dc = CanvasFor(canvas, cells);
    const plat::Rect row = RowOf(cells);
    for (const auto& object : objects) object.As<IDrawObject>(IID_IDrawObject)->Draw(dc.get(), &row, 0, 0);
}

// A draw that left cells out would measure less than its work: the last cell's left side
// must be inked.
void CheckDrawn(const QImage& canvas, int cells)
{
    const int x = kCanvasWidth - kCanvasWidth / cells;
    bool inked = false;
    for (int y = 0; y < canvas.height() && !inked; ++y) inked = qGray(canvas.pixel(x, y)) < 128;
    Check(inked);
}

// The comb's whole export into one data object; the number of calls made.
int ExportComb(IComboTextAddIn* comb)
{
    auto data = plat::ComPtr<CExportObjData>::Attach(new CExportObjData());
    data->CombItemCount() = -1;
    comb->FillExportData(data.Get(), 0, 0, 0);
    const LONG cells = data->CombItemCount();
    int calls = 1;
    for (LONG part = 0; part < 3; ++part) {
        for (LONG cell = 0; cell < cells; ++cell) {
            data->CombItemCount() = cell;
            data->AddinsObjectId() = part;
            comb->FillExportData(data.Get(), 0, 0, 0);
            ++calls;
        }
    }
    return calls;
}

void ExportRectangles(const std::vector<plat::ComPtr<IObjComponent>>& rectangles, NullPdfSink* sink)
{
    for (const auto& rectangle : rectangles) rectangle.As<IDrawObject>(IID_IDrawObject)->Export(sink, 0, 0, 0);
}

void BM_CombDraw(benchmark::State& state)
{
    RegisterOddmentsOnce();
    auto document = NewDocument();
    const int cells = static_cast<int>(state.range(0));
    const std::vector<plat::ComPtr<IObjComponent>> comb{NewComb(document.Get(), cells)};
    const auto rectangles = NewRectangles(document.Get(), cells);
    QImage canvas(kCanvasWidth, 200, QImage::Format_RGB32);
    QImage reference = canvas;
    DrawAll(comb, cells, canvas);
    CheckDrawn(canvas, cells);
    DrawAll(rectangles, cells, reference);
    CheckDrawn(reference, cells);
    MeasureAgainstBaseline(
        state, cells, NoPreparation, [&] { DrawAll(comb, cells, canvas); },
        [&] { DrawAll(rectangles, cells, reference); });
}

void BM_CombExport(benchmark::State& state)
{
    RegisterOddmentsOnce();
    auto document = NewDocument();
    const int cells = static_cast<int>(state.range(0));
    auto host = NewComb(document.Get(), cells);
    IUnknown* addIn = nullptr;
    host.As<IExternalObject>(IID_IExternalObject)->GetAddIn(&addIn);
    auto* comb = static_cast<IComboTextAddIn*>(addIn);
    Check(comb && ExportComb(comb) == 1 + 3 * cells);
    const auto rectangles = NewRectangles(document.Get(), cells);
    auto sink = plat::ComPtr<NullPdfSink>::Attach(new NullPdfSink());
    ExportRectangles(rectangles, sink.Get());
    Check(sink->m_objects >= cells);
    MeasureAgainstBaseline(
        state, cells, NoPreparation, [&] { ExportComb(comb); }, [&] { ExportRectangles(rectangles, sink.Get()); });
}

} // namespace

BENCHMARK(BM_CombDraw)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);
BENCHMARK(BM_CombExport)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
