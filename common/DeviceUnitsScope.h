#pragma once
// Saves a device context and gives it a one-to-one mapping with zero origins, for drawing
// or measuring in device units; the saved state, selections included, comes back when the
// scope ends. Header-only, so libraries that do not link the common code can use it too.

#include "platform/gdi/DeviceContext.h"

class DeviceUnitsScope {
public:
    explicit DeviceUnitsScope(plat::DeviceContext* dc) : m_dc(dc)
    {
        m_dc->SaveDC();
        m_dc->SetMapMode(plat::MM_TEXT);
        m_dc->SetWindowOrg(0, 0);
        m_dc->SetViewportOrg(0, 0);
    }
    ~DeviceUnitsScope() { m_dc->RestoreDC(-1); }
    DeviceUnitsScope(const DeviceUnitsScope&) = delete;
    DeviceUnitsScope& operator=(const DeviceUnitsScope&) = delete;

private:
    plat::DeviceContext* m_dc;
};
