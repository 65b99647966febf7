#pragma once
// Strings of the resource library Vlx, loaded by name from the folder of the system's
// libraries on the first call and kept loaded for the process.

#include "platform/com/ComBase.h"

#include <string>

// Loads string id into buffer: the buffer (size bytes) is cleared, then at most size - 1
// bytes of the string, cut at a character boundary, are copied. TRUE when at least one
// character was loaded; FALSE when the library cannot be loaded (buffer left untouched),
// the id is unknown or there is no room.
BOOL LoadResourceString(UINT id, char* buffer, UINT size);
// The whole string id; empty when it cannot be loaded.
std::string LoadResourceString(UINT id);

// The full path of the resource library: beside the platform library, never from input.
// Empty when that folder cannot be found.
std::string ResourceLibraryPath();
