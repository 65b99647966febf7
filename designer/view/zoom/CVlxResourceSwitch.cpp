/*
 * Opens the resource library on first use, looks up the zoom dialog's entry function in it and
 * calls that function. LoadDialog has to succeed before DoModalZoom can show anything.
 */
#include "designer/view/zoom/CVlxResourceSwitch.h"

#include "common/ResourceStrings.h"
#include "platform/core/DialogHook.h"
#include "resources/api/VlxResources.h"

#include <dlfcn.h>

#include <string>

namespace {

constexpr int kZoomDialogTemplate = 193;

} // namespace

CVlxResourceSwitch::~CVlxResourceSwitch()
{
    if (m_library) dlclose(m_library);
}

bool CVlxResourceSwitch::LoadDialog(int templateId)
{
    if (!m_library) {
        const std::string path = ResourceLibraryPath();
        m_library = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (!m_library || templateId != kZoomDialogTemplate) return false;
    // The address points into the library, so the handle stays open until the destructor. A failed
    // lookup leaves null, which DoModalZoom answers with IDCANCEL.
    m_entry = dlsym(m_library, VLX_ENTRY_ZOOM_DIALOG);
    return m_entry != nullptr;
}

int CVlxResourceSwitch::DoModalZoom(plat::HWND owner, unsigned* percent) const
{
    if (!m_entry || !percent) return plat::IDCANCEL;
    return reinterpret_cast<VlxZoomDialogFn>(m_entry)(owner, percent) ? plat::IDOK : plat::IDCANCEL;
}
