#pragma once
// A print started from the desktop's print actions: the forms print on the printer the
// command line names, without the print dialog. While one runs, the view's print command
// takes its printer instead of asking, and tells it how each form's print ended.

#include "platform/print/PrinterSettings.h"

enum class PrintOutcome { Cancelled, Printed, Failed };

class DirectPrint {
public:
    explicit DirectPrint(const plat::PrinterSettings& printer);
    ~DirectPrint();
    DirectPrint(const DirectPrint&) = delete;
    DirectPrint& operator=(const DirectPrint&) = delete;

    // The direct print in progress; null when prints go through the print dialog.
    static DirectPrint* Current();
    const plat::PrinterSettings& Printer() const { return m_printer; }
    // How the last print command ended; Cancelled until one has run.
    PrintOutcome Outcome() const { return m_outcome; }
    void SetOutcome(PrintOutcome outcome) { m_outcome = outcome; }

private:
    plat::PrinterSettings m_printer;
    PrintOutcome m_outcome = PrintOutcome::Cancelled;
    DirectPrint* m_outer;
};
