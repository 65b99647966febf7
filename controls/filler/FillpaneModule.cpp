// The class table of the fill-in control's library.
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/CVlxFillerCtrlPropPage.h"
#include "controls/filler/FillerStrings.h"
#include "controls/filler/api/Fillpane.h"
#include "platform/com/Server.h"

plat::com::ServerModule& VlxServerModule()
{
    // The module is built on the first call and the same object is returned from then on. A row
    // pairs a class id with the CreateObject instance for that class; only the control's row also
    // gives a type library.
    static plat::com::ServerModule module(
        "Fillpane", {{CLSID_VlxFillerCtrl, ProgId_VellumixControl, "VellumixControl", filler::kControlTypeName,
                      "Apartment", &plat::com::CreateObject<CVlxFillerCtrl>, LIBID_FILLPANELib},
                     {CLSID_VlxFillerCtrlPropPage, ProgId_FillerPropPage, "", "VlxFillerCtrl Property Page",
                      "Apartment", &plat::com::CreateObject<CVlxFillerCtrlPropPage>}});
    return module;
}
