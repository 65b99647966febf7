#pragma once
// Saves a device context and gives it a one-to-one mapping with zero origins, for drawing
// or measuring in device units; the saved state, selections included, comes back when the
// scope ends. Header-only, so libraries that do not link the common code can use it too.

#include "platform/gdi/DeviceContext.h"

class DeviceUnitsScope {
public:
    explicit DeviceUnitsScope(plat::DeviceContext* dc) : dc_(dc)
    {
        dc_->SaveDC();
        dc_->SetMapMode(plat::MM_TEXT);
        dc_->SetWindowOrg(0, 0);
        dc_->SetViewportOrg(0, 0);
    }
    ~DeviceUnitsScope() { dc_->RestoreDC(-1); }
    DeviceUnitsScope(const DeviceUnitsScope&) = delete;
    DeviceUnitsScope& operator=(const DeviceUnitsScope&) = delete;

private:
    plat::DeviceContext* dc_;
};
