// The view slots: units, zoom and the page's place in the view window, the device-context
// mappings for screen and printer, the zoom dialog, and the grid, guides and snapping.

#include "document/CVlxFileComponent.h"

#include "common/ResourceZoomDialog.h"
#include "common/RoundingAndAngles.h"
#include "document/DCMapping.h"
#include "document/GridGuides.h"
#include "document/SaturatingCast.h"
#include "document/ViewScrollBars.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

using Axis = ZoomMapping::Axis;

// Pixel sizes and origins cross the interface as 16-bit values; larger ones stop at the
// limit instead of wrapping.
int16_t Saturating16(int32_t value)
{
    // 40000 stops at 32767 here, where a bare cast would give -25536.
    return static_cast<int16_t>(
        std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// The page's print scale and the process-wide print-tune zoom.
DCMapping::PrintScaling PrintScalingOf(IFileComponent& document)
{
    DCMapping::PrintScaling scaling;
    document.GetPrintScale(&scaling.printScale);
    // 1000 per mille is the neutral zoom, so the factor stays 1.0 if the call leaves this
    // untouched.
    LONG tuneZoom = 1000;
    document.GetPrintTune(nullptr, nullptr, &tuneZoom);
    // The divisor must stay a double: 950 gives 0.95, where integer division would give 0.
    scaling.tuneZoom = tuneZoom / 1000.0;
    return scaling;
}

int ScreenLogPixelsX()
{
    const auto screen = plat::DeviceContext::ForScreen();
    return screen ? screen->GetDeviceCaps(plat::LOGPIXELSX) : 0;
}

} // namespace

// ---- units ------------------------------------------------------------------------------

HRESULT CVlxFileComponent::GetUnit(int16_t* unit)
{
    if (unit) *unit = m_state.unit;
    return S_OK;
}

HRESULT CVlxFileComponent::SetUnit(int16_t unit)
{
    m_zoom.SetUnit(unit);
    return S_OK;
}

HRESULT CVlxFileComponent::ToDisplayUnits(LONG value, double* out, int16_t decimals)
{
    if (out) *out = m_zoom.ToDisplayUnits(value, decimals);
    return S_OK;
}

HRESULT CVlxFileComponent::ToDisplayUnitsD(double value, double* out, int16_t decimals)
{
    if (out) *out = m_zoom.ToDisplayUnits(value, decimals);
    return S_OK;
}

HRESULT CVlxFileComponent::FromDisplayUnits(double value, LONG* out)
{
    if (out) *out = m_zoom.FromDisplayUnits(value);
    return S_OK;
}

HRESULT CVlxFileComponent::FromDisplayUnitsD(double value, double* out, int16_t decimals)
{
    if (out) *out = m_zoom.FromDisplayUnits(value, decimals);
    return S_OK;
}

// ---- zoom and the page in the view ----------------------------------------------------------

HRESULT CVlxFileComponent::GetZoom(int16_t* fitMode, double* zoom, double* unitsPerPixel)
{
    if (fitMode) *fitMode = m_state.zoomFitMode;
    if (zoom) *zoom = m_state.zoom;
    if (unitsPerPixel) *unitsPerPixel = m_zoom.UnitsPerPixel();
    return S_OK;
}

HRESULT CVlxFileComponent::SetZoom(int16_t fitMode, double zoom)
{
    // Client size and screen resolution are measured afresh on each call, so the zoom is set for
    // the window as it is now.
    const plat::Size client = ViewScrollBars(m_viewWindow).UsableClientSize();
    return m_zoom.SetZoom(fitMode, zoom, client, m_zoom.BaseResolution(ScreenLogPixelsX())) ? S_OK : E_FAIL;
}

// Zooms by a factor relative to the current zoom and moves the document point under client point
// (x, y) to the middle of the view. In an 800 by 600 client area a point at (100, 50) is aimed at
// (400, 300), so it does not stay under the cursor.
HRESULT CVlxFileComponent::ZoomAt(double factor, LONG x, LONG y)
{
    const std::optional<double> zoom = m_zoom.ZoomAfter(factor);
    if (!zoom) return E_FAIL;
    const ViewScrollBars bars(m_viewWindow);
    const plat::Point scroll = bars.ScrollPosition();
    // Both coordinates must be taken before SetZoom: afterwards the same pixel and scroll position
    // would be read at the new scale and give another point.
    const double docX = m_zoom.ClientToDocExact(Axis::X, x, scroll.x);
    const double docY = m_zoom.ClientToDocExact(Axis::Y, y, scroll.y);
    if (FAILED(SetZoom(ZoomMapping::FitCustom, *zoom))) return E_FAIL;
    // The scroll bars are brought up to date with the new zoom before scrolling, and the client
    // size is read after that because bars that appear or vanish change it.
    UpdateScrollBars(FALSE);

    // Centre the view on the document point that was under (x, y).
    const plat::Size client = bars.ClientSize();
    bars.ScrollTo({m_zoom.ScrollPositionCentredOn(Axis::X, docX, client.cx),
                   m_zoom.ScrollPositionCentredOn(Axis::Y, docY, client.cy)});
    bars.Invalidate();
    return S_OK;
}

HRESULT CVlxFileComponent::UpdateScrollBars(BOOL resetPos)
{
    return ViewScrollBars(m_viewWindow).Update(m_zoom, m_state.zoomFitMode, resetPos != 0) ? S_OK : E_FAIL;
}

HRESULT CVlxFileComponent::GetPagePixelSize(int16_t* cx, int16_t* cy)
{
    const plat::Size size = m_zoom.PagePixelSize();
    if (cx) *cx = Saturating16(size.cx);
    if (cy) *cy = Saturating16(size.cy);
    return S_OK;
}

HRESULT CVlxFileComponent::GetPageOrigin(int16_t* x, int16_t* y)
{
    // PrepareViewDC asks m_zoom for the origin itself and so does not meet the 16-bit limit
    // applied here.
    const plat::Point origin = m_zoom.PageOrigin();
    if (x) *x = Saturating16(origin.x);
    if (y) *y = Saturating16(origin.y);
    return S_OK;
}

HRESULT CVlxFileComponent::GetPageRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    *out = m_zoom.PageRect(m_scrollPosition.Of(m_viewWindow));
    return S_OK;
}

HRESULT CVlxFileComponent::ClientToDoc(LONG* x, LONG* y)
{
    // Converts in place: each pointer is read as a client pixel and overwritten with document
    // units, and a null one skips its axis.
    const plat::Point scroll = m_scrollPosition.Of(m_viewWindow);
    if (x) *x = m_zoom.ClientToDoc(Axis::X, *x, scroll.x);
    if (y) *y = m_zoom.ClientToDoc(Axis::Y, *y, scroll.y);
    return S_OK;
}

// Fails with both values untouched when there is no scale. The test is a negated comparison, so a
// NaN scale fails too.
HRESULT CVlxFileComponent::DocToClient(LONG* x, LONG* y)
{
    // Before the first zoom there is no scale to divide by.
    if (!(m_zoom.UnitsPerPixel() > 0)) return E_FAIL;
    const plat::Point scroll = m_scrollPosition.Of(m_viewWindow);
    // Dereferencing these optionals without a test relies on the check above.
    if (x) *x = *m_zoom.DocToClient(Axis::X, *x, scroll.x);
    if (y) *y = *m_zoom.DocToClient(Axis::Y, *y, scroll.y);
    return S_OK;
}

HRESULT CVlxFileComponent::DoZoomDialog()
{
    // A zoom of 0.333 is offered as 33. The lower bound of 0 matters because the value becomes
    // unsigned below.
    const double percent = std::max(RoundTo(m_state.zoom * 100, 0), 0.0);
    unsigned chosen = static_cast<unsigned>(SaturatingInt32(percent));
    if (!RunResourceZoomDialog(plat::GetMainWindow(), &chosen)) return E_FAIL;
    const plat::Size client = ViewScrollBars(m_viewWindow).ClientSize();
    // ZoomAt wants a factor relative to the current zoom: choosing 100 at a zoom of 0.5 passes 1.0
    // / 0.5 = 2. Aiming at the centre keeps the middle of the view where it is.
    ZoomAt(chosen * 0.01 / m_state.zoom, client.cx / 2, client.cy / 2);
    return S_OK;
}

// ---- windows ------------------------------------------------------------------------------

HRESULT CVlxFileComponent::SetViewWindow(plat::Window* window)
{
    // The scroll, zoom and coordinate methods look at this window at the time they are called, so
    // a new window takes effect from the next call.
    m_viewWindow = window;
    return S_OK;
}

HRESULT CVlxFileComponent::GetViewWindow(plat::Window** out)
{
    if (!out) return E_FAIL;
    *out = m_viewWindow;
    return S_OK;
}

HRESULT CVlxFileComponent::SetFrameWindow(plat::Window* window)
{
    m_frameWindow = window;
    return S_OK;
}

HRESULT CVlxFileComponent::GetFrameWindow(plat::Window** out)
{
    if (!out) return E_FAIL;
    *out = m_frameWindow;
    return S_OK;
}

// ---- device-context mappings ------------------------------------------------------------------

HRESULT CVlxFileComponent::PrepareZoomDC(plat::DeviceContext* dc, DCState* saved)
{
    const std::optional<int32_t> extent = m_zoom.ZoomViewportExtent();
    // All preconditions are checked before the context is touched, so after E_FAIL saved holds
    // nothing to restore.
    if (!dc || !saved || !extent) return E_FAIL;
    DCMapping::PrepareZoom(*dc, *saved, *extent);
    return S_OK;
}

// Must receive the state that PrepareZoomDC filled for this same context. The pairs are not
// interchangeable, since each Prepare fills only the fields it changes: PrepareZoomDC does not
// record the viewport origin that RestoreViewDC would put back.
HRESULT CVlxFileComponent::RestoreZoomDC(plat::DeviceContext* dc, const DCState* saved)
{
    if (!dc || !saved) return E_FAIL;
    DCMapping::RestoreZoom(*dc, *saved);
    return S_OK;
}

HRESULT CVlxFileComponent::PrepareViewDC(plat::DeviceContext* dc, DCState* saved)
{
    const std::optional<int32_t> extent = m_zoom.ZoomViewportExtent();
    if (!dc || !saved || !extent) return E_FAIL;
    const plat::Point scroll = m_scrollPosition.Of(m_viewWindow);
    const plat::Point origin = m_zoom.PageOrigin();
    // The page moves against the scroll position: a page origin of 10 with a scroll of 250 puts
    // the viewport origin at -240.
    DCMapping::PrepareView(*dc, *saved, *extent, {origin.x - scroll.x, origin.y - scroll.y});
    return S_OK;
}

HRESULT CVlxFileComponent::RestoreViewDC(plat::DeviceContext* dc, const DCState* saved)
{
    if (!dc || !saved) return E_FAIL;
    DCMapping::RestoreView(*dc, *saved);
    return S_OK;
}

HRESULT CVlxFileComponent::PreparePrintDC(plat::DeviceContext* dc, DCState* saved)
{
    if (!dc || !saved) return E_FAIL;
    LONG marginLeft = 0;
    LONG marginTop = 0;
    LONG tuneX = 0;
    LONG tuneY = 0;
    // These are the margins last stored, not measured here, so UpdatePrinterMargins has to run for
    // the printer first.
    GetPrinterMargins(&marginLeft, &marginTop, nullptr, nullptr);
    GetPrintTune(&tuneX, &tuneY, nullptr);
    // The window origin is the document point drawn at the viewport origin, so lowering it by the
    // tune offset pushes the output right and down. With a left margin of 50 and a tune of 20 the
    // origin is 30, and x = 50 lands 20 units in instead of at the edge.
    DCMapping::PreparePrint(*dc, *saved, PrintScalingOf(*this), {marginLeft - tuneX, marginTop - tuneY});
    return S_OK;
}

HRESULT CVlxFileComponent::RestorePrintDC(plat::DeviceContext* dc, const DCState* saved)
{
    if (!dc || !saved) return E_FAIL;
    DCMapping::RestorePrint(*dc, *saved);
    return S_OK;
}

HRESULT CVlxFileComponent::PrepareDeviceDC(plat::DeviceContext* attribDC, DCState* saved, plat::DeviceContext* dc)
{
    if (!attribDC || !saved || !dc) return E_FAIL;
    // saved describes dc, the context whose mapping changes, so RestoreDeviceDC takes dc and not
    // attribDC, which is only measured.
    DCMapping::PrepareDevice(*attribDC, *saved, *dc, PrintScalingOf(*this));
    return S_OK;
}

HRESULT CVlxFileComponent::RestoreDeviceDC(plat::DeviceContext* dc, const DCState* saved)
{
    if (!dc || !saved) return E_FAIL;
    DCMapping::RestoreDevice(*dc, *saved);
    return S_OK;
}

// Neither the print scale nor the print tune enters here, so a page shrunk to 0.9 by
// PreparePrintDC is mapped at full size by this one.
HRESULT CVlxFileComponent::PreparePrinterDC(plat::DeviceContext* dc, DCState* saved)
{
    if (!dc || !saved) return E_FAIL;
    LONG marginLeft = 0;
    LONG marginTop = 0;
    GetPrinterMargins(&marginLeft, &marginTop, nullptr, nullptr);
    DCMapping::PreparePrinter(*dc, *saved, {marginLeft, marginTop});
    return S_OK;
}

HRESULT CVlxFileComponent::RestorePrinterDC(plat::DeviceContext* dc, const DCState* saved)
{
    if (!dc || !saved) return E_FAIL;
    DCMapping::RestorePrinter(*dc, *saved);
    return S_OK;
}

// ---- grid, guides and snapping ----------------------------------------------------------------

HRESULT CVlxFileComponent::GetGridSettings(double* spacingX, double* spacingY, BOOL* snapX, BOOL* snapY,
                                           COLORREF* colour, BOOL* visible)
{
    if (spacingX) *spacingX = m_state.gridSpacingX;
    if (spacingY) *spacingY = m_state.gridSpacingY;
    if (snapX) *snapX = m_state.snapX;
    if (snapY) *snapY = m_state.snapY;
    if (colour) *colour = m_state.gridColour;
    if (visible) *visible = m_state.gridVisible;
    return S_OK;
}

HRESULT CVlxFileComponent::SetGridSettings(double spacingX, double spacingY, BOOL snapX, BOOL snapY, COLORREF colour,
                                           BOOL visible)
{
    GridGuides(m_state).SetGridSettings(spacingX, spacingY, snapX, snapY, colour, visible, m_zoom.UnitFactor());
    return S_OK;
}

HRESULT CVlxFileComponent::SnapToGrid(LONG* x, LONG* y)
{
    GridGuides(m_state).SnapToGrid(x, y);
    return S_OK;
}

// A false result comes back as E_FAIL, while SnapToGrid and SnapPoint report S_OK in every case,
// so their callers must compare coordinates to see a snap.
HRESULT CVlxFileComponent::SnapToGuideX(LONG* x) { return GridGuides(m_state).SnapToGuideX(x) ? S_OK : E_FAIL; }

HRESULT CVlxFileComponent::SnapToGuideY(LONG* y) { return GridGuides(m_state).SnapToGuideY(y) ? S_OK : E_FAIL; }

HRESULT CVlxFileComponent::SnapPoint(LONG* x, LONG* y)
{
    GridGuides(m_state).SnapPoint(x, y);
    return S_OK;
}

HRESULT CVlxFileComponent::ConstrainAngle(LONG* x, LONG* y, UINT step, LONG x0, LONG y0)
{
    return GridGuides::ConstrainAngle(x, y, step, x0, y0) ? S_OK : E_FAIL;
}

HRESULT CVlxFileComponent::AddGuide(LONG position, BOOL vertical)
{
    return GridGuides(m_state).AddGuide(position, vertical != 0) ? S_OK : E_FAIL;
}

HRESULT CVlxFileComponent::DeleteGuide(LONG index, BOOL vertical)
{
    return GridGuides(m_state).DeleteGuide(index, vertical != 0) ? S_OK : E_FAIL;
}

// The arrays are the document's own storage, not copies. The caller must not free them and must
// fetch them again after AddGuide or DeleteGuide, since a vector that grows may move its elements.
HRESULT CVlxFileComponent::GetGuides(LONG** hList, LONG* hCount, LONG** vList, LONG* vCount)
{
    // An empty list is handed out as a null array.
    std::vector<int32_t>& horizontal = m_state.horizontalGuides;
    std::vector<int32_t>& vertical = m_state.verticalGuides;
    // data() of an empty vector need not be null, hence the explicit test.
    if (hList) *hList = horizontal.empty() ? nullptr : horizontal.data();
    if (hCount) *hCount = static_cast<LONG>(horizontal.size());
    if (vList) *vList = vertical.empty() ? nullptr : vertical.data();
    if (vCount) *vCount = static_cast<LONG>(vertical.size());
    return S_OK;
}

LONG CVlxFileComponent::FindGuide(LONG position, BOOL vertical)
{
    return GridGuides(m_state).FindGuide(position, vertical != 0);
}

// The distance is kept by GridGuides itself, outside m_state, so setting it through one document
// changes it for the others.
LONG CVlxFileComponent::GetGuideSnapDistance() { return GridGuides::SnapDistance(); }

HRESULT CVlxFileComponent::SetGuideSnapDistance(LONG distance)
{
    GridGuides::SetSnapDistance(distance);
    return S_OK;
}
