// A mail merge printed through the print control: a one-page form of 20 edit fields bound
// to 20 columns, one record set per printed page, 1,000 and 10,000 record sets. The floor is
// a plain QPdfWriter loop drawing the same 20 texts and frames on each page. What the case
// reports, and its targets: bench/MergePrintJob.h.
#include "bench/BenchCheck.h"
#include "bench/FormDocumentFixture.h"
#include "bench/MergePrintJob.h"
#include "bench/QtBenchmarkMain.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "controls/print/api/Pressbox.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/print/PaperSizes.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr LONG kInch = 1270;
constexpr int kFields = 20;
constexpr LONG kFieldLeft = kInch;
constexpr LONG kFieldWidth = 5 * kInch;
constexpr LONG kFieldHeight = kInch / 3;
constexpr int kPdfDpi = merge::kPdfDpi;

plat::Rect FieldRect(int i)
{
    const LONG top = kInch + i * (kFieldHeight + kInch / 10);
    return {kFieldLeft, top, kFieldLeft + kFieldWidth, top + kFieldHeight};
}

std::string ValueOf(int record, int field)
{
    return "Record " + std::to_string(record + 1) + ", column " + std::to_string(field + 1);
}

// The form: one Letter page with 20 edit fields, each bound to its own column, and
// records record sets of one row each.
class MergeForm {
public:
    explicit MergeForm(int records)
    {
        m_doc = NewFormDocument(&m_records);
        CVlxLayerBase* layer = AddPage(m_doc.Get(), 17 * kInch / 2, 11 * kInch);
        for (int i = 0; i < kFields; ++i) {
            CVlxObjectBase* object = nullptr;
            Check(SUCCEEDED(m_doc->CreateObject(&object, kKindEdit)) && object);
            IObjComponent* core = object->Core();
            core->SetId(i + 1);
            plat::ComPtr<IRectStyle> style;
            core->QueryInterface(IID_IRectStyle, style.PutVoid());
            const plat::Rect rect = FieldRect(i);
            style->SetRect(&rect);
            core->SetLayer(layer);
            layer->GetObjectList()->push_back(object);
            plat::ComPtr<IDrawObject> draw;
            core->QueryInterface(IID_IDrawObject, draw.PutVoid());
            draw->RegisterField();
            m_fields.push_back(core);
        }
        merge::FillRecordSets(m_doc.Get(), m_records, m_fields, records, ValueOf);
    }
    ~MergeForm() { m_doc->ClearDocument(); }

    void PrintRecord(plat::DeviceContext* dc, long record)
    {
        m_records->SetCurrentRecordSet(record);
        m_doc->PrintPage(dc, 0);
    }

private:
    plat::ComPtr<IFileComponent> m_doc;
    IDBRecordSet* m_records = nullptr;
    std::vector<IObjComponent*> m_fields;
};

// The floor: the same texts and frames drawn straight into a QPdfWriter, one page each.
void PrintFloor(int records, const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(kPdfDpi);
    QPainter painter(&writer);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    painter.setFont(font);
    const double scale = double(kPdfDpi) / kInch;
    for (int record = 0; record < records; ++record) {
        if (record > 0) writer.newPage();
        for (int field = 0; field < kFields; ++field) {
            const plat::Rect r = FieldRect(field);
            const QRectF box(r.left * scale, r.top * scale, r.Width() * scale, r.Height() * scale);
            painter.drawRect(box);
            painter.drawText(box.adjusted(20, 0, -20, 0), Qt::AlignVCenter | Qt::AlignLeft,
                             QString::fromStdString(ValueOf(record, field)));
        }
    }
}

void BM_MergePrint(benchmark::State& state)
{
    MergeForm form(static_cast<int>(state.range(0)));
    merge::RunMergeCase(
        state, [&form](plat::DeviceContext* dc, long record) { form.PrintRecord(dc, record); }, plat::DMPAPER_LETTER,
        &PrintFloor);
}
BENCHMARK(BM_MergePrint)
    ->ArgsProduct({{1000, 10000}, {1, 0}})
    ->ArgNames({"pages", "tuned"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
