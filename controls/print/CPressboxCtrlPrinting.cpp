// Print jobs: the page loop with copies, collation and repeated pages, the status dialog
// and the output file, which appears only when the whole job was written.
#include "controls/print/CPressboxCtrl.h"

#include "controls/print/CPrintStatusDlg.h"
#include "controls/print/api/Pressbox.h"
#include "controls/print/PressboxStrings.h"
#include "controls/print/PressboxWindow.h"
#include "platform/core/CodePage.h"
#include "platform/core/DialogHook.h"
#include "platform/print/PrinterDC.h"
#include "platform/ui/WindowApi.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <string>

#include <sys/stat.h>

using namespace plat;

namespace {

constexpr size_t kDocumentNameBytes = 31;

// While a job runs: the control stays alive (a host may release it from an event) and
// the calls that would start another job return at once.
class JobScope {
public:
    JobScope(IUnknown* control, bool& running) : m_control(control), m_running(running) { m_running = true; }
    ~JobScope() { m_running = false; }
    JobScope(const JobScope&) = delete;
    JobScope& operator=(const JobScope&) = delete;

private:
    ComPtr<IUnknown> m_control;
    bool& m_running;
};

// A file in the target's folder that receives the pages until the job ends well.
std::string ReservePartialFile(const std::string& target)
{
    const QFileInfo info(QString::fromStdString(target));
    QTemporaryFile file(info.absolutePath() + "/." + info.fileName() + ".XXXXXX.part");
    file.setAutoRemove(false);
    if (!file.open()) return {};
    return file.fileName().toStdString();
}

// The mode the finished file gets: an existing target's own, else a new file's under the
// process's umask (the reserved file was made private to the owner).
mode_t FinishedFileMode(const std::string& target)
{
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
    QFile status(QStringLiteral("/proc/self/status"));
    mode_t mask = 022;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) mask = static_cast<mode_t>(line.mid(6).trimmed().toUInt(nullptr, 8));
    }
    return 0666 & ~mask;
}

} // namespace

void CPressboxCtrl::PrintDocument(const std::string& title, bool direct)
{
    if (m_jobRunning) return;
    JobScope scope(static_cast<IDispatch*>(this), m_jobRunning);
    ClosePrintPreview();
    CPrintInfo info;
    info.m_bDirect = direct;
    if (!PreparePrintJob(info)) return;

    std::string output;
    std::string partial;
    if (!StartJob(info, title, &output, &partial)) return;
    bool failed = false;
    RunPageLoop(info, &failed);
    EndJob(info, failed, output, partial);
}

void CPressboxCtrl::PrintCurrentPage(const std::string& title)
{
    if (m_jobRunning) return;
    JobScope scope(static_cast<IDispatch*>(this), m_jobRunning);
    ClosePrintPreview();
    CPrintInfo info;
    FireEvent(DISPID_PRESSBOXEVENT_PREPAREPRINTING); // without the page limits of a full job

    info.m_pPD->owner = m_window ? m_window->GetSafeHwnd() : nullptr;
    info.m_pPD->flags = PD_PRINTSETUP | PD_USEDEVMODECOPIES;
    if (DoPrintDialog(*info.m_pPD) != IDOK || !CreatePrinterContext(info)) return;

    std::string output;
    std::string partial;
    if (!StartJob(info, title, &output, &partial)) return;
    PreparePage(info, static_cast<unsigned>(m_currentPage));
    const bool failed = !PrintSheet(info);
    EndJob(info, failed, output, partial);
}

bool CPressboxCtrl::StartJob(CPrintInfo& info, const std::string& title, std::string* outputPath,
                             std::string* partialPath)
{
    using namespace pressbox;
    if ((info.m_pPD->flags & PD_PRINTTOFILE) && !AskPrintFile(info, outputPath)) return false;

    const std::string documentName = TruncateUtf8(title, kDocumentNameBytes);
    const PrinterSettings settings = info.m_pPD->settings ? *info.m_pPD->settings : DefaultPrinterSettings();
    const std::string port =
        outputPath->empty()
            ? FormatPressboxString(IDS_PRINTONPORT, settings.names.output)
            : FormatPressboxString(IDS_PRINTTOFILE,
                                   QFileInfo(QString::fromStdString(*outputPath)).fileName().toStdString());

    DeviceContext* dc = info.m_dc.get();
    dc->m_bPrinting = true;
    FireWithDC(DISPID_PRESSBOXEVENT_BEGINPRINTING, dc);

    const HWND mainWindow = GetMainWindow();
    m_disabledMainWindow = mainWindow && IsWindowEnabled(mainWindow);
    if (m_disabledMainWindow) EnableWindow(mainWindow, FALSE);

    // A window of its own, placed over the host's: a host may destroy the control's
    // window while the job runs, and the dialog must outlive it until the job ends.
    m_statusDlg = std::make_unique<CPrintStatusDlg>(nullptr);
    UserAbortFlag() = false;
    m_abortJob = false;
    m_statusDlg->SetItemText(IDC_PRINT_DOCNAME, documentName);
    m_statusDlg->SetItemText(IDC_PRINT_PRINTERNAME, settings.names.device);
    m_statusDlg->SetItemText(IDC_PRINT_PORTNAME, port);
    const HWND hostWindow = m_window ? GetParent(m_window->GetSafeHwnd()) : nullptr;
    if (QWidget* host = hostWindow ? WidgetFromHandle(hostWindow) : nullptr)
        m_statusDlg->move(host->window()->geometry().center() - m_statusDlg->rect().center());
    m_statusDlg->show();

    auto* printer = dynamic_cast<PrinterDC*>(dc);
    int job = 0;
    if (printer && !outputPath->empty()) {
        *partialPath = ReservePartialFile(*outputPath);
        if (!partialPath->empty()) job = printer->StartDoc(documentName, *partialPath);
    } else if (printer) {
        job = printer->StartDoc(documentName, std::string());
    }
    if (job > 0) return true;

    ReenableMainWindow();
    FireWithDC(DISPID_PRESSBOXEVENT_ENDPRINTING, dc);
    m_statusDlg.reset();
    if (!partialPath->empty()) QFile::remove(QString::fromStdString(*partialPath));
    MessageBox(m_window ? m_window->GetSafeHwnd() : nullptr, LoadPressboxString(IDP_FAILED_TO_START_PRINT),
               LoadPressboxString(IDS_PRESSBOX_NAME), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CPressboxCtrl::EndJob(CPrintInfo& info, bool failed, const std::string& outputPath, const std::string& partialPath)
{
    DeviceContext* dc = info.m_dc.get();
    // The print system may refuse the job only once it has it all.
    bool refused = false;
    if (failed) dc->AbortDoc();
    else if (dc->EndDoc() <= 0) failed = refused = true;

    ReenableMainWindow();
    FireWithDC(DISPID_PRESSBOXEVENT_ENDPRINTING, dc);
    m_statusDlg.reset();
    if (refused) {
        using namespace pressbox;
        const auto* printer = dynamic_cast<const PrinterDC*>(dc);
        std::string text = LoadPressboxString(IDP_FAILED_TO_START_PRINT);
        if (printer && !printer->Refusal().empty()) text += "\n\n" + printer->Refusal();
        MessageBox(m_window ? m_window->GetSafeHwnd() : nullptr, text, LoadPressboxString(IDS_PRESSBOX_NAME),
                   MB_OK | MB_ICONEXCLAMATION);
    }

    if (partialPath.empty()) return;
    const QString partial = QString::fromStdString(partialPath);
    // The finished file replaces the target in one rename; a failed job leaves the
    // target as it was.
    if (!failed) ::chmod(partialPath.c_str(), FinishedFileMode(outputPath));
    if (failed || QFileInfo(partial).size() == 0 || std::rename(partialPath.c_str(), outputPath.c_str()) != 0)
        QFile::remove(partial);
}

void CPressboxCtrl::ReenableMainWindow()
{
    if (m_disabledMainWindow) EnableWindow(GetMainWindow(), TRUE);
    m_disabledMainWindow = false;
}

void CPressboxCtrl::PreparePage(CPrintInfo& info, unsigned page)
{
    DeviceContext* dc = info.m_dc.get();
    m_pageInWork = page;
    info.m_nCurPage = page;
    OnPrepareDC(dc, &info);
    if (m_statusDlg)
        m_statusDlg->SetItemText(pressbox::IDC_PRINT_PAGENUM,
                                 pressbox::FormatPressboxString(pressbox::IDS_PRINTPAGENUM, std::to_string(page)));
    Rect draw(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    dc->DPtoLP(&draw);
    info.m_rectDraw = draw;
}

void CPressboxCtrl::RunPageLoop(CPrintInfo& info, bool* failed)
{
    const PrintDialog& dialog = *info.m_pPD;
    const unsigned from = static_cast<unsigned>(dialog.fromPage) & 0xFFFF;
    const unsigned to = static_cast<unsigned>(dialog.toPage) & 0xFFFF;
    // A from-page after the to-page prints the from-page alone; both are kept within the
    // control's range. A page count the host does not know (0xFFFF) ends after page 1
    // through the continue-printing rule.
    unsigned long last = std::max(to, from);
    last = std::min(std::max(last, m_minPage), m_maxPage);
    unsigned long first = std::min(std::max<unsigned long>(from, m_minPage), m_maxPage);
    unsigned long end = last + 1;
    if (dialog.flags & PD_SELECTION) {
        first = m_selectionPage;
        end = first + 1;
    }
    const int copies = std::max(0, dialog.copies);
    const bool collate = (dialog.flags & PD_COLLATE) != 0;

    // One page of one pass: prepare, ask for its repeats, print each repeat sheets times.
    const auto printPage = [&](unsigned long page, int sheets) {
        PreparePage(info, static_cast<unsigned>(page));
        if (!info.m_bContinuePrinting) return false;
        int32_t repeats = 1;
        FireEvent(DISPID_PRESSBOXEVENT_GETREPEAT,
                  {Variant::I4(static_cast<int32_t>(page - 1)), Variant::RefI4(&repeats)});
        for (int32_t repeat = 0; repeat < repeats && !*failed; ++repeat) {
            m_repeat = repeat;
            for (int sheet = 0; sheet < sheets && !*failed; ++sheet)
                if (!PrintSheet(info)) *failed = true;
        }
        return true;
    };

    if (!collate) {
        for (unsigned long page = first; page < end && !*failed; ++page)
            if (!printPage(page, copies)) break;
        return;
    }
    for (int copy = 0; copy < copies && !*failed; ++copy)
        for (unsigned long page = first; page < end && !*failed; ++page)
            if (!printPage(page, 1)) break;
}

bool CPressboxCtrl::PrintSheet(CPrintInfo& info)
{
    DeviceContext* dc = info.m_dc.get();
    if (m_abortJob || dc->StartPage() <= 0) return false;
    // Starting a page resets the context's attributes: the host sets them again.
    OnPrepareDC(dc, &info);
    FireWithDC(DISPID_PRESSBOXEVENT_DRAW, dc);
    if (dc->EndPage() <= 0) return false;
    return UserAbortProc();
}

bool CPressboxCtrl::UserAbortProc()
{
    if (!pressbox::UserAbortFlag() && !m_abortJob && !PumpWaitingMessages()) return false;
    return !pressbox::UserAbortFlag() && !m_abortJob;
}

void CPressboxCtrl::OnPrepareDC(DeviceContext* dc, CPrintInfo* info)
{
    if (dc && m_zoomState != 0 && m_pages[0].sizeScaleRatio.cx != 0) {
        dc->SetMapMode(MM_TEXT);
        Point origin(0, 0);
        if (!dc->IsPrinting()) {
            const Point scroll = ScrollPosition();
            origin = Point(-scroll.x, -scroll.y);
            const Rect client = m_window ? m_window->ClientArea() : Rect();
            if (m_center && client.Width() > m_totalDev.cx) origin.x = (client.Width() - m_totalDev.cx) / 2;
            if (m_center && client.Height() > m_totalDev.cy) origin.y = (client.Height() - m_totalDev.cy) / 2;
        }
        dc->SetViewportOrg(origin.x, origin.y);
    }
    if (info) info->m_bContinuePrinting = m_maxPage != PRESSBOX_UNKNOWN_PAGE_COUNT || info->m_nCurPage == 1;
    FireWithDC(DISPID_PRESSBOXEVENT_PREPAREDC, dc);
}
