// The desktop's print actions: the designer starts, prints the forms it is given on the
// default or the named printer without the print dialog, and ends. Nobody watches such a
// print: a message that asks nothing goes to standard error instead of waiting in a box,
// and the exit code says whether every form printed.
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

#include <cstdio>
#include <optional>

namespace {

constexpr unsigned kFailedToPrintString = 61702;

// One line on standard error; the lines of a message run on in it.
void Say(const std::string& text)
{
    std::string line;
    for (const char c : text) {
        if (c != '\n') line += c;
        else if (!line.empty() && line.back() != ' ') line += ' ';
    }
    std::fprintf(stderr, "vellumix: %s\n", line.c_str());
}

// While the forms print, a box that only tells something goes to standard error and
// counts as read; a question still asks, as it did before.
class UnattendedMessages {
public:
    UnattendedMessages() : m_previous(plat::GetMessageBoxHook()) { Install(); }
    ~UnattendedMessages() { plat::SetMessageBoxHook(m_previous); }
    UnattendedMessages(const UnattendedMessages&) = delete;
    UnattendedMessages& operator=(const UnattendedMessages&) = delete;

private:
    void Install()
    {
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& request) { return Route(request); });
    }
    int Route(const plat::MessageBoxRequest& request)
    {
        if ((request.style & 0xF) == plat::MB_OK) {
            Say(request.text);
            return plat::IDOK;
        }
        if (m_previous) return m_previous(request);
        // The box itself, with this routing set aside while it asks.
        plat::SetMessageBoxHook({});
        const int answer = plat::MessageBox(request.owner, request.text, request.caption, request.style);
        Install();
        return answer;
    }

    plat::MessageBoxHook m_previous;
};

// The named printer with its own defaults; none when no printer has that name. A print
// queue of that name comes first: the PDF printer answers to its name only where no queue
// has it.
std::optional<plat::PrinterSettings> NamedPrinter(const std::string& name)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
    if (!name.empty() && !info.isNull()) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(info.printerName());
        return plat::SettingsFromPrinter(printer);
    }
    if (name == plat::kPdfPrinterName) return plat::PdfPrinterSettings();
    return std::nullopt;
}

} // namespace

void CVellumixApp::PrintAtStart(bool printTo, const std::string& printer, const std::vector<std::string>& paths)
{
    const UnattendedMessages unattended;
    m_printedAtStart = false;
    const std::optional<plat::PrinterSettings> settings = printTo ? NamedPrinter(printer) : DesignerPrinter();
    if (!settings || !plat::PrinterDC::Create(*settings)) {
        plat::MessageBox(nullptr, DesignerResources().String(kFailedToPrintString), "Vellumix",
                         plat::MB_OK | plat::MB_ICONEXCLAMATION);
        Say(printer.empty() ? std::string("no printer was named; nothing was printed.")
                            : "the printer \"" + printer + "\" cannot be used; nothing was printed.");
        return;
    }
    if (paths.empty()) {
        Say("no form was given; nothing was printed.");
        return;
    }
    DirectPrint direct(*settings);
    bool everyForm = true;
    for (const std::string& path : paths) {
        direct.SetOutcome(PrintOutcome::Cancelled);
        // A form that does not open has told why; the others still print.
        CVellumixDoc* doc = OpenDocumentFile(path);
        CChildFrame* frame = doc ? doc->Frame() : nullptr;
        if (!frame) {
            everyForm = false;
            Say(path + ": the form could not be opened; it was not printed.");
            continue;
        }
        frame->RouteCommand(ID_FILE_PRINT);
        // Printing changes nothing worth saving: the form closes without asking.
        doc->SetModifiedFlag(false);
        frame->close();
        if (direct.Outcome() == PrintOutcome::Printed) continue;
        everyForm = false;
        Say(path + (direct.Outcome() == PrintOutcome::Cancelled ? ": printing was cancelled; it was not printed."
                                                                : ": printing failed; it was not printed."));
    }
    m_printedAtStart = everyForm;
}
