/*
 * Borrows the document's view for one drawing call and undoes the set-up in reverse order. In
 * exclusive-or mode, drawing the same band again erases it, so trackers need no saved background.
 */
#include "addins/oddments/CreationView.h"

#include "document/api/IFileComponent.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/ClientDC.h"

bool DrawOnCreationView(IFileComponent& document, const std::function<void(plat::DeviceContext&)>& draw)
{
    plat::Window* view = nullptr;
    if (FAILED(document.GetViewWindow(&view)) || !view) return false;
    const std::unique_ptr<plat::DeviceContext> dc = plat::ClientDCOf(view);
    if (!dc) return false;
    DCState saved{};
    if (FAILED(document.PrepareViewDC(dc.get(), &saved))) return false;
    const int oldRop = dc->SetROP2(plat::R2_XORPEN);
    draw(*dc);
    dc->SetROP2(oldRop);
    document.RestoreViewDC(dc.get(), &saved);
    return true;
}
