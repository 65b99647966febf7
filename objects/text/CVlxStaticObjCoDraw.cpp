// The label's drawing: on screen and printing through the view (Draw), printing and
// preview of the whole object (Print), and the designer's move and resize feedback.
#include "objects/text/CVlxStaticObjCo.h"

#include "common/KeptRichTextRenderer.h"
#include "common/QorClipRect.h"
#include "common/RichTextWnd.h"
#include "document/api/IFileComponent.h"
#include "objects/DrawingPlane.h"
#include "platform/core/LengthUnits.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

namespace {

// The forms' length unit per inch.

// The document rectangle in view client pixels.
plat::Rect ToClient(IFileComponent* document, const plat::Rect& rect)
{
    LONG corners[4] = {rect.left, rect.top, rect.right, rect.bottom};
    document->DocToClient(&corners[0], &corners[1]);
    document->DocToClient(&corners[2], &corners[3]);
    return {corners[0], corners[1], corners[2], corners[3]};
}

plat::Rect ToDevice(plat::DeviceContext* dc, plat::Rect rect)
{
    dc->LPtoDP(&rect);
    return rect;
}

double DocumentZoom(IFileComponent* document)
{
    int16_t fitMode = 0;
    double zoom = 1.0;
    double unitsPerPixel = 0.0;
    if (FAILED(document->GetZoom(&fitMode, &zoom, &unitsPerPixel)) || zoom <= 0.0) return 1.0;
    return zoom;
}

// The printer's resolution relative to the screen's.
double PrinterToScreen(plat::DeviceContext* dc)
{
    const int screen = plat::DeviceContext::ForScreen()->GetDeviceCaps(plat::LOGPIXELSY);
    const int printer = dc->GetDeviceCaps(plat::LOGPIXELSY);
    return screen > 0 && printer > 0 ? static_cast<double>(printer) / screen : 1.0;
}

// The print scale: screen pixels per printer pixel at the context's mapping.
double PrintScale(plat::DeviceContext* dc)
{
    const plat::Size window = dc->GetWindowExt();
    const plat::Size viewport = dc->GetViewportExt();
    const double dpi = dc->GetDeviceCaps(plat::LOGPIXELSX);
    const double dotsPerUnit = viewport.cx != 0 ? dpi * window.cx / viewport.cx : dpi;
    return dotsPerUnit > 0 ? plat::kUnitsPerInch / dotsPerUnit : 1.0;
}

} // namespace

plat::HWND CVlxStaticObjCo::FrameWindow()
{
    plat::Window* frame = nullptr;
    if (Document()) Document()->GetFrameWindow(&frame);
    // A document without a frame (printing without a view) parents its renderers to the desktop.
    return frame && frame->GetSafeHwnd() ? frame->GetSafeHwnd() : plat::GetDesktopWindow();
}

bool CVlxStaticObjCo::IsEditedInPlace()
{
    IFileComponent* document = Document();
    plat::HWND edit = nullptr;
    if (!document || FAILED(document->GetEditWindow(&edit)) || !edit) return false;
    const LONG tableId = GetParentTableId();
    if (plat::GetDlgCtrlID(edit) != (tableId != 0 ? tableId : GetId())) return false;
    LONG field = 0;
    LONG second = 0;
    document->GetFocusField(&field, &second);
    return second == (tableId != 0 ? GetId() : 0);
}

void CVlxStaticObjCo::Render(CRichTextWnd& renderer, plat::DeviceContext* dc, const plat::Rect& pixels,
                             plat::HWND parent, int controlId, const RenderLook& look, bool printing)
{
    const TextFormat& format = Format();
    KeptRichTextRendering how;
    how.window.rect = {pixels.left, pixels.top, pixels.right + 1, pixels.bottom + 1};
    how.window.parent = parent;
    how.window.id = controlId;
    how.window.multiLine = format.multiLine;
    how.window.lineSpacing = static_cast<uint32_t>(-1);
    how.target = printing ? pixels : how.window.rect;
    how.vAlign = ShownVAlign(format);
    how.hAlign = ShownHAlign(format);
    how.bullet = format.bullet;
    how.lineSpacing = static_cast<long>(format.lineSpacing);
    how.zoom = look.zoom;
    how.lighten = look.lighten;
    how.invert = look.invert;
    how.printing = printing;
    // Without a rich-text box the label shows its body and frame alone.
    RenderKeptRtf(renderer, dc, how, RtfBlock());
}

HRESULT CVlxStaticObjCo::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    const int16_t mode = WorkingMode();
    if (!PassesDrawingGate(dc, mode)) return E_FAIL;
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    // Most labels of a view lie outside what it draws.
    if (!RepaintAreaMeets(clipArea, dx, dy, mode)) return E_FAIL;
    IFileComponent* document = Document();
    const bool fillOut = document && document->GetFillOutMode();
    // A form printed for filling out by hand leaves the labels off in fill-in mode.
    if (dc->IsPrinting() && fillOut && mode == 1) return E_FAIL;
    if (document && document->GetQuickView()) {
        DrawDesignOutline(dc, clipArea, dx, dy);
        return E_FAIL;
    }
    DrawRectBody(dc, dx, dy, clipArea);
    DrawRectFrame(dc, dx, dy, clipArea);
    if (mode == 0 && IsEditedInPlace()) return E_FAIL;

    const plat::Rect text = GetTextRectangle().Offsetted(dx, dy);
    if (text.IsEmpty()) return E_FAIL;
    if (!document) return S_OK;
    if (dc->IsPrinting()) {
        const CQorClipRect shapeClip = ClipToShape(dc, dx, dy);
        if (fillOut) return S_OK;
        const plat::Rect device = ToDevice(dc, text);
        if (device.IsEmpty()) return S_OK;
        Render(PrintRenderer(), dc, device, FrameWindow(), kPrintRendererId, {PrinterToScreen(dc)}, true);
        return S_OK;
    }
    const plat::Rect client = ToClient(document, text);
    if (client.IsEmpty()) return S_OK;
    // The text draws into its target with the target's far row and column.
    const CQorClipRect shapeClip =
        ClipToShapeAround(dc, dx, dy, {client.left, client.top, client.right + 2, client.bottom + 2});
    // In fill-out mode the label's text is shown faded behind the values filled in.
    Render(ScreenRenderer(), dc, client, FrameWindow(), kScreenRendererId, {DocumentZoom(document), fillOut}, false);
    return S_OK;
}

HRESULT CVlxStaticObjCo::Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    if (!MeetsClip(clipArea, dx, dy)) return E_FAIL;
    CVlxRectObjCo::Print(dc, clip, dx, dy);
    const plat::Rect text = GetTextRectangle().Offsetted(dx, dy);
    if (text.IsEmpty()) return E_FAIL;
    const CQorClipRect shapeClip = ClipToShape(dc, dx, dy);
    const plat::Rect device = ToDevice(dc, text);
    if (device.IsEmpty()) return S_OK;
    Render(ScreenRenderer(), dc, device, plat::GetDesktopWindow(), kScreenRendererId, {PrintScale(dc)}, false);
    return S_OK;
}

HRESULT CVlxStaticObjCo::MoveHandle(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, LONG reserved)
{
    if (handle < 0 || handle > 8 || reserved != 0 || !dc) return E_FAIL;
    RectBlock saved;
    GetRectBlock(&saved);
    RectBlock moved = saved;
    switch (handle) {
    case 0:
        moved.left += x;
        moved.right += x;
        moved.top += y;
        moved.bottom += y;
        break;
    case 1:
        moved.left = x;
        moved.top = y;
        break;
    case 2:
        moved.right = x;
        moved.top = y;
        break;
    case 3:
        moved.left = x;
        moved.bottom = y;
        break;
    case 4:
        moved.right = x;
        moved.bottom = y;
        break;
    case 5: moved.top = y; break;
    case 6: moved.bottom = y; break;
    case 7: moved.left = x; break;
    case 8: moved.right = x; break;
    default: break;
    }
    const plat::Rect normal = plat::Rect{moved.left, moved.top, moved.right, moved.bottom}.Normalized();
    moved.left = normal.left;
    moved.top = normal.top;
    moved.right = normal.right;
    moved.bottom = normal.bottom;
    SetRectBlock(&moved);
    const plat::Rect text = GetTextRectangle();
    SetRectBlock(&saved);
    if (text.IsEmpty()) return E_FAIL;
    IFileComponent* document = Document();
    if (!document) return S_OK;

    const RectBlock& r = saved;
    const CQorClipRect textClip(dc, text.left, text.top, text.right, text.bottom, r.sides, r.corners, r.rounding,
                                r.radiusX, r.radiusY);
    const plat::Rect client = ToClient(document, text);
    if (client.IsEmpty()) return S_OK;
    // Inverted, lightened colours keep the feedback visible on any background.
    Render(ScreenRenderer(), dc, client, FrameWindow(), kScreenRendererId, {DocumentZoom(document), false, true},
           false);
    return S_OK;
}
