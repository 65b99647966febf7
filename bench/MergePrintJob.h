#pragma once
// What the mail-merge benches share: a host that prints one record set per page through the
// print control into a PDF file, the allocator setting both the job and its floor run under,
// and the figures each case reports.
//
// The host answers Draw by printing record set CurPage - 1 into the control's printer context;
// the job goes to a PDF file through the print-to-file path. The floor (a plain QPdfWriter
// loop drawing the same page) runs for the same count right after each iteration, outside its
// timing, under the same allocator setting.
//
// Reported: pages_per_s, floor_pages_per_s, ratio (job time / floor time; target <= 2),
// peak_mb (the peak resident memory the job adds; target: 10,000 pages at most 1.2x the peak
// of 1,000), pdf_bytes_per_page against floor_pdf_bytes_per_page (target: at most 1.3x), and
// the time a page takes in the job's first and last tenth (first_tenth_ms, last_tenth_ms),
// which shows whether pages grow dearer as the job goes on apart from the machine's load.
// Each size runs with the allocator as the program tunes it (tuned:1) and untuned (tuned:0).
#include "bench/BenchCheck.h"
#include "controls/print/api/Pressbox.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/core/AllocatorTuning.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrintDialog.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace merge {

constexpr int kPdfDpi = 600;

// Resident and peak resident memory in kB (/proc/self/status).
inline long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return 0;
}

// Starts a new peak: the kernel resets VmHWM to the current resident size.
inline void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Prints record set record into the printer context.
// One record set a record, each bound field holding the value `valueOf` gives it, and the
// form in its fill-in working mode, as a merge prints it.
inline void FillRecordSets(IFileComponent* doc, IDBRecordSet* records, const std::vector<IObjComponent*>& fields,
                           int count, const std::function<std::string(int record, int field)>& valueOf)
{
    Check(SUCCEEDED(records->Open(kDBStateOpen)));
    for (int record = 0; record < count; ++record) {
        Check(SUCCEEDED(records->InsertRecordSet(-1)) && SUCCEEDED(records->SetCurrentRecordSet(record)) &&
              SUCCEEDED(records->InsertRows(0, 1)));
        for (int field = 0; field < static_cast<int>(fields.size()); ++field)
            Check(SUCCEEDED(doc->SetFieldText(fields[field], 0, valueOf(record, field).c_str())));
    }
    doc->SetWorkingMode(1);
}

using PrintRecordFn = std::function<void(plat::DeviceContext* dc, long record)>;

// The host: the control in a hidden window, printing every record set to path.
class MergeHost {
public:
    MergeHost(PrintRecordFn printRecord, int records, int16_t paperSize, std::string path)
        : m_printRecord(std::move(printRecord)), m_records(records), m_paperSize(paperSize), m_path(std::move(path))
    {
        Check(m_parent.Create("host", plat::WS_OVERLAPPED, plat::Rect(0, 0, 400, 300), nullptr));
        m_site.OnEvent(DIID__DPressboxEvents, DISPID_PRESSBOXEVENT_PREPAREPRINTING, [this](const auto&) {
            m_site.InvokeHelper(DISPID_PRESSBOX_MAXPAGE, DISPATCH_PROPERTYPUT, nullptr, {plat::Variant::I4(m_records)});
            m_site.InvokeHelper(DISPID_PRESSBOX_MINPAGE, DISPATCH_PROPERTYPUT, nullptr, {plat::Variant::I4(1)});
        });
        m_site.OnEvent(
            DIID__DPressboxEvents, DISPID_PRESSBOXEVENT_DRAW, [this](const std::vector<plat::Variant>& args) {
                plat::Variant page;
                m_site.InvokeHelper(DISPID_PRESSBOX_CURPAGE, DISPATCH_PROPERTYGET, &page);
                m_printRecord(reinterpret_cast<plat::DeviceContext*>(args.at(0).AsIntPtr()), page.AsI4() - 1);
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
                pdf.devMode.paperSize = m_paperSize;
                pdf.devMode.printQuality = pdf.devMode.yResolution = kPdfDpi;
                pdf.devMode.fields = plat::DM_PAPERSIZE | plat::DM_PRINTQUALITY | plat::DM_YRESOLUTION;
                dialog->settings = pdf;
                dialog->flags |= plat::PD_PRINTTOFILE;
                dialog->outputFile = m_path;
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

    PrintRecordFn m_printRecord;
    int m_records;
    int16_t m_paperSize;
    std::string m_path;
    plat::Window m_parent;
    plat::ControlSite m_site;
    int m_pages = 0;
    std::vector<Clock::time_point> m_marks;
};

// Runs the case: the job through the control, then the floor (records pages into the file
// it is given), both under the allocator setting of state.range(1).
inline void RunMergeCase(benchmark::State& state, const PrintRecordFn& printRecord, int16_t paperSize,
                         const std::function<void(int records, const QString& path)>& floor)
{
    using Clock = std::chrono::steady_clock;
    const int records = static_cast<int>(state.range(0));
    plat::SetAllocatorTuning(state.range(1) != 0);
    QTemporaryDir folder;
    const std::string path = QDir(folder.path()).filePath("merge.pdf").toStdString();
    const QString floorPath = QDir(folder.path()).filePath("floor.pdf");
    MergeHost host(printRecord, records, paperSize, path);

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
        floor(records, floorPath);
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

} // namespace merge
