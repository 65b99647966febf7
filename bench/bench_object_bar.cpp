// The object list bar sorting a page of n objects (1,000 and 10,000 over ten layers) by
// each of its three keys, ascending then descending. Reference in the same program: a
// QTreeView over a QStandardItemModel sorted through a QSortFilterProxyModel by the same
// keys, held as numbers in its rows.
// Goals: within 2x of the reference, n log n (each sort looks the objects up in a map built
// once per sort).
#include "bench/ObjectBarScene.h"
#include "bench/QtBenchmarkMain.h"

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

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
