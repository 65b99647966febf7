// A scrap of n rectangles (1,000 and 4,000) prepared for a drag over a form view, dropped,
// and the drop undone. Reference in the same program: QGraphicsScene adding and removing
// the same number of rectangle items. Goals: within 3x of the reference; linear in n.
#include "bench/BenchCheck.h"
#include "bench/QtBenchmarkMain.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/scrap/ScrapDragData.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QMimeData>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kScrapColumns = 100;
constexpr LONG kScrapCell = 100;

plat::Rect ScrapObjectRect(int i)
{
    const LONG x = (i % kScrapColumns) * kScrapCell;
    const LONG y = (i / kScrapColumns) * kScrapCell;
    return {x + 2, y + 2, x + 10, y + 10};
}

// A view over an empty form and a scrap of n rectangles on no page.
struct ScrapScene {
    explicit ScrapScene(int n)
    {
        Check(doc.OnNewDocument());
        IFileComponent* form = doc.Component();
        form->SetPageSize(10500, 14850);
        Check(frame.Create("frame", 0, plat::Rect(0, 0, 1280, 800), nullptr));
        view = std::make_unique<CVellumixView>(doc);
        Check(view->CreateView(frame.GetWidget(), nullptr));
        plat::MoveWindow(view->GetSafeHwnd(), 0, 0, 1280, 800, FALSE);
        view->SetZoom(0, 1.0);
        view->OnInitialUpdate();
        form->GetCurrentLayer(&layer, -1);
        for (int i = 0; i < n; ++i) {
            CVlxObjectBase* object = nullptr;
            Check(SUCCEEDED(form->CreateObject(&object, kKindRect)) && object);
            const plat::Rect r = ScrapObjectRect(i);
            plat::ComPtr<IRectStyle> style;
            object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
            style->SetRect(&r);
            object->Core()->SetPosition(r.left, r.top, r.right, r.bottom);
            scrap.push_back(object);
            bounds = i == 0 ? r : plat::Rect(bounds.left, bounds.top, std::max(bounds.right, r.right),
                                             std::max(bounds.bottom, r.bottom));
        }
    }
    ~ScrapScene()
    {
        EndScrapDrag();
        view.reset();
        for (CVlxObjectBase* object : scrap) delete object;
        frame.DestroyWindow();
    }

    CVellumixDoc doc;
    plat::Window frame;
    std::unique_ptr<CVellumixView> view;
    CVlxLayerBase* layer = nullptr;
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
            const plat::Rect r = ScrapObjectRect(i);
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
