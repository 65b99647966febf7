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
#ifdef VLX_STANDIN_SCRAPBOOK
        {GuidFromString("{2E9D5C14-6B7F-4A38-8C21-9F0B3D6A5E72}"), "Magpie.MagpieCo.1", "Magpie.MagpieCo",
         "Scrapbook component (stand-in)", "", &CreateStandin<false>},
#endif
    });
    return module;
}
