#pragma once
// A printer device context: a print job on a printer set up from printer settings. The
// job runs StartDoc (document name, and an output file that receives the pages as PDF),
// StartPage / EndPage per page, and EndDoc or AbortDoc. The context answers the printer's
// capabilities and the physical-page escapes before and during the job.

#include "platform/gdi/DeviceContext.h"
#include "platform/print/PrinterSettings.h"

#include <memory>
#include <string>

class QPrinter;

namespace plat {

class JobHeapReserve;

class PrinterDC : public DeviceContext {
public:
    // Null when the settings name no usable printer.
    static std::unique_ptr<PrinterDC> Create(const PrinterSettings& settings);
    ~PrinterDC() override;

    using DeviceContext::StartDoc;
    // An empty output prints on the printer (the PDF printer then needs an output file, and
    // fails without one).
    int StartDoc(const std::string& documentName, const std::string& outputFile);
    int Escape(int escape, int inputSize, const char* input, void* output) override;

    const PrinterSettings& Settings() const { return m_settings; }
    QPrinter& Printer() { return *m_printer; }
    // Why the print system refused the job when EndDoc failed; empty otherwise.
    const std::string& Refusal() const { return m_refusal; }

private:
    PrinterDC(const PrinterSettings& settings, std::unique_ptr<QPrinter> printer);
    // Whether the printer's system took the document that just ended.
    bool Accepted();

    PrinterSettings m_settings;
    std::string m_refusal;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<DeviceContext> m_device;
    // Kept from StartDoc while the context lives (a context serves one job).
    std::unique_ptr<JobHeapReserve> m_reserve;
};

// A printer's information context: its capabilities without a print job; draws nothing.
std::unique_ptr<DeviceContext> CreatePrinterIC(const PrinterSettings& settings);

} // namespace plat
