#pragma once
// The designer's default printer: the application's printer, the system's default (or the
// PDF printer) until a print or print setup dialog chooses another; every view prints on
// it, and so does the fill-in control of every form.

namespace plat {
struct PrinterSettings;
}

plat::PrinterSettings& DesignerPrinter();
