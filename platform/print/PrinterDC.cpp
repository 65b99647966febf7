#include "platform/print/PrinterDC.h"

#include "platform/print/JobHeapReserve.h"
#include "platform/print/PrintSystemAnswer.h"
#include "platform/print/PrintedPdfText.h"
#include "platform/print/PrinterEscapes.h"

#include <QPrinter>

namespace plat {

std::unique_ptr<PrinterDC> PrinterDC::Create(const PrinterSettings& settings)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!ApplyToPrinter(settings, *printer)) return nullptr;
    std::unique_ptr<PrinterDC> dc(new PrinterDC(settings, std::move(printer)));
    if (!dc->GetSafeHdc()) return nullptr;
    return dc;
}

PrinterDC::PrinterDC(const PrinterSettings& settings, std::unique_ptr<QPrinter> printer)
    : m_settings(settings), m_printer(std::move(printer))
{
    QPrinter* device = m_printer.get();
    PrintJobControl job{[device](const std::string& name) { device->setDocName(QString::fromStdString(name)); },
                        [device] { device->abort(); }, [this] { return Accepted(); }};
    m_device = DeviceContext::ForPrinter(device, std::move(job));
    if (m_device && m_device->GetSafeHdc()) {
        Attach(m_device->GetSafeHdc());
        m_bPrinting = true;
    }
}

PrinterDC::~PrinterDC() { Detach(); }

int PrinterDC::StartDoc(const std::string& documentName, const std::string& outputFile)
{
    // Asked before the name is set: a printer given no file turns into the system's default
    // printer, which is not the printer chosen.
    if (outputFile.empty() && m_printer->outputFormat() == QPrinter::PdfFormat) return -1;
    m_printer->setDocName(QString::fromStdString(documentName));
    m_printer->setOutputFileName(QString::fromStdString(outputFile));
    m_refusal.clear();
    // Before the job starts: the engine's first buffers already find the reserve.
    m_reserve = std::make_unique<JobHeapReserve>();
    const int job = DeviceContext::StartDoc(documentName);
    if (job <= 0) m_reserve.reset();
    return job;
}

bool PrinterDC::Accepted()
{
    if (m_printer->printerState() == QPrinter::Error) m_refusal = "The printer reported an error.";
    // A job for a print queue is handed over as the printer ends; a file is written by now.
    else if (m_printer->outputFormat() == QPrinter::NativeFormat) m_refusal = LastPrintSystemRefusal();
    // Qt's writer gives some ideographs back as the radicals sharing their glyphs: a file
    // of our own gets its character maps corrected; what went to a queue is the system's.
    else if (!m_printer->outputFileName().isEmpty()) CorrectPrintedText(m_printer->outputFileName().toStdString());
    return m_refusal.empty();
}

int PrinterDC::Escape(int escape, int inputSize, const char* input, void* output)
{
    if (const int answered = PrinterEscape(m_hAttribDC, escape, inputSize, input, output)) return answered;
    return DeviceContext::Escape(escape, inputSize, input, output);
}

std::unique_ptr<DeviceContext> CreatePrinterIC(const PrinterSettings& settings)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!ApplyToPrinter(settings, printer)) return nullptr;
    return DeviceContext::ForPrinterInformation(printer.pageLayout(), printer.resolution());
}

} // namespace plat
