// The utility library's class table.
#include "platform/com/Server.h"
#include "services/utility/CQorUtilityComponent.h"

// Builds the library's server module on the first call, with the utility component as its one
// class; later calls return the same object.
plat::com::ServerModule& VlxServerModule()
{
    static plat::com::ServerModule module(
        "Toolwick", {{CLSID_QorUtilityComponent, ProgId_QorUtilityComponent, "", "Utility component", "",
                      &plat::com::CreateObject<CQorUtilityComponent>}});
    return module;
}
