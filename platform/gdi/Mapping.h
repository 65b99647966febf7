#pragma once
// The logical-to-device mapping of a device context: mapping mode, window and viewport
// origins and extents. Pure arithmetic, so it is tested without painting.
//
//   device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg
//
// Conversions round to the nearest device or logical unit, halves away from zero.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Geometry.h"

class QTransform;

namespace plat {

// What the fixed mapping modes need to know about the device.
struct DeviceMetrics {
    int horzRes = 1; // pixels
    int vertRes = 1;
    int logPixelsX = 96; // pixels per inch
    int logPixelsY = 96;
};

class Mapping {
public:
    Mapping() = default;
    explicit Mapping(const DeviceMetrics& device) : m_device(device) {}

    void SetDevice(const DeviceMetrics& device);
    const DeviceMetrics& Device() const { return m_device; }

    int Mode() const { return m_mode; }
    // Sets the mode; the fixed modes set both extents from the device (the y axis then
    // points up), MM_TEXT sets 1:1, MM_ISOTROPIC and MM_ANISOTROPIC keep the current ones.
    // Returns the previous mode, 0 for an unknown mode (nothing changes).
    int SetMode(int mode);

    Point WindowOrg() const { return m_windowOrg; }
    Point ViewportOrg() const { return m_viewportOrg; }
    Size WindowExt() const { return m_windowExt; }
    Size ViewportExt() const { return m_viewportExt; }

    void SetWindowOrg(Point org) { m_windowOrg = org; }
    void SetViewportOrg(Point org) { m_viewportOrg = org; }
    // Extents change only in MM_ISOTROPIC and MM_ANISOTROPIC (elsewhere the call is
    // accepted and ignored); a zero extent is refused (false). MM_ISOTROPIC then shrinks
    // the viewport extent on the axis whose scale is larger, keeping its sign, so that a
    // logical unit has the same size on both axes.
    bool SetWindowExt(Size ext);
    bool SetViewportExt(Size ext);
    // ext * num / denom on each axis, truncating; a zero denominator is refused.
    bool ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    bool ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);

    Point LPtoDP(Point p) const;
    Point DPtoLP(Point p) const;
    // The points of a shape in place: shapes of hundreds of points convert in one call.
    void LPtoDP(Point* points, int count) const;
    // Rectangles convert by their corners (they may come out unnormalised).
    Rect LPtoDP(const Rect& r) const;
    Rect DPtoLP(const Rect& r) const;
    // Sizes convert without the origins (signs follow the axes' directions).
    Size LPtoDP(Size s) const;
    Size DPtoLP(Size s) const;
    // Exact (unrounded) device position of a logical point. Inline: every point a context
    // draws comes through here, and a call into the library cost more than the arithmetic.
    double ToDeviceX(double x) const { return (x - m_windowOrg.x) * m_scaleX + m_viewportOrg.x; }
    double ToDeviceY(double y) const { return (y - m_windowOrg.y) * m_scaleY + m_viewportOrg.y; }
    double ScaleX() const { return m_scaleX; } // device units per logical unit, signed
    double ScaleY() const { return m_scaleY; }

    // The same mapping as a transform from logical to device coordinates.
    QTransform ToTransform() const;

private:
    void SetFixedExtents();
    void AdjustIsotropic();
    // Every point a context maps needs both scales: they are worked out when the extents
    // change rather than divided out for each point.
    void UpdateScales();

    DeviceMetrics m_device;
    int m_mode = MM_TEXT;
    Point m_windowOrg;
    Point m_viewportOrg;
    Size m_windowExt{1, 1};
    Size m_viewportExt{1, 1};
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
};

// The classic rounding of value * numerator / denominator with 64-bit intermediates,
// halves away from zero; a zero denominator gives -1.
int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator);

} // namespace plat
