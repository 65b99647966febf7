// A table of 50 rows of 8 edit fields (no label row), filled in with a value in every cell,
// painted through DrawPage at zoom 1.0, against the same 400 field objects painted loose
// at the places the table shows them. Target: the table within 1.5 times the loose fields.
#include "bench/FormDocumentFixture.h"
#include "bench/QtBenchmarkMain.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/api/DCState.h"
#include "document/api/IFileComponent.h"
#include "platform/tests/ScrollingView.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/gdi/DeviceContext.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr LONG kInch = 1270;
constexpr int kScreenDpi = 96;
constexpr LONG kPageWidth = 17 * kInch;
constexpr LONG kPageHeight = 22 * kInch;
constexpr LONG kMargin = kInch / 2;
constexpr LONG kRows = 50;
constexpr LONG kColumns = 8;
constexpr LONG kRowHeight = 250;
constexpr LONG kColumnWidth = 3 * kInch / 2;
constexpr LONG kTableId = 1;
static_assert(2 * kMargin + kColumns * kColumnWidth <= kPageWidth);
static_assert(2 * kMargin + kRows * kRowHeight <= kPageHeight);

std::string ValueOf(LONG row, LONG column) { return "Value " + std::to_string(row) + "." + std::to_string(column); }

// The place of a cell of the table's row 0.
plat::Rect ColumnRect(LONG column)
{
    const LONG left = kMargin + column * kColumnWidth;
    return {left, kMargin, left + kColumnWidth, kMargin + kRowHeight};
}

// A form document of one page in fill-in mode, in a view that shows the whole page,
// holding the table; with loose set the table's cell objects are copied to loose fields,
// one per cell and row, and the table is taken off the page.
class TableForm {
public:
    explicit TableForm(bool loose)
    {
        IDBRecordSet* records = nullptr;
        m_doc = NewFormDocument(&records);

        m_size = QSize(kPageWidth * kScreenDpi / kInch + 64, kPageHeight * kScreenDpi / kInch + 64);
        Check(m_view.CreateWithBars(m_size.width(), m_size.height()));
        m_doc->SetViewWindow(&m_view);
        CVlxLayerBase* layer = AddPage(m_doc.Get(), kPageWidth, kPageHeight);

        CVlxObjectBase* tableObject = NewTable(layer);
        plat::ComPtr<ITableObject> table;
        tableObject->Core()->QueryInterface(IID_ITableObject, table.PutVoid());
        std::vector<IObjComponent*> columns;
        for (CVlxTableCell* cell = table->GetFieldRoot(); cell; cell = table->GetNextLabelCell(cell, TRUE))
            if (CVlxObjectBase* object = table->GetCellObject(cell)) columns.push_back(object->Core());
        Check(columns.size() == kColumns);

        if (loose) {
            layer->GetObjectList()->clear();
            m_table = tableObject;
            for (LONG r = 0; r < kRows; ++r)
                for (LONG c = 0; c < kColumns; ++c) m_fields.push_back(LooseCopy(layer, columns[c], r, c));
        }
        Check(SUCCEEDED(records->Open(kDBStateOpen)) && SUCCEEDED(records->InsertRecordSet(-1)) &&
              SUCCEEDED(records->InsertRows(0, kRows)));
        for (LONG r = 0; r < kRows; ++r)
            for (LONG c = 0; c < kColumns; ++c) {
                IObjComponent* field = loose ? m_fields[r * kColumns + c] : columns[c];
                Check(SUCCEEDED(m_doc->SetFieldText(field, loose ? 0 : r, ValueOf(r, c).c_str())));
            }
        m_doc->SetWorkingMode(1);
    }
    ~TableForm()
    {
        m_doc->SetViewWindow(nullptr);
        m_doc->ClearDocument();
        delete m_table;
    }
    TableForm(const TableForm&) = delete;
    TableForm& operator=(const TableForm&) = delete;

    void Paint(QImage& image) const { PaintWholePage(m_doc.Get(), image); }
    QSize ViewSize() const { return m_size; }

private:
    // A table without a label row whose data row is split into the columns.
    CVlxObjectBase* NewTable(CVlxLayerBase* layer)
    {
        CVlxObjectBase* object = nullptr;
        Check(SUCCEEDED(m_doc->CreateObject(&object, kKindTable)) && object);
        IObjComponent* core = object->Core();
        core->SetId(kTableId);
        core->SetLayer(layer);
        layer->GetObjectList()->push_back(object);
        plat::ComPtr<ITableObject> table;
        core->QueryInterface(IID_ITableObject, table.PutVoid());
        Check(table && SUCCEEDED(table->InitCells()));
        TableFormatBlock format;
        table->GetTableFormat(&format);
        format.labelRowShown = 0;
        format.rows = kRows;
        format.rowHeight = kRowHeight;
        table->SetTableFormat(&format);
        const plat::Rect row{kMargin, kMargin, kMargin + kColumns * kColumnWidth, kMargin + kRowHeight};
        table->SetCellRect(table->GetFieldRoot(), &row);
        table->VisitCells(table->GetFieldRoot(), &row);
        Check(table->SplitCell(table->GetFieldRoot(), kColumns, TRUE, TRUE));
        table->AssignCellKeys();
        plat::ComPtr<IRectStyle> style;
        core->QueryInterface(IID_IRectStyle, style.PutVoid());
        const plat::Rect frame{row.left, row.top, row.right, row.top + kRows * kRowHeight};
        style->SetRect(&frame);
        object->DrawObject()->RegisterField();
        return object;
    }

    // A loose copy of a column's field at its place in row r.
    IObjComponent* LooseCopy(CVlxLayerBase* layer, IObjComponent* column, LONG r, LONG c)
    {
        CVlxObjectBase* object = nullptr;
        Check(SUCCEEDED(m_doc->CreateObject(&object, column->GetKind())) && object);
        IObjComponent* core = object->Core();
        Check(SUCCEEDED(object->DrawObject()->CopyFrom(column, FALSE)));
        core->SetParentTableId(0);
        core->SetId(100 + r * kColumns + c);
        plat::ComPtr<IRectStyle> style;
        core->QueryInterface(IID_IRectStyle, style.PutVoid());
        const plat::Rect place = ColumnRect(c).Offsetted(0, r * kRowHeight);
        style->SetRect(&place);
        core->SetLayer(layer);
        layer->GetObjectList()->push_back(object);
        object->DrawObject()->RegisterField();
        return core;
    }

    plat::ComPtr<IFileComponent> m_doc;
    formtest::ScrollingView m_view;
    QSize m_size;
    std::vector<IObjComponent*> m_fields;
    CVlxObjectBase* m_table = nullptr; // taken off the page when the fields are loose
};

void BM_PaintTable(benchmark::State& state)
{
    const TableForm form(false);
    QImage image(form.ViewSize(), QImage::Format_RGB32);
    for (auto _ : state) form.Paint(image);
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_PaintTable)->Unit(benchmark::kMillisecond);

void BM_PaintLooseFields(benchmark::State& state)
{
    const TableForm form(true);
    QImage image(form.ViewSize(), QImage::Format_RGB32);
    for (auto _ : state) form.Paint(image);
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_PaintLooseFields)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
