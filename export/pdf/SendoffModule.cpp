// The Sendoff library's server: one creatable class, the PDF filter.
#include "export/pdf/ExportPDF.h"
#include "platform/com/Server.h"

plat::com::ServerModule& VlxServerModule()
{
    static plat::com::ServerModule module(
        "Sendoff", {{CLSID_ExportPDF, kExportPDFProgId, kExportPDFVersionIndependentProgId, "ExportPDF Class",
                     "Apartment", &plat::com::CreateObject<ExportPDF>, LIBID_SENDOFFLib}});
    return module;
}
