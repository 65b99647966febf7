// Drawing a form info: in fill-in mode the number of the moment goes into the host's text,
// which a temporary render-only rich-text window draws on screen or on paper.
#include "addins/oddments/forminfo/CFormInfoKind.h"

#include "addins/oddments/forminfo/FormInfoNumber.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "common/QorClipRect.h"
#include "common/RichTextWnd.h"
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

// A render-only single-line window over pixels (its right and bottom edges included).
bool CreateRenderer(CRichTextWnd& renderer, const plat::Rect& pixels, plat::HWND parent, int id)
{
    RichTextCreateInfo info;
    info.rect = {pixels.left, pixels.top, pixels.right + 1, pixels.bottom + 1};
    info.parent = parent;
    info.id = id;
    info.renderOnly = 1;
    info.multiLine = 0;
    info.lineSpacing = static_cast<uint32_t>(-1);
    return renderer.CreateFromRtf(info);
}

} // namespace

HRESULT CFormInfoKind::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    // In design mode the object draws nothing itself.
    if (!dc || WorkingModeOf(m_document.Get()) == 0) return E_FAIL;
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

    const long vAlign = ShownVAlign(format);
    const long hAlign = ShownHAlign(format);
    const long lineSpacing = static_cast<long>(format.lineSpacing);
    plat::HGLOBAL* rtf = text->GetRtfHandle();
    const plat::HGLOBAL rtfBlock = rtf ? *rtf : nullptr;
    CRichTextWnd renderer;
    if (dc->IsPrinting()) {
        // A form printed for filling out by hand leaves the numbers off.
        if (document->GetFillOutMode()) return;
        plat::Rect device = textRect;
        dc->LPtoDP(&device);
        if (device.Width() == 0 || device.Height() == 0) return;
        renderer.SetZoom(PrinterOverScreen(dc));
        if (!CreateRenderer(renderer, device, RendererParent(document), kFormInfoPrintRendererId)) return;
        renderer.DrawWithSelection(dc, device.left, device.top, device.right, device.bottom, rtfBlock, vAlign, hAlign,
                                   format.bullet, lineSpacing);
    } else {
        LONG corners[4] = {textRect.left, textRect.top, textRect.right, textRect.bottom};
        if (FAILED(document->DocToClient(&corners[0], &corners[1])) ||
            FAILED(document->DocToClient(&corners[2], &corners[3])))
            return;
        const plat::Rect pixels{corners[0], corners[1], corners[2], corners[3]};
        if (pixels.Width() == 0 || pixels.Height() == 0) return;
        renderer.SetLighten(document->GetFillOutMode() != FALSE);
        renderer.SetZoom(ViewZoom(document));
        if (!CreateRenderer(renderer, pixels, RendererParent(document), kFormInfoScreenRendererId)) return;
        if (rtfBlock)
            renderer.Draw(dc, pixels.left, pixels.top, pixels.right, pixels.bottom, rtfBlock, vAlign, hAlign,
                          format.bullet, lineSpacing);
    }
    renderer.DestroyWindow();
}
