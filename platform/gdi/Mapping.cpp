#include "platform/gdi/Mapping.h"

#include <QTransform>

#include <cmath>
#include <cstdlib>

namespace plat {

namespace {

int32_t RoundToInt(double value)
{
    return static_cast<int32_t>(std::lround(value));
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
    device_ = device;
    if (UnitsPerInch(mode_) > 0) SetFixedExtents();
}

int Mapping::SetMode(int mode)
{
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    const int previous = mode_;
    mode_ = mode;
    if (mode == MM_TEXT) {
        windowExt_ = {1, 1};
        viewportExt_ = {1, 1};
    } else if (UnitsPerInch(mode) > 0) {
        SetFixedExtents();
    } else if (mode == MM_ISOTROPIC) {
        AdjustIsotropic();
    }
    return previous;
}

// The fixed modes: device pixels over the device's size in the mode's units, y upward.
void Mapping::SetFixedExtents()
{
    const double perInch = UnitsPerInch(mode_);
    const int dpiX = device_.logPixelsX > 0 ? device_.logPixelsX : 96;
    const int dpiY = device_.logPixelsY > 0 ? device_.logPixelsY : 96;
    windowExt_ = {std::max(1, RoundToInt(device_.horzRes * perInch / dpiX)),
                  std::max(1, RoundToInt(device_.vertRes * perInch / dpiY))};
    viewportExt_ = {std::max(1, device_.horzRes), -std::max(1, device_.vertRes)};
}

// Shrinks the viewport extent on the axis with the larger scale so both axes agree.
void Mapping::AdjustIsotropic()
{
    if (windowExt_.cx == 0 || windowExt_.cy == 0) return;
    const double scaleX = std::fabs(static_cast<double>(viewportExt_.cx) / windowExt_.cx);
    const double scaleY = std::fabs(static_cast<double>(viewportExt_.cy) / windowExt_.cy);
    if (scaleX < scaleY) {
        const double cy = std::fabs(static_cast<double>(windowExt_.cy) * viewportExt_.cx / windowExt_.cx);
        viewportExt_.cy = SignOf(viewportExt_.cy) * std::max(1, RoundToInt(cy));
    } else if (scaleY < scaleX) {
        const double cx = std::fabs(static_cast<double>(windowExt_.cx) * viewportExt_.cy / windowExt_.cy);
        viewportExt_.cx = SignOf(viewportExt_.cx) * std::max(1, RoundToInt(cx));
    }
}

bool Mapping::SetWindowExt(Size ext)
{
    if (mode_ != MM_ISOTROPIC && mode_ != MM_ANISOTROPIC) return true;
    if (ext.cx == 0 || ext.cy == 0) return false;
    windowExt_ = ext;
    if (mode_ == MM_ISOTROPIC) AdjustIsotropic();
    return true;
}

bool Mapping::SetViewportExt(Size ext)
{
    if (mode_ != MM_ISOTROPIC && mode_ != MM_ANISOTROPIC) return true;
    if (ext.cx == 0 || ext.cy == 0) return false;
    viewportExt_ = ext;
    if (mode_ == MM_ISOTROPIC) AdjustIsotropic();
    return true;
}

bool Mapping::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    if (xDenom == 0 || yDenom == 0) return false;
    const int64_t cx = static_cast<int64_t>(windowExt_.cx) * xNum / xDenom;
    const int64_t cy = static_cast<int64_t>(windowExt_.cy) * yNum / yDenom;
    return SetWindowExt({static_cast<int32_t>(cx), static_cast<int32_t>(cy)});
}

bool Mapping::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    if (xDenom == 0 || yDenom == 0) return false;
    const int64_t cx = static_cast<int64_t>(viewportExt_.cx) * xNum / xDenom;
    const int64_t cy = static_cast<int64_t>(viewportExt_.cy) * yNum / yDenom;
    return SetViewportExt({static_cast<int32_t>(cx), static_cast<int32_t>(cy)});
}

double Mapping::ScaleX() const { return static_cast<double>(viewportExt_.cx) / windowExt_.cx; }
double Mapping::ScaleY() const { return static_cast<double>(viewportExt_.cy) / windowExt_.cy; }

double Mapping::ToDeviceX(double x) const { return (x - windowOrg_.x) * ScaleX() + viewportOrg_.x; }
double Mapping::ToDeviceY(double y) const { return (y - windowOrg_.y) * ScaleY() + viewportOrg_.y; }

Point Mapping::LPtoDP(Point p) const
{
    return {RoundToInt(ToDeviceX(p.x)), RoundToInt(ToDeviceY(p.y))};
}

Point Mapping::DPtoLP(Point p) const
{
    const double x = (static_cast<double>(p.x) - viewportOrg_.x) / ScaleX() + windowOrg_.x;
    const double y = (static_cast<double>(p.y) - viewportOrg_.y) / ScaleY() + windowOrg_.y;
    return {RoundToInt(x), RoundToInt(y)};
}

Rect Mapping::LPtoDP(const Rect& r) const
{
    return {LPtoDP(r.TopLeft()), LPtoDP(r.BottomRight())};
}

Rect Mapping::DPtoLP(const Rect& r) const
{
    return {DPtoLP(r.TopLeft()), DPtoLP(r.BottomRight())};
}

Size Mapping::LPtoDP(Size s) const
{
    return {RoundToInt(s.cx * ScaleX()), RoundToInt(s.cy * ScaleY())};
}

Size Mapping::DPtoLP(Size s) const
{
    return {RoundToInt(s.cx / ScaleX()), RoundToInt(s.cy / ScaleY())};
}

QTransform Mapping::ToTransform() const
{
    const double sx = ScaleX();
    const double sy = ScaleY();
    return QTransform(sx, 0, 0, sy, viewportOrg_.x - windowOrg_.x * sx, viewportOrg_.y - windowOrg_.y * sy);
}

} // namespace plat
