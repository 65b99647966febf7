#include "document/DCMapping.h"

#include "document/SaturatingCast.h"
#include "platform/core/LengthUnits.h"
#include "platform/gdi/DeviceContext.h"

#include <cmath>

namespace {

// Window extent of the zoom mappings: the largest 16-bit extent.
constexpr int32_t kZoomWindowExtent = 32767;
// Inches per millimetre.
constexpr double kInchesPerMillimetre = 0.03937007874015748;

int32_t Truncated(double value) { return SaturatingInt32(std::trunc(value)); }

// Records the mode and both extents as they are, then sets the new ones. The extents are
// read before the mode changes: an isotropic mode would adjust the viewport extent as soon
// as the window extent is set, and the adjusted value is not the caller's.
void SetModeAndExtents(plat::DeviceContext& dc, DCState& saved, int mode, plat::Size window, plat::Size viewport)
{
    const plat::Size oldWindow = dc.GetWindowExt();
    const plat::Size oldViewport = dc.GetViewportExt();
    saved.mapMode = dc.SetMapMode(mode);
    saved.windowExtCx = oldWindow.cx;
    saved.windowExtCy = oldWindow.cy;
    saved.viewportExtCx = oldViewport.cx;
    saved.viewportExtCy = oldViewport.cy;
    dc.SetWindowExt(window);
    dc.SetViewportExt(viewport);
}

// The saved mode goes back first: restoring extents while an isotropic mapping is still
// in force would let it shrink the saved viewport extent again.
void RestoreModeAndExtents(plat::DeviceContext& dc, const DCState& saved)
{
    dc.SetMapMode(saved.mapMode);
    dc.SetWindowExt(saved.windowExtCx, saved.windowExtCy);
    dc.SetViewportExt(saved.viewportExtCx, saved.viewportExtCy);
}

// The printer's page in units and in its pixels, scaled.
void PreparePrintExtents(const plat::DeviceContext& measure, DCState& saved, plat::DeviceContext& dc,
                         const DCMapping::PrintScaling& scaling)
{
    const int horzSize = measure.GetDeviceCaps(plat::HORZSIZE);
    const int vertSize = measure.GetDeviceCaps(plat::VERTSIZE);
    const int logPixelsX = measure.GetDeviceCaps(plat::LOGPIXELSX);
    const int logPixelsY = measure.GetDeviceCaps(plat::LOGPIXELSY);
    const double s = scaling.printScale;
    const double k = scaling.tuneZoom;
    SetModeAndExtents(dc, saved, plat::MM_ISOTROPIC, {horzSize * plat::kUnitsPerMillimetre, vertSize * plat::kUnitsPerMillimetre},
                      {Truncated(static_cast<double>(horzSize) * logPixelsX * s * k * kInchesPerMillimetre),
                       Truncated(k * (static_cast<double>(vertSize) * logPixelsY * s) * kInchesPerMillimetre)});
}

void SaveWindowOrigin(plat::DeviceContext& dc, DCState& saved, plat::Point origin)
{
    const plat::Point old = dc.SetWindowOrg(origin);
    saved.windowOrgX = old.x;
    saved.windowOrgY = old.y;
}

} // namespace

void DCMapping::PrepareZoom(plat::DeviceContext& dc, DCState& saved, int32_t viewportExtent)
{
    SetModeAndExtents(dc, saved, plat::MM_ANISOTROPIC, {kZoomWindowExtent, kZoomWindowExtent},
                      {viewportExtent, viewportExtent});
}

void DCMapping::RestoreZoom(plat::DeviceContext& dc, const DCState& saved) { RestoreModeAndExtents(dc, saved); }

void DCMapping::PrepareView(plat::DeviceContext& dc, DCState& saved, int32_t viewportExtent, plat::Point viewportOrigin)
{
    PrepareZoom(dc, saved, viewportExtent);
    const plat::Point old = dc.SetViewportOrg(viewportOrigin);
    saved.viewportOrgX = old.x;
    saved.viewportOrgY = old.y;
}

void DCMapping::RestoreView(plat::DeviceContext& dc, const DCState& saved)
{
    dc.SetViewportOrg(saved.viewportOrgX, saved.viewportOrgY);
    RestoreModeAndExtents(dc, saved);
}

void DCMapping::PreparePrint(plat::DeviceContext& dc, DCState& saved, const PrintScaling& scaling, plat::Point origin)
{
    PreparePrintExtents(dc, saved, dc, scaling);
    SaveWindowOrigin(dc, saved, origin);
}

void DCMapping::RestorePrint(plat::DeviceContext& dc, const DCState& saved)
{
    dc.SetWindowOrg(saved.windowOrgX, saved.windowOrgY);
    RestoreModeAndExtents(dc, saved);
}

void DCMapping::PrepareDevice(const plat::DeviceContext& measure, DCState& saved, plat::DeviceContext& dc,
                              const PrintScaling& scaling)
{
    PreparePrintExtents(measure, saved, dc, scaling);
}

void DCMapping::RestoreDevice(plat::DeviceContext& dc, const DCState& saved) { RestoreModeAndExtents(dc, saved); }

void DCMapping::PreparePrinter(plat::DeviceContext& dc, DCState& saved, plat::Point margins)
{
    const int horzSize = dc.GetDeviceCaps(plat::HORZSIZE);
    const int vertSize = dc.GetDeviceCaps(plat::VERTSIZE);
    SetModeAndExtents(
        dc, saved, plat::MM_ANISOTROPIC, {horzSize * plat::kUnitsPerMillimetre, vertSize * plat::kUnitsPerMillimetre},
        {Truncated(static_cast<double>(horzSize) * dc.GetDeviceCaps(plat::LOGPIXELSX) * kInchesPerMillimetre),
         Truncated(static_cast<double>(vertSize) * dc.GetDeviceCaps(plat::LOGPIXELSY) * kInchesPerMillimetre)});
    SaveWindowOrigin(dc, saved, margins);
}

void DCMapping::RestorePrinter(plat::DeviceContext& dc, const DCState& saved) { RestorePrint(dc, saved); }
