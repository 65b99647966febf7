/*
 * Runs Qt's page setup on a temporary printer loaded with the caller's settings and reads the
 * accepted choice back from that printer. The modal run goes through the dialog hook, so the paper
 * size is worked out after it, from the settings alone. The margins are filled only by the Qt run.
 * Cancelling the Qt dialog returns before any result is written.
 */
#include "platform/print/PageSetupDialog.h"

#include "platform/core/DialogHook.h"
#include "platform/core/Locale.h"
#include "platform/print/DialogPaper.h"
#include "platform/print/PageSetupMargins.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/WindowApi.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>

#include <cmath>

namespace plat {
namespace {

int RunQtDialog(PageSetupDialog& dialog)
{
    QPrinter printer(QPrinter::HighResolution);
    ApplyToPrinter(*dialog.settings, printer);
    QPageSetupDialog box(&printer, WidgetFromHandle(dialog.owner));
    DialogPaper paper(&box, &printer);
    if (dialog.flags & PSD_DISABLEMARGINS) DisableMarginFields(&box);
    InstallDialogKeys(&box);
    if (box.exec() != QDialog::Accepted) return IDCANCEL;
    // This comes before the printer is read: both the layout and the settings below are taken from
    // its current paper.
    paper.Restore();
    const QPageLayout layout = printer.pageLayout();
    PrinterSettings chosen = SettingsFromPrinter(printer);
    // The page setup changes the paper, not the printer.
    chosen.names = dialog.settings->names;
    chosen.devMode.deviceName = dialog.settings->devMode.deviceName;
    dialog.settings = chosen;
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    // An inch is 25.4 mm, so a 10 mm margin becomes 394 thousandths of an inch or 1000 hundredths
    // of a millimetre.
    const double scale = dialog.InThousandthsOfInches() ? 1000.0 / 25.4 : 100.0;
    dialog.margins = Rect(static_cast<int32_t>(std::lround(margins.left() * scale)),
                          static_cast<int32_t>(std::lround(margins.top() * scale)),
                          static_cast<int32_t>(std::lround(margins.right() * scale)),
                          static_cast<int32_t>(std::lround(margins.bottom() * scale)));
    return IDOK;
}

} // namespace

bool PageSetupDialog::InThousandthsOfInches() const
{
    // With both unit flags set, thousandths of an inch win.
    if (flags & PSD_INTHOUSANDTHSOFINCHES) return true;
    if (flags & PSD_INHUNDREDTHSOFMILLIMETERS) return false;
    return SystemLocale() == LOCALE_EN_US;
}

int PageSetupDialog::DoModal()
{
    if (!settings) settings = DefaultPrinterSettings();
    if (RunModal(
            "page-setup", this, [this] { return RunQtDialog(*this); }, owner) != IDOK)
        return IDCANCEL;
    // The run is handed this object and may have emptied the settings, which are dereferenced
    // next.
    if (!settings) settings = DefaultPrinterSettings();
    const QPageLayout layout = PageLayoutOf(*settings);
    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
    const double scale = InThousandthsOfInches() ? 1000.0 / 25.4 : 100.0;
    paperSize = Size(static_cast<int32_t>(std::lround(paper.width() * scale)),
                     static_cast<int32_t>(std::lround(paper.height() * scale)));
    return IDOK;
}

} // namespace plat
