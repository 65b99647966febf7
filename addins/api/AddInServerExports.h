#pragma once
// The two entry points by which an add-in server library introduces itself to the add-in
// library component, exported with C linkage beside the four server entry points.

#include <cstdint>

// const char* GetADProgID(): the ProgID of the server's class that answers IAddInLibrary;
// a constant string owned by the library.
#define VLX_ADDIN_ENTRY_PROGID "GetADProgID"
using GetADProgIDFn = const char* (*)();

// long GetADVersion(): the version of the add-in protocol the server speaks.
#define VLX_ADDIN_ENTRY_VERSION "GetADVersion"
using GetADVersionFn = int32_t (*)();

// The one protocol version this system speaks.
inline constexpr int32_t kAddInProtocolVersion = 0x20001;
