// A mail merge printed through the print control: a one-page form of 20 edit fields bound
// to 20 columns, one record set per printed page, 1,000 and 10,000 record sets. The host
// answers Draw by making record set CurPage - 1 current and printing the form page into
// the control's printer context; the job goes to a PDF file through the print-to-file
// path. The floor is a plain QPdfWriter loop drawing the same 20 texts and frames on each
// page, run for the same count right after each iteration (outside its timing).
//
// Reported: pages_per_s (the job's pages per second), floor_pages_per_s, ratio (job time /
// floor time; target <= 2) and peak_mb (the peak resident memory the job adds; target:
// 10,000 pages at most 1.2x the peak of 1,000, and at most 11x their time). The time a
// page takes in the job's first and last tenth (first_tenth_ms, last_tenth_ms) shows
// whether pages grow dearer as the job goes on: on a loaded machine the time between
// sizes moves with the load, these two less so.
#include "bench/BenchCheck.h"
#include "bench/FormDocumentFixture.h"
#include "bench/QtBenchmarkMain.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "controls/print/Pressbox.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/core/DialogHook.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrintDialog.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr LONG kInch = 1270;
constexpr int kFields = 20;
constexpr LONG kFieldLeft = kInch;
constexpr LONG kFieldWidth = 5 * kInch;
constexpr LONG kFieldHeight = kInch / 3;
constexpr int kPdfDpi = 600;

plat::Rect FieldRect(int i)
{
    const LONG top = kInch + i * (kFieldHeight + kInch / 10);
    return {kFieldLeft, top, kFieldLeft + kFieldWidth, top + kFieldHeight};
}

std::string ValueOf(int record, int field)
{
    return "Record " + std::to_string(record + 1) + ", column " + std::to_string(field + 1);
}

// Resident and peak resident memory in kB (/proc/self/status).
long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return 0;
}

// Starts a new peak: the kernel resets VmHWM to the current resident size.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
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
        Check(SUCCEEDED(m_records->Open(kDBStateOpen)));
        for (int record = 0; record < records; ++record) {
            Check(SUCCEEDED(m_records->InsertRecordSet(-1)) && SUCCEEDED(m_records->SetCurrentRecordSet(record)) &&
                  SUCCEEDED(m_records->InsertRows(0, 1)));
            for (int field = 0; field < kFields; ++field)
                Check(SUCCEEDED(m_doc->SetFieldText(m_fields[field], 0, ValueOf(record, field).c_str())));
        }
        m_doc->SetWorkingMode(1);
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

// The host: the control in a hidden window, printing every record set to path.
class MergeHost {
public:
    MergeHost(MergeForm& form, int records, std::string path) : m_form(form), m_records(records), m_path(std::move(path))
    {
        Check(m_parent.Create("host", plat::WS_OVERLAPPED, plat::Rect(0, 0, 400, 300), nullptr));
        m_site.OnEvent(DIID__DPressboxEvents, DISPID_PRESSBOXEVENT_PREPAREPRINTING, [this](const auto&) {
            m_site.InvokeHelper(DISPID_PRESSBOX_MAXPAGE, DISPATCH_PROPERTYPUT, nullptr, {plat::Variant::I4(m_records)});
            m_site.InvokeHelper(DISPID_PRESSBOX_MINPAGE, DISPATCH_PROPERTYPUT, nullptr, {plat::Variant::I4(1)});
        });
        m_site.OnEvent(DIID__DPressboxEvents, DISPID_PRESSBOXEVENT_DRAW, [this](const std::vector<plat::Variant>& args) {
            plat::Variant page;
            m_site.InvokeHelper(DISPID_PRESSBOX_CURPAGE, DISPATCH_PROPERTYGET, &page);
            m_form.PrintRecord(reinterpret_cast<plat::DeviceContext*>(args.at(0).AsIntPtr()), page.AsI4() - 1);
            ++m_pages;
            MarkTenths();
        });
        Check(m_site.CreateControl(ProgId_PrintXCtrl, "", plat::WS_CHILD, plat::Rect(0, 0, 400, 300),
                                   m_parent.GetSafeHwnd(), 1));
    }
    ~MergeHost()
    {
        m_site.DestroyControl();
        m_parent.DestroyWindow();
    }

    // One job: every page to the PDF file. Returns the pages drawn.
    int Print()
    {
        m_pages = 0;
        m_marks.clear();
        plat::SetModalHook([this](const plat::ModalRequest& request) -> int {
            if (request.kind == "print") {
                auto* dialog = static_cast<plat::PrintDialog*>(request.dialog);
                plat::PrinterSettings pdf;
                pdf.names = plat::DevNames{"pdf", plat::kPdfPrinterName, "FILE:", false};
                pdf.devMode.deviceName = plat::kPdfPrinterName;
                pdf.devMode.paperSize = plat::DMPAPER_LETTER;
                pdf.devMode.printQuality = pdf.devMode.yResolution = kPdfDpi;
                pdf.devMode.fields = plat::DM_PAPERSIZE | plat::DM_PRINTQUALITY | plat::DM_YRESOLUTION;
                dialog->settings = pdf;
                dialog->flags |= plat::PD_PRINTTOFILE;
                return plat::IDOK;
            }
            if (request.kind == "file-save") {
                static_cast<plat::FileDialog*>(request.dialog)->path = m_path;
                return plat::IDOK;
            }
            return plat::IDCANCEL;
        });
        m_site.InvokeHelper(DISPID_PRESSBOX_PRINT, DISPATCH_METHOD, nullptr, {plat::Variant::Str("Merge")});
        plat::SetModalHook({});
        return m_pages;
    }

    // Milliseconds a page took in the last job's first and last tenth.
    double FirstTenthMs() const { return TenthMs(0); }
    double LastTenthMs() const { return TenthMs(2); }

private:
    using Clock = std::chrono::steady_clock;

    int Tenth() const { return std::max(m_records / 10, 1); }

    // Marks the end of the first page, of the first tenth after it, and of the pages
    // before and at the end of the last tenth.
    void MarkTenths()
    {
        if (m_pages == 1 || m_pages == Tenth() + 1 || m_pages == m_records - Tenth() || m_pages == m_records)
            m_marks.push_back(Clock::now());
    }

    double TenthMs(std::size_t first) const
    {
        if (m_marks.size() < 4) return 0;
        return std::chrono::duration<double, std::milli>(m_marks[first + 1] - m_marks[first]).count() / Tenth();
    }

    MergeForm& m_form;
    int m_records;
    std::string m_path;
    plat::Window m_parent;
    plat::ControlSite m_site;
    int m_pages = 0;
    std::vector<Clock::time_point> m_marks;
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
    using Clock = std::chrono::steady_clock;
    const int records = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    const std::string path = QDir(folder.path()).filePath("merge.pdf").toStdString();
    const QString floorPath = QDir(folder.path()).filePath("floor.pdf");
    MergeForm form(records);
    MergeHost host(form, records, path);

    double jobSeconds = 0;
    double floorSeconds = 0;
    long peakKb = 0;
    double firstTenthMs = 0;
    double lastTenthMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long before = StatusKb("VmRSS:");
        ResetPeak();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        Check(host.Print() == records);
        jobSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        firstTenthMs += host.FirstTenthMs();
        lastTenthMs += host.LastTenthMs();
        peakKb = std::max(peakKb, StatusKb("VmHWM:") - before);
        Check(QFile(QString::fromStdString(path)).size() > 0);
        const Clock::time_point floorStart = Clock::now();
        PrintFloor(records, floorPath);
        floorSeconds += std::chrono::duration<double>(Clock::now() - floorStart).count();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["pages_per_s"] = records * iterations / jobSeconds;
    state.counters["floor_pages_per_s"] = floorSeconds > 0 ? records * iterations / floorSeconds : 0;
    state.counters["ratio"] = floorSeconds > 0 ? jobSeconds / floorSeconds : 0;
    state.counters["peak_mb"] = peakKb / 1024.0;
    state.counters["first_tenth_ms"] = firstTenthMs / iterations;
    state.counters["last_tenth_ms"] = lastTenthMs / iterations;
    state.counters["pdf_bytes_per_page"] = double(QFile(QString::fromStdString(path)).size()) / records;
    state.counters["floor_pdf_bytes_per_page"] = double(QFile(floorPath).size()) / records;
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_MergePrint)->Arg(1000)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
