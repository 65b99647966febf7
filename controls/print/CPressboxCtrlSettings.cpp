// Printer settings and the dialogs that choose them: every dialog starts from the
// control's stored blocks and leaves its choice in them.
#include "controls/print/CPressboxCtrl.h"

#include "controls/print/api/Pressbox.h"
#include "controls/print/PressboxStrings.h"
#include "controls/print/PressboxWindow.h"
#include "platform/core/DialogHook.h"
#include "platform/print/PrinterDC.h"
#include "platform/ui/FileDialog.h"

#include <QDir>

#include <string>

using namespace plat;

namespace {

// The file the last print to file wrote, proposed to the next print dialog.
std::string& LastPrintFile()
{
    // One path for the whole process, shared by every control in it; it starts empty and is not
    // kept after the process exits.
    static std::string path;
    return path;
}

} // namespace

bool CPressboxCtrl::PreparePrintJob(CPrintInfo& info)
{
    // Fired before the dialog block is built, because DoPreparePrinting reads the page limits and
    // the stored printer settings right after it.
    FireEvent(DISPID_PRESSBOXEVENT_PREPAREPRINTING); // the host sets the page range and the printer now
    return DoPreparePrinting(info);
}

bool CPressboxCtrl::DoPreparePrinting(CPrintInfo& info)
{
    // A fresh block drops any flags or settings the caller's block held.
    info.m_pPD = std::make_unique<PrintDialog>();
    PrintDialog& dialog = *info.m_pPD;
    dialog.owner = m_window ? m_window->GetSafeHwnd() : nullptr;
    dialog.minPage = static_cast<int>(m_minPage & 0xFFFF);
    dialog.maxPage = static_cast<int>(m_maxPage & 0xFFFF);
    // The 16-bit masks can turn the range around: pages 5 to 0x10002 become 5 to 2, and the
    // maximum is then raised to 5.
    if (dialog.minPage > dialog.maxPage) dialog.maxPage = dialog.minPage;

    // Preview and direct printing show the dialog only when no settings are stored, and a context
    // that is already there is reused.
    if (info.m_bPreview || info.m_bDirect) {
        if (!info.m_dc) {
            if (!GetPrinterDeviceDefaults(dialog) && DoPrintDialog(dialog) != IDOK) return false;
            if (!CreatePrinterContext(info)) return false;
        }
        // Set after the possible dialog, so these two modes cover the full range whatever pages
        // were entered there.
        dialog.fromPage = dialog.minPage;
        dialog.toPage = dialog.maxPage;
    } else {
        dialog.fromPage = dialog.minPage;
        dialog.toPage = dialog.maxPage;
        if (DoPrintDialog(dialog) != IDOK) return false;
        // The result can be ignored here: a failure leaves the context null, which the check below
        // catches.
        CreatePrinterContext(info);
    }
    if (!info.m_dc) return false;
    info.m_nNumPreviewPages = m_previewPageCount;
    return true;
}

int CPressboxCtrl::DoPrintDialog(PrintDialog& dialog)
{
    // A stored printer that followed the system default follows it still.
    if (auto stored = m_blocks.Settings(); stored && stored->names.isDefault) {
        const PrinterSettings current = DefaultPrinterSettings();
        if (current.names.device != stored->names.device || current.names.driver != stored->names.driver ||
            current.names.output != stored->names.output)
            m_blocks.Store(current);
    }
    // Read again, since the step above may have replaced the stored settings.
    dialog.settings = m_blocks.Settings();
    if (!(dialog.flags & PD_PRINTSETUP)) dialog.outputFile = LastPrintFile();
    const int result = dialog.DoModal();
    // A cancelled dialog leaves the stored settings alone, apart from the refresh of the default
    // printer above.
    if (result == IDOK && dialog.settings) m_blocks.Store(*dialog.settings);
    return result;
}

// False means nothing is stored; the caller then falls back to the dialog.
bool CPressboxCtrl::GetPrinterDeviceDefaults(PrintDialog& dialog)
{
    dialog.settings = m_blocks.Settings();
    return dialog.settings.has_value();
}

void CPressboxCtrl::DoPrintSetup()
{
    PrintDialog dialog;
    dialog.owner = m_window ? m_window->GetSafeHwnd() : nullptr;
    dialog.flags = PD_PRINTSETUP | PD_USEDEVMODECOPIES;
    // The result is not needed, as DoPrintDialog has already stored an accepted choice.
    DoPrintDialog(dialog);
}

bool CPressboxCtrl::CreatePrinterContext(CPrintInfo& info)
{
    const PrinterSettings settings = info.m_pPD->settings ? *info.m_pPD->settings : DefaultPrinterSettings();
    if (info.m_bPreview) info.m_dc = CreatePrinterIC(settings);
    else info.m_dc = PrinterDC::Create(settings);
    return info.m_dc != nullptr;
}

// On false the path is left untouched and StartJob returns before any event is fired or window
// disabled.
bool CPressboxCtrl::AskPrintFile(const CPrintInfo& info, std::string* path)
{
    using pressbox::LoadPressboxString;
    // The print dialog names the file itself; the file dialog asks only when it did not.
    if (!info.m_pPD->outputFile.empty()) {
        *path = LastPrintFile() = info.m_pPD->outputFile;
        return true;
    }
    FileDialog dialog(FileDialog::Mode::Save);
    dialog.owner = m_window ? m_window->GetSafeHwnd() : nullptr;
    dialog.title = LoadPressboxString(pressbox::IDS_PRINTCAPTION);
    dialog.filter = LoadPressboxString(pressbox::IDS_PRINTFILTER);
    dialog.defaultExtension = LoadPressboxString(pressbox::IDS_PRINTDEFAULTEXT);
    dialog.path = LastPrintFile().empty() ? LoadPressboxString(pressbox::IDS_PRINTDEFAULT) : LastPrintFile();
    dialog.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    const QString folder = QDir::currentPath();
    const int result = dialog.DoModal();
    // Restored before the result is checked, so a cancelled dialog cannot leave the process in
    // another folder either.
    QDir::setCurrent(folder);
    if (result != IDOK || dialog.path.empty()) return false;
    *path = LastPrintFile() = dialog.path;
    return true;
}
