#pragma once
// Whether a file of a given size fits where it is about to be written.

#include "platform/com/ComBase.h"

#include <cstdint>

// TRUE when the file system holding path (a file to write; its folder, or the nearest
// folder above it that exists, is asked) has at least needed bytes free for the user.
// Otherwise shows the resource library's "not enough disk space" message (text 40049,
// caption 40039, warning icon) and returns FALSE.
BOOL CheckFreeDiskSpace(const char* path, uint64_t needed);
