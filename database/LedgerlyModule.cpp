// The component library's class table: one creatable class, the database object.
#include "database/CVlxDB.h"
#include "platform/com/Server.h"

plat::com::ServerModule& VlxServerModule()
{
    static plat::com::ServerModule module("Ledgerly", {{CLSID_VlxDB, kVlxDBProgId, "", "Internal database component",
                                                        "", &plat::com::CreateObject<CVlxDB>}});
    return module;
}
