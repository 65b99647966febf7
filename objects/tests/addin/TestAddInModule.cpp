#include "objects/tests/addin/TestAddInClasses.h"
#include "objects/tests/addin/TestBoxAddIn.h"
#include "platform/com/Server.h"

plat::com::ServerModule& VlxServerModule()
{
    static plat::com::ServerModule module(
        "VlxTestAddIn", {{CLSID_TestBoxAddIn, ProgId_TestBoxAddIn, "", "Test box add-in", "",
                          &plat::com::CreateObject<CTestBoxAddIn>}});
    return module;
}
