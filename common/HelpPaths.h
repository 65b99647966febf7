#pragma once
// Help of the designer and of the filler, in the program folder that the registry value
// "AppLocation" of each program's key names: the designer's folder "help" of topic pages,
// the filler's help file. Local files only.

#include "platform/com/ComBase.h"

#include <cstddef>

// Help paths are written into a caller's buffer of this many bytes.
constexpr size_t kHelpPathBufferSize = 260;

// When the designer's help folder exists, copies its path into buffer (kHelpPathBufferSize
// bytes) and returns TRUE. FALSE for a null buffer, a missing value or folder, or a path
// that does not fit the buffer; the buffer is then left untouched.
BOOL GetDesignerHelpPath(char* buffer);
// The same for the filler's help file.
BOOL GetFillerHelpPath(char* buffer);
// A dialog's Help button: topic context of the designer's help, else the filler's help file.
void ShowDialogHelp(unsigned context);
