#pragma once
// A print started from the desktop's print actions: the forms print on the printer the
// command line names, without the print dialog. While one runs, the view's print command
// takes its printer instead of asking.

#include "platform/print/PrinterSettings.h"

class DirectPrint {
public:
    explicit DirectPrint(const plat::PrinterSettings& printer);
    ~DirectPrint();
    DirectPrint(const DirectPrint&) = delete;
    DirectPrint& operator=(const DirectPrint&) = delete;

    // The direct print in progress; null when prints go through the print dialog.
    static DirectPrint* Current();
    const plat::PrinterSettings& Printer() const { return m_printer; }

private:
    plat::PrinterSettings m_printer;
    DirectPrint* m_outer;
};
