// The add-in server's text fields on one page in fill-in mode: 200 circle texts (each a label
// in a rich-text renderer made for the drawing) and 200 date fields (their values shown through
// the date picture) painted at zoom 1.0 into an image and printed to PDF, 100 times each,
// against QTextDocument::drawContents plus QPainter ellipses and rectangles for the same texts.
// Goal: within 3x of the reference, and flat per drawing: no window is left behind by a drawing.
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/api/OddmentsClasses.h"
#include "bench/BenchCheck.h"
#include "bench/OddmentsRegistration.h"
#include "bench/QtBenchmarkMain.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/DeviceContext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextOption>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Two sets of benchmarks share one page layout: add-in fields created through COM interfaces, and
// the same shapes and texts drawn straight with Qt. NewPage does the setup before timing starts:
// it creates the fields, gives the dates a database row and then switches the document's mode.
// Each timed iteration then makes a new device context, scales it with ZoomOne and sends it
// through DrawPage. FieldRect supplies the rectangles to both sides, so a change to the layout
// moves the add-in fields and the reference together.
constexpr int kFieldsPerKind = 200;
constexpr int kColumns = 10;
constexpr LONG kFieldWidth = 1000; // document units, 1270 to the inch
constexpr LONG kFieldHeight = 600;
constexpr LONG kGap = 100;
// Converts document units to pixels at 96 dots per inch: a field 1000 units wide comes out about
// 75.6 pixels wide.
constexpr double kPixelsPerUnit = 96.0 / 1270.0;
constexpr int kDrawings = 100;
const char* const kLabel = "Circle Text";
const char* const kDateValue = "20011231";
const char* const kDateShown = "12/31/01"; // the reference's text of the same length

// Fields fill the grid row by row, ten to a row. Index 13 is column 3 of row 1, so its left edge
// is 3300 and its top 700. Circles use indexes 0 to 199 and dates 200 to 399, which puts the first
// date at top 14000, just below the twenty rows of circles.
plat::Rect FieldRect(int i)
{
    const LONG left = (i % kColumns) * (kFieldWidth + kGap);
    const LONG top = (i / kColumns) * (kFieldHeight + kGap);
    return {left, top, left + kFieldWidth, top + kFieldHeight};
}

// A host of the add-in kind made as the designer makes one, over a creation block.
plat::ComPtr<IObjComponent> NewTextField(IFileComponent* document, const char* hostProgId, const IID& kind,
                                         const plat::Rect& area, LONG id)
{
    plat::ComPtr<IObjComponent> host;
    Check(plat::com::CreateInstanceByProgId(hostProgId, IID_IObjComponent, host.PutVoid()) == S_OK);
    host->SetDocument(document);
    host->SetId(id);
    auto external = host.As<IExternalObject>(IID_IExternalObject);
    AddInIdentityBlock identity;
    // The server class is the same for both kinds of field; the interface id in kind is what tells
    // a circle text from a date. The identity has to be set before CreateAddIn, which gets no
    // arguments of its own.
    identity.server = CLSID_ZavuAddIns;
    identity.kind = kind;
    external->SetAddInIdentity(&identity);
    Check(external->CreateAddIn() == S_OK);
    // GHND asks for movable, zero-filled memory. The pointer is therefore valid only between lock
    // and unlock, and the 48 bytes after the five integers copied below stay zero.
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, 68);
    const int32_t corners[5] = {2, area.left, area.top, area.right, area.bottom};
    std::memcpy(plat::GlobalLock(block), corners, sizeof corners);
    plat::GlobalUnlock(block);
    const plat::Point start{area.left, area.top}, end{area.right, area.bottom};
    external->InitNew(&start, &end, block);
    // The block still belongs to this function after InitNew returns, so it is freed here.
    plat::GlobalFree(block);
    return host;
}

// Members are destroyed in reverse order, so the fields are released before this reference to
// their document is.
struct TextFieldPage {
    plat::ComPtr<IFileComponent> document;
    std::vector<plat::ComPtr<IDrawObject>> fields;
};

// One text column per date field and one record set of one row holding every date.
void GiveDatesTheirValue(IFileComponent* document, const std::vector<plat::ComPtr<IObjComponent>>& dates)
{
    Check(document->CreateDatabase() == S_OK);
    IDBStructure* structure = nullptr;
    IDBRecordSet* records = nullptr;
    document->GetDBComponent(&structure);
    document->GetDBRecordSet(&records);
    Check(structure && records);
    // The columns are added between opening the structure and opening the record set, so the
    // single row inserted afterwards is made with all 200 columns present.
    structure->Open(kDBStateClosed);
    for (const auto& date : dates) {
        LONG key[2] = {};
        // The column is keyed by the two numbers the field itself reports, which is what ties the
        // column to that field.
        date->GetFieldKey(key);
        Check(structure->AddColumn(0, key[0], key[1], "Date") == S_OK);
    }
    Check(records->Open(kDBStateOpen) == S_OK);
    Check(records->InsertRecordSet(-1) == S_OK);
    Check(records->InsertRows(0, 1) == S_OK);
    // Values are set through the fields rather than the record set, and only now, when each field
    // has its column and the row exists.
    for (const auto& date : dates) Check(date->SetFieldValue(kDateValue));
}

TextFieldPage NewPage()
{
    RegisterOddmentsOnce();
    TextFieldPage page;
    Check(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, page.document.PutVoid()) ==
          S_OK);
    page.document->SetZoom(0, 1.0);
    std::vector<plat::ComPtr<IObjComponent>> dates;
    for (int i = 0; i < kFieldsPerKind; ++i) {
        // Ids start at 1 and do not overlap: circles get 1 to 200, and dates, numbered from d, get
        // 201 to 400.
        const auto circle =
            NewTextField(page.document.Get(), ProgId_VlxExternalObjCo, IID_IDBTextAddIn, FieldRect(i), i + 1);
        page.fields.push_back(circle.As<IDrawObject>(IID_IDrawObject));
        const int d = kFieldsPerKind + i;
        dates.push_back(
            NewTextField(page.document.Get(), ProgId_VlxExternalRectObjCo, IID_IDateAddIn, FieldRect(d), d + 1));
        // Circles and dates alternate in the list, so a drawing switches between the two kinds at
        // every step instead of finishing one kind first.
        page.fields.push_back(dates.back().As<IDrawObject>(IID_IDrawObject));
    }
    GiveDatesTheirValue(page.document.Get(), dates);
    // The mode is switched last, once all fields, columns and values are in place.
    page.document->SetWorkingMode(1);
    return page;
}

QImage Canvas()
{
    // Division rounded up: (400 + 9) / 10 gives 40 rows. The image comes to 841 by 2126 pixels,
    // including the 10 spare pixels each way.
    const int rows = (2 * kFieldsPerKind + kColumns - 1) / kColumns;
    QImage canvas(static_cast<int>(kColumns * (kFieldWidth + kGap) * kPixelsPerUnit) + 10,
                  static_cast<int>(rows * (kFieldHeight + kGap) * kPixelsPerUnit) + 10, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    return canvas;
}

void ZoomOne(plat::DeviceContext* dc, int dotsPerInch)
{
    // The mapping mode comes first because, as in GDI, the extents take effect only in a mode that
    // lets the caller set them. After that 1270 units cover dotsPerInch pixels: a field of 1000
    // units is about 76 pixels wide at 96 and 236 at 300.
    dc->SetMapMode(plat::MM_ANISOTROPIC);
    dc->SetWindowExt(1270, 1270);
    dc->SetViewportExt(dotsPerInch, dotsPerInch);
}

void DrawPage(const TextFieldPage& page, plat::DeviceContext* dc)
{
    for (const auto& field : page.fields) field->Draw(dc, nullptr, 0, 0);
}

// Windows are what a drawing could leave behind: their count stays the same.
void CheckNothingLeft(qsizetype widgetsBefore) { Check(QApplication::allWidgets().size() == widgetsBefore); }

void BM_TextFieldsPaint(benchmark::State& state)
{
    const TextFieldPage page = NewPage();
    QImage canvas = Canvas();
    // QImage shares its pixels until one copy is written to, so blank keeps the white picture when
    // the loop first fills canvas.
    const QImage blank = canvas;
    // Counted after the page is built, so widgets made during setup belong to the baseline and
    // only those added by drawing can fail the check.
    const qsizetype widgets = QApplication::allWidgets().size();
    for (auto _ : state) {
        canvas.fill(Qt::white);
        auto dc = plat::DeviceContext::ForImage(&canvas);
        ZoomOne(dc.get(), 96);
        DrawPage(page, dc.get());
    }
    // Guards against timing a page that draws nothing: the last iteration must have changed at
    // least one pixel.
    Check(canvas != blank);
    CheckNothingLeft(widgets);
    // One iteration draws 400 fields, so the reported rate is fields per second, comparable with
    // the reference's.
    state.SetItemsProcessed(state.iterations() * 2 * kFieldsPerKind);
}
BENCHMARK(BM_TextFieldsPaint)->Iterations(kDrawings)->Unit(benchmark::kMillisecond);

void BM_TextFieldsPrintPdf(benchmark::State& state)
{
    const TextFieldPage page = NewPage();
    QTemporaryDir folder;
    const QString path = folder.path() + "/fields.pdf";
    const qsizetype widgets = QApplication::allWidgets().size();
    for (auto _ : state) {
        // Each iteration writes the same path again. The writer is declared before the device
        // context, so the context that uses it is destroyed first.
        QPdfWriter writer(path);
        writer.setResolution(300);
        auto dc = plat::DeviceContext::ForPrinter(&writer);
        dc->StartDoc("fields");
        dc->StartPage();
        // The scale uses 300 to match the writer's resolution; the two must change together or the
        // page comes out at the wrong size.
        ZoomOne(dc.get(), 300);
        DrawPage(page, dc.get());
        dc->EndPage();
        dc->EndDoc();
    }
    // Checked after the loop, when the last writer has been destroyed and the file is complete.
    Check(QFile(path).size() > 0);
    CheckNothingLeft(widgets);
    state.SetItemsProcessed(state.iterations() * 2 * kFieldsPerKind);
}
BENCHMARK(BM_TextFieldsPrintPdf)->Iterations(kDrawings)->Unit(benchmark::kMillisecond);

// The reference: each label laid out by a QTextDocument, centred in its text rectangle, and
// the ellipse around it; each date's text in its rectangle, drawn with QPainter.
void ReferencePage(QPainter& painter, double pixelsPerUnit)
{
    QTextDocument label;
    label.setPlainText(QString::fromUtf8(kLabel));
    label.setDefaultTextOption(QTextOption(Qt::AlignCenter));
    QTextDocument date;
    date.setPlainText(QString::fromUtf8(kDateShown));
    painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
    painter.setBrush(Qt::NoBrush);
    const auto areaOf = [pixelsPerUnit](int i) {
        const plat::Rect r = FieldRect(i);
        return QRectF(r.left * pixelsPerUnit, r.top * pixelsPerUnit, r.Width() * pixelsPerUnit,
                      r.Height() * pixelsPerUnit);
    };
    for (int i = 0; i < kFieldsPerKind; ++i) {
        const QRectF area = areaOf(i);
        painter.drawEllipse(area);
        // The width must be set before the height is read in the translation below, because
        // wrapping decides how tall the text is.
        label.setTextWidth(area.width());
        painter.save();
        // AlignCenter centres the lines across the width only. Moving up from the middle by half
        // the text's height centres them vertically.
        painter.translate(area.left(), area.center().y() - label.size().height() / 2);
        label.drawContents(&painter);
        // Undoes the translation; without it each field's offset would add to the one before.
        painter.restore();
        const QRectF dateArea = areaOf(kFieldsPerKind + i);
        painter.drawRect(dateArea);
        date.setTextWidth(dateArea.width());
        painter.save();
        painter.translate(dateArea.topLeft());
        date.drawContents(&painter);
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
    state.SetItemsProcessed(state.iterations() * 2 * kFieldsPerKind);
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
        // There is no mapping mode here, so the factor scales the rectangles themselves: 1000
        // units become about 236 dots, as in the add-in's printout.
        ReferencePage(painter, 300.0 / 1270.0);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kFieldsPerKind);
}
BENCHMARK(BM_ReferencePrintPdf)->Iterations(kDrawings)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
