// The stand-ins' class table: only the classes whose real library is missing from the build.
#include "designer/standins/StandinControl.h"
#include "platform/com/Server.h"

plat::com::ServerModule& VlxServerModule()
{
    static plat::com::ServerModule module("Standins", {
#ifdef VLX_STANDIN_FILLER
        {GuidFromString("{42CFB0A8-9758-11D3-9239-0080C846FE20}"), "VellumixControl.1", "VellumixControl",
         "Filler control (stand-in)", "", &CreateStandin<true>},
#endif
    });
    return module;
}
