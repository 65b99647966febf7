// The Oddments library: its one class, and the two entry points by which it introduces
// itself to the add-in library component.
#include "addins/api/AddInServerExports.h"
#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/CZavuAddIns.h"
#include "addins/oddments/api/OddmentsClasses.h"
#include "platform/com/Server.h"

plat::com::ServerModule& VlxServerModule()
{
    static plat::com::ServerModule module("Oddments",
                                          {{CLSID_ZavuAddIns, ProgId_ZavuAddIns, "", "Miscellaneous add-in objects", "",
                                            &plat::com::CreateObject<CZavuAddIns>}});
    return module;
}

extern "C" __attribute__((visibility("default"))) const char* GetADProgID() { return ProgId_ZavuAddIns; }

extern "C" __attribute__((visibility("default"))) int32_t GetADVersion() { return kAddInProtocolVersion; }

namespace {

// The application object starts when the library is loaded and ends when it is unloaded.
struct AddInAppLifetime {
    AddInAppLifetime() { CAddInApp::Instance(); }
    ~AddInAppLifetime() { CAddInApp::Instance().ExitInstance(); }
} kAddInAppLifetime;

} // namespace
