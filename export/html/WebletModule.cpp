// The HTML filter library's class table.
#include "export/html/ExportHTML.h"
#include "platform/com/Server.h"

// The function's static is built on the first call, and later calls return a reference to that
// same module.
plat::com::ServerModule& VlxServerModule()
{
    static plat::com::ServerModule module(
        "Weblet", {{CLSID_ExportHTML, kExportHTMLProgId, kExportHTMLVersionIndependentProgId, "ExportHTML Class",
                    "Apartment", &plat::com::CreateObject<ExportHTML>, LIBID_WEBLETLib}});
    return module;
}
