#pragma once
// A printer and its settings as the components keep them (a device mode and the names),
// and their meeting point with Qt's printer. The system's default printer is the
// starting point; a system without printers gets the PDF printer, so printing still
// works, to a file.

#include "platform/print/DevMode.h"

class QPageLayout;
class QPrinter;

namespace plat {

struct PrinterSettings {
    DevMode devMode;
    DevNames names;
};

// The name under which the PDF printer appears.
extern const char* const kPdfPrinterName;

// The system's default printer with its default paper, or the PDF printer.
PrinterSettings DefaultPrinterSettings();
bool IsPdfPrinter(const PrinterSettings& settings);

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
