// The Richlet library's server: one creatable class, the RTF export filter.
#include "export/api/IExportRTF.h"
#include "export/rtf/ExportRTF.h"
#include "platform/com/Server.h"

plat::com::ServerModule& VlxServerModule()
{
    static plat::com::ServerModule module(
        "Richlet", {{CLSID_ExportRTF, kExportRTFProgId, kExportRTFVersionIndependentProgId, "ExportRTF Class",
                     "Apartment", &plat::com::CreateObject<richlet::ExportRTF>, LIBID_RICHLETLib}});
    return module;
}
