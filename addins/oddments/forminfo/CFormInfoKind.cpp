/*
 * Keeps a form info's one own value, the choice of number to show, and answers the host's calls to
 * load, save, copy, measure, hit and resize the object. Rectangle, border and text format are
 * fetched from the host on each call and not cached, so changes made there take effect at once.
 * Loading and copying set the choice together with the host's text format, and the drawing code
 * relies on GetInvalidateRect to decide whether the object meets the clip.
 */
#include "addins/oddments/forminfo/CFormInfoKind.h"

#include "addins/oddments/OddmentsLogging.h"
#include "addins/oddments/forminfo/FormInfoRecord.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "platform/archive/Archive.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace {

// The handle through which the host resizes the object's rectangle.
constexpr LONG kFormInfoSizeHandle = -2000;
// Both margins are in the units of the host's rectangle and apply to each side.
constexpr int32_t kFormInfoDesignMargin = 80;
constexpr int32_t kFormInfoHitMargin = 40;

// The host's rectangle and border width; none without its core or rectangle interface.
struct HostFrame {
    plat::Rect rect;
    int32_t lineWidth = 0;
};

std::optional<HostFrame> FrameOf(IRectStyle* rectStyle)
{
    RectData data;
    if (!rectStyle || FAILED(rectStyle->GetRectData(&data))) return std::nullopt;
    return HostFrame{{data.rect.left, data.rect.top, data.rect.right, data.rect.bottom}, data.line.width};
}

} // namespace

CFormInfoKind::CFormInfoKind(plat::com::ObjectBase& outer, plat::ComPtr<IFileComponent>* sharedDocument,
                             plat::com::LastError& lastError)
    : CAddInKindPart(outer, AddInKind::FormInfo, sharedDocument), m_lastError(lastError)
{
}

// The leading :: is required: inside the class the member's name hides the free function that does
// the work.
plat::ComPtr<IObjComponent> CFormInfoKind::HostComponent() const { return ::HostComponent(m_host); }

plat::ComPtr<ITextObject> CFormInfoKind::HostText() const
{
    return HostInterface<ITextObject>(m_host, IID_ITextObject);
}

plat::ComPtr<IRectStyle> CFormInfoKind::HostRectStyle() const
{
    return HostInterface<IRectStyle>(m_host, IID_IRectStyle);
}

TextFormat CFormInfoKind::HostTextFormat(ITextObject* text) const
{
    // Starting from the preset means the caller gets a filled format even when there is no host
    // text.
    TextFormat format = FormInfoFormatPreset();
    if (text) text->GetTextFormat(&format);
    return format;
}

HRESULT CFormInfoKind::Serialize(plat::Archive* ar)
{
    if (!ar || !HostComponent()) return E_FAIL;
    auto text = HostText();
    if (ar->IsStoring()) {
        // Saving works without a host text too; the record then carries the preset format.
        WriteFormInfoRecord(*ar, HostTextFormat(text.Get()), m_choice);
        return S_OK;
    }
    FormInfoStoredRecord record;
    try {
        record = ReadFormInfoRecord(*ar, m_choice);
    } catch (const std::exception& error) {
        // The failure is recorded for the object and still thrown on, so the caller must expect an
        // exception besides the result code. The choice and the host's format are assigned only
        // after a successful read.
        m_lastError.SetFrom(lcOddments(), error, "Form info record");
        throw;
    }
    // Clears what an earlier failed load left, so that it is not reported after this success.
    m_lastError.Clear();
    if (text) text->SetTextFormat(&record.format);
    m_choice = record.kind;
    return S_OK;
}

HRESULT CFormInfoKind::CopyFrom(IUnknown* other)
{
    plat::ComPtr<IFormInfoAddIn> source;
    if (other) other->QueryInterface(IID_IFormInfoAddIn, source.PutVoid());
    // A null or foreign source is no error: nothing is copied and the object keeps its values.
    if (!source) return S_OK;
    FormInfoKind kind;
    TextFormat format = FormInfoFormatPreset();
    // Every server object answers the interface; only a hosted form info has values to copy.
    if (SUCCEEDED(source->GetFormInfoAttributes(&kind, &format))) SetFormInfoAttributes(&kind, &format);
    return S_OK;
}

HRESULT CFormInfoKind::GetInvalidateRect(plat::Rect* out)
{
    if (!out) return E_POINTER;
    const auto frame = HostComponent() ? FrameOf(HostRectStyle().Get()) : std::nullopt;
    if (!frame) return E_FAIL;
    // Half the border lies outside the rectangle, and the extra unit covers the half lost in
    // dividing an odd width: 5 gives 2 + 1 = 3. In design mode the 80 margin takes over unless the
    // border needs more.
    int32_t grow = frame->lineWidth / 2 + 1;
    if (WorkingModeOf(m_document.Get()) == 0) grow = std::max(grow, kFormInfoDesignMargin);
    plat::Rect area = frame->rect;
    area.Inflate(grow, grow);
    *out = area;
    return S_OK;
}

HRESULT CFormInfoKind::GetBoundingRect(plat::Rect* out)
{
    auto rectStyle = HostComponent() ? HostRectStyle() : nullptr;
    if (!rectStyle) return E_FAIL;
    plat::Rect rect;
    // A null out only asks whether the host has a rectangle interface.
    if (out && SUCCEEDED(rectStyle->GetRect(&rect))) *out = rect.Normalized();
    return S_OK;
}

BOOL CFormInfoKind::HitTest(LONG x, LONG y)
{
    const auto frame = HostComponent() ? FrameOf(HostRectStyle().Get()) : std::nullopt;
    if (!frame) return FALSE;
    plat::Rect area = frame->rect.Normalized();
    // The whole border width counts here, with 40 as the least, so a thin or missing border can
    // still be hit: width 10 grows the area by 40, width 60 by 60.
    const int32_t grow = std::max(frame->lineWidth, kFormInfoHitMargin);
    area.Inflate(grow, grow);
    return area.PtInRect({x, y}) ? TRUE : FALSE;
}

HRESULT CFormInfoKind::SetHandlePoint(LONG handle, LONG x, LONG y)
{
    auto rectStyle = HostRectStyle();
    if (handle != kFormInfoSizeHandle || !rectStyle) return E_FAIL;
    plat::Rect rect;
    if (FAILED(rectStyle->GetRect(&rect))) return E_FAIL;
    // x and y are the new width and height, not a position: with left at 100, x = 250 puts the
    // right edge at 350. Zero or less leaves that edge alone. The sum is made in 64 bits and then
    // limited, so a large x cannot overflow.
    if (x > 0) rect.right = SaturateToInt(int64_t{rect.left} + x);
    if (y > 0) rect.bottom = SaturateToInt(int64_t{rect.top} + y);
    rect = rect.Normalized();
    return rectStyle->SetRect(&rect);
}

HRESULT CFormInfoKind::DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    // Draw fails when the object lies outside the clip or has nothing to show; for this caller
    // that still counts as done.
    Draw(dc, clip, dx, dy);
    return S_OK;
}

HRESULT CFormInfoKind::GetFormInfoKind(FormInfoKind* out)
{
    if (!HostComponent()) return E_FAIL;
    if (out) *out = m_choice;
    return S_OK;
}

HRESULT CFormInfoKind::SetFormInfoKind(const FormInfoKind* in)
{
    if (!HostComponent()) return E_FAIL;
    if (in) m_choice = *in;
    return S_OK;
}

HRESULT CFormInfoKind::GetFormInfoAttributes(FormInfoKind* kind, TextFormat* textFormat)
{
    auto text = HostText();
    // CopyFrom depends on this failure to recognise a source without a host. Either pointer may be
    // null to skip that value.
    if (!HostComponent() || !text) return E_FAIL;
    if (kind) *kind = m_choice;
    if (textFormat) text->GetTextFormat(textFormat);
    return S_OK;
}

HRESULT CFormInfoKind::SetFormInfoAttributes(const FormInfoKind* kind, const TextFormat* textFormat)
{
    auto text = HostText();
    if (!HostComponent() || !text) return E_FAIL;
    // A null argument leaves its value as it is, so choice and format can be set separately.
    if (kind) m_choice = *kind;
    if (textFormat) text->SetTextFormat(textFormat);
    return S_OK;
}
