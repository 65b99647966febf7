// The scrapbook library's class table: only the collection is creatable.
#include "platform/com/Server.h"
#include "services/scrapbook/CMagpieCo.h"

plat::com::ServerModule& VlxServerModule()
{
    static plat::com::ServerModule module(
        "Magpie", {{CLSID_MagpieCo, ProgId_MagpieCo, "Magpie.MagpieCo", "Scrapbook collection", "",
                    &plat::com::CreateObject<CMagpieCo>}});
    return module;
}
