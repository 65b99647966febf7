// Drawing the bar code on screen, in print and in preview: the symbol is drawn in the
// target's logical units, centred in the host's rectangle.
#include "addins/oddments/barcode/CBarCodeKind.h"

#include "addins/oddments/barcode/BarCodeBarPixels.h"
#include "addins/oddments/barcode/BarCodeDotStamp.h"
#include "addins/oddments/barcode/BarCodeDrawRecord.h"
#include "addins/oddments/barcode/BarCodeSymbol.h"
#include "common/DeviceUnitsScope.h"
#include "common/ColorLightening.h"
#include "objects/api/IObjComponent.h"
#include "platform/core/LengthUnits.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr plat::Rect kWholeBarCodePlane{-32767, -32767, 32767, 32767};
constexpr COLORREF kCutOffColour = 0x0000FF;

// The reason's text: small, so that it leaves the hatch and the symbol visible.
constexpr int kCutOffReasonPointTenths = 80;
constexpr int kCutOffReasonInset = 3;

// A symbol larger than its frame is cut off at the frame's edges and may no longer scan,
// which the bars alone do not tell: the designer hatches and frames the area in red and
// writes the reason in its corner. The add-in protocol gives an object no tool tip or status
// prompt of its own, so the reason stands where the mark is.
void MarkCutOffSymbol(plat::DeviceContext* dc, const plat::Rect& area, const std::string& reason)
{
    plat::Rect pixels = area;
    dc->LPtoDP(&pixels);
    pixels.Normalize();
    DeviceUnitsScope devicePixels(dc);
    dc->SetBkMode(plat::TRANSPARENT);
    plat::Brush hatch;
    hatch.CreateHatchBrush(plat::HS_BDIAGONAL, kCutOffColour);
    dc->FillRect(pixels, &hatch);
    plat::Brush frame;
    frame.CreateSolidBrush(kCutOffColour);
    dc->FrameRect(pixels, &frame);
    pixels.Inflate(-1, -1);
    dc->FrameRect(pixels, &frame);

    plat::Rect text = pixels;
    text.Inflate(-kCutOffReasonInset, -kCutOffReasonInset);
    if (text.IsEmpty()) return;
    plat::Font font;
    font.CreatePointFont(kCutOffReasonPointTenths, "Arial");
    plat::Font* oldFont = dc->SelectObject(&font);
    const UINT format = plat::DT_LEFT | plat::DT_TOP | plat::DT_WORDBREAK | plat::DT_NOPREFIX;
    // On white, so that it reads over bars and hatch alike.
    plat::Rect needed = text;
    dc->DrawText(reason, &needed, format | plat::DT_CALCRECT);
    needed.right = std::min(needed.right, text.right);
    needed.bottom = std::min(needed.bottom, text.bottom);
    dc->FillSolidRect(needed, 0xFFFFFF);
    dc->SetTextColor(kCutOffColour);
    dc->DrawText(reason, &needed, format);
    dc->SelectObject(oldFont);
}

} // namespace

BarCodeDrawRecord CBarCodeKind::MakeDrawRecord(const TextFormat& format) const
{
    BarCodeDrawRecord record;
    record.symbology = m_params.symbology;
    record.rotation = m_params.rotation;
    record.colour = format.textColour;
    record.barWidth = m_params.barWidth;
    record.barHeight = m_params.barHeight;
    record.textPosition = m_params.textPosition;
    std::memcpy(record.faceName, format.font.lfFaceName, sizeof(record.faceName));
    record.faceName[sizeof(record.faceName) - 1] = 0;
    record.fontHeight = plat::HalfPointsToUnits(format.font.lfHeight);
    record.fontStyle =
        (format.font.lfWeight == 700 ? kBarCodeFontBold : 0) | (format.font.lfItalic ? kBarCodeFontItalic : 0);
    record.supplement = m_params.supplement;
    record.ratio = m_params.ratio;
    record.checksum = m_params.checksum;
    record.pdfSecurity = m_params.pdfSecurity;
    return record;
}

bool CBarCodeKind::DrawSymbol(plat::DeviceContext* dc, const BarCodeDrawRecord& record, int x, int y,
                              std::string* error)
{
    auto symbol = BarCodeSymbol::Create(record);
    if (!symbol) {
        if (error) *error = "The bar code's settings are out of range";
        return false;
    }
    const BarCodeShapes* shapes = ShapesFor(*symbol);
    if (!shapes) {
        if (error) *error = m_shapesError;
        return false;
    }
    return symbol->Draw(dc, x, y, m_texts.data, m_texts.humanReadable, shapes, m_fonts.get(), m_dots.get(),
                        m_bars.get());
}

const BarCodeShapes* CBarCodeKind::ShapesFor(const BarCodeSymbol& symbol)
{
    const BarCodeEncodeInput input = symbol.EncodeInput(m_texts.data);
    if (!m_shapesInput || !(*m_shapesInput == input)) {
        m_shapes = EncodeBarCode(input, &m_shapesError);
        m_shapesInput = input;
        m_dots->Reset();
        m_bars->Reset();
    }
    return m_shapes ? &*m_shapes : nullptr;
}

std::string CBarCodeKind::CutOffReason(const BarCodeDrawRecord& record, const plat::Rect& area) const
{
    const auto symbol = BarCodeSymbol::Create(record);
    if (!symbol || !m_shapes) return {};
    const auto [width, height] = symbol->BlockExtent(*m_shapes, m_texts.humanReadable);
    const bool wideEnough = width <= std::abs(area.Width());
    const bool tallEnough = height <= std::abs(area.Height());
    if (wideEnough && tallEnough) return {};
    if (!wideEnough && !tallEnough) return "Cut off: the frame is smaller than the bar code";
    if (!wideEnough) return "Cut off: the frame is too narrow for the bar code";
    // Upright, the human-readable text stands above or below the bars and takes height.
    const bool textTakesHeight = record.rotation % 2 == 0 && record.textPosition != 0 &&
                                 SymbologyShowsText(record.symbology) && !m_texts.humanReadable.empty();
    return textTakesHeight ? "Cut off: the frame is too short for the bars and their text"
                           : "Cut off: the frame is too short for the bar code";
}

HRESULT CBarCodeKind::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    const bool fillIn = m_params.fillInField != 0;
    const bool printing = dc->IsPrinting();
    const bool fillOut = m_document && m_document->GetFillOutMode();
    if (!fillIn && printing && fillOut) return S_FALSE;
    const std::optional<plat::Rect> area = HostRect(dx, dy);
    if (!area) return E_FAIL;
    const int16_t mode = WorkingMode();
    if (fillIn) {
        COLORREF highlight = 0;
        if (!printing && m_document && m_document->GetHighlightFillAreas() &&
            SUCCEEDED(m_document->GetHighlightColor(&highlight)))
            dc->FillSolidRect(*area, highlight);
        if (mode == 0) return S_FALSE;
        if (auto component = HostComponent()) ReadFieldValue(component->GetColumnRecordIndex());
        if (m_texts.data.empty() && m_texts.humanReadable.empty()) return S_FALSE;
    }
    if (!area->Intersects(clip ? *clip : kWholeBarCodePlane)) return S_OK;
    BarCodeDrawRecord record = MakeDrawRecord(HostTextFormat());
    if (!printing && fillOut && mode == 1 && !fillIn) record.colour = LightenColor(record.colour);
    const int oldMode = dc->SetBkMode(plat::TRANSPARENT);
    const bool drawn = DrawSymbol(dc, record, area->left + area->Width() / 2, area->top + area->Height() / 2, nullptr);
    dc->SetBkMode(oldMode);
    if (drawn && !printing && mode == 0)
        if (const std::string reason = CutOffReason(record, *area); !reason.empty())
            MarkCutOffSymbol(dc, *area, reason);
    return drawn ? S_OK : E_FAIL;
}

// The print and preview path draws as the screen does, with the text colour as it is; the
// human-readable text keeps the text format's size so print and screen agree.
HRESULT CBarCodeKind::DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    const std::optional<plat::Rect> area = HostRect(dx, dy);
    if (!area) return E_FAIL;
    if (!area->Intersects(clip ? *clip : kWholeBarCodePlane)) return S_OK;
    const BarCodeDrawRecord record = MakeDrawRecord(HostTextFormat());
    const int oldMode = dc->SetBkMode(plat::TRANSPARENT);
    const bool drawn = DrawSymbol(dc, record, area->left + area->Width() / 2, area->top + area->Height() / 2, nullptr);
    dc->SetBkMode(oldMode);
    return drawn ? S_OK : E_FAIL;
}
