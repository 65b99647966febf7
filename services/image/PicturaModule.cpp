// The image library's class table.
#include "platform/com/Server.h"
#include "services/image/CQorImageComponent.h"

// Returns one module object, built on the first call, that pairs the component's class and program
// ids with its creator.
plat::com::ServerModule& VlxServerModule()
{
    static plat::com::ServerModule module(
        "Pictura", {{CLSID_QorImageComponent, ProgId_QorImageComponent, "", "Image component", "",
                     &plat::com::CreateObject<CQorImageComponent>}});
    return module;
}
