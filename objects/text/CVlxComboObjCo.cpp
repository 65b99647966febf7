#include "objects/text/CVlxComboObjCo.h"

#include "common/ArchiveBlocks.h"
#include "common/QorClipRect.h"
#include "document/api/IFileComponent.h"
#include "objects/DrawingPlane.h"
#include "objects/text/FieldValue.h"
#include "platform/archive/Archive.h"
#include "platform/gdi/DeviceContext.h"

#include <cstring>

namespace {

// Every string record takes at least its one-byte length, so a count of strings can be
// checked against the bytes left before any of them is read.
void RequireStrings(plat::Archive& ar, uint64_t count, uint64_t countAt, const char* what)
{
    if (count > ar.Remaining())
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadLength, countAt,
                                     std::string("The combo box's ") + what + " claims " + std::to_string(count) +
                                         " items, " + std::to_string(ar.Remaining()) + " bytes left");
}

} // namespace

CVlxComboObjCo::CVlxComboObjCo()
{
    TextFormat format = Format();
    format.vAlign = kTextAlignBottom;
    format.legacyMultiLine = 0;
    SetTextFormat(&format);

    // A new field shows only its bottom line.
    RectBlock rect;
    GetRectBlock(&rect);
    rect.sides = kSideBottom;
    SetRectBlock(&rect);

    // Typing into the field is allowed until the designer turns it off.
    DataBindingBlock binding;
    std::memcpy(&binding, GetDataBinding(), sizeof(binding));
    binding.fillIn = 1;
    SetDataBinding(&binding);

    // The value reaches the database through the fill-in window's close callback, never as RTF.
    SetEditorPlainTextMode(true);
}

CVlxComboObjCo::~CVlxComboObjCo()
{
    // An open window's close callback still reaches this whole object and keeps the value.
    m_releasing = true;
    if (m_fillWindow.GetSafeHwnd()) m_fillWindow.DestroyWindow();
    m_items.clear();
    UnregisterField();
}

void* CVlxComboObjCo::FindInterface(REFIID iid)
{
    if (iid == IID_IComboObject) return static_cast<IComboObject*>(this);
    return CVlxTextObjCo::FindInterface(iid);
}

// ---- IComboObject ---------------------------------------------------------------------------

HRESULT CVlxComboObjCo::GetComboData(void* out16)
{
    if (!out16) return E_FAIL;
    std::memcpy(out16, &m_combo, sizeof m_combo);
    return S_OK;
}

HRESULT CVlxComboObjCo::SetComboData(const void* in16)
{
    if (!in16) return E_FAIL;
    std::memcpy(&m_combo, in16, sizeof m_combo);
    return S_OK;
}

HRESULT CVlxComboObjCo::GetItemList(ComboItemList** out)
{
    if (!out) return E_FAIL;
    *out = &m_items;
    return S_OK;
}

HRESULT CVlxComboObjCo::GetAutoFillTable(ComboChosenRow** out)
{
    if (!out) return E_FAIL;
    *out = &m_chosenRow;
    return S_OK;
}

HRESULT CVlxComboObjCo::SetComboValue1(TextEditCallback open)
{
    m_fillWindow.SetOpenCallback(open);
    return S_OK;
}

HRESULT CVlxComboObjCo::SetComboValue2(TextEditCallback close)
{
    m_fillWindow.SetCloseCallback(close);
    return S_OK;
}

HRESULT CVlxComboObjCo::SetComboValuePair(uintptr_t first, uintptr_t second)
{
    m_fillWindow.SetCallbackArgs(first, second);
    return S_OK;
}

// ---- record and copy ------------------------------------------------------------------------

// After the block: when itemsOnce is 0 the first repeatedItems items once more (empty
// strings past the list's end), then the count and the whole list. Only the counted list
// is read back.
void CVlxComboObjCo::SerializeRecord(plat::Archive& ar)
{
    CVlxTextObjCo::SerializeRecord(ar);
    if (ar.IsStoring()) {
        WriteArchiveBlock(&ar, &m_combo, sizeof m_combo);
        if (m_combo.itemsOnce == 0)
            for (int32_t i = 0; i < m_combo.repeatedItems; ++i)
                ar.WriteString(static_cast<size_t>(i) < m_items.size() ? m_items[i] : std::string());
        ar << static_cast<uint32_t>(m_items.size());
        for (const std::string& item : m_items) ar.WriteString(item);
        return;
    }

    const uint64_t blockAt = ar.Position();
    ComboBlock block = m_combo;
    ReadArchiveBlock(&ar, &block, sizeof block);
    if (block.itemsOnce == 0 && block.repeatedItems > 0) {
        RequireStrings(ar, static_cast<uint64_t>(block.repeatedItems),
                       blockAt + sizeof(uint32_t) + offsetof(ComboBlock, repeatedItems), "first group");
        for (int32_t i = 0; i < block.repeatedItems; ++i) ar.ReadString();
    }
    const uint64_t countAt = ar.Position();
    const uint32_t count = ar.ReadUInt32();
    RequireStrings(ar, count, countAt, "item list");
    ComboItemList items;
    for (uint32_t i = 0; i < count; ++i) items.push_back(ar.ReadString());

    // Old documents add the paragraph model; it is kept as read, and the text stays empty.
    if (DocumentVersion() < kRtfTextVersion) ReadLegacyModel(ar);
    m_combo = block;
    m_items = std::move(items);
}

std::function<void()> CVlxComboObjCo::CaptureRecordState()
{
    return [this, restoreText = CVlxTextObjCo::CaptureRecordState(), combo = m_combo, items = m_items] {
        restoreText();
        m_combo = combo;
        m_items = items;
    };
}

HRESULT CVlxComboObjCo::CopyFrom(IUnknown* source, BOOL copyId)
{
    if (FAILED(CVlxTextObjCo::CopyFrom(source, copyId))) return E_FAIL;
    plat::ComPtr<IComboObject> other;
    if (SUCCEEDED(source->QueryInterface(IID_IComboObject, other.PutVoid())) && other) {
        ComboBlock block;
        if (SUCCEEDED(other->GetComboData(&block))) SetComboData(&block);
        ComboItemList* items = nullptr;
        if (SUCCEEDED(other->GetItemList(&items)) && items && items != &m_items) m_items = *items;
    }
    return S_OK;
}

// ---- field ----------------------------------------------------------------------------------

HRESULT CVlxComboObjCo::RegisterField() { return RegisterFieldColumn(Document(), this); }

HRESULT CVlxComboObjCo::UnregisterField() { return UnregisterFieldColumn(Document(), this); }

// ---- drawing --------------------------------------------------------------------------------

// As the edit field draws, but the combo box is always a fill-in field, and its value is
// shown only while the form is filled in.
HRESULT CVlxComboObjCo::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc || !PassesDrawingGate(dc)) return E_FAIL;
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    if (!MeetsClip(clipArea, dx, dy)) return E_FAIL;
    IFileComponent* document = Document();
    if (document && document->GetQuickView()) {
        DrawDesignOutline(dc, clipArea, dx, dy);
        return E_FAIL;
    }
    DrawRectBody(dc, dx, dy, clipArea);
    if (document && document->GetHighlightFillAreas() && !dc->IsPrinting()) {
        const plat::Rect area = ShapeRect(dx, dy);
        const TextFormat& format = Format();
        document->FillHighlightRect(dc, &area, format.marginLeft, format.marginTop, format.marginRight,
                                    format.marginBottom, &clipArea);
    }
    DrawRectFrame(dc, dx, dy, clipArea);

    if (!document || WorkingMode() != 1) return E_FAIL;
    const plat::Rect textRect = GetTextRectangle().Offsetted(dx, dy);
    if (textRect.IsEmpty()) return E_FAIL;
    m_value = ShownFieldValue(document, this, Format().number);
    if (m_value.empty()) return S_OK;
    const CQorClipRect guard = ClipToShape(dc, dx, dy);
    DrawFieldValue(dc, document, this, Format(), ValueWindows(), textRect, m_value);
    return S_OK;
}
