// Exporting a form to the PDF filter: N text lines in five-line labels (N / 5 labels) and
// a table of 8 cells across with one row per 20 lines (50 rows at 1,000 lines), each
// object exported through the PDF filter into a PDF file, against QPdfWriter drawing the
// same N lines with QTextLayout into a PDF file beside it, run after each timed export
// (ratio = export time / baseline time). Both files embed their fonts and compress their
// pages. Target: within 1x the baseline at 1,000 lines, and linear from 200 to 2,000
// lines.
#include "bench/BaselineRatio.h"
#include "bench/BenchCheck.h"
#include "bench/GlobalBlock.h"
#include "bench/QtBenchmarkMain.h"
#include "common/VlxObjectBase.h"
#include "document/api/testing/NullFileComponent.h"
#include "export/api/IExportPDF.h"
#include "export/pdf/ExportPDF.h"
#include "objects/CVlxTableObjCo.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/text/CVlxEditObjCo.h"
#include "objects/text/CVlxStaticObjCo.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Object.h"
#include "platform/com/Server.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr LONG kInch = 1270;
constexpr int kLinesPerLabel = 5;
constexpr int kLinesPerTableRow = 20;
constexpr int kTableCells = 8;
constexpr LONG kLabelWidth = 3 * kInch;
constexpr LONG kLabelHeight = kInch;

std::string LineText(int label, int line)
{
    return "Label " + std::to_string(label) + " line " + std::to_string(line) + " with a few words";
}

// The objects' document: it makes the table's cell objects and keeps the form in design
// mode.
class FormDocument : public NullFileComponent {
public:
    HRESULT GetWorkingMode(int16_t* mode) override
    {
        if (!mode) return E_FAIL;
        *mode = 0;
        return S_OK;
    }
    HRESULT CreateObject(CVlxObjectBase** out, LONG kind) override
    {
        if (!out) return E_FAIL;
        *out = Make(kind);
        return *out ? S_OK : E_FAIL;
    }
    CVlxObjectBase* Make(LONG kind)
    {
        CVlxObjComponent* component = nullptr;
        if (kind == kKindStatic) component = new CVlxStaticObjCo();
        else if (kind == kKindEdit) component = new CVlxEditObjCo();
        else if (kind == kKindTable) component = new CVlxTableObjCo();
        if (!component) return nullptr;
        auto* proxy = new CVlxObjectBase();
        proxy->AttachComObject(static_cast<IObjComponent*>(component));
        component->Release();
        proxy->Core()->SetKind(kind);
        proxy->Core()->SetDocument(static_cast<IFileComponent*>(this));
        return proxy;
    }
};

// The labels and the table of one form.
class ExportForm {
public:
    explicit ExportForm(int lines) : m_doc(plat::ComPtr<FormDocument>::Attach(new FormDocument()))
    {
        for (int i = 0; i < lines / kLinesPerLabel; ++i) AddLabel(i);
        AddTable(lines / kLinesPerTableRow);
    }
    ~ExportForm()
    {
        for (CVlxObjectBase* object : m_objects) delete object;
    }
    ExportForm(const ExportForm&) = delete;
    ExportForm& operator=(const ExportForm&) = delete;

    void Export(IUnknown* sink)
    {
        for (CVlxObjectBase* object : m_objects) object->DrawObject()->Export(sink, 0, 0, 0);
    }

private:
    IObjComponent* Add(LONG kind, const plat::Rect& rect)
    {
        CVlxObjectBase* object = m_doc->Make(kind);
        Check(object != nullptr);
        m_objects.push_back(object);
        IObjComponent* core = object->Core();
        core->SetId(static_cast<LONG>(m_objects.size()));
        plat::ComPtr<IRectStyle> style;
        core->QueryInterface(IID_IRectStyle, style.PutVoid());
        style->SetRect(&rect);
        return core;
    }

    void AddLabel(int i)
    {
        const LONG top = (i % 10) * kLabelHeight;
        IObjComponent* core = Add(kKindStatic, {0, top, kLabelWidth, top + kLabelHeight});
        plat::ComPtr<ITextObject> text;
        core->QueryInterface(IID_ITextObject, text.PutVoid());
        TextFormat format;
        text->GetTextFormat(&format);
        format.multiLine = 1;
        text->SetTextFormat(&format);
        std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 ";
        for (int line = 0; line < kLinesPerLabel; ++line) rtf += LineText(i, line) + "\\par ";
        text->SetRtfHandle(BlockOf(rtf + "}"));
    }

    void AddTable(LONG rows)
    {
        const LONG width = kTableCells * 1000;
        IObjComponent* core = Add(kKindTable, {0, 0, width, 250 + rows * 250});
        plat::ComPtr<ITableObject> table;
        core->QueryInterface(IID_ITableObject, table.PutVoid());
        Check(SUCCEEDED(table->InitCells()));
        const plat::Rect labels{0, 0, width, 250};
        const plat::Rect fields{0, 250, width, 500};
        table->SetCellRect(table->GetLabelRoot(), &labels);
        table->VisitCells(table->GetLabelRoot(), &labels);
        table->SetCellRect(table->GetFieldRoot(), &fields);
        table->VisitCells(table->GetFieldRoot(), &fields);
        table->SplitCell(table->GetFieldRoot(), kTableCells, TRUE, TRUE);
        TableFormatBlock format;
        table->GetTableFormat(&format);
        format.rows = rows;
        format.labelRowShown = 0;
        table->SetTableFormat(&format);
    }

    plat::ComPtr<FormDocument> m_doc;
    std::vector<CVlxObjectBase*> m_objects;
};

void LineCounts(benchmark::internal::Benchmark* bench)
{
    for (int n : {200, 1000, 2000}) bench->Arg(n);
    bench->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

// The form exported through the PDF filter into a file at path, on one A4 page.
void ExportToPdfFile(ExportForm& form, const std::string& path)
{
    plat::ComPtr<IExportPDF> filter;
    plat::com::CreateObject<ExportPDF>(CLSID_ExportPDF, IID_IExportPDF, filter.PutVoid());
    Check(filter.Get() != nullptr);
    LONG result = 0;
    filter->SetFileName(path.c_str());
    filter->SetProgramName("Vellumix");
    filter->StartExportDoc(&result);
    filter->SetPageWidth(10500);
    filter->SetPageHeight(14850);
    filter->SetTotalPages(1);
    filter->SetCurrentPage(1);
    filter->StartExportPage(&result);
    form.Export(filter.Get());
    filter->EndExportPage(&result);
    filter->EndExportDoc(&result);
}

// The baseline: the same lines laid out with QTextLayout and drawn into a PDF file at path.
void DrawLinesToPdf(int lines, const QString& path)
{
    QFont font("Arial");
    font.setPointSize(10);
    QPdfWriter writer(path);
    writer.setResolution(600);
    QPainter painter(&writer);
    for (int i = 0; i < lines; ++i) {
        const int label = i / kLinesPerLabel;
        QTextLayout layout(QString::fromStdString(LineText(label, i % kLinesPerLabel)), font, &writer);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(3 * 600);
        layout.endLayout();
        layout.draw(&painter, QPointF(100, 100 + (i % 60) * 100));
        if (i % 60 == 59) writer.newPage();
    }
    painter.end();
}

void BM_ExportFormToPdf(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    ExportForm form(lines);
    QTemporaryDir folder;
    const std::string exported = folder.filePath("export.pdf").toStdString();
    const QString drawn = folder.filePath("baseline.pdf");
    // Once untimed, as a form exported before: what only a first export does stays out.
    ExportToPdfFile(form, exported);
    DrawLinesToPdf(lines, drawn);
    MeasureAgainstBaseline(
        state, lines, NoPreparation, [&] { ExportToPdfFile(form, exported); }, [&] { DrawLinesToPdf(lines, drawn); });
    Check(QFileInfo(QString::fromStdString(exported)).size() > 0 && QFileInfo(drawn).size() > 0);
}
BENCHMARK(BM_ExportFormToPdf)->Apply(LineCounts);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
