#pragma once
// The arithmetic of units, zoom and the page's place in the view: conversions between
// document units (1/1270 inch) and the unit shown to the user, the units per screen pixel
// that follow the zoom and fit mode, and the page's pixel size and origin in the view's
// scroll area. The unit, fit mode, zoom and page size live in the document's state; the
// values derived from them for the current view are kept here. No window is touched:
// callers pass the client size and scroll positions in.

#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <optional>

struct FormDocumentState;

class ZoomMapping {
public:
    enum FitMode : int16_t { FitCustom = 0, FitWholePage = 1, FitPageWidth = 2 };
    enum class Axis { X, Y };

    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 8.0;
    static constexpr double kCentimetreFactor = 2.0; // display units per 1000 units
    static constexpr double kInchFactor = 0.7874;

    explicit ZoomMapping(FormDocumentState& document);

    // ---- units --------------------------------------------------------------------------
    // Stores the unit; 0 and 1 also set their factor, any other value keeps the factor.
    void SetUnit(int16_t unit);
    // Display units per 1000 units.
    double UnitFactor() const;
    double ToDisplayUnits(double units, int16_t decimals) const;
    int32_t FromDisplayUnits(double value) const;
    double FromDisplayUnits(double value, int16_t decimals) const;
    // Units per screen pixel at zoom 1.0 for a screen of logPixelsX pixels per inch (0 or
    // less: no screen).
    double BaseResolution(int logPixelsX) const;

    // ---- zoom ---------------------------------------------------------------------------
    double UnitsPerPixel() const { return m_unitsPerPixel; }
    plat::Size PagePixelSize() const { return m_pagePixels; }
    plat::Point PageOrigin() const { return m_origin; }
    // Recomputes zoom, units per pixel, page pixel size and origin for a view whose usable
    // client area is client. The fit mode is stored first in any case; false (nothing
    // else changed) for an empty client area, and for a page size or custom zoom that
    // gives no positive, finite scale.
    bool SetZoom(int16_t fitMode, double zoom, plat::Size client, double baseResolution);
    // The zoom that multiplying by factor gives, rounded to two decimals and held within
    // 0.1..8.0; nullopt when it equals the current zoom (or factor is not a number).
    std::optional<double> ZoomAfter(double factor) const;

    // ---- coordinates (scroll: the view's scroll position on that axis) -------------------
    int32_t ClientToDoc(Axis axis, int32_t client, int32_t scroll) const;
    // The document position under a client pixel, unrounded.
    double ClientToDocExact(Axis axis, int32_t client, int32_t scroll) const;
    // nullopt before the first successful SetZoom (no scale yet).
    std::optional<int32_t> DocToClient(Axis axis, int32_t doc, int32_t scroll) const;
    // The scroll position that puts the document position in the middle of a client
    // extent (not clamped to the bar's range).
    int32_t ScrollPositionCentredOn(Axis axis, double doc, int32_t clientExtent) const;
    // The page in client pixels, grown by one pixel on every side.
    plat::Rect PageRect(plat::Point scroll) const;
    // The viewport extent that maps 32767 units onto pixels; nullopt without a scale.
    std::optional<int32_t> ZoomViewportExtent() const;

private:
    int32_t Origin(Axis axis) const { return axis == Axis::X ? m_origin.x : m_origin.y; }

    FormDocumentState& m_document;
    double m_unitsPerPixel = 0;
    plat::Size m_pagePixels;
    plat::Point m_origin;
};
