// Opening the undo steps chooser on a view with 5,000 recorded steps and closing it again.
// Reference (run after each timed step, reported as baseline_ms and ratio): a QListWidget
// filled with the same 5,000 texts, shown and closed. Goal: within 2x of the reference.
#include "bench/BaselineRatio.h"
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

// Opens the chooser on the steps, lets it show, and closes it.
void OpenAndClose(ViewWithSteps& setUp, CDropDownChooser& chooser)
{
    const plat::Rect button(100, 100, 123, 122);
    Check(chooser.Open(setUp.view, true, button, nullptr));
    QApplication::processEvents();
    chooser.SendMessage(DCM_CLOSE);
    // What the close leaves for the event loop is its own cost, not the next step's.
    QApplication::processEvents();
}

// The same texts in a QListWidget of the chooser's size, shown and closed.
void ShowListWidget(const std::vector<QString>& texts)
{
    QListWidget list;
    list.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    list.setUniformItemSizes(true);
    list.setGeometry(100, 122, CDropDownChooser::kWidth, CDropDownChooser::kHeight);
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) list.addItem(*it);
    list.setCurrentRow(0);
    list.show();
    QApplication::processEvents();
    list.close();
    QApplication::processEvents();
}

void BM_ChooserOpenOnSteps(benchmark::State& state)
{
    ViewWithSteps setUp;
    CDropDownChooser chooser;
    std::vector<QString> texts;
    for (int i = 0; i < kChooserSteps; ++i) texts.push_back(QStringLiteral("New rectangle %1").arg(i));
    MeasureAgainstBaseline(
        state, kChooserSteps, NoPreparation, [&] { OpenAndClose(setUp, chooser); }, [&] { ShowListWidget(texts); });
}
BENCHMARK(BM_ChooserOpenOnSteps)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
