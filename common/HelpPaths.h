#pragma once
// The help files of the designer and of the filler: the file in the program folder that
// the registry value "AppLocation" of each program's key names. Local files only.

#include "platform/com/ComBase.h"

#include <cstddef>

// Help paths are written into a caller's buffer of this many bytes.
constexpr size_t kHelpPathBufferSize = 260;

// When the designer's help file exists, copies its path into buffer (kHelpPathBufferSize
// bytes) and returns TRUE. FALSE for a null buffer, a missing value or file, or a path
// that does not fit the buffer; the buffer is then left untouched.
BOOL GetDesignerHelpPath(char* buffer);
// The same for the filler's help file.
BOOL GetFillerHelpPath(char* buffer);
