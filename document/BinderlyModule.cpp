// The component library's class table: one creatable class, the form document.
#include "document/CVlxFileComponent.h"
#include "platform/com/Server.h"

plat::com::ServerModule& VlxServerModule()
{
    static plat::com::ServerModule module(
        "Binderly", {{CLSID_VlxFileComponent, ProgId_VlxFileComponent, "", "Form document component", "",
                      &plat::com::CreateObject<CVlxFileComponent>}});
    return module;
}
