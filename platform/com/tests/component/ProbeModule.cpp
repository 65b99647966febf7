/*
 * Describes the library to the server runtime as a single static module whose one class is created
 * through CreateObject.
 */
#include "platform/com/Server.h"
#include "platform/com/tests/component/Probe.h"

plat::com::ServerModule& VlxServerModule()
{
    static plat::com::ServerModule module("Vlxprobe", {{CLSID_Probe, kProbeProgId, kProbeVersionIndependentProgId,
                                                        "Probe Class", "Apartment", &plat::com::CreateObject<CProbe>}});
    return module;
}
