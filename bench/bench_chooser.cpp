// Opening the undo steps chooser on a view with 5,000 recorded steps and closing it again.
// Reference: a QListWidget filled with the same 5,000 texts, shown and closed. Goal: within
// 2x of the reference.
#include "bench/BenchCheck.h"
#include "bench/QtBenchmarkMain.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/shell/CDropDownChooser.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QListWidget>
#include <QWidget>

#include <string>
#include <vector>

namespace {

constexpr int kChooserSteps = 5000;

// A view whose undo list holds kChooserSteps records, each with a text of its own.
struct ViewWithSteps {
    ViewWithSteps() : view(doc)
    {
        frame.resize(800, 600);
        Check(view.CreateView(&frame, nullptr));
        CVlxLayerBase* layer = nullptr;
        doc.Component()->GetCurrentLayer(&layer, -1);
        CVlxObjectBase* object = nullptr;
        Check(SUCCEEDED(doc.Component()->CreateObjectWithId(&object, kKindRect)) && object);
        object->Core()->SetPosition(100, 100, 600, 400);
        object->Core()->SetLayer(layer);
        layer->GetObjectList()->push_back(object);
        const VlxObjectList made{object};
        for (int i = 0; i < kChooserSteps; ++i) {
            Check(view.AddUndoRecord(kUndoNewObjects, &made, FALSE) != nullptr);
            view.UndoBuffer().UndoList().back()->SetDescription("New rectangle " + std::to_string(i));
        }
    }
    QWidget frame;
    CVellumixDoc doc;
    CVellumixView view;
};

void BM_ChooserOpenOnSteps(benchmark::State& state)
{
    ViewWithSteps setUp;
    CDropDownChooser chooser;
    const plat::Rect button(100, 100, 123, 122);
    for (auto _ : state) {
        Check(chooser.Open(setUp.view, true, button, nullptr));
        QApplication::processEvents();
        chooser.SendMessage(DCM_CLOSE);
    }
}
BENCHMARK(BM_ChooserOpenOnSteps)->Unit(benchmark::kMillisecond);

void BM_ReferenceListWidget(benchmark::State& state)
{
    std::vector<QString> texts;
    for (int i = 0; i < kChooserSteps; ++i) texts.push_back(QStringLiteral("New rectangle %1").arg(i));
    for (auto _ : state) {
        QListWidget list;
        list.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        list.setUniformItemSizes(true);
        list.setGeometry(100, 122, CDropDownChooser::kWidth, CDropDownChooser::kHeight);
        for (auto it = texts.rbegin(); it != texts.rend(); ++it) list.addItem(*it);
        list.setCurrentRow(0);
        list.show();
        QApplication::processEvents();
        list.close();
    }
}
BENCHMARK(BM_ReferenceListWidget)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
