/*
 * Adds a text format to the rectangle object and carries it through the archive, snapshots and
 * copies, each time after the rectangle's own part. Derived classes call these methods first and
 * then handle their own data. It also picks the windows that draw a field's value, with separate
 * screen renderers for objects inside a table.
 */
#include "objects/text/CVlxTextObjCo.h"

#include "common/ArchiveBlocks.h"
#include "document/api/IFileComponent.h"
#include "platform/archive/Archive.h"

#include <algorithm>
#include <limits>

namespace {

// A new object's default character format names these (effects, size, colour, face,
// offset, character set).
constexpr DWORD kNewTextFormatMask = 0xF800000F;
// Files before this version stored the font size in whole points.
constexpr LONG kHalfPointVersion = 0x20003;

// Doubles in 64 bits and clamps, so 12 gives 24 and 2000000000 gives 2147483647 instead of
// overflowing.
int32_t DoubledSaturating(int32_t value)
{
    const int64_t doubled = int64_t{value} * 2;
    return static_cast<int32_t>(
        std::clamp<int64_t>(doubled, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

CVlxTextObjCo::CVlxTextObjCo() : TextObjectPart(kNewTextFormatMask, EditorPlacement::GivenRectOnly) {}

void* CVlxTextObjCo::FindInterface(REFIID iid)
{
    if (iid == IID_ITextObject) return static_cast<ITextObject*>(this);
    if (iid == IID_ITextEditing) return static_cast<ITextEditing*>(this);
    return CVlxRectObjCo::FindInterface(iid);
}

CRichTextWnd& CVlxTextObjCo::ValueScreenRenderer()
{
    // Outside a table the row renderers are of no use, so they are dropped and the shared screen
    // renderer serves.
    if (GetParentTableId() == 0) {
        m_rowRenderers.Clear();
        return ScreenRenderer();
    }
    // ForRow may give no window; the shared renderer then stands in, so the caller gets a valid
    // reference either way.
    CRichTextWnd* row = m_rowRenderers.ForRow(GetCellColumn(), m_screenRenderer.IsPlainTextMode());
    return row ? *row : ScreenRenderer();
}

FieldValueWindows CVlxTextObjCo::ValueWindows()
{
    // The renderers are passed as functions, so neither is fetched until it is called. They
    // capture this and must not outlive the object.
    return {LazyEditor(), [this]() -> CRichTextWnd& { return ValueScreenRenderer(); },
            [this]() -> CRichTextWnd& { return PrintRenderer(); }};
}

// ---- record and copy ----------------------------------------------------------------------

void CVlxTextObjCo::SerializeRecord(plat::Archive& ar)
{
    CVlxRectObjCo::SerializeRecord(ar);
    if (ar.IsStoring()) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&Format());
        WriteArchiveBlock(&ar, bytes, kTextFormatBlock1);
        WriteArchiveBlock(&ar, bytes + kTextFormatBlock1, kTextFormatBlock2);
        WriteArchiveBlock(&ar, bytes + kTextFormatBlock1 + kTextFormatBlock2, kTextFormatBlock3);
        return;
    }
    // The three blocks fill consecutive byte ranges of a copy, and the live format changes only in
    // LoadTextFormat, after the old font heights are converted.
    TextFormat loaded = Format();
    auto* into = reinterpret_cast<uint8_t*>(&loaded);
    ReadArchiveBlock(&ar, into, kTextFormatBlock1);
    ReadArchiveBlock(&ar, into + kTextFormatBlock1, kTextFormatBlock2);
    ReadArchiveBlock(&ar, into + kTextFormatBlock1 + kTextFormatBlock2, kTextFormatBlock3);
    if (Document() && Document()->GetDocVersion() < kHalfPointVersion)
        loaded.font.lfHeight = DoubledSaturating(loaded.font.lfHeight);
    LoadTextFormat(loaded);
}

std::function<void()> CVlxTextObjCo::CaptureRecordState()
{
    return [this, restoreRect = CVlxRectObjCo::CaptureRecordState(), format = Format()] {
        restoreRect();
        // The format is put back directly, so the editor's default format has to be set again
        // afterwards to match it.
        MutableFormat() = format;
        SetEditorDefaultFormat(true);
    };
}

HRESULT CVlxTextObjCo::CopyFrom(IUnknown* source, BOOL copyId)
{
    if (FAILED(CVlxRectObjCo::CopyFrom(source, copyId))) return E_FAIL;
    plat::ComPtr<ITextObject> other;
    // A source with no text interface still counts as copied, with the rectangle's part alone.
    if (FAILED(source->QueryInterface(IID_ITextObject, other.PutVoid())) || !other) return S_OK;
    CopyTextFrom(*other.Get());
    return S_OK;
}
