// Drawing a form info: the number of the moment goes into the host's text, which a
// render-only rich-text window the object keeps draws on screen or (in fill-in mode) on
// paper.
#include "addins/oddments/forminfo/CFormInfoKind.h"

#include "addins/oddments/forminfo/FormInfoNumber.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "common/QorClipRect.h"
#include "common/KeptRichTextRenderer.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

namespace {

// The control ids of the renderers on screen and on paper.
constexpr int kFormInfoScreenRendererId = 32001;
constexpr int kFormInfoPrintRendererId = 32002;
// The clip used when the caller gives none.
constexpr plat::Rect kFormInfoWholePlane{-30000, -30000, 30000, 30000};

plat::HWND RendererParent(IFileComponent* document)
{
    plat::Window* frame = nullptr;
    document->GetFrameWindow(&frame);
    // A document without a frame (printing without a view) parents its renderers to the desktop.
    return frame && frame->GetSafeHwnd() ? frame->GetSafeHwnd() : plat::GetDesktopWindow();
}

double ViewZoom(IFileComponent* document)
{
    int16_t fitMode = 0;
    double zoom = 1.0;
    double unitsPerPixel = 0.0;
    if (FAILED(document->GetZoom(&fitMode, &zoom, &unitsPerPixel)) || !(zoom > 0.0)) return 1.0;
    return zoom;
}

// The printer's horizontal resolution over the screen's.
double PrinterOverScreen(plat::DeviceContext* dc)
{
    const int screen = plat::DeviceContext::ForScreen()->GetDeviceCaps(plat::LOGPIXELSX);
    const int printer = dc->m_hAttribDC ? dc->m_hAttribDC->GetDeviceCaps(plat::LOGPIXELSX) : 0;
    return screen > 0 && printer > 0 ? static_cast<double>(printer) / screen : 1.0;
}

// How a single-line render-only window over pixels (its right and bottom edges included)
// draws the host's text.
KeptRichTextRendering FormInfoRendering(const plat::Rect& pixels, plat::HWND parent, int id, const TextFormat& format)
{
    KeptRichTextRendering how;
    how.window.rect = {pixels.left, pixels.top, pixels.right + 1, pixels.bottom + 1};
    how.window.parent = parent;
    how.window.id = id;
    how.window.multiLine = 0;
    how.window.lineSpacing = static_cast<uint32_t>(-1);
    how.target = pixels;
    how.vAlign = ShownVAlign(format);
    how.hAlign = ShownHAlign(format);
    how.bullet = format.bullet;
    how.lineSpacing = static_cast<long>(format.lineSpacing);
    return how;
}

} // namespace

HRESULT CFormInfoKind::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    // The designer shows the number the form would show now, so that the object is not an
    // empty box there; a form printed from the designer leaves it off, as it leaves off
    // every value.
    if (!dc || (WorkingModeOf(m_document.Get()) == 0 && dc->IsPrinting())) return E_FAIL;
    if (!HostComponent() || !HostRectStyle()) return E_FAIL;
    plat::Rect area;
    if (FAILED(GetInvalidateRect(&area)) || !area.Offsetted(dx, dy).Intersects(clip ? *clip : kFormInfoWholePlane))
        return E_FAIL;
    DrawFormInfo(dc, clip, dx, dy);
    return S_OK;
}

void CFormInfoKind::WriteNumberIntoHost(ITextObject* text, const TextFormat& format)
{
    IFileComponent* document = m_document.Get();
    const std::string number = FormatFormInfoNumber(document, FormInfoNumber(document, m_choice), format.number);
    text->SetText(number.c_str());
}

void CFormInfoKind::DrawFormInfo(plat::DeviceContext* dc, const plat::Rect*, LONG dx, LONG dy)
{
    auto text = HostText();
    auto rectStyle = HostRectStyle();
    auto lineFill = HostInterface<ILineFill>(m_host, IID_ILineFill);
    IFileComponent* document = m_document.Get();
    if (!dc || !document || !HostComponent() || !text || !rectStyle || !lineFill) return;

    plat::Rect rect;
    rectStyle->GetRect(&rect);
    rect.Offset(dx, dy);
    LineStyleBlock line;
    lineFill->GetLineStyle(reinterpret_cast<LONG*>(&line));
    RectBlock block;
    rectStyle->GetRectBlock(&block);
    const int32_t half = line.width / 2;
    const CQorClipRect guard(dc, rect.left - half, rect.top - half, rect.right + half, rect.bottom + half, block.sides,
                             block.corners, block.rounding, block.radiusX, block.radiusY, TRUE);

    const TextFormat format = HostTextFormat(text.Get());
    plat::Rect textRect;
    text->GetTextRect(&textRect);
    textRect.Offset(dx, dy);
    WriteNumberIntoHost(text.Get(), format);

    plat::HGLOBAL* rtf = text->GetRtfHandle();
    const plat::HGLOBAL rtfBlock = rtf ? *rtf : nullptr;
    if (dc->IsPrinting()) {
        // A form printed for filling out by hand leaves the numbers off.
        if (document->GetFillOutMode()) return;
        plat::Rect device = textRect;
        dc->LPtoDP(&device);
        if (device.Width() == 0 || device.Height() == 0) return;
        KeptRichTextRendering how =
            FormInfoRendering(device, RendererParent(document), kFormInfoPrintRendererId, format);
        how.zoom = PrinterOverScreen(dc);
        how.printing = true;
        RenderKeptRtf(m_renderers.For(true, false), dc, how, rtfBlock);
    } else {
        LONG corners[4] = {textRect.left, textRect.top, textRect.right, textRect.bottom};
        if (FAILED(document->DocToClient(&corners[0], &corners[1])) ||
            FAILED(document->DocToClient(&corners[2], &corners[3])))
            return;
        const plat::Rect pixels{corners[0], corners[1], corners[2], corners[3]};
        if (pixels.Width() == 0 || pixels.Height() == 0 || !rtfBlock) return;
        KeptRichTextRendering how =
            FormInfoRendering(pixels, RendererParent(document), kFormInfoScreenRendererId, format);
        how.lighten = document->GetFillOutMode() != FALSE;
        how.zoom = ViewZoom(document);
        RenderKeptRtf(m_renderers.For(false, false), dc, how, rtfBlock);
    }
}
