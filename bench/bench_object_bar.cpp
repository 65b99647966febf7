// The object list bar sorting a page of n objects (1,000 and 10,000 over ten layers) by
// each of its three keys, ascending then descending. Reference in the same program: a
// QTreeView over a QStandardItemModel sorted through a QSortFilterProxyModel by the same
// keys, held as numbers in its rows.
// Goals: within 2x of the reference, n log n (each sort looks the objects up in a map built
// once per sort).
//
// Then the view's edits of every object with the bar following them through the frame's
// relays, one message per object as the view sends them (1,000 to 10,000 objects): select
// all, paste of a copy of all, delete of all, and undo of that delete, each with the events
// it leaves for the bar handled. Goal: linear in n (the rows are selected in one step per
// burst of messages, the rows of deleted objects leave the list in one rebuild of it, rows
// and objects are found by identifier through hash maps).
#include "bench/ObjectBarScene.h"
#include "bench/QtBenchmarkMain.h"
#include "designer/view/CSelection.h"

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <vector>

namespace {

using namespace objectbarbench;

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
        model.setData(model.index(i, 2),
                      static_cast<qlonglong>(layer) * n + orderInLayer[static_cast<size_t>(layer)]++);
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

// The scene shown, as a user's designer is, with every object selected or not.
struct EditScene : BarScene {
    explicit EditScene(int n) : BarScene(n)
    {
        frame.GetWidget()->show();
        bar.GetWidget()->show();
        QApplication::processEvents();
    }
    void SelectAll()
    {
        view->SelectAllObjects();
        QApplication::processEvents();
    }
    void SelectNone()
    {
        view->ClearSelection();
        frame.SendMessage(OBM_SYNCSELECTION, 0, 0);
        QApplication::processEvents();
    }
    int Rows() { return bar.ObjectList().List()->topLevelItemCount(); }
    int SelectedRows() { return static_cast<int>(bar.ObjectList().List()->selectionModel()->selectedRows().size()); }
};

void Linear(benchmark::State& state)
{
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ObjectBarSelectAll(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    EditScene scene(n);
    for (auto _ : state) {
        scene.SelectAll();
        state.PauseTiming();
        Check(scene.SelectedRows() == n);
        scene.SelectNone();
        state.ResumeTiming();
    }
    Linear(state);
}

void BM_ObjectBarPaste(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    EditScene scene(n);
    scene.SelectAll();
    scene.view->EditCopy();
    for (auto _ : state) {
        scene.view->EditPaste();
        QApplication::processEvents();
        state.PauseTiming();
        Check(scene.Rows() == 2 * n && scene.SelectedRows() == n);
        scene.view->EditUndo();
        QApplication::processEvents();
        Check(scene.Rows() == n);
        state.ResumeTiming();
    }
    Linear(state);
}

void BM_ObjectBarDelete(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    EditScene scene(n);
    for (auto _ : state) {
        state.PauseTiming();
        scene.SelectAll();
        state.ResumeTiming();
        scene.view->EditDelete();
        QApplication::processEvents();
        state.PauseTiming();
        Check(scene.Rows() == 0);
        scene.view->EditUndo();
        QApplication::processEvents();
        scene.SelectNone();
        state.ResumeTiming();
    }
    Linear(state);
}

void BM_ObjectBarUndoDelete(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    EditScene scene(n);
    for (auto _ : state) {
        state.PauseTiming();
        scene.SelectAll();
        scene.view->EditDelete();
        QApplication::processEvents();
        state.ResumeTiming();
        scene.view->EditUndo();
        QApplication::processEvents();
        state.PauseTiming();
        Check(scene.Rows() == n && scene.SelectedRows() == n);
        scene.SelectNone();
        state.ResumeTiming();
    }
    Linear(state);
}

// Each case at 1,000 to 10,000 objects, checked to grow linearly.
void ObjectCounts(benchmark::internal::Benchmark* bench)
{
    for (const int count : {1000, 2000, 4000, 10000}) bench->Arg(count);
    bench->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(BM_ObjectBarSelectAll)->Apply(ObjectCounts);
BENCHMARK(BM_ObjectBarPaste)->Apply(ObjectCounts);
BENCHMARK(BM_ObjectBarDelete)->Apply(ObjectCounts);
BENCHMARK(BM_ObjectBarUndoDelete)->Apply(ObjectCounts);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
