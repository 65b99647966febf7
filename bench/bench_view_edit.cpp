// The view's edit and arrangement commands on one form: copying and pasting n objects
// (100, 1,000 and 10,000) through the clip buffer, and aligning then stacking n selected
// objects (100 and 1,000). Reference in the same program: QGraphicsScene adding the same
// number of rectangle items (run after each timed copy and paste, reported as baseline_ms and
// ratio), and moving the same items to one left edge and then side by side.
// Goals: within 3x of the reference; copy and paste linear in n, stacking n log n.
#include "bench/BaselineRatio.h"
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
#include <QPen>
#include <QRectF>

#include <algorithm>
#include <memory>
#include <utility>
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

// The reference's copy and paste: the items' geometry and pens copied, then new selected
// items made from them at the corner, in a scene of their own.
struct ReferencePaste {
    explicit ReferencePaste(int n)
    {
        for (int i = 0; i < n; ++i) {
            const plat::Rect r = GridObjectRect(i);
            items.push_back(source.addRect(r.left, r.top, r.Width(), r.Height()));
            items.back()->setFlag(QGraphicsItem::ItemIsSelectable);
        }
    }
    void CopyPaste()
    {
        std::vector<std::pair<QRectF, QPen>> copies;
        copies.reserve(items.size());
        for (QGraphicsRectItem* item : items) copies.emplace_back(item->rect(), item->pen());
        target = std::make_unique<QGraphicsScene>();
        for (const auto& [rect, pen] : copies) {
            QGraphicsRectItem* item = target->addRect(rect, pen);
            item->setFlag(QGraphicsItem::ItemIsSelectable);
            item->setSelected(true);
            item->moveBy(-2, -2);
        }
    }

    QGraphicsScene source;
    std::vector<QGraphicsRectItem*> items;
    // Dropped whole between rounds, outside the timing (removing items one by one from a
    // scene costs more than adding them).
    std::unique_ptr<QGraphicsScene> target;
};

void BM_ViewCopyPaste(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    EditScene scene(n);
    ReferencePaste reference(n);
    bool pasted = false;
    // Each round starts from the originals selected, the pasted copies and their record gone.
    const auto prepare = [&] {
        reference.target.reset();
        if (!pasted) return;
        Check(scene.view->Selection().GetCount() == n);
        scene.view->Selection().DeleteSelected();
        scene.view->UndoBuffer().ClearAll();
        scene.SelectOriginals();
    };
    MeasureAgainstBaseline(
        state, n, prepare,
        [&] {
            scene.view->EditCopy();
            scene.view->EditPaste();
            pasted = true;
        },
        [&] { reference.CopyPaste(); });
    prepare();
}
BENCHMARK(BM_ViewCopyPaste)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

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
