// Opening a form in the designer: read a form file of 100 pages of rectangles into a designer
// document (with its working copy of the data) and paint the first page through the form view
// into an offscreen picture. Reference: the same rectangles as QGraphicsRectItems in 100
// scenes, the first one rendered into a picture of the same size. Goal: within 2x of the
// reference, and linear in the number of objects from 10,000 to 100,000.
#include "bench/BenchCheck.h"
#include "bench/QtBenchmarkMain.h"
#include "common/RectObject_Base.h"
#include "common/VlxLayerBase.h"
#include "common/VlxPageBase.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kOpenPages = 100;
constexpr int kViewWidth = 1000;
constexpr int kViewHeight = 800;

// Where object number i of a page sits, in document units (the reference uses the same).
plat::Rect RectangleAt(int64_t i)
{
    const auto offset = static_cast<int32_t>(i % 1000);
    return {offset, offset, offset + 500, offset + 300};
}

// The form file of objects rectangles spread evenly over 100 pages, written once per size.
const std::string& FormFile(int64_t objects)
{
    static QTemporaryDir folder;
    static std::map<int64_t, std::string> files;
    std::string& path = files[objects];
    if (!path.empty()) return path;
    CVellumixDoc doc;
    IFileComponent* form = doc.Component();
    Check(form != nullptr);
    VlxPageList* pages = nullptr;
    form->GetPageList(&pages);
    LONG id = 1;
    for (int p = 0; p < kOpenPages; ++p) {
        CVlxPageBase* page = p == 0 ? pages->front() : nullptr;
        if (!page) {
            form->CreatePage(&page);
            pages->push_back(page);
        }
        CVlxLayerBase* layer = (*page->GetLayerList())[0];
        for (int64_t i = p; i < objects; i += kOpenPages) {
            CVlxObjectBase* object = nullptr;
            Check(SUCCEEDED(form->CreateObject(&object, 3)));
            object->Core()->SetId(id++);
            const plat::Rect rect = RectangleAt(i);
            static_cast<CRectObject_Base*>(object)->RectStyle()->SetRect(&rect);
            object->Core()->SetLayer(layer);
            layer->GetObjectList()->push_back(object);
        }
    }
    path = folder.filePath(QStringLiteral("form-%1.vlx").arg(objects)).toStdString();
    Check(doc.OnSaveDocument(path));
    return path;
}

void BM_DesignerOpenAndPaintFirstPage(benchmark::State& state)
{
    const std::string& path = FormFile(state.range(0));
    QWidget frame;
    frame.resize(kViewWidth, kViewHeight);
    QImage picture(kViewWidth, kViewHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        CVellumixDoc doc;
        Check(doc.OnOpenDocument(path));
        CVellumixView view(doc);
        Check(view.CreateView(&frame, nullptr));
        plat::MoveWindow(view.GetSafeHwnd(), 0, 0, kViewWidth, kViewHeight, FALSE);
        view.OnInitialUpdate();
        view.SetZoom(0, 1.0);
        QPainter painter(&picture);
        auto dc = plat::DeviceContext::ForPainter(&painter);
        view.PaintView(dc.get(), nullptr);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DesignerOpenAndPaintFirstPage)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ReferenceGraphicsScenes(benchmark::State& state)
{
    const int64_t objects = state.range(0);
    QImage picture(kViewWidth, kViewHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        std::vector<std::unique_ptr<QGraphicsScene>> scenes;
        for (int p = 0; p < kOpenPages; ++p) {
            auto scene = std::make_unique<QGraphicsScene>(0, 0, 8500, 11000);
            for (int64_t i = p; i < objects; i += kOpenPages) {
                const plat::Rect rect = RectangleAt(i);
                scene->addRect(rect.left, rect.top, rect.Width(), rect.Height());
            }
            scenes.push_back(std::move(scene));
        }
        picture.fill(Qt::white);
        QPainter painter(&picture);
        scenes.front()->render(&painter, QRectF(0, 0, kViewWidth, kViewHeight), QRectF(0, 0, kViewWidth, kViewHeight));
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.SetComplexityN(objects);
}
BENCHMARK(BM_ReferenceGraphicsScenes)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
