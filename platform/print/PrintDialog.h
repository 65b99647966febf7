#pragma once
// The print dialog and the print-setup dialog (PD_PRINTSETUP). The caller fills the
// fields, runs DoModal and reads the choice. The run goes through the dialog hook under
// the kind "print" or "print-setup"; a test answers it by setting fields and returning IDOK.

#include "platform/com/ComBase.h"
#include "platform/print/PrinterSettings.h"
#include "platform/ui/Handles.h"

#include <memory>
#include <optional>
#include <string>

namespace plat {

class PrinterDC;

enum : DWORD {
    PD_ALLPAGES = 0x00000000,
    PD_SELECTION = 0x00000001,
    PD_PAGENUMS = 0x00000002,
    PD_NOSELECTION = 0x00000004,
    PD_NOPAGENUMS = 0x00000008,
    PD_COLLATE = 0x00000010,
    PD_PRINTTOFILE = 0x00000020,
    PD_PRINTSETUP = 0x00000040,
    PD_RETURNDC = 0x00000100,
    PD_RETURNDEFAULT = 0x00000400,
    PD_USEDEVMODECOPIES = 0x00040000,
    PD_DISABLEPRINTTOFILE = 0x00080000,
    PD_HIDEPRINTTOFILE = 0x00100000,
    PD_CURRENTPAGE = 0x00400000,
    PD_NOCURRENTPAGE = 0x00800000,
};

class PrintDialog {
public:
    HWND owner = nullptr;
    // In: what the dialog offers; out: PD_SELECTION / PD_PAGENUMS / PD_CURRENTPAGE for the
    // range chosen, PD_COLLATE and PD_PRINTTOFILE.
    DWORD flags = PD_ALLPAGES;
    int fromPage = 1;
    int toPage = 1;
    int minPage = 1;
    int maxPage = 1;
    // Copies the caller prints itself (1 with PD_USEDEVMODECOPIES: the device makes them).
    int copies = 1;
    // In: the printer to start from (none: the default printer); out: the one chosen.
    std::optional<PrinterSettings> settings;
    // In: the file a print to file proposes (the last one); out: the file the user named in
    // the dialog when printing to a file (may be empty).
    std::string outputFile;

    // IDOK or IDCANCEL.
    int DoModal();
    // A printer context for the chosen settings (null when there is none).
    std::unique_ptr<PrinterDC> CreatePrinterDC() const;
};

} // namespace plat
