// The query library's class table: the query component.
#include "services/query/CQueryComponent.h"
#include "platform/com/Server.h"

plat::com::ServerModule& VlxServerModule()
{
    static plat::com::ServerModule module("Siftly", {{CLSID_QueryComponent, kQueryComponentProgId, "",
                                                      "Query component", "", &CreateQueryComponentObject}});
    return module;
}
