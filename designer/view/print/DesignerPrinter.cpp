#include "designer/view/print/DesignerPrinter.h"

#include "platform/print/PrinterSettings.h"

plat::PrinterSettings& DesignerPrinter()
{
    static plat::PrinterSettings settings = plat::DefaultPrinterSettings();
    return settings;
}
