// The desktop's print actions: the designer starts, prints the forms it is given on the
// default or the named printer without the print dialog, and ends.
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/print/DesignerPrinter.h"
#include "designer/view/print/DesignerResources.h"
#include "designer/view/print/DirectPrint.h"
#include "platform/core/DialogHook.h"
#include "platform/print/PrinterDC.h"
#include "platform/print/PrinterSettings.h"
#include "resources/panelry/api/CommandIds.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

namespace {

constexpr unsigned kFailedToPrintString = 61702;

// The named printer with its own defaults; none when no printer has that name.
std::optional<plat::PrinterSettings> NamedPrinter(const std::string& name)
{
    QPrinter printer(QPrinter::HighResolution);
    if (name == plat::kPdfPrinterName) {
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
        if (name.empty() || info.isNull()) return std::nullopt;
        printer.setPrinterName(info.printerName());
    }
    return plat::SettingsFromPrinter(printer);
}

} // namespace

void CVellumixApp::PrintAtStart(bool printTo, const std::string& printer, const std::vector<std::string>& paths)
{
    const std::optional<plat::PrinterSettings> settings = printTo ? NamedPrinter(printer) : DesignerPrinter();
    if (!settings || !plat::PrinterDC::Create(*settings)) {
        plat::MessageBox(nullptr, DesignerResources().String(kFailedToPrintString), "Vellumix",
                         plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return;
    }
    m_printedAtStart = true;
    const DirectPrint direct(*settings);
    for (const std::string& path : paths) {
        // A form that does not open has told the user why; the others still print.
        CVellumixDoc* doc = OpenDocumentFile(path);
        CChildFrame* frame = doc ? doc->Frame() : nullptr;
        if (!frame) continue;
        frame->RouteCommand(ID_FILE_PRINT);
        // Printing changes nothing worth saving: the form closes without asking.
        doc->SetModifiedFlag(false);
        frame->close();
    }
}
