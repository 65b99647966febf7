// A page of N text objects (labels, edit fields and combo boxes in equal parts; the fields
// in fill-in mode with their values in the database) painted through DrawPage at zoom 1.0
// and printed to PDF through PrintPage, against plain QTextDocument laying out and drawing
// the same N texts at the same places. Target: within 2.5 times the baseline at 500
// objects, and linear from 100 to 1,000.
//
// The page benchmarks run the baseline for the same N right after each of their own
// iterations (outside their timing) and report ratio = page time / baseline time (target:
// ratio <= 2.5).
// Each first paints or prints once untimed, as a view has painted before it repaints; the
// Cold benchmarks paint and print a page that has just been built, so that every text is
// laid out for the first time.
#include "bench/BaselineRatio.h"
#include "bench/FormDocumentFixture.h"
#include "bench/GlobalBlock.h"
#include "bench/QtBenchmarkMain.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/api/DCState.h"
#include "document/api/IFileComponent.h"
#include "platform/tests/ScrollingView.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/DeviceContext.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The forms' length unit per inch, and the screen's pixels per inch at zoom 1.0.
constexpr LONG kInch = 1270;
constexpr int kScreenDpi = 96;
// A fixed 17 x 22 inch page (coordinates stay within the 16-bit range the painting clip
// covers): ten columns of cells inside half-inch margins, as many rows as the objects need.
constexpr LONG kPageWidth = 17 * kInch;
constexpr LONG kPageHeight = 22 * kInch;
constexpr LONG kPageMargin = kInch / 2;
constexpr int kColumns = 10;
constexpr LONG kCellWidth = 3 * kInch / 2;
constexpr LONG kCellHeight = kInch / 5;
constexpr int kMaxObjects = kColumns * ((kPageHeight - 2 * kPageMargin) / kCellHeight);
static_assert(2 * kPageMargin + kColumns * kCellWidth <= kPageWidth);
static_assert(kMaxObjects >= 1000);
// The text objects' margins on each side.
constexpr LONG kMargin = 25;
constexpr int kPrintDpi = 600;

const int32_t kKinds[] = {kKindStatic, kKindEdit, kKindCombo};

std::string TextOf(int i)
{
    switch (i % 3) {
    case 0: return "Label " + std::to_string(i) + " with words";
    case 1: return "Value " + std::to_string(i);
    default: return "Choice " + std::to_string(i);
    }
}

plat::Rect CellOf(int i)
{
    const LONG left = kPageMargin + (i % kColumns) * kCellWidth;
    const LONG top = kPageMargin + (i / kColumns) * kCellHeight;
    return {left, top, left + kCellWidth, top + kCellHeight};
}

// A form document of objects text objects on one page, in a view (with the scroll bars the
// document drives) that shows the whole page.
class TextPage {
public:
    explicit TextPage(int objects)
    {
        IDBRecordSet* records = nullptr;
        m_doc = NewFormDocument(&records);

        Check(objects <= kMaxObjects);
        // The whole page at zoom 1.0 with room around it for the desk and the scroll bars;
        // the view comes first, so that the zoom lays the page out in it.
        const int width = kPageWidth * kScreenDpi / kInch + 64;
        const int height = kPageHeight * kScreenDpi / kInch + 64;
        m_size = QSize(width, height);
        Check(m_view.CreateWithBars(width, height));
        m_doc->SetViewWindow(&m_view);

        CVlxLayerBase* layer = AddPage(m_doc.Get(), kPageWidth, kPageHeight);

        std::vector<IObjComponent*> fields;
        for (int i = 0; i < objects; ++i) {
            CVlxObjectBase* object = nullptr;
            Check(SUCCEEDED(m_doc->CreateObject(&object, kKinds[i % 3])) && object);
            IObjComponent* core = object->Core();
            core->SetId(i + 1);
            plat::ComPtr<IRectStyle> style;
            core->QueryInterface(IID_IRectStyle, style.PutVoid());
            const plat::Rect cell = CellOf(i);
            style->SetRect(&cell);
            core->SetLayer(layer);
            layer->GetObjectList()->push_back(object);
            if (i % 3 == 0) {
                plat::ComPtr<ITextObject> text;
                core->QueryInterface(IID_ITextObject, text.PutVoid());
                text->SetRtfHandle(
                    BlockOf("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 " + TextOf(i) + "\\par}"));
            } else {
                plat::ComPtr<IDrawObject> draw;
                core->QueryInterface(IID_IDrawObject, draw.PutVoid());
                draw->RegisterField();
                fields.push_back(core);
            }
        }
        Check(SUCCEEDED(records->Open(kDBStateOpen)) && SUCCEEDED(records->InsertRecordSet(-1)) &&
              SUCCEEDED(records->InsertRows(0, 1)));
        for (IObjComponent* field : fields)
            Check(SUCCEEDED(m_doc->SetFieldText(field, 0, TextOf(static_cast<int>(field->GetId()) - 1).c_str())));
        m_doc->SetWorkingMode(1);
    }
    ~TextPage()
    {
        m_doc->SetViewWindow(nullptr);
        m_doc->ClearDocument();
    }

    IFileComponent* Doc() const { return m_doc.Get(); }
    QSize ViewSize() const { return m_size; }
    // Where a document rectangle falls in the view.
    QRect Client(plat::Rect rect) const
    {
        m_doc->DocToClient(&rect.left, &rect.top);
        m_doc->DocToClient(&rect.right, &rect.bottom);
        return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }

private:
    plat::ComPtr<IFileComponent> m_doc;
    formtest::ScrollingView m_view;
    QSize m_size;
};

// Paper as large as the page, without margins, so that every object reaches the PDF.
void SetPaper(QPdfWriter& writer)
{
    const QSizeF inches(double(kPageWidth) / kInch, double(kPageHeight) / kInch);
    writer.setPageLayout(QPageLayout(QPageSize(inches, QPageSize::Inch), QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(kPrintDpi);
}

void ObjectCounts(benchmark::internal::Benchmark* bench)
{
    for (int n : {100, 500, 1000}) bench->Arg(n);
    bench->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

// The baseline: each text laid out by a fresh QTextDocument in Arial 10 points at the width
// of the object's text rectangle and drawn at its place. scale maps screen pixels to the
// device's.
void DrawPlainTexts(QPainter& painter, const std::vector<QRect>& places, const std::vector<QString>& texts,
                    double scale)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    for (size_t i = 0; i < places.size(); ++i) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(font);
        document.setPlainText(texts[i]);
        const QRect& place = places[i];
        document.setTextWidth(place.width());
        painter.save();
        painter.scale(scale, scale);
        painter.translate(place.topLeft());
        document.drawContents(&painter, QRectF(0, 0, place.width(), place.height()));
        painter.restore();
    }
}

// The objects' text rectangles in screen pixels: where the view shows them, and where they
// fall on the paper (before scaling to the printer's resolution).
struct PlainTexts {
    explicit PlainTexts(int objects, const TextPage& page)
    {
        const auto pixels = [](LONG units) { return static_cast<int>(units * kScreenDpi / kInch); };
        for (int i = 0; i < objects; ++i) {
            const plat::Rect cell = CellOf(i);
            const plat::Rect text{cell.left + kMargin, cell.top + kMargin, cell.right - kMargin, cell.bottom - kMargin};
            viewPlaces.push_back(page.Client(text));
            paperPlaces.push_back(QRect(pixels(text.left), pixels(text.top), pixels(text.right - text.left),
                                        pixels(text.bottom - text.top)));
            texts.push_back(QString::fromStdString(TextOf(i)));
        }
    }
    std::vector<QRect> viewPlaces;
    std::vector<QRect> paperPlaces;
    std::vector<QString> texts;
};

// ---- one step of each side -------------------------------------------------------------------

void PaintPage(const TextPage& page, QImage& image) { PaintWholePage(page.Doc(), image); }

// The PDF's size in bytes.
size_t PrintPage(const TextPage& page)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        SetPaper(writer);
        auto dc = plat::DeviceContext::ForPrinter(&writer);
        dc->StartDoc("bench");
        dc->StartPage();
        page.Doc()->PrintPage(dc.get(), 0);
        dc->EndPage();
        dc->EndDoc();
    }
    return static_cast<size_t>(buffer.size());
}

void PaintPlain(const PlainTexts& plain, QImage& image)
{
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawPlainTexts(painter, plain.viewPlaces, plain.texts, 1.0);
}

void PrintPlain(const PlainTexts& plain)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    SetPaper(writer);
    QPainter painter(&writer);
    DrawPlainTexts(painter, plain.paperPlaces, plain.texts, double(kPrintDpi) / kScreenDpi);
    painter.end();
}

// A benchmark that drew nothing would measure nothing: every kind of object (the first
// three) must have put dark pixels into its text rectangle.
void CheckTextsPainted(const TextPage& page, const QImage& image)
{
    for (int i = 0; i < 3; ++i) {
        const plat::Rect cell = CellOf(i);
        const QRect text =
            page.Client({cell.left + kMargin, cell.top + kMargin, cell.right - kMargin, cell.bottom - kMargin});
        bool inked = false;
        for (int y = text.top(); y <= text.bottom() && !inked; ++y)
            for (int x = text.left(); x <= text.right() && !inked; ++x) inked = qGray(image.pixel(x, y)) < 128;
        Check(inked);
    }
}

// ---- benchmarks ------------------------------------------------------------------------------

void BM_PaintTextPage(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    TextPage page(objects);
    const PlainTexts plain(objects, page);
    QImage image(page.ViewSize(), QImage::Format_RGB32);
    QImage plainImage(page.ViewSize(), QImage::Format_RGB32);
    PaintPage(page, image);
    CheckTextsPainted(page, image);
    PaintPlain(plain, plainImage);
    MeasureAgainstBaseline(
        state, objects, NoPreparation, [&] { PaintPage(page, image); }, [&] { PaintPlain(plain, plainImage); });
}
BENCHMARK(BM_PaintTextPage)->Apply(ObjectCounts);

void BM_PrintTextPage(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    TextPage page(objects);
    const PlainTexts plain(objects, page);
    size_t bytes = PrintPage(page);
    PrintPlain(plain);
    MeasureAgainstBaseline(
        state, objects, NoPreparation, [&] { bytes = PrintPage(page); }, [&] { PrintPlain(plain); });
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PrintTextPage)->Apply(ObjectCounts);

// The first paint and the first print of a page just built (the building untimed).
void BM_PaintTextPageCold(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    std::unique_ptr<TextPage> page;
    std::unique_ptr<PlainTexts> plain;
    QImage image;
    const auto build = [&] {
        page.reset();
        page = std::make_unique<TextPage>(objects);
        plain = std::make_unique<PlainTexts>(objects, *page);
        image = QImage(page->ViewSize(), QImage::Format_RGB32);
        // The first write into a new image's memory faults its pages in; the baseline draws
        // into the same image after the page, so neither side pays for that.
        image.fill(Qt::white);
    };
    MeasureAgainstBaseline(
        state, objects, build, [&] { PaintPage(*page, image); }, [&] { PaintPlain(*plain, image); });
}
BENCHMARK(BM_PaintTextPageCold)->Apply(ObjectCounts)->Iterations(5);

void BM_PrintTextPageCold(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    std::unique_ptr<TextPage> page;
    std::unique_ptr<PlainTexts> plain;
    const auto build = [&] {
        page.reset();
        page = std::make_unique<TextPage>(objects);
        plain = std::make_unique<PlainTexts>(objects, *page);
    };
    MeasureAgainstBaseline(
        state, objects, build, [&] { PrintPage(*page); }, [&] { PrintPlain(*plain); });
}
BENCHMARK(BM_PrintTextPageCold)->Apply(ObjectCounts)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
