#pragma once
// The mappings a document puts on a device context so that callers draw in document units
// (1/1270 inch): the zoomed screen mapping, with or without the page's place in the view,
// and the printer mappings at print resolution. Each Prepare saves what it changes in a
// caller's DCState; the matching Restore puts exactly that back.

#include "document/api/DCState.h"
#include "platform/gdi/Geometry.h"

namespace plat {
class DeviceContext;
}

class DCMapping {
public:
    // What a printing mapping is scaled and placed by.
    struct PrintScaling {
        double printScale = 1.0; // the page's print scale
        double tuneZoom = 1.0;   // the print-tune zoom as a factor (per mille / 1000)
    };

    // MM_ANISOTROPIC with 32767 units onto viewportExtent pixels; the origins stay.
    static void PrepareZoom(plat::DeviceContext& dc, DCState& saved, int32_t viewportExtent);
    static void RestoreZoom(plat::DeviceContext& dc, const DCState& saved);
    // The zoom mapping with the viewport origin at the page's top-left corner.
    static void PrepareView(plat::DeviceContext& dc, DCState& saved, int32_t viewportExtent,
                            plat::Point viewportOrigin);
    static void RestoreView(plat::DeviceContext& dc, const DCState& saved);
    // MM_ISOTROPIC at the printer's resolution, scaled, with the window origin at origin
    // (units: the printer margins less the print-tune offsets).
    static void PreparePrint(plat::DeviceContext& dc, DCState& saved, const PrintScaling& scaling, plat::Point origin);
    static void RestorePrint(plat::DeviceContext& dc, const DCState& saved);
    // The print mapping without an origin, measured on one context and set on another.
    static void PrepareDevice(const plat::DeviceContext& measure, DCState& saved, plat::DeviceContext& dc,
                              const PrintScaling& scaling);
    static void RestoreDevice(plat::DeviceContext& dc, const DCState& saved);
    // MM_ANISOTROPIC at the printer's resolution, unscaled, with the window origin at the
    // printer margins (units).
    static void PreparePrinter(plat::DeviceContext& dc, DCState& saved, plat::Point margins);
    static void RestorePrinter(plat::DeviceContext& dc, const DCState& saved);
};
