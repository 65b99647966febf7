/*
 * Runs the date field on interfaces borrowed from its host object and on one piece of state of its
 * own, the record with the date picture. Methods that need the host ask it afresh for its
 * component, border style or text, and skip that step or fail when it is missing. InitNew prepares
 * a new field, Serialize moves text format and record through the archive, and CopyFrom takes both
 * from another date through the attribute calls of the kind interface. Bounds, hit testing and
 * resizing all work on the host's rectangle.
 */
#include "addins/oddments/date/CDateKind.h"

#include "addins/oddments/OddmentsLogging.h"
#include "addins/oddments/pages/CDateFillWnd.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ObjectBlocks.h"
#include "objects/api/RectBlocks.h"
#include "platform/archive/Archive.h"
#include "platform/core/DatePicture.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr LONG kDateResizeHandle = -2000;
constexpr LONG kDateHitMargin = 40;
constexpr LONG kDateDesignInvalidMargin = 80;
constexpr uint32_t kDateBottomSideOnly = 8;

// A null component or a refused request gives an empty pointer, so callers test the pointer
// instead of an HRESULT.
template <class Itf>
plat::ComPtr<Itf> DateLentInterface(IObjComponent* component, const IID& iid)
{
    plat::ComPtr<Itf> out;
    if (component) component->QueryAddInInterface(iid, out.PutVoid());
    return out;
}

} // namespace

CDateKind::CDateKind(plat::com::ObjectBase& outer, plat::ComPtr<IFileComponent>& sharedDocument,
                     plat::com::LastError& lastError)
    : CAddInKindPart(outer, AddInKind::Date, &sharedDocument),
      m_lastError(lastError),
      m_fillWindow(std::make_unique<CDateFillWnd>(*this))
{
}

// Defined here, where CDateFillWnd is complete: the header only forward-declares it, and
// unique_ptr cannot delete an incomplete type.
CDateKind::~CDateKind() = default;

plat::ComPtr<IObjComponent> CDateKind::HostComponent() const
{
    plat::ComPtr<IObjComponent> component;
    if (m_host) m_host->QueryInterface(IID_IObjComponent, component.PutVoid());
    return component;
}

plat::ComPtr<IRectStyle> CDateKind::HostRectStyle() const
{
    return DateLentInterface<IRectStyle>(HostComponent().Get(), IID_IRectStyle);
}

plat::ComPtr<ILineFill> CDateKind::HostLineFill() const
{
    return DateLentInterface<ILineFill>(HostComponent().Get(), IID_ILineFill);
}

plat::ComPtr<ITextObject> CDateKind::HostText() const
{
    return DateLentInterface<ITextObject>(HostComponent().Get(), IID_ITextObject);
}

TextFormat CDateKind::HostTextFormat() const
{
    TextFormat format;
    if (auto text = HostText()) text->GetTextFormat(&format);
    return format;
}

int16_t CDateKind::WorkingMode() const
{
    // Without a document the mode stays 0, which the rest of the class handles as design mode: no
    // value is drawn and no fill-in window opens.
    int16_t mode = 0;
    if (m_document) m_document->GetWorkingMode(&mode);
    return mode;
}

std::optional<plat::Rect> CDateKind::HostRect(LONG* lineWidth) const
{
    auto style = HostRectStyle();
    if (!HostComponent() || !style) return std::nullopt;
    RectData data;
    if (FAILED(style->GetRectData(&data))) return std::nullopt;
    if (lineWidth) *lineWidth = data.line.width;
    // Normalized puts reversed edges in order, so that callers can inflate the result outwards.
    return plat::Rect{data.rect.left, data.rect.top, data.rect.right, data.rect.bottom}.Normalized();
}

HRESULT CDateKind::InitNew(LONG, LONG, LONG, LONG, plat::HGLOBAL)
{
    if (auto component = HostComponent()) {
        // The tree hands its data-binding block out read-only: the flag goes back through the setter.
        DataBindingBlock binding;
        if (const void* current = component->GetDataBinding()) std::memcpy(&binding, current, sizeof binding);
        binding.fillIn = 1;
        component->SetDataBinding(&binding);
    }
    if (auto text = HostText()) {
        TextFormat format = HostTextFormat();
        format.vAlign = kTextAlignBottom;
        text->SetTextFormat(&format);
    }
    if (auto style = HostRectStyle()) {
        // A date is written on a line: only the bottom side of the border is drawn.
        RectData data;
        style->GetRectData(&data);
        data.rect.sides = kDateBottomSideOnly;
        style->SetRectData(&data);
    }
    // Without a picture the stored eight digits would show until the page sets one: a new
    // date starts in the locale's short date.
    SetDatePicture(m_record, plat::SystemDatePictures().front());
    return S_OK;
}

HRESULT CDateKind::Serialize(plat::Archive* ar)
{
    if (!ar || !HostComponent()) return E_FAIL;
    if (ar->IsStoring()) {
        WriteDateStoredRecord(*ar, {HostTextFormat(), m_record});
        return S_OK;
    }
    // m_record is the base, so a shorter stored record keeps the present trailing bytes. Both
    // blocks are read into a local first: when reading throws, the object's format and record are
    // still the old ones, and the error is noted before it travels on.
    DateStoredRecord stored;
    try {
        stored = ReadDateStoredRecord(*ar, m_record);
    } catch (const std::exception& error) {
        m_lastError.SetFrom(lcOddments(), error, "Date record");
        throw;
    }
    m_lastError.Clear();
    if (auto text = HostText()) text->SetTextFormat(&stored.format);
    m_record = stored.record;
    return S_OK;
}

HRESULT CDateKind::CopyFrom(IUnknown* other)
{
    plat::ComPtr<IDateAddIn> source;
    // A source that is not a date is no error: nothing is copied and the result is still S_OK.
    if (!other || FAILED(other->QueryInterface(IID_IDateAddIn, source.PutVoid())) || !source) return S_OK;
    DateRecord record; // all zero
    TextFormat format;
    if (SUCCEEDED(source->GetDateAttributes(reinterpret_cast<uint8_t*>(&record), reinterpret_cast<uint8_t*>(&format))))
        SetDateAttributes(reinterpret_cast<const uint8_t*>(&record), reinterpret_cast<const uint8_t*>(&format));
    return S_OK;
}

HRESULT CDateKind::GetInvalidateRect(plat::Rect* out)
{
    LONG width = 0;
    const std::optional<plat::Rect> rect = HostRect(&width);
    if (!rect) return E_FAIL;
    // Half the border lies outside the rectangle, and one more unit covers the rounding: width 5
    // gives 5 / 2 + 1 = 3. Design mode raises that to 80, while a width of 200 gives 101 in any
    // mode.
    LONG grow = width / 2 + 1;
    if (WorkingMode() == 0) grow = std::max(grow, kDateDesignInvalidMargin);
    if (out) {
        *out = *rect;
        out->Inflate(grow, grow);
    }
    return S_OK;
}

HRESULT CDateKind::GetBoundingRect(plat::Rect* out)
{
    const std::optional<plat::Rect> rect = HostRect(nullptr);
    if (!rect) return E_FAIL;
    if (out) *out = *rect;
    return S_OK;
}

BOOL CDateKind::HitTest(LONG x, LONG y)
{
    LONG width = 0;
    std::optional<plat::Rect> rect = HostRect(&width);
    if (!rect) return FALSE;
    // A thin border can still be hit within 40 units of the rectangle; a border of 60 widens that
    // to 60.
    const LONG margin = std::max(width, kDateHitMargin);
    rect->Inflate(margin, margin);
    return rect->PtInRect({x, y}) ? TRUE : FALSE;
}

HRESULT CDateKind::SetHandlePoint(LONG handle, LONG x, LONG y)
{
    auto style = HostRectStyle();
    if (handle != kDateResizeHandle || !style) return E_FAIL;
    plat::Rect rect;
    style->GetRect(&rect);
    // x and y count from the rectangle's own left and top: with left at 100, x = 250 puts right at
    // 350. Zero or a negative number leaves that side where it is.
    if (x > 0) rect.right = rect.left + x;
    if (y > 0) rect.bottom = rect.top + y;
    rect = rect.Normalized();
    return style->SetRect(&rect);
}

HRESULT CDateKind::GetDateFormat(uint8_t* rec)
{
    if (rec) std::memcpy(rec, &m_record, sizeof m_record);
    return S_OK;
}

HRESULT CDateKind::SetDateFormat(const uint8_t* rec)
{
    if (!rec) return E_FAIL;
    std::memcpy(&m_record, rec, sizeof m_record);
    return S_OK;
}

HRESULT CDateKind::GetDateAttributes(uint8_t* rec, uint8_t* textFormat)
{
    auto text = HostText();
    // The host's text is required even when only the record is asked for; a null pointer skips its
    // half.
    if (!HostComponent() || !text) return E_FAIL;
    if (rec) GetDateFormat(rec);
    if (textFormat) text->GetTextFormat(textFormat);
    return S_OK;
}

HRESULT CDateKind::SetDateAttributes(const uint8_t* rec, const uint8_t* textFormat)
{
    auto text = HostText();
    if (!HostComponent() || !text) return E_FAIL;
    if (rec) SetDateFormat(rec);
    if (textFormat) text->SetTextFormat(textFormat);
    return S_OK;
}
