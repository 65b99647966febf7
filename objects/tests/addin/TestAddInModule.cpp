/*
 * Builds the table from which the module creates its three classes, pairing each class id and
 * ProgID with a factory. The table is a function-local static, built on the first call and shared
 * by later ones.
 */
#include "objects/api/testing/TestAddInClasses.h"
#include "objects/tests/addin/TestBoxAddIn.h"
#include "objects/tests/addin/TestFrameAddIn.h"
#include "objects/tests/addin/TestKindsLibrary.h"
#include "platform/com/Server.h"

plat::com::ServerModule& VlxServerModule()
{
    static plat::com::ServerModule module(
        "VlxTestAddIn",
        {{CLSID_TestBoxAddIn, ProgId_TestBoxAddIn, "", "Test box add-in", "", &plat::com::CreateObject<CTestBoxAddIn>},
         {CLSID_TestKindsLibrary, ProgId_TestKindsLibrary, "", "Test add-in kinds", "",
          &plat::com::CreateObject<CTestKindsLibrary>},
         {CLSID_TestFrameAddIn, ProgId_TestFrameAddIn, "", "Test frame add-in", "",
          &plat::com::CreateObject<CTestFrameAddIn>}});
    return module;
}
