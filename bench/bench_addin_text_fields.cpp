// The add-in server's text fields on one page: 200 circle texts (each a label in a rich-text
// renderer made for the drawing, and its ellipse) painted at zoom 1.0 into an image and
// printed to PDF, 100 times each, against QTextDocument::drawContents plus QPainter ellipses
// for the same texts and rectangles. Goal: within 3x of the reference, and flat per drawing:
// no window is left behind by a drawing.
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/api/OddmentsClasses.h"
#include "bench/BenchCheck.h"
#include "bench/QtBenchmarkMain.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/registry/Registry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextOption>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kFieldsPerKind = 200;
constexpr int kColumns = 10;
constexpr LONG kFieldWidth = 1000; // document units, 1270 to the inch
constexpr LONG kFieldHeight = 600;
constexpr LONG kGap = 100;
constexpr double kPixelsPerUnit = 96.0 / 1270.0;
constexpr int kDrawings = 100;
const char* const kLabel = "Circle Text";

// Oddments registered from a temporary "Objects" folder, with the user's and the class keys
// in temporary places, for the whole run.
void RegisterOddmentsOnce()
{
    static QTemporaryDir folder;
    static const bool registered = [] {
        Check(folder.isValid());
        const QString root = folder.path();
        const QString keys = root + "/classes.ini";
        Check(QFile::copy(QString::fromStdString(plat::ClassKeysFile()), keys));
        QFile::setPermissions(keys, QFile::ReadOwner | QFile::WriteOwner);
        setenv("VLX_CLASS_KEYS_FILE", keys.toUtf8().constData(), 1);
        setenv("VLX_USER_CONFIG_DIR", (root + "/user").toUtf8().constData(), 1);
        plat::ResetRegistryLocations();
        const QString objects = root + "/Objects";
        QDir().mkpath(objects);
        const QString library = objects + "/Oddments.so";
        Check(QFile::copy(QStringLiteral(VLX_ODDMENTS_LIBRARY), library));
        void* handle = dlopen(library.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
        Check(handle != nullptr);
        auto entry = reinterpret_cast<HRESULT (*)(const char*)>(dlsym(handle, "VlxRegisterServer"));
        Check(entry && entry(library.toUtf8().constData()) == S_OK);
        plat::com::ClassKeysChanged();
        plat::RegistryKey::Create(plat::Hive::CurrentUser, "SOFTWARE\\Karvatek Inc\\Vellumix")
            ->SetString("Objects", objects.toStdString());
        return true;
    }();
    Check(registered);
}

plat::Rect FieldRect(int i)
{
    const LONG left = (i % kColumns) * (kFieldWidth + kGap);
    const LONG top = (i / kColumns) * (kFieldHeight + kGap);
    return {left, top, left + kFieldWidth, top + kFieldHeight};
}

// A host of the add-in kind made as the designer makes one, over a creation block.
plat::ComPtr<IDrawObject> NewTextField(IFileComponent* document, const IID& kind, const plat::Rect& area)
{
    plat::ComPtr<IObjComponent> host;
    Check(plat::com::CreateInstanceByProgId(ProgId_VlxExternalObjCo, IID_IObjComponent, host.PutVoid()) == S_OK);
    host->SetDocument(document);
    auto external = host.As<IExternalObject>(IID_IExternalObject);
    AddInIdentityBlock identity;
    identity.server = CLSID_ZavuAddIns;
    identity.kind = kind;
    external->SetAddInIdentity(&identity);
    Check(external->CreateAddIn() == S_OK);
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, 68);
    const int32_t corners[5] = {2, area.left, area.top, area.right, area.bottom};
    std::memcpy(plat::GlobalLock(block), corners, sizeof corners);
    plat::GlobalUnlock(block);
    const plat::Point start{area.left, area.top}, end{area.right, area.bottom};
    external->InitNew(&start, &end, block);
    plat::GlobalFree(block);
    return host.As<IDrawObject>(IID_IDrawObject);
}

struct TextFieldPage {
    plat::ComPtr<IFileComponent> document;
    std::vector<plat::ComPtr<IDrawObject>> fields;
};

TextFieldPage NewPage()
{
    RegisterOddmentsOnce();
    TextFieldPage page;
    Check(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent,
                                            page.document.PutVoid()) == S_OK);
    page.document->SetZoom(0, 1.0);
    for (int i = 0; i < kFieldsPerKind; ++i)
        page.fields.push_back(NewTextField(page.document.Get(), IID_IDBTextAddIn, FieldRect(i)));
    // The date fields join here: kFieldsPerKind hosts of IID_IDateAddIn in the rectangles
    // from FieldRect(kFieldsPerKind + i), and the reference draws their texts and rectangles.
    return page;
}

QImage Canvas()
{
    const int rows = (kFieldsPerKind + kColumns - 1) / kColumns;
    QImage canvas(static_cast<int>(kColumns * (kFieldWidth + kGap) * kPixelsPerUnit) + 10,
                  static_cast<int>(rows * (kFieldHeight + kGap) * kPixelsPerUnit) + 10, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    return canvas;
}

void ZoomOne(plat::DeviceContext* dc, int dotsPerInch)
{
    dc->SetMapMode(plat::MM_ANISOTROPIC);
    dc->SetWindowExt(1270, 1270);
    dc->SetViewportExt(dotsPerInch, dotsPerInch);
}

void DrawPage(const TextFieldPage& page, plat::DeviceContext* dc)
{
    for (const auto& field : page.fields) field->Draw(dc, nullptr, 0, 0);
}

// Windows are what a drawing could leave behind: their count stays the same.
void CheckNothingLeft(qsizetype widgetsBefore)
{
    Check(QApplication::allWidgets().size() == widgetsBefore);
}

void BM_CircleTextsPaint(benchmark::State& state)
{
    const TextFieldPage page = NewPage();
    QImage canvas = Canvas();
    const QImage blank = canvas;
    const qsizetype widgets = QApplication::allWidgets().size();
    for (auto _ : state) {
        canvas.fill(Qt::white);
        auto dc = plat::DeviceContext::ForImage(&canvas);
        ZoomOne(dc.get(), 96);
        DrawPage(page, dc.get());
    }
    Check(canvas != blank);
    CheckNothingLeft(widgets);
    state.SetItemsProcessed(state.iterations() * kFieldsPerKind);
}
BENCHMARK(BM_CircleTextsPaint)->Iterations(kDrawings)->Unit(benchmark::kMillisecond);

void BM_CircleTextsPrintPdf(benchmark::State& state)
{
    const TextFieldPage page = NewPage();
    QTemporaryDir folder;
    const QString path = folder.path() + "/fields.pdf";
    const qsizetype widgets = QApplication::allWidgets().size();
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setResolution(300);
        auto dc = plat::DeviceContext::ForPrinter(&writer);
        dc->StartDoc("fields");
        dc->StartPage();
        ZoomOne(dc.get(), 300);
        DrawPage(page, dc.get());
        dc->EndPage();
        dc->EndDoc();
    }
    Check(QFile(path).size() > 0);
    CheckNothingLeft(widgets);
    state.SetItemsProcessed(state.iterations() * kFieldsPerKind);
}
BENCHMARK(BM_CircleTextsPrintPdf)->Iterations(kDrawings)->Unit(benchmark::kMillisecond);

// The reference: each label laid out by a QTextDocument, centred in its text rectangle, and
// the ellipse around it, drawn with QPainter.
void ReferencePage(QPainter& painter, double pixelsPerUnit)
{
    QTextDocument label;
    label.setPlainText(QString::fromUtf8(kLabel));
    label.setDefaultTextOption(QTextOption(Qt::AlignCenter));
    painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < kFieldsPerKind; ++i) {
        const plat::Rect r = FieldRect(i);
        const QRectF area(r.left * pixelsPerUnit, r.top * pixelsPerUnit, r.Width() * pixelsPerUnit,
                          r.Height() * pixelsPerUnit);
        painter.drawEllipse(area);
        label.setTextWidth(area.width());
        painter.save();
        painter.translate(area.left(), area.center().y() - label.size().height() / 2);
        label.drawContents(&painter);
        painter.restore();
    }
}

void BM_ReferencePaint(benchmark::State& state)
{
    QImage canvas = Canvas();
    for (auto _ : state) {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        ReferencePage(painter, kPixelsPerUnit);
    }
    state.SetItemsProcessed(state.iterations() * kFieldsPerKind);
}
BENCHMARK(BM_ReferencePaint)->Iterations(kDrawings)->Unit(benchmark::kMillisecond);

void BM_ReferencePrintPdf(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/reference.pdf";
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setResolution(300);
        QPainter painter(&writer);
        ReferencePage(painter, 300.0 / 1270.0);
    }
    state.SetItemsProcessed(state.iterations() * kFieldsPerKind);
}
BENCHMARK(BM_ReferencePrintPdf)->Iterations(kDrawings)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks<QApplication>(argc, argv);
}
