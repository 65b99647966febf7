#pragma once
// The form's paper and orientation written into a printer's settings before printing.

struct IFileComponent;
namespace plat {
struct PrinterSettings;
}

// The form's 32-bit paper code goes over the paper size (low half) and the paper length
// (high half); a paper of the user's own (256) takes the page size in tenths of a
// millimetre (a document unit is 0.02 mm). False, with the settings unchanged, when that
// size is not positive.
bool ApplyFormPaper(IFileComponent* form, plat::PrinterSettings& settings);
