// The external text object's text interfaces, record, copy and drawing.
#include "objects/CVlxExternalTextObjCo.h"
#include "objects/CInnerInterfaceCo.h"

#include "addins/api/IAddInObject.h"
#include "common/ArchiveBlocks.h"
#include "common/ObjectPainters.h"
#include "document/api/IFileComponent.h"
#include "common/ColorLightening.h"
#include "objects/DrawingPlane.h"
#include "platform/archive/Archive.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/DeviceContext.h"

#include <cstring>

// Adds rich text to the external rectangle by passing text and editing calls straight to the inner
// object, which holds format, RTF and editor; with no inner object they return E_FAIL or a null
// handle. Storing and loading put the rectangle's blocks first and the text format after them, and
// loading applies nothing until the returned function is called. Copying takes over the rectangle,
// then the format, then a separate duplicate of the RTF block. Drawing differs from the
// rectangle's just for a fill-in field whose highlight is switched on, on screen and outside quick
// view.
void* CVlxExternalTextObjCo::FindInterface(REFIID iid)
{
    // The cast matters: each interface base has its own address inside the object, and the void
    // pointer returned must be that address.
    if (iid == IID_ITextObject) return static_cast<ITextObject*>(this);
    if (iid == IID_ITextEditing) return static_cast<ITextEditing*>(this);
    return CVlxExternalRectObjCo::FindInterface(iid);
}

// ---- ITextObject, ITextEditing: the inner object's --------------------------------------------

HRESULT CVlxExternalTextObjCo::GetTextFormat(void* out472)
{
    // The untyped pointer carries no size, so the caller must supply room for a whole TextFormat,
    // as CopyFrom does.
    return Inner() && out472 ? Inner()->GetTextFormat(out472) : E_FAIL;
}

HRESULT CVlxExternalTextObjCo::SetTextFormat(const void* in472)
{
    return Inner() && in472 ? Inner()->SetTextFormat(in472) : E_FAIL;
}

HRESULT CVlxExternalTextObjCo::GetText(std::string* out) { return Inner() ? Inner()->GetText(out) : E_FAIL; }

HRESULT CVlxExternalTextObjCo::SetText(const char* text) { return Inner() ? Inner()->SetText(text) : E_FAIL; }

HRESULT CVlxExternalTextObjCo::GetTextModel(void** out) { return Inner() && out ? Inner()->GetTextModel(out) : E_FAIL; }

HRESULT CVlxExternalTextObjCo::GetTextRect(plat::Rect* out)
{
    return Inner() && out ? Inner()->GetTextRect(out) : E_FAIL;
}

HRESULT CVlxExternalTextObjCo::ApplyFormat(LONG flags) { return Inner() ? Inner()->ApplyFormat(flags) : E_FAIL; }

HRESULT CVlxExternalTextObjCo::GetFontInfo(FaceRecord* face, LONG* size, BOOL* bold, uint8_t* italic,
                                           uint8_t* underline, uint8_t* strikeout, COLORREF* colour)
{
    return Inner() ? Inner()->GetFontInfo(face, size, bold, italic, underline, strikeout, colour) : E_FAIL;
}

// Returns the address of a handle, not the handle itself. Callers have to test both, since the
// address can be valid while the handle is null.
plat::HGLOBAL* CVlxExternalTextObjCo::GetRtfHandle() { return Inner() ? Inner()->GetRtfHandle() : nullptr; }

HRESULT CVlxExternalTextObjCo::SetRtfHandle(plat::HGLOBAL block)
{
    return Inner() ? Inner()->SetRtfHandle(block) : E_FAIL;
}

HRESULT CVlxExternalTextObjCo::GetRichTextWnd(CRichTextWnd** out)
{
    return Inner() ? Inner()->GetRichTextWnd(out) : E_FAIL;
}

HRESULT CVlxExternalTextObjCo::SetEditCallback(TextEditCallback open)
{
    return Inner() ? Inner()->SetEditCallback(open) : E_FAIL;
}

HRESULT CVlxExternalTextObjCo::SetEditCallbackData(TextEditCallback close)
{
    return Inner() ? Inner()->SetEditCallbackData(close) : E_FAIL;
}

HRESULT CVlxExternalTextObjCo::SetEditCallbackCodes(uintptr_t first, uintptr_t second)
{
    return Inner() ? Inner()->SetEditCallbackCodes(first, second) : E_FAIL;
}

HRESULT CVlxExternalTextObjCo::BeginEdit() { return Inner() ? Inner()->BeginEdit() : E_FAIL; }

HRESULT CVlxExternalTextObjCo::CreateEditor(LONG id, const plat::Rect* rect, plat::Window* parent, plat::Window** out)
{
    return Inner() ? Inner()->CreateEditor(id, rect, parent, out) : E_FAIL;
}

// ---- record and copy -------------------------------------------------------------------------

void CVlxExternalTextObjCo::StoreKindBlocks(plat::Archive& ar)
{
    // The order is part of the record: rectangle, line and fill, then the three format parts.
    // LoadKindBlocks reads them in the same order, so a change here needs the same change there.
    CVlxExternalRectObjCo::StoreKindBlocks(ar);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&Inner()->Format());
    WriteArchiveBlock(&ar, bytes, kTextFormatBlock1);
    // The format is one structure written as three adjoining runs, each starting where the last
    // ended. With first parts of 100 and 40 bytes, the third would start at byte 140.
    WriteArchiveBlock(&ar, bytes + kTextFormatBlock1, kTextFormatBlock2);
    WriteArchiveBlock(&ar, bytes + kTextFormatBlock1 + kTextFormatBlock2, kTextFormatBlock3);
}

// Reads at once but applies later: the archive is consumed here, while the object changes only
// when the returned function runs.
std::function<void()> CVlxExternalTextObjCo::LoadKindBlocks(plat::Archive& ar)
{
    std::function<void()> commitRect = CVlxExternalRectObjCo::LoadKindBlocks(ar);
    // Starts from the current format, so bytes that the three blocks do not cover keep their
    // present values.
    TextFormat format = Inner()->Format();
    auto* into = reinterpret_cast<uint8_t*>(&format);
    ReadArchiveBlock(&ar, into, kTextFormatBlock1);
    ReadArchiveBlock(&ar, into + kTextFormatBlock1, kTextFormatBlock2);
    ReadArchiveBlock(&ar, into + kTextFormatBlock1 + kTextFormatBlock2, kTextFormatBlock3);
    // The format and the rectangle's function are held by value and outlive this call. The object
    // itself is held by a plain pointer, so it must still exist when the function runs.
    return [this, commitRect = std::move(commitRect), format] {
        commitRect();
        Inner()->LoadTextFormat(format);
    };
}

HRESULT CVlxExternalTextObjCo::CopyFrom(IUnknown* source, BOOL copyId)
{
    if (FAILED(CVlxExternalRectObjCo::CopyFrom(source, copyId))) return E_FAIL;
    plat::ComPtr<ITextObject> other;
    // A source without text is no failure: the rectangle part has been copied by then.
    if (FAILED(source->QueryInterface(IID_ITextObject, other.PutVoid())) || !other) return S_OK;
    TextFormat format;
    if (SUCCEEDED(other->GetTextFormat(&format))) SetTextFormat(&format);
    const plat::HGLOBAL* sourceBlock = other->GetRtfHandle();
    // A source with no RTF block still counts as copied, with its format taken over.
    if (!sourceBlock || !*sourceBlock) return S_OK;
    const size_t size = plat::GlobalSize(*sourceBlock);
    // A new block is needed so that the two objects do not share one handle. GHND memory is
    // movable, so it must be locked to get an address for the copy.
    plat::HGLOBAL copy = plat::GlobalAlloc(plat::GHND, size);
    if (!copy) return S_OK;
    std::memcpy(plat::GlobalLock(copy), plat::GlobalLock(*sourceBlock), size);
    plat::GlobalUnlock(*sourceBlock);
    plat::GlobalUnlock(copy);
    // The copy is unlocked before it is handed over, and this method does not free it afterwards.
    SetRtfHandle(copy);
    return S_OK;
}

// ---- drawing ----------------------------------------------------------------------------------

HRESULT CVlxExternalTextObjCo::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    IFileComponent* document = Document();
    const bool quickView = document && document->GetQuickView();
    // Quick view and add-ins that are not fill-in fields take the rectangle's drawing unchanged.
    if (!AddIn() || !AddIn()->IsFillInField() || quickView) return CVlxExternalRectObjCo::Draw(dc, clip, dx, dy);
    if (!dc || FAILED(CVlxObjComponent::Draw(dc, clip, dx, dy))) return E_FAIL;
    // The highlight is an aid on screen; on paper the field gets the rectangle's normal body and
    // border.
    if (!document || !document->GetHighlightFillAreas() || dc->IsPrinting())
        return CVlxExternalRectObjCo::Draw(dc, clip, dx, dy);

    // A fill-in field shows the highlight inside its text margins, under the add-in.
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    if (!MeetsClip(clipArea, dx, dy)) return E_FAIL;
    const plat::Rect area = ShapeRect(dx, dy);
    const TextFormat& format = Inner()->Format();
    // On this path the highlight takes the place of the body fill, so the rectangle's own fill is
    // not painted. It must come before the add-in, which draws over it.
    document->FillHighlightRect(dc, &area, format.marginLeft, format.marginTop, format.marginRight, format.marginBottom,
                                &clipArea);
    // Without a frame the add-in's own result is returned. With one, the border goes on top and
    // the result is S_OK whatever the add-in returned.
    if (GetFrameFlag() == 0) return AddIn()->Draw(dc, &clipArea, dx, dy);
    AddIn()->Draw(dc, &clipArea, dx, dy);
    COLORREF colour = Inner()->Data().line.colour;
    // No printing test is needed here, because printing has already gone to the rectangle's Draw
    // above.
    if (InFillOutMode()) colour = LightenColor(colour);
    DrawBorder(dc, area, colour);
    return S_OK;
}
