// How the test add-in introduces itself to the add-in library component: the ProgID of its
// library class and the protocol version.
#include "addins/api/AddInServerExports.h"
#include "objects/api/testing/TestAddInKinds.h"

extern "C" __attribute__((visibility("default"))) const char* GetADProgID() { return ProgId_TestKindsLibrary; }

extern "C" __attribute__((visibility("default"))) int32_t GetADVersion() { return kAddInProtocolVersion; }
