#pragma once
// The designer's default printer: the system's default (or the PDF printer) until the print
// setup command chooses another; every view prints on it.

namespace plat {
struct PrinterSettings;
}

plat::PrinterSettings& DesignerPrinter();
