// Tab out of a field holding a long single line into the field a formula fills with LOWER of
// it: LOWER evaluated over the value, the result put into the second field's editor, the
// focus moved there, and both fields painted again as the store and the formula's result ask
// for. Reference in the same program: QString::toLower of the value, one QTextLayout of the
// result and as many paintings of that layout. And the view painted again over a form whose
// one wrapping field shows such a value, against a QTextDocument of it laid out once at the
// field's width and drawn. Run at 16, 64 and 256 KiB, the ratios stay flat while nothing
// lays out or shapes the text once per painting.
#include "bench/BaselineRatio.h"
#include "bench/FormDocumentFixture.h"
#include "bench/QtBenchmarkMain.h"
#include "bench/RepeatedWords.h"
#include "common/VlxObjectBase.h"
#include "document/api/DCState.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/api/TextFormat.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/tests/ScrollingView.h"
#include "formula/EvalState.h"
#include "formula/FormulaSet.h"
#include "formula/tests/FakeDatabase.h"
#include "formula/tests/FormulaBuilders.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace formula;
using namespace formula::testing;

constexpr uint32_t kLower = 0x80006;
// The store repaints the field left, the formula's result the field entered, and the view
// paints once more when the events settle.
constexpr int kPaintings = 3;

// Words of mixed case and length, size characters in all.
std::string LongText(size_t size) { return RepeatedWords("Field Value With Some Longer Words And Short Ones ", size); }

// Two shown single-line fields, the first focused and holding the value.
class FormScene {
public:
    explicit FormScene(const std::string& value) : m_value(value)
    {
        m_parent.Create("bench", plat::WS_OVERLAPPED, plat::Rect(0, 0, 400, 100), nullptr);
        m_source.Create(plat::WS_CHILD | plat::WS_VISIBLE | plat::ES_AUTOHSCROLL, plat::Rect(10, 10, 310, 34),
                        m_parent.GetSafeHwnd(), 1);
        m_target.Create(plat::WS_CHILD | plat::WS_VISIBLE | plat::ES_AUTOHSCROLL, plat::Rect(10, 50, 310, 74),
                        m_parent.GetSafeHwnd(), 2);
        m_source.SetText(value);
        plat::ShowWindow(m_parent.GetSafeHwnd(), plat::SW_SHOW);
        m_sourceWidget = plat::WidgetFromHandle(m_source.GetSafeHwnd());
        m_targetWidget = plat::WidgetFromHandle(m_target.GetSafeHwnd());
        m_sourceWidget->window()->activateWindow();
        m_set.Init(&m_db);
        Prepare();
    }
    ~FormScene() { m_parent.DestroyWindow(); }

    // The first field focused again, the second empty.
    void Prepare()
    {
        m_target.SetText({});
        plat::SetFocus(m_source.GetSafeHwnd());
        QApplication::processEvents();
    }
    void Tab()
    {
        const std::string typed = m_source.GetText();
        EvalContextScope context(&m_set);
        Node lower = Op(kLower, Text(typed));
        int32_t status = 0;
        lower->Evaluate(&status, 0);
        m_target.SetText(Eval().value);
        plat::SetFocus(m_target.GetSafeHwnd());
        for (int i = 0; i < kPaintings; ++i) {
            m_sourceWidget->repaint();
            m_targetWidget->repaint();
        }
        QApplication::processEvents();
    }

private:
    std::string m_value;
    plat::Window m_parent;
    plat::RichEditCtrl m_source;
    plat::RichEditCtrl m_target;
    QWidget* m_sourceWidget = nullptr;
    QWidget* m_targetWidget = nullptr;
    FakeDatabase m_db;
    FormulaSet m_set;
};

// The floor: the value lowered by Qt, laid out once as one line and painted as often as
// both fields are.
void Floor(const std::string& value)
{
    QTextLayout layout(QString::fromStdString(value).toLower());
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QImage image(300, 24, QImage::Format_RGB32);
    for (int i = 0; i < 2 * kPaintings; ++i) {
        image.fill(Qt::white);
        QPainter painter(&image);
        layout.draw(&painter, QPointF(0, 0));
    }
    benchmark::DoNotOptimize(image.constBits());
}

void BM_TabIntoLowerOfLongField(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    const std::string value = LongText(size);
    FormScene form(value);
    MeasureAgainstBaseline(
        state, static_cast<int>(size), [&] { form.Prepare(); }, [&] { form.Tab(); }, [&] { Floor(value); });
}
BENCHMARK(BM_TabIntoLowerOfLongField)->Arg(16 << 10)->Arg(64 << 10)->Arg(256 << 10)->Unit(benchmark::kMillisecond);

// The forms' length unit per inch and the screen's pixels per inch at zoom 1.0.
constexpr LONG kInch = 1270;
constexpr int kScreenDpi = 96;
constexpr LONG kPageSide = 8 * kInch;
// The field: six inches wide, one inch high, an inch from the page's corner.
constexpr plat::Rect kFieldBox{kInch, kInch, 7 * kInch, 2 * kInch};

// A form in fill-in mode whose one field wraps its lines and holds the value, in a view
// that shows the whole page.
class WrappingFieldPage {
public:
    explicit WrappingFieldPage(const std::string& value)
    {
        IDBRecordSet* records = nullptr;
        m_doc = NewFormDocument(&records);
        const int side = kPageSide * kScreenDpi / kInch + 64;
        m_size = QSize(side, side);
        Check(m_view.CreateWithBars(side, side));
        m_doc->SetViewWindow(&m_view);
        CVlxLayerBase* layer = AddPage(m_doc.Get(), kPageSide, kPageSide);
        CVlxObjectBase* object = nullptr;
        Check(SUCCEEDED(m_doc->CreateObject(&object, kKindEdit)) && object);
        IObjComponent* core = object->Core();
        core->SetId(1);
        plat::ComPtr<IRectStyle> style;
        core->QueryInterface(IID_IRectStyle, style.PutVoid());
        style->SetRect(&kFieldBox);
        core->SetLayer(layer);
        layer->GetObjectList()->push_back(object);
        plat::ComPtr<ITextObject> text;
        core->QueryInterface(IID_ITextObject, text.PutVoid());
        TextFormat format{};
        Check(SUCCEEDED(text->GetTextFormat(&format)));
        format.multiLine = 1;
        Check(SUCCEEDED(text->SetTextFormat(&format)));
        plat::ComPtr<IDrawObject> draw;
        core->QueryInterface(IID_IDrawObject, draw.PutVoid());
        draw->RegisterField();
        Check(SUCCEEDED(records->Open(kDBStateOpen)) && SUCCEEDED(records->InsertRecordSet(-1)) &&
              SUCCEEDED(records->InsertRows(0, 1)));
        Check(SUCCEEDED(m_doc->SetFieldText(core, 0, value.c_str())));
        m_doc->SetWorkingMode(1);
    }
    ~WrappingFieldPage()
    {
        m_doc->SetViewWindow(nullptr);
        m_doc->ClearDocument();
    }

    QSize ViewSize() const { return m_size; }
    // A benchmark that drew nothing would measure nothing: the field's box must hold ink.
    void CheckInked(const QImage& image) const
    {
        plat::Rect box = kFieldBox;
        m_doc->DocToClient(&box.left, &box.top);
        m_doc->DocToClient(&box.right, &box.bottom);
        bool inked = false;
        for (int y = box.top; y < box.bottom && !inked; ++y)
            for (int x = box.left; x < box.right && !inked; ++x) inked = qGray(image.pixel(x, y)) < 128;
        Check(inked);
    }
    void Paint(QImage& image) const { PaintWholePage(m_doc.Get(), image); }

private:
    plat::ComPtr<IFileComponent> m_doc;
    formtest::ScrollingView m_view;
    QSize m_size;
};

void BM_RepaintWrappingLongField(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    const std::string value = LongText(size);
    WrappingFieldPage page(value);
    QImage image(page.ViewSize(), QImage::Format_RGB32);
    // A view has painted once before it repaints.
    page.Paint(image);
    page.CheckInked(image);
    const QRectF box(0, 0, double(kFieldBox.right - kFieldBox.left) * kScreenDpi / kInch,
                     double(kFieldBox.bottom - kFieldBox.top) * kScreenDpi / kInch);
    QTextDocument floor;
    floor.setDocumentMargin(0);
    floor.setPlainText(QString::fromStdString(value));
    floor.setTextWidth(box.width());
    floor.documentLayout()->documentSize();
    QImage floorImage(page.ViewSize(), QImage::Format_RGB32);
    MeasureAgainstBaseline(
        state, static_cast<int>(size), NoPreparation, [&] { page.Paint(image); },
        [&] {
            floorImage.fill(Qt::white);
            QPainter painter(&floorImage);
            floor.drawContents(&painter, box);
        });
}
BENCHMARK(BM_RepaintWrappingLongField)->Arg(16 << 10)->Arg(64 << 10)->Arg(256 << 10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
