// The component library's class table: one creatable class, the add-in library component.
#include "addins/annexlib/CVlxAnnexlib.h"
#include "platform/com/Server.h"

plat::com::ServerModule& VlxServerModule()
{
    static plat::com::ServerModule module("Annexlib",
                                          {{CLSID_VlxAnnexlib, ProgId_VlxAnnexlib, "", "Add-in library component", "",
                                            &plat::com::CreateObject<CVlxAnnexlib>}});
    return module;
}
