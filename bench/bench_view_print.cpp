// The form view's print loop: 50 and 100 pages of 50 objects each (rectangles and labels
// in turn) printed through the print command to a PDF file, the print and file dialogs
// answered by the modal hook. The floor is a plain QPdfWriter loop drawing the same
// rectangles and texts on as many pages, run right after each iteration (outside its
// timing).
//
// Reported: ms_per_page, floor_ms_per_page and ratio (job time / floor time; target <= 3,
// and the time per page about the same at 50 and 100 pages).
#include "bench/BenchCheck.h"
#include "bench/QtBenchmarkMain.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/print/DesignerPrinter.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/core/DialogHook.h"
#include "platform/print/PrintDialog.h"
#include "platform/print/PrinterSettings.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

// Builds a form of numbered rectangles and labels, prints it repeatedly through the view, and
// draws the same grid directly in Qt for comparison. ObjectRect and TextOf feed both sides, so the
// two jobs carry the same geometry and wording. PrintScene builds the document, frame and view
// once per run, and its Print call is the part the benchmark times. PrintFloor then runs while the
// benchmark timer is paused, and BM_ViewPrint turns both clock totals into per-page figures.
constexpr int kObjectsPerPage = 50;
// Must divide kObjectsPerPage evenly: the row count is 50 / 5 = 10, and a remainder would put the
// last row below the page.
constexpr int kColumns = 5;
constexpr LONG kPageWidth = 10500; // A4 in document units (0.02 mm)
constexpr LONG kPageHeight = 14850;
constexpr unsigned kPrintCommand = 57607;
constexpr int kFloorDpi = 600;

// Cells are 2100 x 1485 units, filled row by row, with 100 units taken off each side so neighbours
// stay 200 apart. Object 7 sits in column 2, row 1: its cell starts at (4200, 1485) and the result
// is {4300, 1585, 6200, 2870}.
plat::Rect ObjectRect(int i)
{
    const LONG w = kPageWidth / kColumns;
    const LONG h = kPageHeight / (kObjectsPerPage / kColumns);
    const LONG x = (i % kColumns) * w;
    const LONG y = (i / kColumns) * h;
    return {x + 100, y + 100, x + w - 100, y + h - 100};
}

std::string TextOf(int page, int object)
{
    return "Page " + std::to_string(page + 1) + " item " + std::to_string(object + 1);
}

void AddObject(IFileComponent* form, CVlxLayerBase* layer, int page, int i)
{
    CVlxObjectBase* object = nullptr;
    // Odd indexes become labels and even ones rectangles; PrintFloor splits on the same parity, so
    // a change here must be made there too.
    Check(SUCCEEDED(form->CreateObjectWithId(&object, i % 2 ? kKindStatic : kKindRect)) && object);
    plat::Rect r = ObjectRect(i);
    plat::ComPtr<IRectStyle> style;
    object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
    style->SetRect(&r);
    object->Core()->SetPosition(r.left, r.top, r.right, r.bottom);
    object->Core()->SetLayer(layer);
    layer->GetObjectList()->push_back(object);
    plat::ComPtr<ITextObject> text;
    // Only an object that answers ITextObject gets a text; the others are left without one.
    if (SUCCEEDED(object->Core()->QueryInterface(IID_ITextObject, text.PutVoid())))
        text->SetText(TextOf(page, i).c_str());
}

// A form of pages x 50 objects in a view.
struct PrintScene {
    explicit PrintScene(int pages)
    {
        Check(doc.OnNewDocument());
        IFileComponent* form = doc.Component();
        form->SetPageSize(kPageWidth, kPageHeight);
        Check(frame.Create("frame", 0, plat::Rect(0, 0, 800, 600), nullptr));
        view = std::make_unique<CVellumixView>(doc);
        Check(view->CreateView(frame.GetWidget(), nullptr));
        VlxPageList* list = nullptr;
        form->GetPageList(&list);
        for (int page = 0; page < pages; ++page) {
            // A new document already supplies page 0, so pages are created from the second on and
            // appended here before being indexed below.
            if (page > 0) {
                CVlxPageBase* added = nullptr;
                Check(SUCCEEDED(form->CreatePage(&added)) && added);
                list->push_back(added);
            }
            CVlxLayerBase* layer = (*(*list)[static_cast<size_t>(page)]->GetLayerList())[0];
            for (int i = 0; i < kObjectsPerPage; ++i) AddObject(form, layer, page, i);
        }
        view->SetZoom(0, 1.0);
        view->OnInitialUpdate();
    }
    ~PrintScene()
    {
        // The view was created on the frame's widget, so it has to go before the window does.
        // Member destruction would come too late, as it runs after this body.
        view.reset();
        frame.DestroyWindow();
    }

    // One job to path through the view's print command.
    void Print(const std::string& path)
    {
        // Setting the print-to-file flag leads to the file-save request, which receives the path.
        // Any other dialog is cancelled, so it cannot wait for a user during a run.
        plat::SetModalHook([&path](const plat::ModalRequest& request) -> int {
            if (request.kind == "print") {
                static_cast<plat::PrintDialog*>(request.dialog)->flags |= plat::PD_PRINTTOFILE;
                return plat::IDOK;
            }
            if (request.kind == "file-save") {
                static_cast<plat::FileDialog*>(request.dialog)->path = path;
                return plat::IDOK;
            }
            return plat::IDCANCEL;
        });
        view->OnViewCommand(kPrintCommand);
        // The hook holds path by reference, so it must not stay installed after this call.
        plat::SetModalHook({});
    }

    CVellumixDoc doc;
    plat::Window frame;
    std::unique_ptr<CVellumixView> view;
};

// The floor: the same rectangles and texts straight into a QPdfWriter.
void PrintFloor(int pages, const QString& path)
{
    QPdfWriter writer(path);
    // Zero margins put the painter's origin at the paper's corner, the origin ObjectRect counts
    // from.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(kFloorDpi);
    // Declared after the writer, so it is destroyed first; that ends the painting and completes
    // the PDF before the function returns, inside the floor's timing.
    QPainter painter(&writer);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    painter.setFont(font);
    // Units of 0.02 mm make 25.4 / 0.02 = 1270 to the inch, so the page width of 10500 becomes
    // about 4961 dots at 600 dpi.
    const double scale = kFloorDpi / 1270.0;
    for (int page = 0; page < pages; ++page) {
        // The writer starts with its first page open; calling newPage for page 0 would leave a
        // blank sheet in front.
        if (page > 0) writer.newPage();
        for (int i = 0; i < kObjectsPerPage; ++i) {
            const plat::Rect r = ObjectRect(i);
            const QRectF box(r.left * scale, r.top * scale, r.Width() * scale, r.Height() * scale);
            if (i % 2)
                painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                 QString::fromStdString(TextOf(page, i)));
            else painter.drawRect(box);
        }
    }
}

void BM_ViewPrint(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const int pages = static_cast<int>(state.range(0));
    DesignerPrinter() = plat::PdfPrinterSettings();
    // Declared before the scene so the folder outlives it; its destructor removes both PDFs.
    QTemporaryDir folder;
    const std::string path = QDir(folder.path()).filePath("view.pdf").toStdString();
    const QString floorPath = QDir(folder.path()).filePath("floor.pdf");
    PrintScene scene(pages);

    double jobSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        scene.Print(path);
        jobSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        // size() gives 0 for a missing file as well as for an empty one.
        Check(QFile(QString::fromStdString(path)).size() > 0);
        const Clock::time_point floorStart = Clock::now();
        PrintFloor(pages, floorPath);
        floorSeconds += std::chrono::duration<double>(Clock::now() - floorStart).count();
        state.ResumeTiming();
    }
    // Sheets over all rounds: 50 pages in 3 iterations make 150, so 3 s of job time would report
    // 20 ms per page.
    const double sheets = double(pages) * static_cast<double>(state.iterations());
    state.counters["ms_per_page"] = jobSeconds * 1000 / sheets;
    state.counters["floor_ms_per_page"] = floorSeconds * 1000 / sheets;
    state.counters["ratio"] = floorSeconds > 0 ? jobSeconds / floorSeconds : 0;
    state.SetItemsProcessed(state.iterations() * pages);
}
BENCHMARK(BM_ViewPrint)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
