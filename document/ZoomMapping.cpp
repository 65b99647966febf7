#include "document/ZoomMapping.h"

#include "common/RoundingAndAngles.h"
#include "document/FormDocumentState.h"
#include "document/SaturatingCast.h"

#include <algorithm>
#include <cmath>

namespace {

// Units between the page and the view's edge on each side (6 mm).
constexpr double kPageMargin = 300;
// The screen's resolution is given per inch; these over pixels per inch, divided by the
// unit's factor, both come to 1270 units per inch.
constexpr double kCentimetreDividend = 2540;
constexpr double kInchDividend = 1000;
// The largest window extent the zoom mapping uses.
constexpr double kZoomWindowExtent = 32767;
// More decimals than a double holds would only overflow the rounding.
constexpr int16_t kMaxDecimals = 15;

unsigned Decimals(int16_t decimals)
{
    return static_cast<unsigned>(std::clamp<int16_t>(decimals, 0, kMaxDecimals));
}

int32_t RoundToInt(double value)
{
    return SaturatingInt32(RoundTo(value, 0));
}

} // namespace

ZoomMapping::ZoomMapping(FormDocumentState& document) : document_(document) {}

// ---- units ------------------------------------------------------------------------------

double ZoomMapping::UnitFactor() const
{
    // The two known units always have their own factor, also after a file set the unit.
    if (document_.unit == 0) return kCentimetreFactor;
    if (document_.unit == 1) return kInchFactor;
    return document_.unitFactor;
}

void ZoomMapping::SetUnit(int16_t unit)
{
    document_.unit = unit;
    if (unit == 0) document_.unitFactor = kCentimetreFactor;
    if (unit == 1) document_.unitFactor = kInchFactor;
}

double ZoomMapping::ToDisplayUnits(double units, int16_t decimals) const
{
    return RoundTo(units * UnitFactor() * 0.001, Decimals(decimals));
}

int32_t ZoomMapping::FromDisplayUnits(double value) const
{
    return RoundToInt(value * 1000 / UnitFactor());
}

double ZoomMapping::FromDisplayUnits(double value, int16_t decimals) const
{
    return RoundTo(value * 1000 / UnitFactor(), Decimals(decimals));
}

double ZoomMapping::BaseResolution(int logPixelsX) const
{
    double dividend = 1.0;
    if (logPixelsX > 0 && document_.unit == 0) dividend = kCentimetreDividend / logPixelsX;
    if (logPixelsX > 0 && document_.unit == 1) dividend = kInchDividend / logPixelsX;
    return dividend / UnitFactor();
}

// ---- zoom -------------------------------------------------------------------------------

bool ZoomMapping::SetZoom(int16_t fitMode, double zoom, plat::Size client, double baseResolution)
{
    document_.zoomFitMode = fitMode;
    if (client.cx <= 0 || client.cy <= 0) return false;
    if (fitMode != FitCustom && fitMode != FitWholePage && fitMode != FitPageWidth) return true;

    const double width = client.cx;
    const double height = client.cy;
    const double pageWidth = static_cast<double>(document_.paperWidth) + 2 * kPageMargin;
    const double pageHeight = static_cast<double>(document_.paperHeight) + 2 * kPageMargin;

    double units = 0;
    if (fitMode == FitCustom) {
        units = baseResolution / zoom;
    } else if (fitMode == FitWholePage && pageHeight / pageWidth >= height / width) {
        units = pageHeight / height;
    } else {
        units = pageWidth / width;
    }
    // A page of no size or a zoom of 0 would divide by zero everywhere below.
    if (!(units > 0) || !std::isfinite(units)) return false;

    if (fitMode != FitCustom) {
        zoom = baseResolution / units;
        if (zoom > kMaxZoom) {
            zoom = kMaxZoom;
            units = baseResolution / kMaxZoom;
        }
    }
    unitsPerPixel_ = units;
    pagePixels_ = {RoundToInt(document_.paperWidth / units), RoundToInt(document_.paperHeight / units)};

    if (fitMode == FitWholePage) {
        origin_ = {static_cast<int32_t>((int64_t{client.cx} - pagePixels_.cx) / 2),
                   static_cast<int32_t>((int64_t{client.cy} - pagePixels_.cy) / 2)};
    } else {
        const int32_t margin = RoundToInt(kPageMargin / units);
        origin_ = {margin, margin};
    }
    if (fitMode == FitCustom) {
        // A page narrower (shorter) than the view is centred in it.
        const int64_t spareX = int64_t{client.cx} - 2 * int64_t{origin_.x} - pagePixels_.cx;
        const int64_t spareY = int64_t{client.cy} - 2 * int64_t{origin_.y} - pagePixels_.cy;
        if (spareX >= 0) origin_.x += static_cast<int32_t>(spareX / 2);
        if (spareY >= 0) origin_.y += static_cast<int32_t>(spareY / 2);
    }
    // The stored zoom keeps two decimals; the scale stays as computed.
    document_.zoom = RoundTo(zoom, 2);
    return true;
}

std::optional<double> ZoomMapping::ZoomAfter(double factor) const
{
    double zoom = RoundTo(document_.zoom * factor, 2);
    if (std::isnan(zoom)) return std::nullopt;
    zoom = std::min(zoom, kMaxZoom);
    if (zoom <= kMinZoom) zoom = kMinZoom;
    if (zoom == document_.zoom) return std::nullopt;
    return zoom;
}

// ---- coordinates ------------------------------------------------------------------------

double ZoomMapping::ClientToDocExact(Axis axis, int32_t client, int32_t scroll) const
{
    return (static_cast<double>(client) + scroll - Origin(axis)) * unitsPerPixel_;
}

int32_t ZoomMapping::ClientToDoc(Axis axis, int32_t client, int32_t scroll) const
{
    return RoundToInt(ClientToDocExact(axis, client, scroll));
}

std::optional<int32_t> ZoomMapping::DocToClient(Axis axis, int32_t doc, int32_t scroll) const
{
    if (!(unitsPerPixel_ > 0)) return std::nullopt;
    return SaturatingInt32(static_cast<double>(Origin(axis)) + RoundTo(doc / unitsPerPixel_, 0) - scroll);
}

int32_t ZoomMapping::ScrollPositionCentredOn(Axis axis, double doc, int32_t clientExtent) const
{
    const double scrollAreaPosition = std::trunc(doc / unitsPerPixel_) + Origin(axis);
    return SaturatingInt32(scrollAreaPosition - clientExtent / 2);
}

plat::Rect ZoomMapping::PageRect(plat::Point scroll) const
{
    // A large page at a large custom zoom reaches beyond the coordinate range; its
    // rectangle stops at a limit far outside any view that painters can still offset.
    static constexpr int64_t kLimit = int64_t{1} << 30;
    const auto limited = [](int64_t value) { return static_cast<int32_t>(std::clamp(value, -kLimit, kLimit)); };
    const int64_t left = int64_t{origin_.x} - scroll.x;
    const int64_t top = int64_t{origin_.y} - scroll.y;
    return {limited(left - 1), limited(top - 1), limited(left + pagePixels_.cx + 1), limited(top + pagePixels_.cy + 1)};
}

std::optional<int32_t> ZoomMapping::ZoomViewportExtent() const
{
    if (!(unitsPerPixel_ > 0)) return std::nullopt;
    return RoundToInt(kZoomWindowExtent / unitsPerPixel_);
}
