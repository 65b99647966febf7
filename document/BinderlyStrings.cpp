#include "document/BinderlyStrings.h"

#include "platform/core/ModuleState.h"

std::string BinderlyString(UINT id)
{
    static const plat::ModuleStrings strings(
        "Binderly", {{IDS_NOT_VALID_FILE, "Not a valid Vellumix file!"},
                     {IDS_INCORRECT_PASSWORD, "Incorrect Password!"},
                     {IDS_INCORRECT_VERSION, "Incorrect file version!"},
                     {IDS_MISSING_ADDINS, "You need the following Add-in component(s)\n%sfor this Vellumix file"},
                     {IDS_WARNING, "Warning"}});
    return plat::LoadString(id);
}
