// The circle text's record, host blocks, creation, storage and copying.
#include "addins/oddments/circletext/CCircleTextKind.h"

#include "addins/oddments/AddInStrings.h"
#include "addins/oddments/OddmentsLogging.h"
#include "addins/oddments/circletext/CircleTextOption.h"
#include "addins/oddments/circletext/CircleTextStorage.h"
#include "addins/oddments/pages/CCircleTextFillWnd.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ObjectBlocks.h"
#include "platform/archive/Archive.h"
#include "platform/core/GlobalMemory.h"

#include <cstring>

namespace {

// Asks the host component for one of its interfaces. The result is null when there is no component
// or it does not offer the interface, so callers test it before use.
template <class Itf>
plat::ComPtr<Itf> CircleTextLent(IObjComponent* component, const IID& iid)
{
    plat::ComPtr<Itf> out;
    if (component) component->QueryAddInInterface(iid, out.PutVoid());
    return out;
}

// A movable copy of a global block; null for an empty or missing block.
plat::HGLOBAL CopyGlobalBlock(plat::HGLOBAL block)
{
    const size_t size = block ? plat::GlobalSize(block) : 0;
    if (size == 0) return nullptr;
    const void* from = plat::GlobalLock(block);
    if (!from) return nullptr;
    plat::HGLOBAL copy = plat::GlobalAlloc(plat::GHND, size);
    if (void* to = copy ? plat::GlobalLock(copy) : nullptr) {
        std::memcpy(to, from, size);
        plat::GlobalUnlock(copy);
    }
    // The source is unlocked whether or not the copy could be made; the new block belongs to the
    // caller.
    plat::GlobalUnlock(block);
    return copy;
}

// Puts the bytes into a new movable block that the caller owns. The bytes must not be empty,
// because a movable block of size 0 has no memory to lock; Serialize checks this before calling.
plat::HGLOBAL GlobalBlockOf(const std::vector<uint8_t>& bytes)
{
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, bytes.size());
    void* to = block ? plat::GlobalLock(block) : nullptr;
    // GlobalFree returns null when it succeeds, so a block that cannot be locked is released and
    // reported as null in one step.
    if (!to) return block ? plat::GlobalFree(block) : nullptr;
    std::memcpy(to, bytes.data(), bytes.size());
    plat::GlobalUnlock(block);
    return block;
}

} // namespace

CCircleTextKind::CCircleTextKind(plat::com::ObjectBase& outer, plat::com::LastError& lastError)
    : CAddInKindPart(outer, AddInKind::DBText),
      m_lastError(lastError),
      m_fillWindow(std::make_unique<CCircleTextFillWnd>())
{
}

// Defined here, where the fill window's header is included, because deleting the window needs its
// complete type.
CCircleTextKind::~CCircleTextKind() = default;

// Queried from the host on each call and not kept, so the helpers below follow a change of m_host
// at once. Without a host the result is null, and the helpers built on it then give null or no
// value.
plat::ComPtr<IObjComponent> CCircleTextKind::HostComponent() const
{
    plat::ComPtr<IObjComponent> component;
    if (m_host) m_host->QueryInterface(IID_IObjComponent, component.PutVoid());
    return component;
}

plat::ComPtr<IRectStyle> CCircleTextKind::HostRectStyle() const
{
    return CircleTextLent<IRectStyle>(HostComponent().Get(), IID_IRectStyle);
}

plat::ComPtr<ILineFill> CCircleTextKind::HostLineFill() const
{
    return CircleTextLent<ILineFill>(HostComponent().Get(), IID_ILineFill);
}

plat::ComPtr<ITextObject> CCircleTextKind::HostText() const
{
    return CircleTextLent<ITextObject>(HostComponent().Get(), IID_ITextObject);
}

std::optional<plat::Rect> CCircleTextKind::HostRect() const
{
    auto style = HostRectStyle();
    plat::Rect rect;
    if (!style || FAILED(style->GetRect(&rect))) return std::nullopt;
    return rect;
}

std::optional<plat::Rect> CCircleTextKind::HostTextRect() const
{
    auto text = HostText();
    plat::Rect rect;
    if (!text || FAILED(text->GetTextRect(&rect))) return std::nullopt;
    return rect;
}

// Unlike the rectangles, a missing format is not reported: the caller gets a default TextFormat
// when the host has no text object.
TextFormat CCircleTextKind::HostTextFormat() const
{
    TextFormat format;
    if (auto text = HostText()) text->GetTextFormat(&format);
    return format;
}

// Without a document the mode is 0, the same as when the document leaves the value untouched.
int16_t CCircleTextKind::WorkingMode() const
{
    int16_t mode = 0;
    if (m_document) m_document->GetWorkingMode(&mode);
    return mode;
}

BOOL CCircleTextKind::IsFillInField() { return IsFillInHost(HostComponent().Get()) ? TRUE : FALSE; }

// Sets up a new circle text on its host. With a points block the host also becomes a fill-in field
// and takes its frame from the block; without one only the text and its format are set. A missing
// host is not an error.
HRESULT CCircleTextKind::InitNew(LONG, LONG, LONG, LONG, plat::HGLOBAL points)
{
    auto component = HostComponent();
    if (!component) return S_OK;
    if (points) {
        DataBindingBlock binding;
        // The current binding is copied first, so that only fillIn changes and the host's other
        // binding values survive.
        if (const void* current = component->GetDataBinding()) std::memcpy(&binding, current, sizeof(binding));
        binding.fillIn = 1;
        component->SetDataBinding(&binding);
        auto* words = static_cast<int32_t*>(plat::GlobalLock(points));
        if (!words) return S_OK;
        // Word 0 and the four coordinates take 20 bytes. A shorter block is neither read nor
        // written, and the host keeps its frame.
        const bool whole = plat::GlobalSize(points) >= 5 * sizeof(int32_t);
        const plat::Rect rect = whole ? plat::Rect{words[1], words[2], words[3], words[4]}.Normalized() : plat::Rect{};
        // The block is the caller's, and this word is written back into it, so the change stays
        // visible after the call.
        if (whole) words[0] = 2;
        plat::GlobalUnlock(points);
        auto style = HostRectStyle();
        if (!style) return S_OK;
        if (whole) style->SetRect(&rect);
    }
    if (auto text = HostText()) {
        // Starting from the host's format keeps its font and colour; only the three values below
        // are forced.
        TextFormat format = HostTextFormat();
        format.multiLine = 1;
        format.hAlign = kTextAlignCentre;
        format.charFormatting = 1;
        text->SetTextFormat(&format);
        text->SetText(AddInString(kStrCircleText).c_str());
    }
    return S_OK;
}

// Sets the format values a circle text needs but, unlike InitNew, leaves the alignment and the
// text alone.
HRESULT CCircleTextKind::InitFromObject(IUnknown*)
{
    if (auto text = HostText()) {
        TextFormat format = HostTextFormat();
        format.multiLine = 1;
        format.charFormatting = 1;
        text->SetTextFormat(&format);
    }
    return E_FAIL; // nothing of the source is taken over
}

// Stores or loads the whole object: text format, line, fill, layout record, frame and RTF text.
// All the host's interfaces must be there before the archive is touched, so a missing one cannot
// leave half a record in the stream.
HRESULT CCircleTextKind::Serialize(plat::Archive* ar)
{
    if (!ar) return E_FAIL;
    auto lineFill = HostLineFill();
    auto style = HostRectStyle();
    auto text = HostText();
    if (!HostComponent() || !lineFill || !style || !text) {
        if (ar->IsLoading()) m_lastError.Set(lcOddments(), "Circle text record: the object has no host to load into");
        return E_FAIL;
    }
    if (ar->IsStoring()) {
        CircleTextStoredRecord stored;
        text->GetTextFormat(&stored.format);
        lineFill->GetLineStyle(reinterpret_cast<LONG*>(&stored.line));
        lineFill->GetFill(reinterpret_cast<LONG*>(&stored.fill));
        stored.record = m_record;
        style->GetRect(&stored.rect);
        const plat::HGLOBAL* rtf = text->GetRtfHandle();
        // The RTF text is optional; without a handle, or if it cannot be locked, the stored block
        // stays empty.
        if (rtf && *rtf) {
            const size_t size = plat::GlobalSize(*rtf);
            if (const auto* bytes = static_cast<const uint8_t*>(plat::GlobalLock(*rtf))) {
                stored.rtf.assign(bytes, bytes + size);
                plat::GlobalUnlock(*rtf);
            }
        }
        WriteCircleTextRecord(*ar, stored);
        return S_OK;
    }
    CircleTextStoredRecord stored;
    // The whole record is read into a local first. If reading throws, the host and m_record are
    // still as they were; the error is noted and passed on to the caller.
    try {
        stored = ReadCircleTextRecord(*ar);
    } catch (const std::exception& error) {
        m_lastError.SetFrom(lcOddments(), error, "Circle text record");
        throw;
    }
    m_lastError.Clear();
    text->SetTextFormat(&stored.format);
    lineFill->SetLineStyle(reinterpret_cast<const LONG*>(&stored.line));
    lineFill->SetFill(reinterpret_cast<const LONG*>(&stored.fill));
    m_record = stored.record;
    style->SetRect(&stored.rect);
    // A text block that cannot be had leaves the host's text; the stream is already past it.
    if (!stored.rtf.empty())
        if (plat::HGLOBAL block = GlobalBlockOf(stored.rtf)) text->SetRtfHandle(block);
    return S_OK;
}

// Each pointer may be null to skip that part, and a part the host cannot supply leaves the
// caller's value untouched, so callers should set defaults first. The result is S_OK in either
// case.
HRESULT CCircleTextKind::GetCircleTextAttributes(LONG* lineStyle, LONG* fill, uint8_t* textFormat, plat::Rect* rect,
                                                 plat::HGLOBAL* rtf)
{
    if (auto lineFill = HostLineFill()) {
        if (lineStyle) lineFill->GetLineStyle(lineStyle);
        if (fill) lineFill->GetFill(fill);
    }
    auto text = HostText();
    if (text && textFormat) text->GetTextFormat(textFormat);
    if (rect)
        if (auto style = HostRectStyle()) style->GetRect(rect);
    // This hands out the host's own handle, not a copy. The caller may read it but must not free
    // it or give it to another object.
    if (text && rtf) {
        const plat::HGLOBAL* held = text->GetRtfHandle();
        *rtf = held ? *held : nullptr;
    }
    return S_OK;
}

// The counterpart of GetCircleTextAttributes, with the same optional pointers.
HRESULT CCircleTextKind::SetCircleTextAttributes(const LONG* lineStyle, const LONG* fill, const uint8_t* textFormat,
                                                 const plat::Rect* rect, plat::HGLOBAL* rtf)
{
    if (auto lineFill = HostLineFill()) {
        if (lineStyle) lineFill->SetLineStyle(lineStyle);
        if (fill) lineFill->SetFill(fill);
    }
    auto text = HostText();
    if (text && textFormat) text->SetTextFormat(textFormat);
    if (rect)
        if (auto style = HostRectStyle()) style->SetRect(rect);
    // The block is copied because the handle may still belong to another object, as it does in
    // CopyFrom. A null or empty block leaves the host's text in place.
    if (text && rtf && *rtf)
        if (plat::HGLOBAL copy = CopyGlobalBlock(*rtf)) text->SetRtfHandle(copy);
    return S_OK;
}

// The caller's buffer must hold sizeof(m_record) bytes; no size is passed or checked.
HRESULT CCircleTextKind::GetCircleTextLayout(uint8_t* record)
{
    if (record) std::memcpy(record, &m_record, sizeof(m_record));
    return S_OK;
}

// Overwrites the whole layout record with the caller's bytes and checks no values; a null pointer
// changes nothing.
HRESULT CCircleTextKind::SetCircleTextLayout(const uint8_t* record)
{
    if (record) std::memcpy(&m_record, record, sizeof(m_record));
    return S_OK;
}

// Copies through the other object's IDBTextAddIn interface, so its class need not be known here.
// An object without that interface is no error: nothing is copied and the result is still S_OK.
HRESULT CCircleTextKind::CopyFrom(IUnknown* other)
{
    plat::ComPtr<IDBTextAddIn> source;
    if (!other || FAILED(other->QueryInterface(IID_IDBTextAddIn, source.PutVoid())) || !source) return S_OK;
    // These values are what gets applied where the source has no host part to fill them in, since
    // the getters then leave them as they are.
    LineStyleBlock line{0, 0, 0, 0};
    FillBlock fill{0, 0, 0};
    TextFormat format = CircleTextStoredRecord::DefaultFormat();
    plat::Rect rect;
    plat::HGLOBAL rtf = nullptr;
    CircleTextRecord record;
    source->GetCircleTextAttributes(reinterpret_cast<LONG*>(&line), reinterpret_cast<LONG*>(&fill),
                                    reinterpret_cast<uint8_t*>(&format), &rect, &rtf);
    source->GetCircleTextLayout(reinterpret_cast<uint8_t*>(&record));
    // The source still owns rtf at this point; SetCircleTextAttributes makes the copy, so nothing
    // has to be freed here.
    SetCircleTextAttributes(reinterpret_cast<const LONG*>(&line), reinterpret_cast<const LONG*>(&fill),
                            reinterpret_cast<const uint8_t*>(&format), &rect, &rtf);
    SetCircleTextLayout(reinterpret_cast<const uint8_t*>(&record));
    return S_OK;
}
