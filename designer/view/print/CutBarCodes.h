#pragma once
// Bar codes whose symbols their frames cut off: printed or exported they may no longer scan,
// which the page alone does not tell the user.

#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"

#include <string>

// The message naming every such bar code of the form by its title; empty when all fit.
std::string CutBarCodesMessage(IFileComponent* form);
// Shows that message, once, when there is one.
void WarnOfCutBarCodes(plat::HWND owner, IFileComponent* form);
