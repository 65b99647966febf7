/*
 * Passes on the application's printer settings by reference, not as a copy.
 */
#include "designer/view/print/DesignerPrinter.h"

#include "platform/print/PrinterSettings.h"

plat::PrinterSettings& DesignerPrinter() { return plat::ApplicationPrinter(); }
