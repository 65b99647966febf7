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

unsigned Decimals(int16_t decimals) { return static_cast<unsigned>(std::clamp<int16_t>(decimals, 0, kMaxDecimals)); }

int32_t RoundToInt(double value) { return SaturatingInt32(RoundTo(value, 0)); }

} // namespace

ZoomMapping::ZoomMapping(FormDocumentState& document) : m_document(document) {}

// ---- units ------------------------------------------------------------------------------

double ZoomMapping::UnitFactor() const
{
    // The two known units always have their own factor, also after a file set the unit.
    if (m_document.unit == 0) return kCentimetreFactor;
    if (m_document.unit == 1) return kInchFactor;
    return m_document.unitFactor;
}

void ZoomMapping::SetUnit(int16_t unit)
{
    m_document.unit = unit;
    if (unit == 0) m_document.unitFactor = kCentimetreFactor;
    if (unit == 1) m_document.unitFactor = kInchFactor;
}

double ZoomMapping::ToDisplayUnits(double units, int16_t decimals) const
{
    return RoundTo(units * UnitFactor() * 0.001, Decimals(decimals));
}

int32_t ZoomMapping::FromDisplayUnits(double value) const { return RoundToInt(value * 1000 / UnitFactor()); }

double ZoomMapping::FromDisplayUnits(double value, int16_t decimals) const
{
    return RoundTo(value * 1000 / UnitFactor(), Decimals(decimals));
}

double ZoomMapping::BaseResolution(int logPixelsX) const
{
    double dividend = 1.0;
    if (logPixelsX > 0 && m_document.unit == 0) dividend = kCentimetreDividend / logPixelsX;
    if (logPixelsX > 0 && m_document.unit == 1) dividend = kInchDividend / logPixelsX;
    return dividend / UnitFactor();
}

// ---- zoom -------------------------------------------------------------------------------

bool ZoomMapping::SetZoom(int16_t fitMode, double zoom, plat::Size client, double baseResolution)
{
    m_document.zoomFitMode = fitMode;
    if (client.cx <= 0 || client.cy <= 0) return false;
    if (fitMode != FitCustom && fitMode != FitWholePage && fitMode != FitPageWidth) return true;

    const double width = client.cx;
    const double height = client.cy;
    const double pageWidth = static_cast<double>(m_document.paperWidth) + 2 * kPageMargin;
    const double pageHeight = static_cast<double>(m_document.paperHeight) + 2 * kPageMargin;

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
    m_unitsPerPixel = units;
    m_pagePixels = {RoundToInt(m_document.paperWidth / units), RoundToInt(m_document.paperHeight / units)};

    if (fitMode == FitWholePage) {
        m_origin = {static_cast<int32_t>((int64_t{client.cx} - m_pagePixels.cx) / 2),
                    static_cast<int32_t>((int64_t{client.cy} - m_pagePixels.cy) / 2)};
    } else {
        const int32_t margin = RoundToInt(kPageMargin / units);
        m_origin = {margin, margin};
    }
    if (fitMode == FitCustom) {
        // A page narrower (shorter) than the view is centred in it.
        const int64_t spareX = int64_t{client.cx} - 2 * int64_t{m_origin.x} - m_pagePixels.cx;
        const int64_t spareY = int64_t{client.cy} - 2 * int64_t{m_origin.y} - m_pagePixels.cy;
        if (spareX >= 0) m_origin.x += static_cast<int32_t>(spareX / 2);
        if (spareY >= 0) m_origin.y += static_cast<int32_t>(spareY / 2);
    }
    // The stored zoom keeps two decimals; the scale stays as computed.
    m_document.zoom = RoundTo(zoom, 2);
    return true;
}

std::optional<double> ZoomMapping::ZoomAfter(double factor) const
{
    double zoom = RoundTo(m_document.zoom * factor, 2);
    if (std::isnan(zoom)) return std::nullopt;
    zoom = std::min(zoom, kMaxZoom);
    if (zoom <= kMinZoom) zoom = kMinZoom;
    if (zoom == m_document.zoom) return std::nullopt;
    return zoom;
}

// ---- coordinates ------------------------------------------------------------------------

double ZoomMapping::ClientToDocExact(Axis axis, int32_t client, int32_t scroll) const
{
    return (static_cast<double>(client) + scroll - Origin(axis)) * m_unitsPerPixel;
}

int32_t ZoomMapping::ClientToDoc(Axis axis, int32_t client, int32_t scroll) const
{
    return RoundToInt(ClientToDocExact(axis, client, scroll));
}

std::optional<int32_t> ZoomMapping::DocToClient(Axis axis, int32_t doc, int32_t scroll) const
{
    if (!(m_unitsPerPixel > 0)) return std::nullopt;
    // std::round halves away from zero, as RoundTo does for whole numbers.
    return SaturatingInt32(static_cast<double>(Origin(axis)) + std::round(doc / m_unitsPerPixel) - scroll);
}

int32_t ZoomMapping::ScrollPositionCentredOn(Axis axis, double doc, int32_t clientExtent) const
{
    const double scrollAreaPosition = std::trunc(doc / m_unitsPerPixel) + Origin(axis);
    return SaturatingInt32(scrollAreaPosition - clientExtent / 2);
}

plat::Rect ZoomMapping::PageRect(plat::Point scroll) const
{
    // A large page at a large custom zoom reaches beyond the coordinate range; its
    // rectangle stops at a limit far outside any view that painters can still offset.
    static constexpr int64_t kLimit = int64_t{1} << 30;
    const auto limited = [](int64_t value) { return static_cast<int32_t>(std::clamp(value, -kLimit, kLimit)); };
    const int64_t left = int64_t{m_origin.x} - scroll.x;
    const int64_t top = int64_t{m_origin.y} - scroll.y;
    return {limited(left - 1), limited(top - 1), limited(left + m_pagePixels.cx + 1),
            limited(top + m_pagePixels.cy + 1)};
}

std::optional<int32_t> ZoomMapping::ZoomViewportExtent() const
{
    if (!(m_unitsPerPixel > 0)) return std::nullopt;
    return RoundToInt(kZoomWindowExtent / m_unitsPerPixel);
}
