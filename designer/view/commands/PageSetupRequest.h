#pragma once
// The form's paper handed to the page setup dialog and the dialog's choice taken back.

#include "platform/print/PageSetupDialog.h"

struct IFileComponent;

// Margins given and disabled, lengths in the document's display unit (thousandths of an
// inch or hundredths of a millimetre), and the designer's printer with the form's paper
// code, own paper size and orientation in its device mode. False when there is no printer.
bool PreparePageSetup(IFileComponent* form, plat::PageSetupDialog& dialog);

// The chosen paper code and orientation, and the paper size (upright) as the page size.
void TakePageSetup(IFileComponent* form, const plat::PageSetupDialog& dialog);
