// The Calcwise library's server: one creatable class, the formula component.
#include "formula/CVlxFormulaCo.h"
#include "formula/api/IVlxFormulaCo.h"
#include "platform/com/Server.h"

plat::com::ServerModule& VlxServerModule()
{
    static plat::com::ServerModule module("Calcwise",
                                          {{CLSID_VlxFormulaCo, kFormulaComponentProgId, "", "Formula component", "",
                                            &plat::com::CreateObject<formula::CVlxFormulaCo>}});
    return module;
}
