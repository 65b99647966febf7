// Drawing a circle text: the ellipse (filled with the host's pattern, outlined only when
// the object is on in fill-in mode, a thin grey outline in design mode) and the label
// rendered by a rich-text window the object keeps; its shadow and its drag images.
#include "addins/oddments/circletext/CCircleTextKind.h"

#include "addins/oddments/circletext/CircleTextOption.h"
#include "addins/oddments/lines/ArrowLineDrawing.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "common/DeviceUnitsScope.h"
#include "common/KeptRichTextRenderer.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"
#include "services/utility/api/IQorPatternPopup.h"

#include <algorithm>

namespace {

// Stands in for the clip when the caller passes none, so PassesClip can run the same intersection
// test in both cases. An object lying entirely beyond 30000 units from the origin would still be
// rejected.
constexpr plat::Rect kCircleTextWholePlane{-30000, -30000, 30000, 30000};
constexpr COLORREF kDesignOutline = 0xC0C0C0;
constexpr COLORREF kFeedbackOutline = 0x333333;
constexpr COLORREF kFeedbackOutlineFewColours = 0x7F7F7F;
constexpr int kScreenRendererId = 32001;
constexpr int kPrintRendererId = 32002;
constexpr LONG kCircleTextDragMargin = 40;

// Works on a copy, so the caller keeps its rectangle in logical units. The call must come before a
// DeviceUnitsScope is opened on the same context, because LPtoDP uses the mapping in force at that
// moment.
plat::Rect DeviceRect(plat::DeviceContext* dc, plat::Rect rect)
{
    dc->LPtoDP(&rect);
    return rect;
}

// A 256-colour device, at 8 bits per pixel, counts as having few colours; 16 bits and up count as
// many.
bool ManyColours(plat::DeviceContext* dc) { return dc->GetDeviceCaps(plat::BITSPIXEL) > 8; }

// The no-background value is a marker, not a colour. It passes through unchanged because
// lightening it would yield an ordinary number that later comparisons with kNoBackground no longer
// recognise.
COLORREF LightenedFill(int32_t colour, double k)
{
    return colour == kNoBackground ? static_cast<COLORREF>(colour) : LightenColour(static_cast<COLORREF>(colour), k);
}

// Falls back to the desktop window when there is no document, no frame, or a frame whose window
// does not exist yet, so the renderer window still gets a parent.
plat::HWND RendererParent(IFileComponent* document)
{
    plat::Window* frame = nullptr;
    if (document) document->GetFrameWindow(&frame);
    return frame && frame->GetSafeHwnd() ? frame->GetSafeHwnd() : plat::GetDesktopWindow();
}

// Falls back to 1.0 when there is no document, when GetZoom fails, or when the zoom is zero or
// negative, so the label is never scaled by an unusable factor.
double ViewZoom(IFileComponent* document)
{
    int16_t fitMode = 0;
    double zoom = 1.0;
    double unitsPerPixel = 0.0;
    if (!document || FAILED(document->GetZoom(&fitMode, &zoom, &unitsPerPixel)) || zoom <= 0.0) return 1.0;
    return zoom;
}

// Renders the label's RTF over a pixel rectangle through the renderer the object keeps for
// this kind of drawing.
void RenderCircleTextLabel(KeptRichTextRenderers& renderers, plat::DeviceContext* dc, const plat::Rect& pixels,
                           const TextFormat& format, plat::HGLOBAL rtf, IFileComponent* document, bool printing,
                           bool feedback, bool fillOut)
{
    KeptRichTextRendering how;
    if (printing) {
        const int screen = plat::DeviceContext::ForScreen()->GetDeviceCaps(plat::LOGPIXELSY);
        const int printer = dc->GetDeviceCaps(plat::LOGPIXELSY);
        // Scales the text by the ratio of the two resolutions: a 600 dpi printer and a 96 dpi
        // screen give 6.25. If either device reports no resolution the text keeps its size.
        how.zoom = screen > 0 && printer > 0 ? static_cast<double>(printer) / screen : 1.0;
    } else {
        how.invert = feedback;
        // Inverting and lightening exclude each other: a shadow or drag image is inverted, even in
        // fill-out mode, and only the normal drawing is lightened.
        how.lighten = !feedback && fillOut;
        how.zoom = ViewZoom(document);
    }
    // The window takes in the last pixel column and row, so pixels 10 to 50 become a window from
    // 10 to 51. On screen the target is this widened rectangle, while on paper it stays the exact
    // one.
    how.window.rect = {pixels.left, pixels.top, pixels.right + 1, pixels.bottom + 1};
    how.window.parent = RendererParent(document);
    how.window.id = printing ? kPrintRendererId : kScreenRendererId;
    how.window.multiLine = format.multiLine;
    how.window.lineSpacing = static_cast<uint32_t>(-1);
    how.target = printing ? pixels : how.window.rect;
    how.vAlign = format.vAlign;
    how.hAlign = format.hAlign;
    how.bullet = format.bullet;
    how.lineSpacing = static_cast<long>(format.lineSpacing);
    how.printing = printing;
    // On screen a label without text draws nothing.
    if (printing || rtf) RenderKeptRtf(renderers.For(printing, feedback), dc, how, rtf);
}

// The array comes from the COM task allocator, so ownership passes to the caller, who releases it
// with the matching free. When an output pointer is null or the allocation fails, neither output
// is written; callers should set both beforehand.
void HandOutFourRulerMarks(const RulerMark (&four)[4], RulerMark** marks, LONG* markCount)
{
    if (!marks || !markCount) return;
    auto* out = static_cast<RulerMark*>(plat::TaskMemAlloc(sizeof four));
    if (!out) return;
    std::copy(std::begin(four), std::end(four), out);
    *marks = out;
    *markCount = 4;
}

} // namespace

plat::Rect CCircleTextKind::EllipseRect(const plat::Rect& text, bool circle)
{
    if (!circle) return text;
    const LONG cx = (text.left + text.right) / 2;
    const LONG cy = (text.top + text.bottom) / 2;
    // Half the shorter side becomes the radius, in whole units. A text rectangle {0, 0, 101, 40}
    // gives centre (50, 20) and radius 20, so the result is {30, 0, 70, 40}. With an odd shorter
    // side the circle ends one unit short of the full side.
    const LONG r = std::min(text.right - text.left, text.bottom - text.top) / 2;
    return {cx - r, cy - r, cx + r, cy + r};
}

// Decides whether colours are lightened. All four conditions must hold, so a print keeps the
// host's colours even while the document is in fill-out mode.
bool CCircleTextKind::FillOutLook(plat::DeviceContext* dc) const
{
    return !dc->IsPrinting() && m_document && m_document->GetFillOutMode() && WorkingMode() == 1;
}

bool CCircleTextKind::PassesClip(const plat::Rect* clip, LONG dx, LONG dy)
{
    plat::Rect area;
    if (FAILED(GetInvalidateRect(&area))) return false;
    // The area is normalised before the offset and the test, because a rectangle with swapped
    // edges would not intersect properly. If the invalidate rectangle cannot be had, the object
    // counts as outside the clip and is not drawn.
    return area.Normalized().Offsetted(dx, dy).Intersects(clip ? clip->Normalized() : kCircleTextWholePlane);
}

HRESULT CCircleTextKind::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    // Outside the clip the answer is E_FAIL, whereas a host that lacks one of the needed parts
    // gives S_OK below with nothing drawn.
    if (!dc || !PassesClip(clip, dx, dy)) return E_FAIL;
    auto component = HostComponent();
    auto lineFill = HostLineFill();
    const std::optional<plat::Rect> text = HostTextRect();
    if (!component || !HostRectStyle() || !lineFill || !text) return S_OK;
    CircleTextLook look;
    // Label and ellipse both start as the whole text rectangle; the circle option is applied
    // later, in DrawCircleText and DrawCircleTextEllipse, so it must not be applied here as well.
    look.label = look.ellipse = text->Offsetted(dx, dy);
    if (look.label.IsEmpty()) return E_FAIL;
    // The host writes the block as a run of LONG values, so the field order and sizes of
    // LineStyleBlock and FillBlock must stay as the interface expects. The same holds for each
    // such cast in these methods.
    lineFill->GetLineStyle(reinterpret_cast<LONG*>(&look.line));
    lineFill->GetFill(reinterpret_cast<LONG*>(&look.fill));
    look.format = HostTextFormat();
    if (FillOutLook(dc)) {
        look.fill.foreground = LightenColour(look.fill.foreground, kFillOutLightening);
        look.fill.background = static_cast<int32_t>(LightenedFill(look.fill.background, kFillOutLightening));
    }
    look.highlight = IsFillInHost(component.Get());
    DrawCircleText(dc, look);
    return S_OK;
}

HRESULT CCircleTextKind::DrawShadow(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    auto component = HostComponent();
    if (!dc || !component) return E_FAIL;
    // A negative offset is raised to 0 before the cast, since as an unsigned value it would turn
    // into a huge index.
    const LONG w = LineWidthFromIndex(static_cast<unsigned>(std::max<int16_t>(component->GetShadowOffset(), 0)));
    // The style picks the diagonal of the shift. With a width of 30 and style 2, an offset of (0,
    // 0) becomes (30, 30); style 3 gives (-30, -30). Other styles leave the shadow exactly on the
    // object.
    switch (component->GetShadowStyle()) {
    case 1:
        dx -= w;
        dy += w;
        break;
    case 2:
        dx += w;
        dy += w;
        break;
    case 3:
        dx -= w;
        dy -= w;
        break;
    case 4:
        dx += w;
        dy -= w;
        break;
    default: break;
    }
    // Tested only after the shift, so that the clip is compared with the place where the shadow
    // lands and not with the object itself.
    if (!PassesClip(clip, dx, dy)) return E_FAIL;
    auto lineFill = HostLineFill();
    const std::optional<plat::Rect> text = HostTextRect();
    if (!lineFill || !text) return E_FAIL;
    CircleTextLook look;
    look.label = look.ellipse = text->Offsetted(dx, dy);
    lineFill->GetLineStyle(reinterpret_cast<LONG*>(&look.line));
    lineFill->GetFill(reinterpret_cast<LONG*>(&look.fill));
    look.format = HostTextFormat();
    // The shadow keeps the host's line width, dash style and pattern but turns black. A missing
    // background stays missing, so the shadow of an unfilled object does not become a solid block.
    look.line.colour = 0;
    look.fill.foreground = 0;
    if (look.fill.background != kNoBackground) look.fill.background = 0;
    // Must follow the blackening: it lightens black to the fill-out shade, and in the other order
    // the zeroes would overwrite the result.
    if (FillOutLook(dc)) {
        look.line.colour = LightenColour(look.line.colour, kFillOutLightening);
        look.fill.foreground = LightenColour(look.fill.foreground, kFillOutLightening);
        look.fill.background = static_cast<int32_t>(LightenedFill(look.fill.background, kFillOutLightening));
    }
    look.feedback = true;
    DrawCircleText(dc, look);
    return S_OK;
}

void CCircleTextKind::DrawCircleText(plat::DeviceContext* dc, const CircleTextLook& look)
{
    auto component = HostComponent();
    auto text = HostText();
    // DrawCircleTextEllipse and DrawCircleTextLabel use the component and the text without testing
    // them again, so this check is their precondition. Keep it ahead of both calls.
    if (!component || !text) return;
    const int16_t mode = WorkingMode();
    const bool fillOut = m_document && m_document->GetFillOutMode();
    const plat::Rect ellipse = EllipseRect(look.ellipse, m_record.circle != 0);
    const plat::Rect device = DeviceRect(dc, ellipse);
    // A negative pattern means no fill; PrepareDragColours relies on this to empty the drag image.
    // Printing in fill-out mode skips the fill too, in step with the label.
    if (!(dc->IsPrinting() && fillOut) && look.fill.pattern >= 0 && m_document) {
        plat::ComPtr<IQorPatternPopup> painter;
        if (IUnknown* utility = m_document->GetImageComponent())
            utility->QueryInterface(IID_IQorPatternPopup, painter.PutVoid());
        plat::Region region;
        if (painter && region.CreateEllipticRgnIndirect(device.Normalized())) {
            // The region was built from device coordinates, so the fill runs with the context in
            // device units. The scope ends with this block, before DrawCircleTextEllipse converts
            // logical coordinates again.
            const DeviceUnitsScope deviceUnits(dc);
            painter->FillRgnWithPattern(dc, &region, look.fill.pattern, look.fill.foreground,
                                        static_cast<COLORREF>(look.fill.background), device.left, device.top);
        }
    }
    // Order matters: the ellipse goes over the fill and the label over both, so neither the
    // pattern nor the highlight can cover the text.
    DrawCircleTextEllipse(dc, look, mode);
    // Quick edit leaves the label out of shadows and drag images alike, since both set the
    // feedback flag.
    if (look.feedback && m_document && m_document->GetQuickEdit()) return;
    DrawCircleTextLabel(dc, look);
}

void CCircleTextKind::DrawCircleTextEllipse(plat::DeviceContext* dc, const CircleTextLook& look, int16_t mode)
{
    const plat::Rect ellipse = EllipseRect(look.ellipse, m_record.circle != 0);
    plat::Pen pen;
    bool visible = false;
    if (mode == 1) {
        const LONG record = HostComponent()->GetColumnRecordIndex();
        // The on-value test comes first, so no pen is created for an object that is off. The line
        // width is converted here, while the context still has its logical mapping.
        visible = IsCircleTextOn(m_document.Get(), m_host, record, m_record) &&
                  CreateLinePen(pen, look.line.dashStyle, DeviceLineWidth(dc, look.line.width), look.line.colour);
    } else if (mode == 0 && !dc->IsPrinting()) {
        // The design outline marks where the object lies on screen; paper and exported files
        // show the ellipse only round a circled choice.
        const COLORREF colour = !look.feedback    ? kDesignOutline
                                : ManyColours(dc) ? kFeedbackOutline
                                                  : kFeedbackOutlineFewColours;
        visible = pen.CreatePen(plat::PS_SOLID, 1, colour);
    }
    // The conversion has to precede the scope on the next line; once the context is in device
    // units, LPtoDP would no longer apply the document's mapping.
    const plat::Rect device = DeviceRect(dc, ellipse);
    const DeviceUnitsScope deviceUnits(dc);
    // Painted before the visibility test, so a field that is off is still highlighted on screen,
    // and before the outline, so the outline stays on top.
    if (look.highlight && m_document && m_document->GetHighlightFillAreas() && !dc->IsPrinting()) {
        COLORREF highlight = 0;
        m_document->GetHighlightColor(&highlight);
        plat::Region region;
        plat::Brush brush(highlight);
        if (region.CreateEllipticRgnIndirect(device.Normalized())) dc->FillRgn(&region, &brush);
    }
    if (!visible) return;
    dc->SelectObject(&pen);
    // An empty brush makes Ellipse draw the outline alone; with any other brush it would paint
    // over the pattern and the highlight.
    dc->SelectStockObject(plat::NULL_BRUSH);
    dc->Ellipse(device);
}

void CCircleTextKind::DrawCircleTextLabel(plat::DeviceContext* dc, const CircleTextLook& look)
{
    auto text = HostText();
    const plat::HGLOBAL* held = text->GetRtfHandle();
    // Two things can be absent, the pointer to the handle and the handle itself; both end as a
    // null RTF handle.
    const plat::HGLOBAL rtf = held ? *held : nullptr;
    const bool fillOut = m_document && m_document->GetFillOutMode();
    if (dc->IsPrinting()) {
        // Together with the skipped fill in DrawCircleText, this reduces a print in fill-out mode
        // to the outline of the objects that are on.
        if (fillOut) return;
        const plat::Rect device = DeviceRect(dc, look.label);
        if (device.Width() == 0 || device.Height() == 0) return;
        RenderCircleTextLabel(m_labelRenderers, dc, device, look.format, rtf, m_document.Get(), true, false, false);
        return;
    }
    if (!m_document) return;
    LONG corners[4] = {look.label.left, look.label.top, look.label.right, look.label.bottom};
    // On screen the renderer is a window, so it needs client pixels from the document rather than
    // the context's device units. DocToClient changes one point in place, hence a call per corner.
    m_document->DocToClient(&corners[0], &corners[1]);
    m_document->DocToClient(&corners[2], &corners[3]);
    const plat::Rect pixels{corners[0], corners[1], corners[2], corners[3]};
    if (pixels.Width() == 0 || pixels.Height() == 0) return;
    RenderCircleTextLabel(m_labelRenderers, dc, pixels, look.format, rtf, m_document.Get(), false, look.feedback,
                          fillOut);
}

void CCircleTextKind::PrepareDragColours(plat::DeviceContext* dc, CircleTextLook& look) const
{
    if (ManyColours(dc)) {
        look.fill.foreground = DragImageColour(dc, look.fill.foreground);
        if (look.fill.background != kNoBackground)
            look.fill.background =
                static_cast<int32_t>(DragImageColour(dc, static_cast<COLORREF>(look.fill.background)));
    } else {
        look.fill.foreground = kDragImageGrey;
        look.fill.background = 0;
    }
    // Quick edit reduces the image to a thin grey outline: width and dash style are zeroed, and
    // pattern -1 fails the fill test in DrawCircleText.
    if (m_document && m_document->GetQuickEdit()) {
        look.line.width = 0;
        look.line.dashStyle = 0;
        look.line.colour = kDragImageGrey;
        look.fill.pattern = -1;
    }
    // Comes after the quick edit branch so that the grey set there is converted for the drag image
    // as well.
    look.line.colour = DragImageColour(dc, look.line.colour);
    look.feedback = true;
}

void CCircleTextKind::AddDragArea(const plat::Rect& rect, LONG lineWidth, plat::Rect* updateRect) const
{
    if (!updateRect || (m_document && m_document->GetQuickEdit())) return;
    plat::Rect area = rect.Normalized();
    // The margin is the line width but at least 40 units: a width of 15 grows the area by 40, a
    // width of 60 by 60.
    const LONG grow = std::max(lineWidth, kCircleTextDragMargin);
    area.Inflate(grow, grow);
    UniteViewArea(m_document.Get(), area, updateRect);
}

HRESULT CCircleTextKind::DrawMoveImage(plat::DeviceContext* dc, LONG dx, LONG dy, BOOL xorMode, plat::Rect* updateRect,
                                       RulerMark** marks, LONG* markCount)
{
    const std::optional<plat::Rect> host = HostComponent() ? HostRect() : std::nullopt;
    const std::optional<plat::Rect> text = HostTextRect();
    auto lineFill = HostLineFill();
    if (!dc || !host || !text || !lineFill) return S_OK;
    const plat::Rect moved = host->Offsetted(dx, dy);
    CircleTextLook look;
    look.label = look.ellipse = text->Offsetted(dx, dy);
    lineFill->GetLineStyle(reinterpret_cast<LONG*>(&look.line));
    lineFill->GetFill(reinterpret_cast<LONG*>(&look.fill));
    look.format = HostTextFormat();
    // Taken before PrepareDragColours, which may set the width in the look to 0.
    const LONG lineWidth = look.line.width;
    PrepareDragColours(dc, look);
    // In XOR mode drawing the same image a second time restores the pixels beneath it. The old
    // mode is put back after the drawing, so the caller's context does not stay in XOR.
    const int oldRop = xorMode ? dc->SetROP2(plat::R2_XORPEN) : 0;
    DrawCircleText(dc, look);
    if (xorMode) dc->SetROP2(oldRop);
    // The host rectangle is reported, not the smaller text rectangle the look was drawn from.
    AddDragArea(moved, lineWidth, updateRect);
    const plat::Rect r = moved;
    HandOutFourRulerMarks({{1, r.left, r.bottom}, {0, r.right, r.top}, {1, r.right, r.bottom}, {0, r.right, r.bottom}},
                          marks, markCount);
    return S_OK;
}

HRESULT CCircleTextKind::DrawTrackImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect,
                                        RulerMark** marks, LONG* markCount)
{
    // Valid handles run from 100 to 107. Any other number fails before the host is read.
    if (handle < kFirstHandle || handle >= kFirstHandle + kHandleCount) return E_FAIL;
    const std::optional<plat::Rect> host = HostComponent() ? HostRect() : std::nullopt;
    auto lineFill = HostLineFill();
    if (!dc || !host || !lineFill) return S_OK;
    const plat::Rect r = MovedByHandle(*host, handle, x, y);
    CircleTextLook look;
    lineFill->GetLineStyle(reinterpret_cast<LONG*>(&look.line));
    lineFill->GetFill(reinterpret_cast<LONG*>(&look.fill));
    look.format = HostTextFormat();
    const LONG lineWidth = look.line.width;
    const LONG h = lineWidth / 2;
    // The host still has its old size during tracking, so the text rectangle is worked out from
    // the tracked one. With left edge 100, left margin 20 and line width 7, half the line is 3 and
    // the label starts at 123.
    look.label = {r.left + look.format.marginLeft + h, r.top + look.format.marginTop + h,
                  r.right - look.format.marginRight - h, r.bottom - look.format.marginBottom - h};
    // When margins and line leave no room, the edges would cross; the label collapses to an empty
    // rectangle instead.
    if (look.label.right < look.label.left || look.label.bottom < look.label.top) look.label = {};
    look.ellipse = look.label;
    PrepareDragColours(dc, look);
    DrawCircleText(dc, look);
    AddDragArea(r, lineWidth, updateRect);
    // The same four marks as in DrawMoveImage, in a different order, taken from the tracked
    // rectangle.
    HandOutFourRulerMarks({{1, r.right, r.bottom}, {0, r.right, r.bottom}, {1, r.left, r.bottom}, {0, r.right, r.top}},
                          marks, markCount);
    return S_OK;
}
