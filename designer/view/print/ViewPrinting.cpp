// Printing in design mode: the print loop with copies and collation, preview, printer setup
// and print tuning.
#include "designer/view/CVellumixView.h"

#include "designer/model/PanelryLibrary.h"
#include "designer/view/ViewDocument.h"
#include "designer/view/print/CPrintAbortDlg.h"
#include "designer/view/print/CutBarCodes.h"
#include "designer/view/print/DesignerPrinter.h"
#include "designer/view/print/DesignerResources.h"
#include "designer/view/print/DirectPrint.h"
#include "designer/view/print/FormPages.h"
#include "designer/view/print/FormPaper.h"
#include "designer/view/print/PrintPageRange.h"
#include "document/api/IFileComponent.h"
#include "platform/core/CodePage.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/print/PrintDialog.h"
#include "platform/print/PrinterDC.h"
#include "platform/print/PrinterSettings.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowApi.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr size_t kPrintTitleBytes = 31;
constexpr unsigned kPrintOnPortString = 61504;
constexpr unsigned kPrintPageString = 61507;
constexpr unsigned kPrintToFileString = 61513;
constexpr unsigned kFailedToPrintString = 61702;
constexpr const char* kPrintCaption = "Vellumix";

void ShowPrintMessage(plat::HWND owner, const std::string& text)
{
    plat::MessageBox(owner, text, kPrintCaption, plat::MB_OK | plat::MB_ICONEXCLAMATION);
}

// Printing failed to start, with the print system's reason when it gave one.
void ShowPrintFailure(plat::HWND owner, const std::string& reason)
{
    const std::string failed = DesignerResources().String(kFailedToPrintString);
    ShowPrintMessage(owner, reason.empty() ? failed : failed + "\n\n" + reason);
}

// How the last print command ended, for the preview's Print and a print from the desktop.
PrintOutcome& LastPrintOutcome()
{
    static PrintOutcome outcome = PrintOutcome::Cancelled;
    return outcome;
}

// Notes the outcome of a print command however it returns: cancelled unless told otherwise.
class OutcomeNote {
public:
    OutcomeNote() = default;
    ~OutcomeNote()
    {
        LastPrintOutcome() = m_outcome;
        if (DirectPrint* direct = DirectPrint::Current()) direct->SetOutcome(m_outcome);
    }
    OutcomeNote(const OutcomeNote&) = delete;
    OutcomeNote& operator=(const OutcomeNote&) = delete;
    void Set(PrintOutcome outcome) { m_outcome = outcome; }

private:
    PrintOutcome m_outcome = PrintOutcome::Cancelled;
};

// A dialog stands over the window it is given only while that window shows: a print from
// the desktop has none.
plat::HWND ShownOwner(plat::HWND owner)
{
    const QWidget* widget = plat::WidgetFromHandle(owner);
    return widget && widget->window()->isVisible() ? owner : nullptr;
}

// Puts a dialog with no window to stand over in the middle of its screen as it shows, where
// it would otherwise come up in the screen's corner.
class CentredOnScreen : public QObject {
public:
    explicit CentredOnScreen(QWidget* dialog) : QObject(dialog) { dialog->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && dialog->screen()) {
            QRect frame = dialog->frameGeometry();
            frame.moveCenter(dialog->screen()->availableGeometry().center());
            dialog->move(frame.topLeft());
        }
        return QObject::eventFilter(watched, event);
    }
};

// The file the last print to file wrote, proposed to the next one.
std::string& LastPrintFile()
{
    static std::string path;
    return path;
}

// A remembered file whose folder has gone since cannot be written again: the user is asked.
bool FolderExists(const std::string& path) { return QFileInfo(QString::fromStdString(path)).absoluteDir().exists(); }

// The file a print to file writes; empty when the user cancels.
std::string AskPrintFile(plat::HWND owner, const std::string& proposed)
{
    plat::FileDialog dialog(plat::FileDialog::Mode::Save);
    dialog.owner = ShownOwner(owner);
    if (!dialog.owner) dialog.prepare = [](QFileDialog& box) { new CentredOnScreen(&box); };
    dialog.title = "Print to File";
    dialog.filter = "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||";
    dialog.defaultExtension = "pdf";
    const std::string name =
        FolderExists(proposed) ? proposed : QFileInfo(QString::fromStdString(proposed)).fileName().toStdString();
    dialog.path = name.empty() ? "Output.pdf" : name;
    dialog.flags = plat::OFN_HIDEREADONLY | plat::OFN_OVERWRITEPROMPT;
    const QString folder = QDir::currentPath();
    const int result = dialog.DoModal();
    QDir::setCurrent(folder);
    return result == plat::IDOK ? dialog.path : std::string();
}

std::string PageText(unsigned page)
{
    return QString::fromStdString(DesignerResources().String(kPrintPageString))
        .replace(QLatin1String("%u"), QString::number(page))
        .toStdString();
}

// The main window stays disabled while a job runs.
class MainWindowDisabled {
public:
    MainWindowDisabled() : m_window(plat::GetMainWindow())
    {
        m_disabled = m_window && plat::IsWindowEnabled(m_window);
        if (m_disabled) plat::EnableWindow(m_window, FALSE);
    }
    ~MainWindowDisabled()
    {
        if (m_disabled) plat::EnableWindow(m_window, TRUE);
    }
    MainWindowDisabled(const MainWindowDisabled&) = delete;
    MainWindowDisabled& operator=(const MainWindowDisabled&) = delete;

private:
    plat::HWND m_window;
    bool m_disabled = false;
};

// Printer pixels per pixel of the screen the preview shows its pages on, at its zoom.
double ShownPixel(const QPrintPreviewWidget& preview, const QPrinter& printer)
{
    const double screen = preview.zoomFactor() * preview.logicalDpiY() * preview.devicePixelRatioF();
    return screen > 0 ? printer.logicalDpiY() / screen : 0;
}

// The preview shows the pages it recorded at whatever zoom the user picks, and a rule thinner
// than a pixel there falls between two rows. The pages are recorded for the scale they are
// shown at (so every rule is at least one pixel of that screen wide) and recorded again
// before they are painted at another.
class PagesAtShownScale : public QObject {
public:
    PagesAtShownScale(QPrintPreviewWidget* preview, QPrinter* printer) : m_preview(preview), m_printer(printer)
    {
        if (auto* view = preview->findChild<QGraphicsView*>()) view->viewport()->installEventFilter(this);
    }
    // The scale the pages are being recorded for.
    double Record()
    {
        m_recorded = ShownPixel(*m_preview, *m_printer);
        return m_recorded;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_recording &&
            std::abs(ShownPixel(*m_preview, *m_printer) - m_recorded) > m_recorded * 1e-3) {
            m_recording = true;
            m_preview->updatePreview();
            m_recording = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPrintPreviewWidget* m_preview;
    QPrinter* m_printer;
    double m_recorded = 0;
    bool m_recording = false;
};

} // namespace

void CVellumixView::OnFilePrint()
{
    if (!m_component) return;
    OutcomeNote outcome;
    const plat::HWND owner = GetSafeHwnd();
    // A print from the desktop's print action uses the printer it names, not the dialog's.
    const DirectPrint* direct = DirectPrint::Current();
    plat::PrinterSettings directPrinter = direct ? direct->Printer() : plat::PrinterSettings{};
    plat::PrinterSettings& printer = direct ? directPrinter : DesignerPrinter();
    if (!ApplyFormPaper(m_component, printer)) {
        ShowPrintMessage(owner, "The form's paper has no size; nothing was printed.");
        outcome.Set(PrintOutcome::Failed);
        return;
    }
    const LONG pageCount = FormPageCount(m_component);
    LONG current = 0;
    m_component->GetCurrentPage(&current);

    // The loop prints the copies itself; the selection choice means the current page.
    plat::PrintDialog dialog;
    dialog.owner = owner;
    dialog.settings = printer;
    dialog.flags = plat::PD_PAGENUMS;
    dialog.minPage = 1;
    dialog.maxPage = std::max<LONG>(pageCount, 1);
    dialog.fromPage = 1;
    dialog.toPage = dialog.maxPage;
    if (!direct) {
        dialog.outputFile = FolderExists(LastPrintFile()) ? LastPrintFile() : std::string();
        if (dialog.DoModal() != plat::IDOK) return;
        // The printer chosen here is the one the next print, print setup or page setup
        // starts from, as the user expects.
        if (dialog.settings) DesignerPrinter() = *dialog.settings;
    } else if (plat::IsPdfPrinter(printer)) {
        // The PDF printer only writes files: the user names the file as in a print to file.
        dialog.flags |= plat::PD_PRINTTOFILE;
    }

    // The print dialog names the file itself; the file dialog asks only when it did not.
    std::string output;
    if (dialog.flags & plat::PD_PRINTTOFILE) {
        output = dialog.outputFile.empty() || !FolderExists(dialog.outputFile) ? AskPrintFile(owner, LastPrintFile())
                                                                               : dialog.outputFile;
        if (output.empty()) return;
        LastPrintFile() = output;
    }
    std::string title = m_document.Title();
    if (title.empty()) title = plat::GetWindowText(FrameHandle());
    title = plat::TruncateUtf8(title, kPrintTitleBytes);
    const plat::PrinterSettings chosen = dialog.settings ? *dialog.settings : printer;
    const std::string port =
        output.empty() ? FormatDesignerString(kPrintOnPortString, chosen.names.output)
                       : FormatDesignerString(kPrintToFileString,
                                              QFileInfo(QString::fromStdString(output)).fileName().toStdString());

    std::unique_ptr<plat::PrinterDC> dc = plat::PrinterDC::Create(chosen);
    if (!dc) {
        ShowPrintFailure(owner, {});
        outcome.Set(PrintOutcome::Failed);
        return;
    }
    m_component->UpdatePrintScale(dc->GetSafeHdc());
    dc->m_bPrinting = true;

    const MainWindowDisabled disabled;
    CPrintAbortDlg progress(plat::WidgetFromHandle(owner), kPrintCaption);
    progress.SetItemText(IDC_PRINT_DOCNAME, title);
    progress.SetItemText(IDC_PRINT_PRINTERNAME, chosen.names.device);
    progress.SetItemText(IDC_PRINT_PORTNAME, port);
    progress.show();
    if (dc->StartDoc(title, output) <= 0) {
        progress.hide();
        ShowPrintFailure(owner, {});
        outcome.Set(PrintOutcome::Failed);
        return;
    }

    const PrintPageRange range = PagesToPrint(
        static_cast<unsigned>(dialog.fromPage), static_cast<unsigned>(dialog.toPage), static_cast<unsigned>(pageCount),
        (dialog.flags & plat::PD_SELECTION) != 0, static_cast<unsigned>(current + 1));
    bool failed = false;
    for (unsigned page : SheetOrder(range, dialog.copies, (dialog.flags & plat::PD_COLLATE) != 0)) {
        m_currentPrintPage = static_cast<LONG>(page) - 1;
        progress.SetItemText(IDC_PRINT_PAGENUM, PageText(page));
        if (dc->StartPage() <= 0) failed = true;
        else m_component->PrintPage(dc.get(), m_currentPrintPage);
        if (failed || dc->EndPage() <= 0 || !PrintAbortProc()) {
            failed = true;
            break;
        }
    }
    m_currentPrintPage = -1;
    if (failed) {
        // Cancelled in the progress dialog, or a page the printer did not take.
        dc->AbortDoc();
        outcome.Set(PrintCancelFlag() ? PrintOutcome::Cancelled : PrintOutcome::Failed);
        return;
    }
    if (dc->EndDoc() <= 0) {
        // The print system may refuse the job only once it has it all.
        progress.hide();
        ShowPrintFailure(owner, dc->Refusal());
        outcome.Set(PrintOutcome::Failed);
        return;
    }
    outcome.Set(PrintOutcome::Printed);
    WarnOfCutBarCodes(owner, m_component);
}

void CVellumixView::OnFilePrintPreview()
{
    if (!m_component) return;
    plat::PrinterSettings settings = DesignerPrinter();
    ApplyFormPaper(m_component, settings);
    QPrinter printer(QPrinter::HighResolution);
    plat::ApplyToPrinter(settings, printer);
    const LONG pageCount = FormPageCount(m_component);
    m_component->UpdatePrintScale(
        plat::DeviceContext::ForPrinterInformation(plat::PageLayoutOf(settings), plat::ResolutionOf(settings))
            ->GetSafeHdc());
    // The preview leaves the view where it was.
    const plat::HWND view = GetSafeHwnd();
    m_previewScroll = {plat::GetScrollPos(view, plat::SB_HORZ), plat::GetScrollPos(view, plat::SB_VERT)};
    QPrintPreviewDialog preview(&printer, plat::WidgetFromHandle(view));
    // The preview's Print is File > Print: the print dialog, the form's paper and title, a
    // word when the job fails. The preview closes once the form has printed.
    for (QAction* action : preview.findChildren<QAction*>())
        if (QObject::disconnect(action, SIGNAL(triggered(bool)), &preview, SLOT(_q_print())))
            QObject::connect(action, &QAction::triggered, &preview, [this, &preview] {
                OnFilePrint();
                if (LastPrintOutcome() == PrintOutcome::Printed) preview.accept();
            });
    auto* pages = preview.findChild<QPrintPreviewWidget*>();
    const auto scale = pages ? std::make_unique<PagesAtShownScale>(pages, &printer) : nullptr;
    const auto drawPages = [this, pageCount, &scale](QPrinter* target) {
        const auto dc = plat::DeviceContext::ForPrinter(target);
        // Only the pages recorded for the screen: the dialog's Print sends the same request
        // for paper, which keeps its exact rules.
        const QPaintEngine* engine = target->paintEngine();
        if (scale && engine && engine->type() == QPaintEngine::Picture)
            dc->GetSafeHdc()->SetShownPixel(scale->Record());
        dc->StartDoc(m_document.Title());
        for (LONG page = 0; page < pageCount; ++page) {
            dc->StartPage();
            m_currentPrintPage = page;
            m_component->PrintPage(dc.get(), page);
            dc->EndPage();
        }
        dc->EndDoc();
        m_currentPrintPage = -1;
    };
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, drawPages);
    plat::RunModal("print-preview", &preview,
                   [&preview] { return preview.exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL; });
    plat::SetScrollPos(view, plat::SB_HORZ, m_previewScroll.x, TRUE);
    plat::SetScrollPos(view, plat::SB_VERT, m_previewScroll.y, TRUE);
    UpdateFrameExtent(0);
    Invalidate(true);
}

void CVellumixView::OnFilePrintSetup()
{
    EndEditing();
    plat::PrintDialog dialog;
    dialog.owner = GetSafeHwnd();
    dialog.settings = DesignerPrinter();
    dialog.flags = plat::PD_PRINTSETUP | plat::PD_HIDEPRINTTOFILE | plat::PD_USEDEVMODECOPIES | plat::PD_NOPAGENUMS;
    if (dialog.DoModal() == plat::IDOK && dialog.settings) DesignerPrinter() = *dialog.settings;
    if (!m_component) return;
    m_component->UpdatePrinterMargins(nullptr);
    UpdateFrameExtent(0);
    Invalidate(true);
}

void CVellumixView::OnPrintTuning()
{
    EndEditing();
    if (m_component) m_component->DoPrintTuneDialog();
}
