// Drawing and exporting the date: the highlight of the field in every mode, and outside
// design mode its value in the picture, rendered through a rich-text window the object
// keeps between drawings.
#include "addins/oddments/date/CDateKind.h"

#include "addins/oddments/CExportDataDriver.h"
#include "addins/oddments/date/DateValue.h"
#include "common/QorClipRect.h"
#include "common/KeptRichTextRenderer.h"
#include "common/RichTextWnd.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "objects/api/RectBlocks.h"
#include "platform/com/TaskMemory.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiContext.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <cstring>
#include <optional>

namespace {

// Takes the place of a missing clip, so that the overlap test in Draw has something to compare
// with.
constexpr plat::Rect kDateWholePlane{-30000, -30000, 30000, 30000};
constexpr int kDateScreenRendererId = 32001;
constexpr int kDatePrintRendererId = 32002;
constexpr long kDateExportId = 7;

// The renderers' parent: the document's frame window, or the desktop for a document
// printed without one.
plat::HWND DateRendererParent(IFileComponent* document)
{
    plat::Window* frame = nullptr;
    if (document) document->GetFrameWindow(&frame);
    return frame && frame->GetSafeHwnd() ? frame->GetSafeHwnd() : plat::GetDesktopWindow();
}

// The default character format of the host's own window, if it lends one.
std::optional<plat::CharFormat2> HostDefaultFormat(ITextObject* text)
{
    CRichTextWnd* own = nullptr;
    if (FAILED(text->GetRichTextWnd(&own)) || !own) return std::nullopt;
    plat::CharFormat2 format;
    own->GetDefaultFormat(&format);
    return format;
}

// A window over the device rectangle (its right and bottom edges included) drawing with the
// host's default character format.
KeptRichTextRendering DateRendering(const plat::Rect& device, const TextFormat& format,
                                    const std::optional<plat::CharFormat2>& defaultFormat)
{
    KeptRichTextRendering how;
    // The far edges count as part of the rectangle, so 10..110 becomes 10..111 and the window is
    // 101 wide.
    how.window.rect = {device.left, device.top, device.right + 1, device.bottom + 1};
    how.window.multiLine = format.multiLine;
    how.target = how.window.rect;
    how.vAlign = ShownVAlign(format);
    how.hAlign = ShownHAlign(format);
    how.bullet = format.bullet;
    how.lineSpacing = static_cast<long>(format.lineSpacing);
    // A pointer into the caller's optional, not a copy: the optional must live until the rendering
    // call has returned, which is why both callers hold it in a local.
    how.defaultFormat = defaultFormat ? &*defaultFormat : nullptr;
    return how;
}

// Copies the host's RTF out of its global memory block, which stays the host's. A missing block or
// one that cannot be locked gives an empty string.
std::string DateRtfOf(ITextObject* text)
{
    plat::HGLOBAL* block = text->GetRtfHandle();
    if (!block || !*block) return {};
    const auto* bytes = static_cast<const char*>(plat::GlobalLock(*block));
    if (!bytes) return {};
    // GlobalSize bounds the search for the terminator in case the block holds none, and the copy
    // is finished before the unlock ends the use of bytes.
    std::string rtf(bytes, strnlen(bytes, plat::GlobalSize(*block)));
    plat::GlobalUnlock(*block);
    return rtf;
}

} // namespace

// Fetches the field text from the document, then formats it in one of two ways. With a picture,
// "20240305" is split into year 2024, month 3 and day 5 and shown between the number format's
// prefix and suffix; an empty value shows just those two, where they are switched on. Without a
// picture the document formats the text as a number.
std::string CDateKind::DisplayedText() const
{
    auto component = HostComponent();
    std::string value;
    if (m_document && component) {
        char* text = nullptr;
        if (SUCCEEDED(m_document->GetFieldText(m_host, component->GetColumnRecordIndex(), &text)) && text) value = text;
        plat::TaskMemFree(text);
    }
    const TextFormat format = HostTextFormat();
    const std::string picture = DatePictureOf(m_record);
    if (!picture.empty()) return DatePictureText(value, picture, format.number);
    if (m_document) m_document->FormatNumberText(&value, &format.number);
    return value;
}

// Checks what it needs, then paints the highlight and after it the value. A failure means that
// nothing was painted, except in design mode, where E_FAIL comes after the highlight step.
HRESULT CDateKind::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    const int16_t mode = WorkingMode();
    auto style = HostRectStyle();
    if (!dc || !HostComponent() || !style) return E_FAIL;
    plat::Rect invalid;
    if (FAILED(GetInvalidateRect(&invalid))) return E_FAIL;
    invalid.Offset(dx, dy);
    if (!invalid.Intersects(clip ? *clip : kDateWholePlane)) return E_FAIL;
    auto text = HostText();
    if (!HostLineFill() || !text) return E_FAIL;

    const TextFormat format = HostTextFormat();
    RectData data;
    style->GetRectData(&data);
    plat::Rect area{data.rect.left, data.rect.top, data.rect.right, data.rect.bottom};
    area.Offset(dx, dy);
    const int half = data.line.width / 2;
    const RectBlock& block = data.rect;
    // guard is a local, so it spans both the highlight and the value, until the function returns.
    // It reaches half a line width beyond the rectangle: with a width of 5, 2 units on each side.
    CQorClipRect guard(dc, area.left - half, area.top - half, area.right + half, area.bottom + half, block.sides,
                       block.corners, block.rounding, block.radiusX, block.radiusY, block.frameFlag);
    DrawHighlight(dc, area, format);
    if (mode == 0) return E_FAIL;

    const std::string shown = DisplayedText();
    plat::Rect textArea;
    text->GetTextRect(&textArea);
    textArea.Offset(dx, dy);
    if (dc->IsPrinting()) DrawPrinted(dc, text.Get(), format, textArea, shown);
    else DrawOnScreen(dc, text.Get(), format, textArea, shown);
    return S_OK;
}

HRESULT CDateKind::DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    // Draw's E_FAIL also stands for a field outside the clip and for design mode; callers of
    // DrawAt get S_OK whatever it returned.
    Draw(dc, clip, dx, dy);
    return S_OK;
}

void CDateKind::DrawHighlight(plat::DeviceContext* dc, const plat::Rect& area, const TextFormat& format) const
{
    COLORREF colour = 0;
    if (dc->IsPrinting() || !m_document || !m_document->GetHighlightFillAreas() ||
        FAILED(m_document->GetHighlightColor(&colour)))
        return;
    plat::Rect fill{area.left + format.marginLeft, area.top + format.marginTop, area.right - format.marginRight,
                    area.bottom - format.marginBottom};
    // The corners are converted while the drawing's mapping still holds; only then is the mapping
    // reset, so that the device units can be used as they are. Normalized covers a mapping whose y
    // axis points up, where top and bottom come out reversed. RestoreDC brings the old mapping
    // back, which the drawing of the value relies on.
    dc->LPtoDP(&fill);
    const int saved = dc->SaveDC();
    dc->SetMapMode(plat::MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    dc->FillSolidRect(fill.Normalized(), colour);
    dc->RestoreDC(saved);
}

void CDateKind::DrawPrinted(plat::DeviceContext* dc, ITextObject* text, const TextFormat& format,
                            const plat::Rect& area, const std::string& shown)
{
    plat::Rect device = area;
    dc->LPtoDP(&device);
    if (device.Width() == 0 || device.Height() == 0) return;
    const int printerDpi = dc->m_hAttribDC ? dc->m_hAttribDC->GetDeviceCaps(plat::LOGPIXELSY) : 0;
    const int screenDpi = plat::DeviceContext::ForScreen()->GetDeviceCaps(plat::LOGPIXELSY);
    const auto defaultFormat = HostDefaultFormat(text);
    KeptRichTextRendering how = DateRendering(device, format, defaultFormat);
    how.window.parent = DateRendererParent(m_document.Get());
    how.window.id = kDatePrintRendererId;
    // Scales from screen to printer resolution: 600 dpi against 96 gives 6.25. An unknown
    // resolution on either side means 1.0.
    how.zoom = printerDpi > 0 && screenDpi > 0 ? double(printerDpi) / screenDpi : 1.0;
    how.printing = true;
    // The value goes into the host's text first, because the RTF fetched next is read from there.
    // This replaces the text the host held.
    text->SetText(shown.c_str());
    plat::HGLOBAL* rtf = text->GetRtfHandle();
    RenderKeptRtf(m_renderers.For(true, false), dc, how, rtf ? *rtf : nullptr);
}

void CDateKind::DrawOnScreen(plat::DeviceContext* dc, ITextObject* text, const TextFormat& format,
                             const plat::Rect& area, const std::string& shown)
{
    // m_document needs no test here: without one WorkingMode gives 0, and Draw returns before it
    // gets this far.
    LONG corners[4] = {area.left, area.top, area.right, area.bottom};
    m_document->DocToClient(&corners[0], &corners[1]);
    m_document->DocToClient(&corners[2], &corners[3]);
    const plat::Rect client{corners[0], corners[1], corners[2], corners[3]};
    int16_t fitMode = 0;
    double zoom = 1.0;
    double unitsPerPixel = 0.0;
    // A failed call, or a zoom of zero or less, falls back to 1.0.
    if (FAILED(m_document->GetZoom(&fitMode, &zoom, &unitsPerPixel)) || zoom <= 0.0) zoom = 1.0;
    const auto defaultFormat = HostDefaultFormat(text);
    KeptRichTextRendering how = DateRendering(client, format, defaultFormat);
    how.window.parent = DateRendererParent(m_document.Get());
    how.window.id = kDateScreenRendererId;
    how.window.vAlign = ShownVAlign(format);
    how.window.hAlign = ShownHAlign(format);
    how.window.bullet = format.bullet;
    how.window.lineSpacing = format.lineSpacing;
    how.zoom = zoom;
    // Unlike printing, this hands over the plain string and does not set the host's text.
    RenderKeptText(m_renderers.For(false, false), dc, how, shown);
}

HRESULT CDateKind::FillExportData(IDispatch* exportData, LONG, LONG, LONG)
{
    if (!exportData) return E_FAIL;
    CExportDataDriver driver(exportData);
    // In design mode no value is exported: only the id is set, and the host's text is not needed.
    if (WorkingMode() == 0) {
        driver.SetLong(DISPID_EOD_ADDINSOBJECTID, kDateExportId);
        return S_OK;
    }
    auto text = HostText();
    if (!HostComponent() || !text) return E_FAIL;
    const std::string shown = DisplayedText();
    // Must come before DateRtfOf, which reads the RTF back from the same text object.
    text->SetText(shown.c_str());
    const std::string rtf = DateRtfOf(text.Get());
    const TextFormat format = HostTextFormat();
    driver.SetLong(DISPID_EOD_ADDINSOBJECTID, kDateExportId);
    driver.SetLong(DISPID_EOD_TEXTBULLETS, format.bullet);
    driver.SetLong(DISPID_EOD_TEXTCOLOR, static_cast<long>(format.textColour));
    driver.SetLong(DISPID_EOD_TEXTHALIGN, format.hAlign);
    driver.SetLong(DISPID_EOD_TEXTLINESPACING, static_cast<long>(format.lineSpacing));
    driver.SetLong(DISPID_EOD_TEXTMARGINBOTTOM, format.marginBottom);
    driver.SetLong(DISPID_EOD_TEXTMARGINLEFT, format.marginLeft);
    driver.SetLong(DISPID_EOD_TEXTMARGINRIGHT, format.marginRight);
    driver.SetLong(DISPID_EOD_TEXTMARGINTOP, format.marginTop);
    driver.SetLong(DISPID_EOD_TEXTMULTILINE, format.multiLine);
    driver.SetLong(DISPID_EOD_TEXTVALIGN, format.vAlign);
    driver.SetString(DISPID_EOD_TEXTRTFSTRING, rtf);
    return S_OK;
}
