// The object list bar sorting a page of n objects (1,000 and 10,000 over ten layers) by
// each of its three keys, ascending then descending. Reference in the same program: a
// QTreeView over a QStandardItemModel sorted through a QSortFilterProxyModel by the same
// keys, held as numbers in its rows.
// Goals: within 2x of the reference, n log n (each sort looks the objects up in a map built
// once per sort).
#include "bench/BenchCheck.h"
#include "bench/QtBenchmarkMain.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "designer/shell/CFormObjectBar.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>

#include <memory>

namespace {

constexpr int kLayers = 10;
constexpr LONG kKinds[] = {kKindRect, kKindEllipse, kKindLine, kKindCheckBox, kKindImage};

// Which layer and kind object i gets: spread so that no key is already in order.
int LayerOf(int i) { return (i * 7) % kLayers; }
LONG KindOf(int i) { return kKinds[(i * 3) % 5]; }

// A form of n objects beside its view, listed by the bar.
struct BarScene {
    explicit BarScene(int n)
    {
        Check(doc.OnNewDocument());
        IFileComponent* form = doc.Component();
        Check(frame.Create("frame", 0, plat::Rect(0, 0, 1100, 800), nullptr));
        view = std::make_unique<CVellumixView>(doc);
        Check(view->CreateView(frame.GetWidget(), nullptr));
        view->OnInitialUpdate();
        VlxLayerList* layers = nullptr;
        form->GetLayerList(&layers, -1);
        while (static_cast<int>(layers->size()) < kLayers) {
            CVlxLayerBase* layer = nullptr;
            form->CreateLayer(&layer);
            layers->push_back(layer);
        }
        for (int i = 0; i < n; ++i) {
            CVlxObjectBase* object = nullptr;
            Check(SUCCEEDED(form->CreateObjectWithId(&object, KindOf(i))) && object);
            CVlxLayerBase* layer = (*layers)[static_cast<size_t>(LayerOf(i))];
            object->Core()->SetLayer(layer);
            layer->GetObjectList()->push_back(object);
        }
        Check(bar.Create("Objects", plat::WS_CHILD, plat::Rect(800, 0, 1060, 800), frame.GetSafeHwnd(), 1003));
        bar.SetLayers(layers, form->GetCurrentPageObject()->GetCurrentLayerIndexPtr());
        Check(bar.ObjectList().List()->topLevelItemCount() == n);
    }
    ~BarScene()
    {
        bar.DestroyWindow();
        view.reset();
        frame.DestroyWindow();
    }

    CVellumixDoc doc;
    plat::Window frame;
    std::unique_ptr<CVellumixView> view;
    CFormObjectBar bar;
};

// Column 0 sorts by kind, 1 by layer, 2 by layer then drawing order.
void BM_ObjectBarSort(benchmark::State& state, int column)
{
    BarScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.bar.OnColumnClick(column);
        Check(!scene.bar.SortDescending());
        scene.bar.OnColumnClick(column);
        Check(scene.bar.SortDescending());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK_CAPTURE(BM_ObjectBarSort, kind, 0)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK_CAPTURE(BM_ObjectBarSort, layer, 1)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK_CAPTURE(BM_ObjectBarSort, layer_order, 2)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// The same rows as numbers: kind, layer and a layer-then-order key, sorted by the proxy.
void BM_ReferenceTreeSort(benchmark::State& state, int column)
{
    const int n = static_cast<int>(state.range(0));
    QStandardItemModel model(n, 3);
    std::vector<int> orderInLayer(kLayers, 0);
    for (int i = 0; i < n; ++i) {
        const int layer = LayerOf(i);
        model.setData(model.index(i, 0), static_cast<qlonglong>(KindOf(i)));
        model.setData(model.index(i, 1), layer);
        model.setData(model.index(i, 2), static_cast<qlonglong>(layer) * n + orderInLayer[static_cast<size_t>(layer)]++);
    }
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    QTreeView tree;
    tree.setModel(&proxy);
    tree.setUniformRowHeights(true);
    for (auto _ : state) {
        proxy.sort(column, Qt::AscendingOrder);
        proxy.sort(column, Qt::DescendingOrder);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK_CAPTURE(BM_ReferenceTreeSort, kind, 0)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK_CAPTURE(BM_ReferenceTreeSort, layer, 1)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK_CAPTURE(BM_ReferenceTreeSort, layer_order, 2)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
