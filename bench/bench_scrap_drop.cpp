// A scrap of n rectangles (1,000 and 4,000) prepared for a drag over a form view, dropped,
// and the drop undone. Reference in the same program: QGraphicsScene adding and removing
// the same number of rectangle items. Goals: within 3x of the reference; linear in n.
#include "bench/DesignerViewScene.h"
#include "bench/QtBenchmarkMain.h"
#include "designer/view/scrap/ScrapDragData.h"
#include "objects/api/ShapewellClasses.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QMimeData>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A view over an empty form and a scrap of n rectangles on no page.
struct ScrapScene : DesignerViewScene {
    explicit ScrapScene(int n)
    {
        for (int i = 0; i < n; ++i) {
            CVlxObjectBase* object = nullptr;
            Check(SUCCEEDED(form->CreateObject(&object, kKindRect)) && object);
            PlaceOnGrid(object, i);
            scrap.push_back(object);
            const plat::Rect r = GridObjectRect(i);
            bounds = i == 0 ? r
                            : plat::Rect(bounds.left, bounds.top, std::max(bounds.right, r.right),
                                         std::max(bounds.bottom, r.bottom));
        }
    }
    ~ScrapScene()
    {
        EndScrapDrag();
        view.reset();
        for (CVlxObjectBase* object : scrap) delete object;
    }

    VlxObjectList scrap;
    plat::Rect bounds;
};

void BM_ScrapDropAndUndo(benchmark::State& state)
{
    ScrapScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::unique_ptr<QMimeData> data(NewScrapMimeData(&scene.scrap, scene.bounds));
        Check(scene.view->InsertScrapbookItem(data.get()));
        Check(scene.view->OnDragEnter(data.get(), 1, {200, 200}) == DropEffect::Copy);
        Check(scene.view->OnDrop(data.get(), DropEffect::Copy, {200, 200}));
        Check(scene.layer->GetObjectList()->size() == static_cast<size_t>(state.range(0)));
        scene.view->EditUndo();
        Check(scene.layer->GetObjectList()->empty());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScrapDropAndUndo)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_ReferenceAddRemoveItems(benchmark::State& state)
{
    QGraphicsScene scene;
    for (auto _ : state) {
        std::vector<QGraphicsRectItem*> items;
        for (int i = 0; i < state.range(0); ++i) {
            const plat::Rect r = GridObjectRect(i);
            items.push_back(scene.addRect(r.left, r.top, r.Width(), r.Height()));
        }
        for (QGraphicsRectItem* item : items) {
            scene.removeItem(item);
            delete item;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReferenceAddRemoveItems)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
