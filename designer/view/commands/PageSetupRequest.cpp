#include "designer/view/commands/PageSetupRequest.h"

#include "designer/view/print/DesignerPrinter.h"
#include "designer/view/print/FormPaper.h"
#include "document/api/IFileComponent.h"
#include "platform/print/PrinterSettings.h"

#include <cstdint>
#include <utility>

namespace {

bool InInches(IFileComponent* form)
{
    int16_t unit = 0;
    form->GetUnit(&unit);
    return unit == 1;
}

} // namespace

bool PreparePageSetup(IFileComponent* form, plat::PageSetupDialog& dialog)
{
    dialog.owner = nullptr;
    dialog.flags = plat::PSD_MARGINS | plat::PSD_DISABLEMARGINS |
                   (InInches(form) ? plat::PSD_INTHOUSANDTHSOFINCHES : plat::PSD_INHUNDREDTHSOFMILLIMETERS);
    plat::PrinterSettings settings = DesignerPrinter();
    if (settings.devMode.deviceName.empty()) return false;
    // A paper of the form's own that has no size keeps the printer's paper.
    ApplyFormPaper(form, settings);
    dialog.settings = std::move(settings);
    return true;
}

void TakePageSetup(IFileComponent* form, const plat::PageSetupDialog& dialog)
{
    if (dialog.settings) {
        form->SetPaperCode(static_cast<uint16_t>(dialog.settings->devMode.paperSize));
        form->SetOrientation(dialog.settings->devMode.orientation);
    }
    // The dialog gives the paper as it lies; the form keeps it upright.
    plat::Size paper = dialog.paperSize;
    int16_t orientation = 0;
    form->GetOrientation(&orientation);
    if (orientation == 2) std::swap(paper.cx, paper.cy);
    // Thousandths of an inch and hundredths of a millimetre alike are a thousandth of the
    // display unit (inches, centimetres).
    LONG width = 0;
    LONG height = 0;
    form->FromDisplayUnits(paper.cx / 1000.0, &width);
    form->FromDisplayUnits(paper.cy / 1000.0, &height);
    form->SetPageSize(width, height);
}
