#include "platform/print/PrintDialog.h"

#include "platform/core/DialogHook.h"
#include "platform/print/DialogPaper.h"
#include "platform/print/PrinterDC.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/WindowApi.h"

#include <QCompleter>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>

#include <algorithm>

namespace plat {
namespace {

int RunQtDialog(PrintDialog& dialog)
{
    QPrinter printer(QPrinter::HighResolution);
    ApplyToPrinter(*dialog.settings, printer);
    const bool setup = (dialog.flags & PD_PRINTSETUP) != 0;
    if (!setup) printer.setCopyCount(std::max(1, dialog.copies));
    // The file of the last print to file is proposed again.
    if (!setup && !dialog.outputFile.empty()) printer.setOutputFileName(QString::fromStdString(dialog.outputFile));
    QPrintDialog box(&printer, WidgetFromHandle(dialog.owner));
    DialogPaper paper(&box, &printer);
    // The PDF printer is one of the printers here, so set-up lists it as print does.
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintToFile;
    // The output path box: its completion fills in the path as it is typed, without a popup
    // list that would take the Return meant to print.
    auto* outputPath = box.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (outputPath && outputPath->completer()) outputPath->completer()->setCompletionMode(QCompleter::InlineCompletion);
    if (setup) {
        // Set-up only chooses the printer: its button confirms, it does not print, so the
        // output file is not checked (asking to overwrite it would be a question about a print
        // that is not happening).
        box.setWindowTitle(QStringLiteral("Print Setup"));
        for (QDialogButtonBox* buttons : box.findChildren<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) {
                ok->setText(QStringLiteral("OK"));
                if (outputPath)
                    QObject::connect(ok, &QPushButton::pressed, outputPath,
                                     [outputPath] { outputPath->setEnabled(false); });
            }
    } else {
        options |= QAbstractPrintDialog::PrintCollateCopies;
        if (!(dialog.flags & PD_NOPAGENUMS)) options |= QAbstractPrintDialog::PrintPageRange;
        if (!(dialog.flags & PD_NOSELECTION)) options |= QAbstractPrintDialog::PrintSelection;
        if (dialog.flags & PD_CURRENTPAGE || !(dialog.flags & PD_NOCURRENTPAGE))
            options |= QAbstractPrintDialog::PrintCurrentPage;
        if (dialog.flags & (PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE))
            options.setFlag(QAbstractPrintDialog::PrintToFile, false);
        box.setMinMax(dialog.minPage, std::max(dialog.minPage, dialog.maxPage));
        box.setFromTo(dialog.fromPage, dialog.toPage);
    }
    box.setOptions(options);
    // Return prints (or confirms the set-up) wherever the focus is: on the printer list it
    // would otherwise open the list, whose closing then takes the next click on Print.
    InstallDialogKeys(&box);
    if (box.exec() != QDialog::Accepted) return IDCANCEL;
    paper.Restore();

    dialog.settings = SettingsFromPrinter(printer);
    if (setup) return IDOK;
    dialog.flags &= ~(PD_SELECTION | PD_PAGENUMS | PD_CURRENTPAGE | PD_COLLATE | PD_PRINTTOFILE);
    switch (box.printRange()) {
    case QAbstractPrintDialog::Selection: dialog.flags |= PD_SELECTION; break;
    case QAbstractPrintDialog::PageRange:
        dialog.flags |= PD_PAGENUMS;
        dialog.fromPage = box.fromPage();
        dialog.toPage = box.toPage();
        break;
    case QAbstractPrintDialog::CurrentPage: dialog.flags |= PD_CURRENTPAGE; break;
    default: break;
    }
    dialog.copies = printer.copyCount();
    if (printer.collateCopies()) dialog.flags |= PD_COLLATE;
    dialog.outputFile = printer.outputFileName().toStdString();
    if (!dialog.outputFile.empty()) dialog.flags |= PD_PRINTTOFILE;
    return IDOK;
}

} // namespace

int PrintDialog::DoModal()
{
    if (!settings) settings = DefaultPrinterSettings();
    const char* kind = (flags & PD_PRINTSETUP) ? "print-setup" : "print";
    if (RunModal(
            kind, this, [this] { return RunQtDialog(*this); }, owner) != IDOK)
        return IDCANCEL;
    if (!settings) settings = DefaultPrinterSettings();
    DevMode& mode = settings->devMode;
    if (flags & PD_USEDEVMODECOPIES) {
        // The device makes the copies: they stay in the device mode.
        mode.copies = static_cast<int16_t>(std::clamp(std::max(copies, static_cast<int>(mode.copies)), 1, 32767));
        if (flags & PD_COLLATE) mode.collate = DMCOLLATE_TRUE;
        copies = 1;
    } else {
        copies = std::max({1, copies, static_cast<int>(mode.copies)});
        if (mode.collate == DMCOLLATE_TRUE) flags |= PD_COLLATE;
        mode.copies = 1;
        mode.collate = DMCOLLATE_FALSE;
    }
    return IDOK;
}

std::unique_ptr<PrinterDC> PrintDialog::CreatePrinterDC() const
{
    return PrinterDC::Create(settings ? *settings : DefaultPrinterSettings());
}

} // namespace plat
