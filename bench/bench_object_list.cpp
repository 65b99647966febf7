// The object list bar repainting all rows of a page of n objects (1,000 and 5,000): the
// list is scrolled a page at a time and its viewport drawn at each stop, so every row is
// painted once with its lock box, kind icon, name, layer and order. Reference in the same
// program: a QListView over a QStringListModel of n strings, the same size and font, painted
// the same way.
// Goals: linear in n (rows find their objects through the list's index by identifier),
// within 3x of the reference.
#include "bench/ObjectBarScene.h"
#include "bench/QtBenchmarkMain.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>

#include <algorithm>

namespace {

using namespace objectbarbench;

// Draws view's viewport at every page of its rows; the rows painted.
void PaintEveryPage(QAbstractItemView& view, QImage& target)
{
    QScrollBar* bar = view.verticalScrollBar();
    for (int value = bar->minimum();; value += std::max(1, bar->pageStep())) {
        bar->setValue(std::min(value, bar->maximum()));
        view.viewport()->render(&target);
        if (value >= bar->maximum()) break;
    }
}

void BM_ObjectListRepaint(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    BarScene scene(n);
    scene.frame.GetWidget()->show();
    scene.bar.GetWidget()->show();
    QApplication::processEvents();
    QTreeWidget* list = scene.bar.ObjectList().List();
    QImage target(list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) PaintEveryPage(*list, target);
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ObjectListRepaint)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ReferenceListRepaint(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    // The same size and font as the bar's list.
    BarScene scene(1);
    scene.frame.GetWidget()->show();
    scene.bar.GetWidget()->show();
    QApplication::processEvents();
    const QTreeWidget* shape = scene.bar.ObjectList().List();
    QStringList names;
    for (int i = 0; i < n; ++i) names << QStringLiteral("Object %1").arg(i + 1);
    QStringListModel model(names);
    QListView view;
    view.setModel(&model);
    view.setUniformItemSizes(true);
    view.setFont(shape->font());
    view.resize(shape->size());
    view.show();
    QApplication::processEvents();
    QImage target(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) PaintEveryPage(view, target);
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReferenceListRepaint)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
