// The class table of the print control's library.
#include "controls/print/CPressboxCtrl.h"
#include "controls/print/CPressboxPropPage.h"
#include "controls/print/api/Pressbox.h"
#include "platform/com/Server.h"

// The function-local static is built on the first call, and every later call returns that same
// module. The control's entry also names the type library, while the property page's entry leaves
// that field out.
plat::com::ServerModule& VlxServerModule()
{
    static plat::com::ServerModule module(
        "Pressbox", {{CLSID_PressboxCtrl, ProgId_PrintXCtrl, "", "Pressbox Control", "Apartment",
                      &plat::com::CreateObject<CPressboxCtrl>, LIBID_PRESSBOXLib},
                     {CLSID_PressboxPropPage, ProgId_PressboxPropPage, "", "Pressbox Property Page", "Apartment",
                      &plat::com::CreateObject<CPressboxPropPage>}});
    return module;
}
