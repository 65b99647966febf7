#include "platform/gdi/Mapping.h"

#include <QTransform>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace plat {

namespace {

// std::lround cut to 32 bits. Every coordinate a context maps comes through here, and the
// library call cost more than the mapping: values well inside the range of int64_t are
// truncated by the conversion and moved away from zero from half on, which is exact (the
// part cut off is a difference of two near doubles); the rest go to the library. The step
// away from zero is added without branching: the points of a curve fall either side of a
// half at random, and a mispredicted branch per coordinate cost more than the mapping.
int32_t RoundToInt(double value)
{
    constexpr double kNear = 0x1p62;
    if (!(std::fabs(value) < kNear)) return static_cast<int32_t>(std::lround(value));
    auto whole = static_cast<int64_t>(value);
    const double rest = value - static_cast<double>(whole);
    whole += static_cast<int64_t>(rest >= 0.5) - static_cast<int64_t>(rest <= -0.5);
    return static_cast<int32_t>(whole);
}

// Logical units per inch of the fixed modes.
double UnitsPerInch(int mode)
{
    switch (mode) {
    case MM_LOMETRIC: return 254.0;
    case MM_HIMETRIC: return 2540.0;
    case MM_LOENGLISH: return 100.0;
    case MM_HIENGLISH: return 1000.0;
    case MM_TWIPS: return 1440.0;
    default: return 0.0;
    }
}

int SignOf(int32_t v) { return v < 0 ? -1 : 1; }

} // namespace

int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator)
{
    if (denominator == 0) return -1;
    const long double exact = static_cast<long double>(value) * numerator / denominator;
    const long double rounded = std::round(exact);
    if (rounded > INT32_MAX || rounded < INT32_MIN) return -1;
    return static_cast<int32_t>(rounded);
}

void Mapping::SetDevice(const DeviceMetrics& device)
{
    m_device = device;
    if (UnitsPerInch(m_mode) > 0) SetFixedExtents();
}

int Mapping::SetMode(int mode)
{
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    const int previous = m_mode;
    m_mode = mode;
    if (mode == MM_TEXT) {
        m_windowExt = {1, 1};
        m_viewportExt = {1, 1};
    } else if (UnitsPerInch(mode) > 0) {
        SetFixedExtents();
    } else if (mode == MM_ISOTROPIC) {
        AdjustIsotropic();
    }
    UpdateScales();
    return previous;
}

// The fixed modes: device pixels over the device's size in the mode's units, y upward.
void Mapping::SetFixedExtents()
{
    const double perInch = UnitsPerInch(m_mode);
    const int dpiX = m_device.logPixelsX > 0 ? m_device.logPixelsX : 96;
    const int dpiY = m_device.logPixelsY > 0 ? m_device.logPixelsY : 96;
    m_windowExt = {std::max(1, RoundToInt(m_device.horzRes * perInch / dpiX)),
                   std::max(1, RoundToInt(m_device.vertRes * perInch / dpiY))};
    m_viewportExt = {std::max(1, m_device.horzRes), -std::max(1, m_device.vertRes)};
    UpdateScales();
}

// Shrinks the viewport extent on the axis with the larger scale so both axes agree.
void Mapping::AdjustIsotropic()
{
    if (m_windowExt.cx == 0 || m_windowExt.cy == 0) return;
    const double scaleX = std::fabs(static_cast<double>(m_viewportExt.cx) / m_windowExt.cx);
    const double scaleY = std::fabs(static_cast<double>(m_viewportExt.cy) / m_windowExt.cy);
    if (scaleX < scaleY) {
        const double cy = std::fabs(static_cast<double>(m_windowExt.cy) * m_viewportExt.cx / m_windowExt.cx);
        m_viewportExt.cy = SignOf(m_viewportExt.cy) * std::max(1, RoundToInt(cy));
    } else if (scaleY < scaleX) {
        const double cx = std::fabs(static_cast<double>(m_windowExt.cx) * m_viewportExt.cy / m_windowExt.cy);
        m_viewportExt.cx = SignOf(m_viewportExt.cx) * std::max(1, RoundToInt(cx));
    }
}

bool Mapping::SetWindowExt(Size ext)
{
    if (m_mode != MM_ISOTROPIC && m_mode != MM_ANISOTROPIC) return true;
    if (ext.cx == 0 || ext.cy == 0) return false;
    m_windowExt = ext;
    if (m_mode == MM_ISOTROPIC) AdjustIsotropic();
    UpdateScales();
    return true;
}

bool Mapping::SetViewportExt(Size ext)
{
    if (m_mode != MM_ISOTROPIC && m_mode != MM_ANISOTROPIC) return true;
    if (ext.cx == 0 || ext.cy == 0) return false;
    m_viewportExt = ext;
    if (m_mode == MM_ISOTROPIC) AdjustIsotropic();
    UpdateScales();
    return true;
}

bool Mapping::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    if (xDenom == 0 || yDenom == 0) return false;
    const int64_t cx = static_cast<int64_t>(m_windowExt.cx) * xNum / xDenom;
    const int64_t cy = static_cast<int64_t>(m_windowExt.cy) * yNum / yDenom;
    return SetWindowExt({static_cast<int32_t>(cx), static_cast<int32_t>(cy)});
}

bool Mapping::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    if (xDenom == 0 || yDenom == 0) return false;
    const int64_t cx = static_cast<int64_t>(m_viewportExt.cx) * xNum / xDenom;
    const int64_t cy = static_cast<int64_t>(m_viewportExt.cy) * yNum / yDenom;
    return SetViewportExt({static_cast<int32_t>(cx), static_cast<int32_t>(cy)});
}

void Mapping::UpdateScales()
{
    m_scaleX = static_cast<double>(m_viewportExt.cx) / m_windowExt.cx;
    m_scaleY = static_cast<double>(m_viewportExt.cy) / m_windowExt.cy;
}

Point Mapping::LPtoDP(Point p) const { return {RoundToInt(ToDeviceX(p.x)), RoundToInt(ToDeviceY(p.y))}; }

void Mapping::LPtoDP(Point* points, int count) const
{
    for (int i = 0; i < count; ++i) {
        Point& p = points[i];
        p = {RoundToInt(ToDeviceX(p.x)), RoundToInt(ToDeviceY(p.y))};
    }
}

Point Mapping::DPtoLP(Point p) const
{
    const double x = (static_cast<double>(p.x) - m_viewportOrg.x) / ScaleX() + m_windowOrg.x;
    const double y = (static_cast<double>(p.y) - m_viewportOrg.y) / ScaleY() + m_windowOrg.y;
    return {RoundToInt(x), RoundToInt(y)};
}

Rect Mapping::LPtoDP(const Rect& r) const { return {LPtoDP(r.TopLeft()), LPtoDP(r.BottomRight())}; }

Rect Mapping::DPtoLP(const Rect& r) const { return {DPtoLP(r.TopLeft()), DPtoLP(r.BottomRight())}; }

Size Mapping::LPtoDP(Size s) const { return {RoundToInt(s.cx * ScaleX()), RoundToInt(s.cy * ScaleY())}; }

Size Mapping::DPtoLP(Size s) const { return {RoundToInt(s.cx / ScaleX()), RoundToInt(s.cy / ScaleY())}; }

QTransform Mapping::ToTransform() const
{
    const double sx = ScaleX();
    const double sy = ScaleY();
    return QTransform(sx, 0, 0, sy, m_viewportOrg.x - m_windowOrg.x * sx, m_viewportOrg.y - m_windowOrg.y * sy);
}

} // namespace plat
