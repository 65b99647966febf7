// One full-feedback move step (TrackTo) of a rectangle and of a table of 100 rows of 20
// cells, on views of 1280 x 1024 and 3840 x 2160, against one QPainter::drawImage of a
// client-sized image. Targets: at most 4 such transfers per move, under 16 ms at 3840 x 2160.
#include "bench/QtBenchmarkMain.h"
#include "designer/model/PageArea.h"
#include "designer/model/VlxObjBaseEx.h"
#include "designer/model/tests/ModelTestDocument.h"
#include "objects/api/ITableObject.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// The view's image with a context on it, and one object of the kind under a track.
struct TrackingScene {
    TrackingScene(int width, int height, LONG kind)
        : image(width, height, QImage::Format_RGB32),
          document(plat::ComPtr<ModelTestDocument>::Attach(new ModelTestDocument(width, height)))
    {
        image.fill(0xFFFFFFFF);
        dc = plat::DeviceContext::ForImage(&image);
        SetPageArea({0, 0, width, height});
        object = document->MakeRect(kind, {100, 100, width / 2, height / 2});
        if (kind == kKindTable) LayOutTable();
        extension = static_cast<CVlxObjBaseEx*>(object->GetExtension());
        extension->BeginTrack(dc.get(), 0);
    }
    ~TrackingScene()
    {
        extension->EndTrack(dc.get(), 0, 0, 0, FALSE);
        dc.reset();
        for (CVlxObjectBase* placed : *document->layer.GetObjectList()) delete placed;
        document->layer.GetObjectList()->clear();
    }
    // 100 rows of 20 cells under a label row.
    void LayOutTable()
    {
        plat::ComPtr<ITableObject> table;
        object->Core()->QueryInterface(IID_ITableObject, table.PutVoid());
        table->InitCells();
        plat::Rect frame;
        plat::ComPtr<IRectStyle> style;
        object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
        style->GetRect(&frame);
        const plat::Rect labels{frame.left, frame.top, frame.right, frame.top + 20};
        const plat::Rect fields{frame.left, labels.bottom, frame.right, labels.bottom + 5};
        table->SetCellRect(table->GetLabelRoot(), &labels);
        table->VisitCells(table->GetLabelRoot(), &labels);
        table->SetCellRect(table->GetFieldRoot(), &fields);
        table->VisitCells(table->GetFieldRoot(), &fields);
        table->SplitCell(table->GetFieldRoot(), 20, TRUE, TRUE);
        TableFormatBlock format;
        table->GetTableFormat(&format);
        format.rows = 100;
        format.rowHeight = 5;
        format.labelHeight = 20;
        table->SetTableFormat(&format);
    }

    QImage image;
    plat::ComPtr<ModelTestDocument> document;
    std::unique_ptr<plat::DeviceContext> dc;
    CVlxObjectBase* object = nullptr;
    CVlxObjBaseEx* extension = nullptr;
};

void TrackStep(benchmark::State& state, LONG kind)
{
    TrackingScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), kind);
    LONG step = 0;
    for (auto _ : state) {
        ++step;
        scene.extension->TrackTo(scene.dc.get(), 0, step % 2 ? 7 : -7, step % 2 ? 5 : -5);
    }
}

void BM_TrackRectangle(benchmark::State& state) { TrackStep(state, kKindRect); }
void BM_TrackTable(benchmark::State& state) { TrackStep(state, kKindTable); }

// The reference: one client-sized image drawn onto the view.
void BM_DrawClientImage(benchmark::State& state)
{
    QImage view(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), QImage::Format_RGB32);
    QImage source(view.size(), QImage::Format_RGB32);
    view.fill(0xFFFFFFFF);
    source.fill(0xFF808080);
    QPainter painter(&view);
    for (auto _ : state) {
        painter.drawImage(0, 0, source);
        benchmark::DoNotOptimize(view.constBits());
    }
}

void ViewSizes(benchmark::internal::Benchmark* b)
{
    b->Args({1280, 1024})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_TrackRectangle)->Apply(ViewSizes);
BENCHMARK(BM_TrackTable)->Apply(ViewSizes);
BENCHMARK(BM_DrawClientImage)->Apply(ViewSizes);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
