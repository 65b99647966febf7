/*
 * Carries settings both ways between a DevMode with its DevNames and a QPrinter. ApplyToPrinter
 * writes them to a printer and SettingsFromPrinter reads them back; DefaultPrinterSettings and
 * PageLayoutOf each build a temporary QPrinter and go through one of the two. Where no printer is
 * found, PDF output takes its place. The one state that lasts between calls is the settings object
 * that ApplicationPrinter hands out by reference, without a lock.
 */
#include "platform/print/PrinterSettings.h"

#include "platform/core/Locale.h"
#include "platform/print/PaperSizes.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace plat {

const char* const kPdfPrinterName = "PDF";
const char* const kPdfDriverName = "pdf";

namespace {

constexpr int kPdfResolution = 600;

// US Letter where forms default to inches, A4 elsewhere.
int DefaultPaperCode() { return SystemLocale() == LOCALE_EN_US ? DMPAPER_LETTER : DMPAPER_A4; }

QPageSize PageSizeOf(const DevMode& mode)
{
    QPageSize size = PageSizeFromPaperCode(mode.paperSize, mode.paperWidth, mode.paperLength);
    // An unknown code, or a user size with a zero width, gives an invalid size; the locale's
    // default paper then stands in for it.
    return size.isValid() ? size : PageSizeFromPaperCode(DefaultPaperCode());
}

void StoreSize(DevMode& mode, const QPageSize& size)
{
    mode.paperSize = static_cast<int16_t>(PaperCodeFromPageSize(size));
    const QSizeF millimetres = size.size(QPageSize::Millimeter);
    // Sizes are kept in tenths of a millimetre, so 215.9 mm becomes 2159. The clamp keeps the
    // value inside int16_t; larger paper is stored as 3276.7 mm.
    mode.paperWidth = static_cast<int16_t>(std::clamp(std::lround(millimetres.width() * 10), 0L, 32767L));
    mode.paperLength = static_cast<int16_t>(std::clamp(std::lround(millimetres.height() * 10), 0L, 32767L));
    mode.fields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
}

} // namespace

PrinterSettings PdfPrinterSettings()
{
    PrinterSettings settings;
    settings.names = DevNames{kPdfDriverName, kPdfPrinterName, "FILE:", true};
    settings.devMode.deviceName = kPdfPrinterName;
    // DM_COLOR is left out, so ApplyToPrinter leaves the printer's colour mode alone for these
    // settings.
    settings.devMode.fields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLLATE | DM_PRINTQUALITY | DM_YRESOLUTION;
    settings.devMode.paperSize = static_cast<int16_t>(DefaultPaperCode());
    settings.devMode.printQuality = kPdfResolution;
    settings.devMode.yResolution = kPdfResolution;
    return settings;
}

PrinterSettings DefaultPrinterSettings()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return PdfPrinterSettings();
    QPrinter printer(info, QPrinter::HighResolution);
    PrinterSettings settings = SettingsFromPrinter(printer);
    // SettingsFromPrinter does not mark a named printer as the default, so it is done here.
    settings.names.isDefault = true;
    return settings;
}

// An empty device name counts as the PDF printer whatever the driver says. Device "PDF" with
// driver "cups" is a queue and gives false.
bool IsPdfPrinter(const PrinterSettings& settings)
{
    // A queue of the same name comes with the print system's driver.
    return settings.names.device.empty() ||
           (settings.names.driver == kPdfDriverName && settings.names.device == kPdfPrinterName);
}

PrinterSettings& ApplicationPrinter()
{
    // The system is asked once, on the first call; a later change of its default printer is not
    // picked up. Callers change the choice by writing through the reference.
    static PrinterSettings settings = DefaultPrinterSettings();
    return settings;
}

bool ApplyToPrinter(const PrinterSettings& settings, QPrinter& printer)
{
    // The device is settled first, because the margins below depend on its output format and page
    // layout. A missing printer does not end the function: the PDF fallback still gets paper,
    // copies and the rest, and only the result tells the caller.
    bool found = true;
    if (IsPdfPrinter(settings)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else if (QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(settings.names.device));
               !info.isNull()) {
        printer.setPrinterName(info.printerName());
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        found = false;
    }
    const DevMode& mode = settings.devMode;
    const int resolution = ResolutionOf(settings);
    // Zero means the settings give no resolution, and the printer keeps its own.
    if (resolution > 0) printer.setResolution(resolution);
    printer.setPageSize(PageSizeOf(mode));
    printer.setPageOrientation(mode.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    } else {
        // Read after size and orientation are set, so the minimum margins are those of the page
        // now in force. They are in the layout's own units, which are passed along with them.
        const QPageLayout layout = printer.pageLayout();
        printer.setPageMargins(layout.minimumMargins(), layout.units());
    }
    printer.setCopyCount(std::max<int>(1, mode.copies));
    printer.setCollateCopies(mode.collate == DMCOLLATE_TRUE);
    if (mode.fields & DM_COLOR)
        printer.setColorMode(mode.color == DMCOLOR_MONOCHROME ? QPrinter::GrayScale : QPrinter::Color);
    return found;
}

PrinterSettings SettingsFromPrinter(const QPrinter& printer)
{
    PrinterSettings settings;
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty();
    // Starts from the PDF names; the paper, copies and resolution it brings are replaced below by
    // the printer's actual values.
    if (pdf) settings = PdfPrinterSettings();
    DevMode& mode = settings.devMode;
    if (!pdf) {
        settings.names.device = printer.printerName().toStdString();
        // Any driver other than kPdfDriverName keeps IsPdfPrinter false, even for a queue named
        // "PDF".
        settings.names.driver = "cups";
        settings.names.output = settings.names.device;
        mode.deviceName = settings.names.device;
    }
    const QPageLayout layout = printer.pageLayout();
    StoreSize(mode, layout.pageSize());
    mode.orientation = layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    mode.copies = static_cast<int16_t>(std::clamp(printer.copyCount(), 1, 32767));
    mode.collate = printer.collateCopies() ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
    mode.color = printer.colorMode() == QPrinter::GrayScale ? DMCOLOR_MONOCHROME : DMCOLOR_COLOR;
    mode.printQuality = static_cast<int16_t>(std::clamp(printer.resolution(), 1, 32767));
    mode.yResolution = mode.printQuality;
    // Added with |= to keep the paper flags that StoreSize has set.
    mode.fields |= DM_ORIENTATION | DM_COPIES | DM_COLLATE | DM_COLOR | DM_PRINTQUALITY | DM_YRESOLUTION;
    return settings;
}

QPageLayout PageLayoutOf(const PrinterSettings& settings)
{
    QPrinter printer(QPrinter::HighResolution);
    // The result is ignored: settings naming a missing printer give the PDF layout, with zero
    // margins.
    ApplyToPrinter(settings, printer);
    return printer.pageLayout();
}

int ResolutionOf(const PrinterSettings& settings)
{
    const DevMode& mode = settings.devMode;
    // A zero or negative print quality is not taken as dots per inch: the PDF printer then gives
    // 600, others 0.
    if (mode.printQuality > 0) return mode.printQuality;
    return IsPdfPrinter(settings) ? kPdfResolution : 0;
}

} // namespace plat
