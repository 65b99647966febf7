/*
 * Sends messages to a document's view window or to that window's parent, looking the window up
 * anew for each send. Sending is synchronous, so the result is the receiver's answer, and 0 also
 * stands for no window.
 */
#include "designer/model/ViewMessaging.h"

#include "designer/model/ModelMessages.h"
#include "document/api/IFileComponent.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

namespace {
plat::HWND ViewHandle(IFileComponent* document)
{
    plat::Window* view = nullptr;
    if (!document || FAILED(document->GetViewWindow(&view)) || !view) return nullptr;
    return view->GetSafeHwnd();
}
} // namespace

plat::LRESULT SendToView(IFileComponent* document, UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    const plat::HWND view = ViewHandle(document);
    return view ? plat::SendMessage(view, message, wParam, lParam) : 0;
}

plat::LRESULT SendToViewParent(IFileComponent* document, UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    const plat::HWND view = ViewHandle(document);
    const plat::HWND parent = view ? plat::GetParent(view) : nullptr;
    return parent ? plat::SendMessage(parent, message, wParam, lParam) : 0;
}

plat::LRESULT SendUndo(IFileComponent* document, LONG type, const void* data, bool pending)
{
    // The type is cut to 16 bits so that it cannot spill into the flag: type 5 with pending set
    // gives 0x10005, and type -1 without it gives 0xFFFF.
    const plat::WPARAM wParam = (static_cast<plat::WPARAM>(pending ? 1 : 0) << 16) | static_cast<uint16_t>(type);
    return SendToView(document, FVM_ADDUNDO, wParam, reinterpret_cast<plat::LPARAM>(data));
}
