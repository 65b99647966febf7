/*
 * Runs a dialog that lives in the resource library, loading the library just for the call.
 */
#include "common/ResourceZoomDialog.h"

#include "common/ResourceStrings.h"
#include "resources/api/VlxResources.h"

#include <dlfcn.h>

bool RunResourceZoomDialog(plat::HWND owner, unsigned* percent)
{
    const std::string path = ResourceLibraryPath();
    void* library = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    const auto run = reinterpret_cast<VlxZoomDialogFn>(dlsym(library, VLX_ENTRY_ZOOM_DIALOG));
    const bool confirmed = run && run(owner, percent) != 0;
    // Closed only after run has returned, because the dialog's code belongs to the library.
    dlclose(library);
    return confirmed;
}
