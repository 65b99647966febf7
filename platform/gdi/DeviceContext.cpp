/*
 * Forwards drawing calls to one or two GdiContext objects that do the actual work. m_hDC receives
 * the output, while m_hAttribDC answers questions about attributes, mapping and text measurement.
 * Attach makes them the same pointer; SetAttribDC and SetOutputDC can make them differ. Setters
 * built on ToBoth change both contexts, drawing goes to the output context, and calls that move
 * the current position keep the attribute context's position in step. m_owned separately holds the
 * context this object must destroy. Without the context a call needs, it does nothing or returns a
 * neutral or failure value.
 */
#include "platform/gdi/DeviceContext.h"

#include <QPageLayout>

namespace plat {

namespace {
// Applies an attribute change to the output context (when it differs) and then the
// attribute context, returning the attribute context's answer.
template <typename Result, typename Call>
Result ToBoth(GdiContext* output, GdiContext* attribute, Result fallback, Call call)
{
    // When both pointers are the same the call must run only once. A second run would apply
    // relative changes twice, so an offset of 5 would move the origin by 10, and a setter
    // returning the previous value would return the one just set.
    if (output && output != attribute) call(output);
    // The fallback means that there is no attribute context; the output context may still have
    // been changed by the line above.
    return attribute ? call(attribute) : fallback;
}
} // namespace

DeviceContext::DeviceContext() = default;

// Destroying m_owned deletes a context taken over by Adopt or CreateCompatibleDC. One that was
// merely attached or set is left to its owner.
DeviceContext::~DeviceContext() = default;

// ---- creation ---------------------------------------------------------------------------------

std::unique_ptr<DeviceContext> DeviceContext::Adopt(std::unique_ptr<GdiContext> raw, bool printing)
{
    // A factory that produced no context gives a null result here, so callers of the For...
    // functions test the returned pointer and never get an empty wrapper from them.
    if (!raw) return nullptr;
    auto dc = std::make_unique<DeviceContext>();
    // The raw pointer has to be taken before the move below, which leaves raw empty.
    dc->Attach(raw.get());
    dc->m_owned = std::move(raw);
    dc->m_bPrinting = printing;
    return dc;
}

std::unique_ptr<DeviceContext> DeviceContext::ForImage(QImage* image) { return Adopt(GdiContext::ForImage(image)); }

std::unique_ptr<DeviceContext> DeviceContext::ForPaintDevice(QPaintDevice* device)
{
    return Adopt(GdiContext::ForPaintDevice(device));
}

std::unique_ptr<DeviceContext> DeviceContext::ForPainter(QPainter* painter)
{
    return Adopt(GdiContext::ForPainter(painter));
}

std::unique_ptr<DeviceContext> DeviceContext::ForPrinter(QPagedPaintDevice* device, PrintJobControl job)
{
    // The job callbacks are moved into the context, and this is the one factory here that passes
    // true for the printing flag.
    return Adopt(GdiContext::ForPagedDevice(device, std::move(job)), true);
}

std::unique_ptr<DeviceContext> DeviceContext::ForPrinterInformation(const QPageLayout& layout, int dotsPerInch)
{
    // Passes no printing flag, unlike ForPrinter, and the layout only by address, so nothing here
    // copies it.
    return Adopt(GdiContext::ForInformation(&layout, dotsPerInch));
}

std::unique_ptr<DeviceContext> DeviceContext::ForScreen() { return Adopt(GdiContext::ForScreen()); }

bool DeviceContext::Attach(GdiContext* raw)
{
    // A null pointer is refused and the current contexts stay as they are. Attaching does not take
    // ownership: the caller keeps raw alive for as long as it is used here, unless it is also put
    // into m_owned as Adopt does.
    if (!raw) return false;
    m_hDC = raw;
    m_hAttribDC = raw;
    return true;
}

GdiContext* DeviceContext::Detach()
{
    // Read before the pointers are cleared, since it is the result. After the call this object
    // refers to no context.
    GdiContext* output = m_hDC;
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    // release() gives up ownership without deleting, so the context outlives this object and its
    // deletion becomes the caller's task.
    m_owned.release();
    return output;
}

// Setting one side alone is how the two contexts come to differ, for example to draw on one device
// while measuring with another. Neither setter takes ownership or touches m_owned.
void DeviceContext::SetAttribDC(GdiContext* raw) { m_hAttribDC = raw; }
void DeviceContext::SetOutputDC(GdiContext* raw) { m_hDC = raw; }
// Forgets the pointer without deleting the context. An owned context stays in m_owned until
// DeleteDC, Detach or destruction.
void DeviceContext::ReleaseAttribDC() { m_hAttribDC = nullptr; }
void DeviceContext::ReleaseOutputDC() { m_hDC = nullptr; }

bool DeviceContext::CreateCompatibleDC(const DeviceContext* reference)
{
    // Created before the old context is deleted, for two reasons: a failure leaves this object
    // unchanged, and reference may be this very object, whose context must still exist here.
    auto raw = GdiContext::CreateCompatible(reference ? reference->m_hDC : nullptr);
    if (!raw) return false;
    DeleteDC();
    Attach(raw.get());
    m_owned = std::move(raw);
    return true;
}

bool DeviceContext::DeleteDC()
{
    // Noted before anything is cleared. An attribute context on its own does not count, so with
    // only that set the result is false although the pointer is dropped.
    const bool had = m_hDC != nullptr || m_owned != nullptr;
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    // Deletes only what this object owns; an attached context is just forgotten by the two lines
    // above.
    m_owned.reset();
    return had;
}

// ---- state ---------------------------------------------------------------------------------

int DeviceContext::SaveDC()
{
    // The output context's own level is discarded and the attribute context's level is returned.
    // RestoreDC passes one level to both, so their save stacks have to be kept at equal depth for
    // it to mean the same state in each.
    if (m_hDC && m_hDC != m_hAttribDC) m_hDC->SaveDC();
    return m_hAttribDC ? m_hAttribDC->SaveDC() : 0;
}

bool DeviceContext::RestoreDC(int level)
{
    bool ok = true;
    if (m_hDC && m_hDC != m_hAttribDC) ok = m_hDC->RestoreDC(level);
    // The restore stands before ok in the condition so that it runs even if the output context
    // failed; the other way round, && would skip it and leave the two contexts in different
    // states. With no context at all the result is true.
    if (m_hAttribDC) ok = m_hAttribDC->RestoreDC(level) && ok;
    return ok;
}

// ---- objects --------------------------------------------------------------------------------

GdiObject* DeviceContext::SelectStockObject(int index)
{
    // The returned object is the one the attribute context reports. If a caller later selects it
    // back, it goes into both contexts, whatever the output context held before. The same holds
    // for the other selections below.
    return ToBoth<GdiObject*>(m_hDC, m_hAttribDC, nullptr,
                              [&](GdiContext* dc) { return dc->SelectStockObject(index); });
}

Pen* DeviceContext::SelectObject(Pen* pen)
{
    return ToBoth<Pen*>(m_hDC, m_hAttribDC, nullptr, [&](GdiContext* dc) { return dc->SelectPen(pen); });
}

Brush* DeviceContext::SelectObject(Brush* brush)
{
    return ToBoth<Brush*>(m_hDC, m_hAttribDC, nullptr, [&](GdiContext* dc) { return dc->SelectBrush(brush); });
}

Font* DeviceContext::SelectObject(Font* font)
{
    return ToBoth<Font*>(m_hDC, m_hAttribDC, nullptr, [&](GdiContext* dc) { return dc->SelectFont(font); });
}

Bitmap* DeviceContext::SelectObject(Bitmap* bitmap)
{
    return ToBoth<Bitmap*>(m_hDC, m_hAttribDC, nullptr, [&](GdiContext* dc) { return dc->SelectBitmap(bitmap); });
}

// A region is selected as the clip region, so this overload returns the region code of
// SelectClipRgn, not a previously selected object as the others do.
int DeviceContext::SelectObject(Region* region) { return SelectClipRgn(region); }

GdiObject* DeviceContext::SelectGdiObject(GdiObject* object)
{
    // Takes the base type, for callers that do not know the kind of object; each context sorts
    // that out in its own SelectObject.
    return ToBoth<GdiObject*>(m_hDC, m_hAttribDC, nullptr, [&](GdiContext* dc) { return dc->SelectObject(object); });
}

Palette* DeviceContext::SelectPalette(Palette* palette, bool forceBackground)
{
    return ToBoth<Palette*>(m_hDC, m_hAttribDC, nullptr,
                            [&](GdiContext* dc) { return dc->SelectPalette(palette, forceBackground); });
}

// Asks the output context alone, although SelectPalette changes both.
UINT DeviceContext::RealizePalette() { return m_hDC ? m_hDC->RealizePalette() : 0; }

// ---- colours and modes ------------------------------------------------------------------------

COLORREF DeviceContext::SetBkColor(COLORREF color)
{
    return ToBoth<COLORREF>(m_hDC, m_hAttribDC, CLR_INVALID, [&](GdiContext* dc) { return dc->SetBkColor(color); });
}

COLORREF DeviceContext::SetTextColor(COLORREF color)
{
    return ToBoth<COLORREF>(m_hDC, m_hAttribDC, CLR_INVALID, [&](GdiContext* dc) { return dc->SetTextColor(color); });
}

// The getters read the attribute context only. They agree with the output context as long as
// changes are made through this class's ToBoth setters and not on one context directly.
COLORREF DeviceContext::GetBkColor() const { return m_hAttribDC ? m_hAttribDC->GetBkColor() : CLR_INVALID; }
COLORREF DeviceContext::GetTextColor() const { return m_hAttribDC ? m_hAttribDC->GetTextColor() : CLR_INVALID; }

int DeviceContext::SetBkMode(int mode)
{
    return ToBoth<int>(m_hDC, m_hAttribDC, 0, [&](GdiContext* dc) { return dc->SetBkMode(mode); });
}

int DeviceContext::GetBkMode() const { return m_hAttribDC ? m_hAttribDC->GetBkMode() : 0; }

int DeviceContext::SetROP2(int mode)
{
    return ToBoth<int>(m_hDC, m_hAttribDC, 0, [&](GdiContext* dc) { return dc->SetROP2(mode); });
}

int DeviceContext::GetROP2() const { return m_hAttribDC ? m_hAttribDC->GetROP2() : 0; }

int DeviceContext::SetPolyFillMode(int mode)
{
    return ToBoth<int>(m_hDC, m_hAttribDC, 0, [&](GdiContext* dc) { return dc->SetPolyFillMode(mode); });
}

int DeviceContext::GetPolyFillMode() const { return m_hAttribDC ? m_hAttribDC->GetPolyFillMode() : 0; }

int DeviceContext::SetStretchBltMode(int mode)
{
    return ToBoth<int>(m_hDC, m_hAttribDC, 0, [&](GdiContext* dc) { return dc->SetStretchBltMode(mode); });
}

int DeviceContext::GetStretchBltMode() const { return m_hAttribDC ? m_hAttribDC->GetStretchBltMode() : 0; }

UINT DeviceContext::SetTextAlign(UINT align)
{
    return ToBoth<UINT>(m_hDC, m_hAttribDC, 0, [&](GdiContext* dc) { return dc->SetTextAlign(align); });
}

UINT DeviceContext::GetTextAlign() const { return m_hAttribDC ? m_hAttribDC->GetTextAlign() : 0; }

bool DeviceContext::SetTextJustification(int extra, int breakCount)
{
    return ToBoth<bool>(m_hDC, m_hAttribDC, false,
                        [&](GdiContext* dc) { return dc->SetTextJustification(extra, breakCount); });
}

int DeviceContext::SetTextCharacterExtra(int extra)
{
    return ToBoth<int>(m_hDC, m_hAttribDC, 0, [&](GdiContext* dc) { return dc->SetTextCharacterExtra(extra); });
}

// The brush origin is kept on the output context only, for both setting and reading, so an
// attribute context that differs never sees it.
Point DeviceContext::SetBrushOrg(int x, int y) { return m_hDC ? m_hDC->SetBrushOrg(x, y) : Point{}; }
Point DeviceContext::GetBrushOrg() const { return m_hDC ? m_hDC->GetBrushOrg() : Point{}; }

int DeviceContext::SetArcDirection(int direction)
{
    return ToBoth<int>(m_hDC, m_hAttribDC, 0, [&](GdiContext* dc) { return dc->SetArcDirection(direction); });
}

bool DeviceContext::SetMiterLimit(float limit, float* old)
{
    // Both calls get the same old pointer. The attribute context is called last, so a value it
    // writes there replaces the one from the output context.
    return ToBoth<bool>(m_hDC, m_hAttribDC, false, [&](GdiContext* dc) { return dc->SetMiterLimit(limit, old); });
}

COLORREF DeviceContext::GetNearestColor(COLORREF color) const
{
    return m_hAttribDC ? m_hAttribDC->GetNearestColor(color) : CLR_INVALID;
}

// ---- mapping ---------------------------------------------------------------------------------

int DeviceContext::SetMapMode(int mode)
{
    // Mapping changes must reach both contexts: drawing converts coordinates through the output
    // context, while LPtoDP and DPtoLP below use the attribute context.
    return ToBoth<int>(m_hDC, m_hAttribDC, 0, [&](GdiContext* dc) { return dc->SetMapMode(mode); });
}

int DeviceContext::GetMapMode() const { return m_hAttribDC ? m_hAttribDC->GetMapMode() : 0; }

Point DeviceContext::SetViewportOrg(int x, int y)
{
    return ToBoth<Point>(m_hDC, m_hAttribDC, {}, [&](GdiContext* dc) { return dc->SetViewportOrg(x, y); });
}

Point DeviceContext::OffsetViewportOrg(int dx, int dy)
{
    return ToBoth<Point>(m_hDC, m_hAttribDC, {}, [&](GdiContext* dc) { return dc->OffsetViewportOrg(dx, dy); });
}

Point DeviceContext::GetViewportOrg() const { return m_hAttribDC ? m_hAttribDC->GetViewportOrg() : Point{}; }

Size DeviceContext::SetViewportExt(int cx, int cy)
{
    return ToBoth<Size>(m_hDC, m_hAttribDC, {}, [&](GdiContext* dc) { return dc->SetViewportExt(cx, cy); });
}

Size DeviceContext::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    // A relative change, like the offsets: each context scales its own current extent, so the
    // results match only if the extents matched before.
    return ToBoth<Size>(m_hDC, m_hAttribDC, {},
                        [&](GdiContext* dc) { return dc->ScaleViewportExt(xNum, xDenom, yNum, yDenom); });
}

Size DeviceContext::GetViewportExt() const { return m_hAttribDC ? m_hAttribDC->GetViewportExt() : Size{}; }

Point DeviceContext::SetWindowOrg(int x, int y)
{
    return ToBoth<Point>(m_hDC, m_hAttribDC, {}, [&](GdiContext* dc) { return dc->SetWindowOrg(x, y); });
}

Point DeviceContext::OffsetWindowOrg(int dx, int dy)
{
    return ToBoth<Point>(m_hDC, m_hAttribDC, {}, [&](GdiContext* dc) { return dc->OffsetWindowOrg(dx, dy); });
}

Point DeviceContext::GetWindowOrg() const { return m_hAttribDC ? m_hAttribDC->GetWindowOrg() : Point{}; }

Size DeviceContext::SetWindowExt(int cx, int cy)
{
    return ToBoth<Size>(m_hDC, m_hAttribDC, {}, [&](GdiContext* dc) { return dc->SetWindowExt(cx, cy); });
}

Size DeviceContext::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    return ToBoth<Size>(m_hDC, m_hAttribDC, {},
                        [&](GdiContext* dc) { return dc->ScaleWindowExt(xNum, xDenom, yNum, yDenom); });
}

Size DeviceContext::GetWindowExt() const { return m_hAttribDC ? m_hAttribDC->GetWindowExt() : Size{}; }

void DeviceContext::LPtoDP(Point* points, int count) const
{
    // Without an attribute context the points are left unconverted, and the void result does not
    // tell the caller. This applies to all six conversions here.
    if (m_hAttribDC) m_hAttribDC->LPtoDP(points, count);
}
void DeviceContext::LPtoDP(Rect* rect) const
{
    if (m_hAttribDC) m_hAttribDC->LPtoDP(rect);
}
void DeviceContext::LPtoDP(Size* size) const
{
    if (m_hAttribDC) m_hAttribDC->LPtoDP(size);
}
void DeviceContext::DPtoLP(Point* points, int count) const
{
    if (m_hAttribDC) m_hAttribDC->DPtoLP(points, count);
}
void DeviceContext::DPtoLP(Rect* rect) const
{
    if (m_hAttribDC) m_hAttribDC->DPtoLP(rect);
}
void DeviceContext::DPtoLP(Size* size) const
{
    if (m_hAttribDC) m_hAttribDC->DPtoLP(size);
}

// Capabilities come from the attribute context, so with split contexts the resolution reported is
// that of the measuring device and not of the one drawn on.
int DeviceContext::GetDeviceCaps(int index) const { return m_hAttribDC ? m_hAttribDC->GetDeviceCaps(index) : 0; }

// ---- clipping ---------------------------------------------------------------------------------

bool DeviceContext::PtVisible(int x, int y) const { return m_hDC && m_hDC->PtVisible(x, y); }
// A null rectangle counts as not visible; the check also has to come before the dereference.
bool DeviceContext::RectVisible(const Rect* rect) const { return m_hDC && rect && m_hDC->RectVisible(*rect); }

int DeviceContext::SelectClipRgn(Region* region)
{
    // Clip changes go to both contexts, but PtVisible, RectVisible and GetClipBox ask the output
    // context, since that is where drawing is cut off.
    return ToBoth<int>(m_hDC, m_hAttribDC, RGN_ERROR, [&](GdiContext* dc) { return dc->SelectClipRgn(region); });
}

int DeviceContext::ExtSelectClipRgn(Region* region, int mode)
{
    return ToBoth<int>(m_hDC, m_hAttribDC, RGN_ERROR,
                       [&](GdiContext* dc) { return dc->ExtSelectClipRgn(region, mode); });
}

int DeviceContext::IntersectClipRect(int left, int top, int right, int bottom)
{
    return ToBoth<int>(m_hDC, m_hAttribDC, RGN_ERROR,
                       [&](GdiContext* dc) { return dc->IntersectClipRect(left, top, right, bottom); });
}

int DeviceContext::ExcludeClipRect(int left, int top, int right, int bottom)
{
    return ToBoth<int>(m_hDC, m_hAttribDC, RGN_ERROR,
                       [&](GdiContext* dc) { return dc->ExcludeClipRect(left, top, right, bottom); });
}

int DeviceContext::OffsetClipRgn(int dx, int dy)
{
    return ToBoth<int>(m_hDC, m_hAttribDC, RGN_ERROR, [&](GdiContext* dc) { return dc->OffsetClipRgn(dx, dy); });
}

// Without an output context RGN_ERROR is returned and rect is not written, so callers should check
// the result before using it.
int DeviceContext::GetClipBox(Rect* rect) const { return m_hDC ? m_hDC->GetClipBox(rect) : RGN_ERROR; }

// ---- drawing --------------------------------------------------------------------------------------

Point DeviceContext::MoveTo(int x, int y)
{
    return ToBoth<Point>(m_hDC, m_hAttribDC, {}, [&](GdiContext* dc) { return dc->MoveTo(x, y); });
}

Point DeviceContext::GetCurrentPosition() const { return m_hAttribDC ? m_hAttribDC->GetCurrentPosition() : Point{}; }

bool DeviceContext::LineTo(int x, int y)
{
    // The attribute context follows the current position without drawing.
    if (m_hAttribDC && m_hAttribDC != m_hDC) m_hAttribDC->MoveTo(x, y);
    // The attribute context has already moved by now, so it holds the new position even if there
    // is no output context or the line fails.
    return m_hDC && m_hDC->LineTo(x, y);
}

// Unlike PolylineTo this neither starts from nor changes the current position, so the attribute
// context has nothing to follow. The same goes for PolyBezier.
bool DeviceContext::Polyline(const Point* points, int count) { return m_hDC && m_hDC->Polyline(points, count); }

bool DeviceContext::PolylineTo(const Point* points, int count)
{
    // The line ends at the last point, which becomes the attribute context's position: with 3
    // points that is points[2]. The null and count checks keep the index valid, as a count of 0
    // would read points[-1].
    if (m_hAttribDC && m_hAttribDC != m_hDC && points && count > 0)
        m_hAttribDC->MoveTo(points[count - 1].x, points[count - 1].y);
    return m_hDC && m_hDC->PolylineTo(points, count);
}

bool DeviceContext::PolyBezier(const Point* points, int count) { return m_hDC && m_hDC->PolyBezier(points, count); }

bool DeviceContext::PolyBezierTo(const Point* points, int count)
{
    // Only the final point matters for the position; the control points before it are not passed
    // to the attribute context.
    if (m_hAttribDC && m_hAttribDC != m_hDC && points && count > 0)
        m_hAttribDC->MoveTo(points[count - 1].x, points[count - 1].y);
    return m_hDC && m_hDC->PolyBezierTo(points, count);
}

bool DeviceContext::Polygon(const Point* points, int count) { return m_hDC && m_hDC->Polygon(points, count); }

bool DeviceContext::PolyPolygon(const Point* points, const int* counts, int polygonCount)
{
    return m_hDC && m_hDC->PolyPolygon(points, counts, polygonCount);
}

bool DeviceContext::Rectangle(int left, int top, int right, int bottom)
{
    return m_hDC && m_hDC->Rectangle(left, top, right, bottom);
}

bool DeviceContext::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    return m_hDC && m_hDC->RoundRect(left, top, right, bottom, ellipseWidth, ellipseHeight);
}

bool DeviceContext::Ellipse(int left, int top, int right, int bottom)
{
    return m_hDC && m_hDC->Ellipse(left, top, right, bottom);
}

bool DeviceContext::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return m_hDC && m_hDC->Arc(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

bool DeviceContext::ArcTo(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    // The arc is drawn first because its end point has to be asked for afterwards. xEnd and yEnd
    // only give the direction of the end, which lies on the ellipse and usually not at that point.
    const bool ok = m_hDC && m_hDC->ArcTo(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
    if (ok && m_hAttribDC && m_hAttribDC != m_hDC) {
        // Copied only after success, so a failed arc leaves the attribute context's position
        // alone.
        const Point cp = m_hDC->GetCurrentPosition();
        m_hAttribDC->MoveTo(cp.x, cp.y);
    }
    return ok;
}

bool DeviceContext::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return m_hDC && m_hDC->Pie(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

bool DeviceContext::Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return m_hDC && m_hDC->Chord(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

void DeviceContext::FillRect(const Rect& rect, const Brush* brush)
{
    if (m_hDC) m_hDC->FillRect(rect, brush);
}

void DeviceContext::FillRects(std::span<const Rect> rects, const Brush* brush)
{
    if (m_hDC) m_hDC->FillRects(rects, brush);
}

void DeviceContext::FillSolidRect(const Rect& rect, COLORREF color)
{
    // Everything here acts on the output context only. With a separate attribute context,
    // GetBkColor need not show the new colour afterwards.
    if (!m_hDC) return;
    // As the class library does: the background colour is left set to the colour.
    m_hDC->SetBkColor(color);
    // The brush lives only for this call; it is passed straight to FillRect and never selected, so
    // the current brush stays selected.
    const Brush brush(color);
    m_hDC->FillRect(rect, &brush);
}

void DeviceContext::FillSolidRect(int x, int y, int width, int height, COLORREF color)
{
    // Turns a size into edges: x 10 with width 5 gives left 10 and right 15. A negative width
    // gives a right edge left of the left one, which Draw3dRect makes use of.
    FillSolidRect(Rect(x, y, x + width, y + height), color);
}

void DeviceContext::FrameRect(const Rect& rect, const Brush* brush)
{
    if (m_hDC) m_hDC->FrameRect(rect, brush);
}

void DeviceContext::InvertRect(const Rect& rect)
{
    if (m_hDC) m_hDC->InvertRect(rect);
}

void DeviceContext::DrawFocusRect(const Rect& rect)
{
    if (m_hDC) m_hDC->DrawFocusRect(rect);
}

void DeviceContext::Draw3dRect(const Rect& rect, COLORREF topLeft, COLORREF bottomRight)
{
    // For a rectangle from 0,0 to 10,6, cx is 10 and cy is 6. The top strip gets width 9 and the
    // left strip height 5, so both stop one unit short of the far corners, which are left to the
    // bottomRight colour.
    const int x = rect.left, y = rect.top, cx = rect.Width(), cy = rect.Height();
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    // The extent of -1 counts back from the far edge: in the same example the edges passed are
    // left 10 and right 9. This relies on the output context's FillRect taking reversed edges.
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    // Being the last fill, this leaves the output context's background colour at bottomRight.
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

COLORREF DeviceContext::SetPixel(int x, int y, COLORREF color)
{
    // CLR_INVALID here means that there is no output context; otherwise the context's own answer
    // is passed on.
    return m_hDC ? m_hDC->SetPixel(x, y, color) : CLR_INVALID;
}

void DeviceContext::SetPixelLattice(std::span<const int> xs, std::span<const int> ys, COLORREF color)
{
    if (m_hDC) m_hDC->SetPixelLattice(xs, ys, color);
}
COLORREF DeviceContext::GetPixel(int x, int y) const { return m_hDC ? m_hDC->GetPixel(x, y) : CLR_INVALID; }
bool DeviceContext::FillRgn(Region* region, Brush* brush) { return m_hDC && m_hDC->FillRgn(region, brush); }

bool DeviceContext::FrameRgn(Region* region, Brush* brush, int width, int height)
{
    return m_hDC && m_hDC->FrameRgn(region, brush, width, height);
}

bool DeviceContext::PaintRgn(Region* region) { return m_hDC && m_hDC->PaintRgn(region); }
bool DeviceContext::InvertRgn(Region* region) { return m_hDC && m_hDC->InvertRgn(region); }

// ---- paths ------------------------------------------------------------------------------------------

bool DeviceContext::BeginPath() { return m_hDC && m_hDC->BeginPath(); }
bool DeviceContext::EndPath() { return m_hDC && m_hDC->EndPath(); }
bool DeviceContext::AbortPath() { return m_hDC && m_hDC->AbortPath(); }
bool DeviceContext::CloseFigure() { return m_hDC && m_hDC->CloseFigure(); }
bool DeviceContext::StrokePath() { return m_hDC && m_hDC->StrokePath(); }
bool DeviceContext::FillPath() { return m_hDC && m_hDC->FillPath(); }
bool DeviceContext::StrokeAndFillPath() { return m_hDC && m_hDC->StrokeAndFillPath(); }
Region* DeviceContext::PathToRegion() { return m_hDC ? m_hDC->PathToRegion() : nullptr; }
bool DeviceContext::SelectClipPath(int mode) { return m_hDC && m_hDC->SelectClipPath(mode); }

// ---- text ---------------------------------------------------------------------------------------------

bool DeviceContext::TextOut(int x, int y, const char* text, int count)
{
    // Text is drawn by the output context but measured by the attribute context in GetTextExtent.
    // With split contexts, the Output variants below measure what is really drawn.
    return m_hDC && m_hDC->TextOut(x, y, text, count);
}

bool DeviceContext::ExtTextOut(int x, int y, UINT options, const Rect* rect, const char* text, int count,
                               const int* widths)
{
    return m_hDC && m_hDC->ExtTextOut(x, y, options, rect, text, count, widths);
}

Size DeviceContext::TabbedTextOut(int x, int y, const char* text, int count, int tabCount, const int* tabStops,
                                  int tabOrigin)
{
    return m_hDC ? m_hDC->TabbedTextOut(x, y, text, count, tabCount, tabStops, tabOrigin) : Size{};
}

int DeviceContext::DrawText(const char* text, int count, Rect* rect, UINT format)
{
    // Zero is returned without an output context, and rect then stays as the caller passed it.
    return m_hDC ? m_hDC->DrawText(text, count, rect, format) : 0;
}

bool DeviceContext::GrayString(Brush* brush, const char* text, int count, int x, int y, int width, int height)
{
    return m_hDC && m_hDC->GrayString(brush, text, count, x, y, width, height);
}

bool DeviceContext::GetTextMetrics(TextMetric* metrics) const
{
    return m_hAttribDC && m_hAttribDC->GetTextMetrics(metrics);
}

// Asks the output context, where GetTextMetrics asks the attribute context; the two differ only
// when the contexts do.
bool DeviceContext::GetOutputTextMetrics(TextMetric* metrics) const { return m_hDC && m_hDC->GetTextMetrics(metrics); }

bool DeviceContext::GetOutlineTextMetrics(OutlineTextMetric* metrics) const
{
    return m_hAttribDC && m_hAttribDC->GetOutlineTextMetrics(metrics);
}

std::string DeviceContext::GetTextFace() const { return m_hAttribDC ? m_hAttribDC->GetTextFace() : std::string(); }

Size DeviceContext::GetTextExtent(const char* text, int count) const
{
    return m_hAttribDC ? m_hAttribDC->GetTextExtent(text, count) : Size{};
}

Size DeviceContext::GetOutputTextExtent(const char* text, int count) const
{
    // Same measurement as GetTextExtent, but with the font and mapping of the output context.
    return m_hDC ? m_hDC->GetTextExtent(text, count) : Size{};
}

Size DeviceContext::GetTabbedTextExtent(const char* text, int count, int tabCount, const int* tabStops) const
{
    return m_hAttribDC ? m_hAttribDC->GetTabbedTextExtent(text, count, tabCount, tabStops) : Size{};
}

bool DeviceContext::GetCharWidth(UINT first, UINT last, int* widths) const
{
    return m_hAttribDC && m_hAttribDC->GetCharWidth(first, last, widths);
}

// ---- bitmaps ----------------------------------------------------------------------------------------

bool DeviceContext::BitBlt(int x, int y, int width, int height, DeviceContext* source, int xSrc, int ySrc, DWORD rop)
{
    // Pixels are read from the source's output context, never from its attribute context. A
    // missing source is passed on as null, and the output context decides whether the operation
    // can do without one.
    return m_hDC && m_hDC->BitBlt(x, y, width, height, source ? source->m_hDC : nullptr, xSrc, ySrc, rop);
}

bool DeviceContext::StretchBlt(int x, int y, int width, int height, DeviceContext* source, int xSrc, int ySrc,
                               int srcWidth, int srcHeight, DWORD rop)
{
    return m_hDC && m_hDC->StretchBlt(x, y, width, height, source ? source->m_hDC : nullptr, xSrc, ySrc, srcWidth,
                                      srcHeight, rop);
}

bool DeviceContext::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    return m_hDC && m_hDC->PatBlt(x, y, width, height, rop);
}

int DeviceContext::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                                 const void* bits, const BitmapInfo* info, UINT usage, DWORD rop)
{
    return m_hDC ? m_hDC->StretchDIBits(x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, bits, info, usage, rop)
                 : 0;
}

// ---- printing -----------------------------------------------------------------------------------------

int DeviceContext::StartDoc(const std::string& documentName) { return m_hDC ? m_hDC->StartDoc(documentName) : -1; }
int DeviceContext::EndDoc() { return m_hDC ? m_hDC->EndDoc() : -1; }
int DeviceContext::AbortDoc() { return m_hDC ? m_hDC->AbortDoc() : -1; }
int DeviceContext::StartPage() { return m_hDC ? m_hDC->StartPage() : -1; }
int DeviceContext::EndPage() { return m_hDC ? m_hDC->EndPage() : -1; }

// Ignores every argument and writes nothing to the output buffer, so callers must not read it
// after the 0 returned here.
int DeviceContext::Escape(int /*escape*/, int /*inputSize*/, const char* /*input*/, void* /*output*/) { return 0; }

} // namespace plat
