// The form view over an A4 page of 10,000 rectangles and labels with the grid on: painting at
// zoom 1.0 and 4.0 into a 1920 x 1080 image, 1,000 hit tests, selecting all by rubber band
// moving them by an arrow key and undoing the move, dragging them by their frame, one mouse
// move of such a drag, deleting them and undoing the deletion. Painting and the move with its
// undo also run over pages of 100 and 1,000 objects, to show how they grow; painting also runs
// with every label holding a short text, which the view draws again over what lies under it
// on each paint.
// Reference in the same program: QGraphicsScene and QGraphicsView over the same rectangles
// (render, items(point), setSelectionArea, moveBy, QUndoStack commands holding the items);
// painting and the move steps run it after each timed step and report baseline_ms and ratio.
// Goals: painting and selection within 2x of the reference, the move and the undo steps
// within 3x, a hit test under 1 ms. The drag also draws every object's outline, which the
// scene's reference has no counterpart for, when it begins and at its mouse move: its goal
// (BM_ViewDragUndo) is a fixed 8x of the reference's move and undo. The outline drawing is
// bounded on its own: a mouse move of the drag (BM_ViewDragTrack), which erases and draws
// every outline, no slower than a plain QPainter drawing the same number of outlines twice,
// exclusive-or as the view draws them, into an image of the view's size (ratio at most 1).
#include "bench/BaselineRatio.h"
#include "bench/BenchCheck.h"
#include "bench/QtBenchmarkMain.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kObjects = 10000;
constexpr int kColumns = 100;
constexpr LONG kPageWidth = 10500; // A4 in document units
constexpr LONG kPageHeight = 14850;
constexpr int kClientWidth = 1920;
constexpr int kClientHeight = 1080;
constexpr int kHitTests = 1000;

// The i-th of count objects: 100 to a row, the rows filling the page.
plat::Rect CellRect(int i, int count)
{
    const LONG w = kPageWidth / kColumns;
    const LONG h = kPageHeight / std::max(count / kColumns, 1);
    const LONG x = (i % kColumns) * w;
    const LONG y = (i / kColumns) * h;
    return {x + 10, y + 10, x + w - 10, y + h - 10};
}

// A new form of count objects (even ones rectangles, odd ones labels, empty or with a short
// text) in a view.
struct ViewScene {
    explicit ViewScene(int objects, bool labelText = false) : count(objects)
    {
        Check(doc.OnNewDocument());
        IFileComponent* form = doc.Component();
        form->SetPageSize(kPageWidth, kPageHeight);
        form->SetGridSettings(50.0 / 1270, 50.0 / 1270, FALSE, FALSE, 0xC0C0C0, TRUE);
        form->SetQuickEdit(TRUE);
        Check(frame.Create("frame", 0, plat::Rect(0, 0, kClientWidth, kClientHeight), nullptr));
        view = std::make_unique<CVellumixView>(doc);
        Check(view->CreateView(frame.GetWidget(), nullptr));
        plat::MoveWindow(view->GetSafeHwnd(), 0, 0, kClientWidth, kClientHeight, FALSE);
        CVlxLayerBase* layer = nullptr;
        form->GetCurrentLayer(&layer, -1);
        for (int i = 0; i < count; ++i) {
            CVlxObjectBase* object = nullptr;
            Check(SUCCEEDED(form->CreateObjectWithId(&object, i % 2 ? kKindStatic : kKindRect)) && object);
            plat::Rect r = CellRect(i, count);
            plat::ComPtr<IRectStyle> style;
            object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
            style->SetRect(&r);
            object->Core()->SetPosition(r.left, r.top, r.right, r.bottom);
            object->Core()->SetLayer(layer);
            layer->GetObjectList()->push_back(object);
            plat::ComPtr<ITextObject> text;
            if (labelText && SUCCEEDED(object->Core()->QueryInterface(IID_ITextObject, text.PutVoid())))
                text->SetText(("No. " + std::to_string(i)).c_str());
        }
        view->SetZoom(0, 1.0);
        view->OnInitialUpdate();
    }
    ~ViewScene()
    {
        view->Selection().RemoveAll(FALSE);
        view.reset();
        frame.DestroyWindow();
    }

    int count;
    CVellumixDoc doc;
    plat::Window frame;
    std::unique_ptr<CVellumixView> view;
};

// One scene of each size and kind of label, made when first asked for.
ViewScene& Scene(int count = kObjects, bool labelText = false)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<ViewScene>> scenes;
    std::unique_ptr<ViewScene>& scene = scenes[{count, labelText}];
    if (!scene) scene = std::make_unique<ViewScene>(count, labelText);
    return *scene;
}

// The reference: the same rectangles as items of a scene, shown by a view.
struct GraphicsScene {
    explicit GraphicsScene(int count)
    {
        for (int i = 0; i < count; ++i) {
            const plat::Rect r = CellRect(i, count);
            auto* item = scene.addRect(r.left, r.top, r.Width(), r.Height());
            item->setFlag(QGraphicsItem::ItemIsSelectable);
            items.push_back(item);
        }
        view.setScene(&scene);
        view.resize(kClientWidth, kClientHeight);
    }
    QGraphicsScene scene;
    QGraphicsView view;
    std::vector<QGraphicsItem*> items;
};

GraphicsScene& Reference(int count = kObjects)
{
    static std::map<int, std::unique_ptr<GraphicsScene>> references;
    std::unique_ptr<GraphicsScene>& reference = references[count];
    if (!reference) reference = std::make_unique<GraphicsScene>(count);
    return *reference;
}

std::vector<plat::Point> HitPoints()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(0, kClientWidth - 1);
    std::uniform_int_distribution<int> y(0, kClientHeight - 1);
    std::vector<plat::Point> points;
    for (int i = 0; i < kHitTests; ++i) points.push_back({x(random), y(random)});
    return points;
}

// Arguments: the zoom in tenths, the number of objects.
void PaintAgainstReference(benchmark::State& state, bool labelText)
{
    const double zoom = state.range(0) / 10.0;
    const int count = static_cast<int>(state.range(1));
    ViewScene& scene = Scene(count, labelText);
    GraphicsScene& reference = Reference(count);
    scene.view->SetZoom(0, zoom);
    QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
    // The first paint makes every label's renderer (labels make them when first drawn); the
    // bench times the paints after it.
    scene.view->PaintView(plat::DeviceContext::ForImage(&image).get(), nullptr);
    QImage referenceImage(kClientWidth, kClientHeight, QImage::Format_RGB32);
    const double scale = zoom / scene.view->UnitsPerPixel();
    const QRectF source(0, 0, kClientWidth / scale, kClientHeight / scale);
    MeasureAgainstBaseline(
        state, count, NoPreparation,
        [&] {
            auto dc = plat::DeviceContext::ForImage(&image);
            scene.view->PaintView(dc.get(), nullptr);
        },
        [&] {
            referenceImage.fill(Qt::white);
            QPainter painter(&referenceImage);
            reference.scene.render(&painter, QRectF(0, 0, kClientWidth, kClientHeight), source);
        });
}

void BM_ViewPaint(benchmark::State& state) { PaintAgainstReference(state, false); }
BENCHMARK(BM_ViewPaint)->ArgsProduct({{10, 40}, {100, 1000, kObjects}})->Unit(benchmark::kMillisecond);

void BM_ViewPaintLabelText(benchmark::State& state) { PaintAgainstReference(state, true); }
BENCHMARK(BM_ViewPaintLabelText)->ArgsProduct({{10, 40}, {100, 1000, kObjects}})->Unit(benchmark::kMillisecond);

void BM_ViewHitTests(benchmark::State& state)
{
    ViewScene& scene = Scene();
    scene.view->SetZoom(0, 1.0);
    const std::vector<plat::Point> points = HitPoints();
    for (auto _ : state) {
        for (const plat::Point& p : points) {
            LONG code = -1;
            benchmark::DoNotOptimize(scene.view->HitTestObject(p.x, p.y, &code));
        }
    }
    state.SetItemsProcessed(state.iterations() * kHitTests);
}
BENCHMARK(BM_ViewHitTests)->Unit(benchmark::kMillisecond);

void BM_ReferenceHitTests(benchmark::State& state)
{
    GraphicsScene& reference = Reference();
    const double scale = 1.0 / Scene().view->UnitsPerPixel();
    const std::vector<plat::Point> points = HitPoints();
    for (auto _ : state) {
        for (const plat::Point& p : points)
            benchmark::DoNotOptimize(reference.scene.items(QPointF(p.x / scale, p.y / scale)));
    }
    state.SetItemsProcessed(state.iterations() * kHitTests);
}
BENCHMARK(BM_ReferenceHitTests)->Unit(benchmark::kMillisecond);

void BM_ViewSelectAll(benchmark::State& state)
{
    ViewScene& scene = Scene();
    scene.view->SetZoom(0, 0.1);
    CSelection& selection = scene.view->Selection();
    for (auto _ : state) {
        selection.RemoveAll(FALSE);
        scene.view->SelectObjectsInRect(0, 0, kClientWidth, kClientHeight);
        Check(selection.GetCount() == kObjects);
    }
}
BENCHMARK(BM_ViewSelectAll)->Unit(benchmark::kMillisecond);

void SelectAll(ViewScene& scene)
{
    scene.view->SetZoom(0, 0.1);
    scene.view->Selection().RemoveAll(FALSE);
    scene.view->SelectObjectsInRect(0, 0, kClientWidth, kClientHeight);
    Check(scene.view->Selection().GetCount() == scene.count);
}

// Holds Control down, as the view's keyboard state sees it, while it lives.
class ControlKeyDown {
public:
    explicit ControlKeyDown(QWidget* widget) : m_widget(widget)
    {
        Send(QEvent::KeyPress, Qt::ControlModifier);
        Check(plat::GetKeyState(plat::VK_CONTROL) < 0);
    }
    ~ControlKeyDown() { Send(QEvent::KeyRelease, Qt::NoModifier); }
    ControlKeyDown(const ControlKeyDown&) = delete;
    ControlKeyDown& operator=(const ControlKeyDown&) = delete;

private:
    void Send(QEvent::Type type, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(type, Qt::Key_Control, modifiers);
        QApplication::sendEvent(m_widget, &event);
    }
    QWidget* m_widget;
};

plat::Rect PositionOf(CVlxObjectBase* object)
{
    plat::Rect r;
    object->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
    return r;
}

struct ProbePositions {
    plat::Rect first;
    plat::Rect last;
    bool operator==(const ProbePositions&) const = default;
};

// The first and last object of the page, to see whether a move happened.
struct Probe {
    explicit Probe(ViewScene& scene)
    {
        CVlxLayerBase* layer = nullptr;
        scene.doc.Component()->GetCurrentLayer(&layer, -1);
        first = layer->GetObjectList()->front();
        last = layer->GetObjectList()->back();
    }
    ProbePositions Positions() const { return {PositionOf(first), PositionOf(last)}; }
    CVlxObjectBase* first;
    CVlxObjectBase* last;
};

// One move record for each step of the loop, as many as the undo list holds.
bool StepsRecorded(ViewScene& scene, const benchmark::State& state)
{
    const auto steps = std::min<benchmark::IterationCount>(state.iterations(), kUndoDepth);
    return static_cast<benchmark::IterationCount>(scene.view->UndoBuffer().UndoList().size()) == steps;
}

// The arrow-key move of the whole selection with Control held: one step of a pixel's worth
// of units, no snapping, no feedback; the objects move, their areas are repainted and one
// move record is made, as when a user presses the key.
void KeyMove(ViewScene& scene, UINT key) { scene.view->Selection().OnKeyDown(key); }

// All selected at a zoom where a pixel is fewer units (about 7) than lie between the objects
// and the page edges (10), so that no step is cut short by the page.
void SelectAllForKeys(ViewScene& scene)
{
    SelectAll(scene);
    scene.view->SetZoom(0, 2.0);
    Check(scene.view->Selection().GetCount() == scene.count);
}

// Whether both probes moved right by the same offset.
bool MovedRight(const ProbePositions& start, const ProbePositions& now)
{
    const LONG dx = now.first.left - start.first.left;
    return dx > 0 && now.last.left - start.last.left == dx && now.first.top == start.first.top;
}

// Right and left in turn, so that the objects stay on the page.
void BM_ViewMoveAll(benchmark::State& state)
{
    ViewScene& scene = Scene();
    SelectAllForKeys(scene);
    const Probe probe(scene);
    const auto start = probe.Positions();
    scene.view->UndoBuffer().ClearAll();
    ControlKeyDown control(scene.view->GetWidget());
    bool right = true;
    for (auto _ : state) {
        KeyMove(scene, right ? plat::VK_RIGHT : plat::VK_LEFT);
        right = !right;
    }
    // After an odd number of steps the objects stand right of where they began; the next
    // key takes them back.
    Check(right ? probe.Positions() == start : MovedRight(start, probe.Positions()));
    Check(StepsRecorded(scene, state));
    if (!right) KeyMove(scene, plat::VK_LEFT);
    Check(probe.Positions() == start);
    scene.view->Selection().RemoveAll(FALSE);
    scene.view->UndoBuffer().ClearAll();
}
BENCHMARK(BM_ViewMoveAll)->Unit(benchmark::kMillisecond);

// Moves the items by dx, and back on undo.
class MoveItems : public QUndoCommand {
public:
    MoveItems(const std::vector<QGraphicsItem*>& items, qreal dx) : m_items(items), m_dx(dx) {}
    void redo() override
    {
        for (QGraphicsItem* item : m_items) item->moveBy(m_dx, 0);
    }
    void undo() override
    {
        for (QGraphicsItem* item : m_items) item->moveBy(-m_dx, 0);
    }

private:
    std::vector<QGraphicsItem*> m_items;
    qreal m_dx;
};

// Times a move of the whole selection and its undo against the reference's move command
// pushed on a QUndoStack and undone. Each undo must leave no record and give every object
// back selected, so that each step moves them all; at the end one more move must really move
// them and its undo put them back.
template <typename Move>
void TimeMoveAndUndo(benchmark::State& state, ViewScene& scene, Move move)
{
    const Probe probe(scene);
    const auto start = probe.Positions();
    GraphicsScene& reference = Reference(scene.count);
    QUndoStack stack;
    bool moved = false;
    const auto prepare = [&] {
        if (!moved) return;
        Check(scene.view->UndoBuffer().UndoList().empty());
        Check(scene.view->Selection().GetCount() == scene.count);
        scene.view->UndoBuffer().ClearAll();
    };
    MeasureAgainstBaseline(
        state, scene.count, prepare,
        [&] {
            move();
            scene.view->EditUndo();
            moved = true;
        },
        [&] {
            stack.push(new MoveItems(reference.items, 50));
            stack.undo();
        });
    prepare();
    Check(probe.Positions() == start);
    move();
    Check(MovedRight(start, probe.Positions()));
    scene.view->EditUndo();
    Check(probe.Positions() == start);
    scene.view->Selection().RemoveAll(FALSE);
    scene.view->UndoBuffer().ClearAll();
}

// Argument: the number of objects.
void BM_ViewMoveUndo(benchmark::State& state)
{
    ViewScene& scene = Scene(static_cast<int>(state.range(0)));
    SelectAllForKeys(scene);
    ControlKeyDown control(scene.view->GetWidget());
    TimeMoveAndUndo(state, scene, [&scene] { KeyMove(scene, plat::VK_RIGHT); });
}
BENCHMARK(BM_ViewMoveUndo)->Arg(100)->Arg(1000)->Arg(kObjects)->Unit(benchmark::kMillisecond);

// Begins a drag of the whole selection by its frame's left edge; the point it began at, in
// client pixels.
plat::Point BeginFrameDrag(ViewScene& scene)
{
    CSelection& selection = scene.view->Selection();
    const plat::Rect b = selection.Bounds();
    plat::Point at{b.left, (b.top + b.bottom) / 2};
    scene.doc.Component()->DocToClient(&at.x, &at.y);
    selection.SetHitCode(-2);
    selection.BeginTrack(at.x, at.y);
    return at;
}

// A drag of the whole selection's frame by step pixels. Unlike the reference, it draws the
// exclusive-or outline of every object when the drag begins and erases it at the drop.
void DragSelection(ViewScene& scene, LONG step)
{
    const plat::Point from = BeginFrameDrag(scene);
    CSelection& selection = scene.view->Selection();
    selection.TrackTo(from.x + step, from.y);
    selection.EndTrack(from.x + step, from.y, TRUE);
}

// Back and forth, so that the objects stay on the page.
void BM_ViewDragAll(benchmark::State& state)
{
    ViewScene& scene = Scene();
    SelectAll(scene);
    scene.view->UndoBuffer().ClearAll();
    LONG step = 5;
    for (auto _ : state) {
        DragSelection(scene, step);
        step = -step;
    }
    // Steps of 5 pixels reach past the page, which cuts them short, but every one moves and
    // records the move.
    Check(StepsRecorded(scene, state));
    // After an odd number of steps the objects stand one step right; the move and undo bench
    // that follows would then push them against the page edge, where nothing moves.
    if (step < 0) DragSelection(scene, step);
    scene.view->Selection().RemoveAll(FALSE);
    scene.view->UndoBuffer().ClearAll();
}
BENCHMARK(BM_ViewDragAll)->Unit(benchmark::kMillisecond);

void BM_ViewDragUndo(benchmark::State& state)
{
    ViewScene& scene = Scene();
    SelectAll(scene);
    TimeMoveAndUndo(state, scene, [&scene] { DragSelection(scene, 5); });
}
BENCHMARK(BM_ViewDragUndo)->Unit(benchmark::kMillisecond);

// The outlines of the scene's objects as the view shows them at zoom 1, in client pixels.
std::vector<QRect> OutlinePixels(int count)
{
    std::vector<QRect> outlines;
    outlines.reserve(static_cast<size_t>(count));
    const auto pixels = [](LONG units) { return static_cast<int>(units * 96 / 1270); };
    for (int i = 0; i < count; ++i) {
        const plat::Rect r = CellRect(i, count);
        outlines.emplace_back(QPoint(pixels(r.left), pixels(r.top)), QPoint(pixels(r.right), pixels(r.bottom)));
    }
    return outlines;
}

// One mouse move during a drag of the whole selection's frame, between the start point and
// the point the drag bench drops at, in turn: the outline of every object is erased where
// the drag showed it and drawn at the new offset, with the frame and its guides moving
// along. The reference draws the same outlines twice with a plain QPainter, exclusive-or,
// into an image of the view's size. The drag left at the end moves nothing and records
// nothing.
void BM_ViewDragTrack(benchmark::State& state)
{
    ViewScene& scene = Scene();
    SelectAll(scene);
    scene.view->UndoBuffer().ClearAll();
    const Probe probe(scene);
    const auto start = probe.Positions();
    const std::vector<QRect> outlines = OutlinePixels(scene.count);
    QImage canvas(kClientWidth, kClientHeight, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const plat::Point from = BeginFrameDrag(scene);
    const LONG x = from.x;
    const LONG y = from.y;
    CSelection& selection = scene.view->Selection();
    bool away = false;
    MeasureAgainstBaseline(
        state, scene.count, NoPreparation,
        [&] {
            away = !away;
            selection.TrackTo(away ? x + 5 : x, y);
        },
        [&] {
            QPainter painter(&canvas);
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter.setPen(Qt::white);
            for (int shift : {0, 5})
                for (const QRect& outline : outlines) painter.drawRect(outline.translated(shift, 0));
        });
    Check(selection.IsTracking());
    selection.EndTrack(away ? x + 5 : x, y, FALSE);
    Check(probe.Positions() == start);
    Check(scene.view->UndoBuffer().UndoList().empty());
    selection.RemoveAll(FALSE);
}
BENCHMARK(BM_ViewDragTrack)->Unit(benchmark::kMillisecond);

void BM_ViewDeleteUndo(benchmark::State& state)
{
    ViewScene& scene = Scene();
    for (auto _ : state) {
        state.PauseTiming();
        SelectAll(scene);
        state.ResumeTiming();
        scene.view->EditDelete();
        scene.view->EditUndo();
        state.PauseTiming();
        CVlxLayerBase* layer = nullptr;
        scene.doc.Component()->GetCurrentLayer(&layer, -1);
        Check(static_cast<int>(layer->GetObjectList()->size()) == scene.count);
        scene.view->UndoBuffer().ClearAll();
        state.ResumeTiming();
    }
    scene.view->Selection().RemoveAll(FALSE);
}
BENCHMARK(BM_ViewDeleteUndo)->Unit(benchmark::kMillisecond);

void BM_ReferenceSelectAll(benchmark::State& state)
{
    GraphicsScene& reference = Reference();
    QPainterPath area;
    area.addRect(-100, -100, kPageWidth + 200, kPageHeight + 200);
    for (auto _ : state) {
        reference.scene.clearSelection();
        reference.scene.setSelectionArea(area);
    }
}
BENCHMARK(BM_ReferenceSelectAll)->Unit(benchmark::kMillisecond);

void BM_ReferenceMoveAll(benchmark::State& state)
{
    GraphicsScene& reference = Reference();
    qreal step = 50;
    for (auto _ : state) {
        for (QGraphicsItem* item : reference.items) item->moveBy(step, 0);
        step = -step;
    }
}
BENCHMARK(BM_ReferenceMoveAll)->Unit(benchmark::kMillisecond);

// Takes the items out of their scene, and puts them back on undo.
class DeleteItems : public QUndoCommand {
public:
    DeleteItems(QGraphicsScene& scene, const std::vector<QGraphicsItem*>& items) : m_scene(scene), m_items(items) {}
    void redo() override
    {
        for (QGraphicsItem* item : m_items) m_scene.removeItem(item);
    }
    void undo() override
    {
        for (QGraphicsItem* item : m_items) m_scene.addItem(item);
    }

private:
    QGraphicsScene& m_scene;
    std::vector<QGraphicsItem*> m_items;
};

void BM_ReferenceDeleteUndo(benchmark::State& state)
{
    GraphicsScene& reference = Reference();
    QUndoStack stack;
    for (auto _ : state) {
        stack.push(new DeleteItems(reference.scene, reference.items));
        stack.undo();
    }
}
BENCHMARK(BM_ReferenceDeleteUndo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
