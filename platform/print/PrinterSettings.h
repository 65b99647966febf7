#pragma once
// A printer and its settings as the components keep them (a device mode and the names),
// and their meeting point with Qt's printer. The system's default printer is the
// starting point; a system without printers gets the PDF printer, so printing still
// works, to a file. The PDF printer is told apart by its driver, never by its name: a
// print queue may be called "PDF" too.

#include "platform/print/DevMode.h"

class QPageLayout;
class QPrinter;

namespace plat {

struct PrinterSettings {
    DevMode devMode;
    DevNames names;
};

// The name under which the PDF printer appears, and the driver that marks it.
extern const char* const kPdfPrinterName;
extern const char* const kPdfDriverName;

// The system's default printer with its default paper, or the PDF printer.
PrinterSettings DefaultPrinterSettings();
// The built-in printer that writes PDF files, on the locale's default paper.
PrinterSettings PdfPrinterSettings();
// The PDF printer's settings (its driver and name), or settings that name no printer.
bool IsPdfPrinter(const PrinterSettings& settings);
// The printer the process prints on: the system's default until a print or print setup
// dialog chooses another. One for the process, so that the designer and the controls it
// hosts print on the printer the user chose last, wherever it was chosen.
PrinterSettings& ApplicationPrinter();

// Sets up a printer from the settings: device, paper (code or own size), orientation,
// copies, collation and resolution. False when the named printer does not exist (the
// printer then prints to PDF).
bool ApplyToPrinter(const PrinterSettings& settings, QPrinter& printer);
// The settings of a printer (after a print or page setup dialog).
PrinterSettings SettingsFromPrinter(const QPrinter& printer);

// The page the settings print on, with the printer's unprintable margins.
QPageLayout PageLayoutOf(const PrinterSettings& settings);
// The resolution the settings print at (dots per inch).
int ResolutionOf(const PrinterSettings& settings);

} // namespace plat
