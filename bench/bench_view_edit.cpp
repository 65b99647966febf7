// The view's edit and arrangement commands on one form: copying and pasting n objects
// (1,000 and 10,000) through the clip buffer, and aligning then stacking n selected objects
// (100 and 1,000). Reference in the same program: QGraphicsScene adding the same number of
// rectangle items, and moving the same items to one left edge and then side by side.
// Goals: within 3x of the reference; copy and paste linear in n, stacking n log n.
#include "bench/DesignerViewScene.h"
#include "bench/QtBenchmarkMain.h"
#include "designer/model/ObjectIdSequence.h"
#include "designer/view/CSelection.h"
#include "designer/view/edit/ClipBuffer.h"
#include "designer/view/edit/EditCommandIds.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "objects/api/ShapewellClasses.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A view over a new form of n rectangles, all selected.
struct EditScene : DesignerViewScene {
    explicit EditScene(int n)
    {
        ObjectIdSequence ids(form);
        for (int i = 0; i < n; ++i) {
            CVlxObjectBase* object = nullptr;
            Check(SUCCEEDED(ids.Create(&object, kKindRect)) && object);
            PlaceOnGrid(object, i);
            object->Core()->SetLayer(layer);
            layer->GetObjectList()->push_back(object);
            originals.push_back(object);
        }
        SelectOriginals();
    }
    ~EditScene()
    {
        view->Selection().RemoveAll(FALSE);
        GetClipBuffer().RemoveAll();
    }
    void SelectOriginals()
    {
        view->Selection().RemoveAll(FALSE);
        for (CVlxObjectBase* object : originals) view->Selection().Add(object, FALSE);
    }

    std::vector<CVlxObjectBase*> originals;
};

void BM_ViewCopyPaste(benchmark::State& state)
{
    EditScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.view->EditCopy();
        scene.view->EditPaste();
        state.PauseTiming();
        Check(scene.view->Selection().GetCount() == state.range(0));
        scene.view->Selection().DeleteSelected();
        scene.view->UndoBuffer().ClearAll();
        scene.SelectOriginals();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ViewCopyPaste)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReferenceCopyPaste(benchmark::State& state)
{
    QGraphicsScene scene;
    std::vector<QGraphicsRectItem*> items;
    for (int i = 0; i < state.range(0); ++i) {
        const plat::Rect r = GridObjectRect(i);
        items.push_back(scene.addRect(r.left, r.top, r.Width(), r.Height()));
        items.back()->setFlag(QGraphicsItem::ItemIsSelectable);
    }
    for (auto _ : state) {
        // Pasted into a scene of their own, dropped whole between rounds (removing items one
        // by one from a scene costs more than adding them).
        state.PauseTiming();
        auto target = std::make_unique<QGraphicsScene>();
        state.ResumeTiming();
        // Copy: the items' geometry and pens; paste: new selected items at the corner.
        std::vector<std::pair<QRectF, QPen>> copies;
        copies.reserve(items.size());
        for (QGraphicsRectItem* item : items) copies.emplace_back(item->rect(), item->pen());
        for (const auto& [rect, pen] : copies) {
            QGraphicsRectItem* item = target->addRect(rect, pen);
            item->setFlag(QGraphicsItem::ItemIsSelectable);
            item->setSelected(true);
            item->moveBy(-2, -2);
        }
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReferenceCopyPaste)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Align every selected object's left edge with the reference, then stack them to its right.
void BM_ViewAlignStack(benchmark::State& state)
{
    EditScene scene(static_cast<int>(state.range(0)));
    CSelection& selection = scene.view->Selection();
    for (auto _ : state) {
        selection.AlignObjects(kCommandAlignLeft);
        selection.AlignObjects(kCommandStackRight);
        state.PauseTiming();
        scene.view->UndoBuffer().ClearAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ViewAlignStack)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ReferenceAlignStack(benchmark::State& state)
{
    QGraphicsScene scene;
    std::vector<QGraphicsRectItem*> items;
    for (int i = 0; i < state.range(0); ++i) {
        const plat::Rect r = GridObjectRect(i);
        items.push_back(scene.addRect(r.left, r.top, r.Width(), r.Height()));
    }
    for (auto _ : state) {
        const QRectF reference = items.front()->sceneBoundingRect();
        for (QGraphicsRectItem* item : items) item->moveBy(reference.left() - item->sceneBoundingRect().left(), 0);
        std::vector<std::pair<qreal, QGraphicsRectItem*>> others;
        for (size_t i = 1; i < items.size(); ++i) others.emplace_back(items[i]->sceneBoundingRect().left(), items[i]);
        std::stable_sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        qreal x = reference.right();
        for (const auto& [left, item] : others) {
            item->moveBy(x - left, 0);
            x += item->sceneBoundingRect().width();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReferenceAlignStack)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
