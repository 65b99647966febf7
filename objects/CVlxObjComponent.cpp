/*
 * Holds the state shared by all drawing objects, mostly in the core block m_core, and gives it out
 * through plain getters and setters. Setters that affect the drawn area end in NoteBoundsChanged,
 * which passes the news to the linked document. Flags live twice, as bits in the core block and as
 * BOOL mirrors that the getters read. Table-cell values depend on the parent table identifier,
 * which therefore has to be set before them.
 */
#include "objects/CVlxObjComponent.h"

#include "document/api/IFileComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/core/CodePage.h"

#include <cstring>
#include <new>

CVlxObjComponent::CVlxObjComponent() = default;

CVlxObjComponent::~CVlxObjComponent() = default;

void* CVlxObjComponent::FindInterface(REFIID iid)
{
    // COM requires one fixed pointer for IUnknown, and this class inherits it through two
    // interfaces. Both identifiers therefore take the IObjComponent path.
    if (iid == IID_IUnknown || iid == IID_IObjComponent) return static_cast<IObjComponent*>(this);
    if (iid == IID_IDrawObject) return static_cast<IDrawObject*>(this);
    return nullptr;
}

HRESULT CVlxObjComponent::SetDocument(IUnknown* document)
{
    plat::ComPtr<IFileComponent> file;
    // Passing null, or an object that does not answer IFileComponent, leaves file empty and so
    // unlinks the object from its document.
    if (document) document->QueryInterface(IID_IFileComponent, file.PutVoid());
    m_document = std::move(file);
    NoteBoundsChanged();
    return S_OK;
}

void CVlxObjComponent::NoteBoundsChanged() const
{
    if (m_document) m_document->NoteObjectBoundsChanged();
}

IUnknown* CVlxObjComponent::GetDocument() { return m_document.Get(); }

HRESULT CVlxObjComponent::SetId(LONG id)
{
    m_core.id = id;
    return S_OK;
}

HRESULT CVlxObjComponent::SetKind(LONG kind)
{
    m_core.kind = kind;
    NoteBoundsChanged();
    return S_OK;
}

HRESULT CVlxObjComponent::GetPosition(LONG* left, LONG* top, LONG* right, LONG* bottom)
{
    // Callers may pass null for an edge they do not need.
    if (left) *left = m_core.left;
    if (top) *top = m_core.top;
    if (right) *right = m_core.right;
    if (bottom) *bottom = m_core.bottom;
    return S_OK;
}

HRESULT CVlxObjComponent::SetShadowStyle(int16_t style)
{
    // The value is stored unchecked; InflateRectForShadow treats a style outside its range as no
    // shadow.
    m_core.shadowStyle = style;
    NoteBoundsChanged();
    return S_OK;
}

HRESULT CVlxObjComponent::SetShadowOffset(int16_t index)
{
    m_core.shadowWidthIndex = index;
    NoteBoundsChanged();
    return S_OK;
}

HRESULT CVlxObjComponent::GetCoreData(void* out68)
{
    if (!out68) return E_FAIL;
    std::memcpy(out68, &m_core, sizeof(m_core));
    return S_OK;
}

HRESULT CVlxObjComponent::SetCoreData(const void* in68)
{
    if (!in68) return E_FAIL;
    std::memcpy(&m_core, in68, sizeof(m_core));
    NoteBoundsChanged();
    return S_OK;
}

// Writes bit and mirror together so they cannot drift apart. The mirror keeps the value as passed,
// so a caller passing 5 reads back 5, not TRUE.
void CVlxObjComponent::SetFlag(uint32_t bit, BOOL on, BOOL& mirror)
{
    mirror = on;
    if (on) m_core.flags |= bit;
    else m_core.flags &= ~bit;
}

// The reverse of SetFlag: derives the mirrors from the flag word, needed where the word was
// replaced as a whole. Without it the getters would go on answering the old state.
void CVlxObjComponent::UpdateFlagMirrors()
{
    m_printable = (m_core.flags & kObjFlagPrintable) ? TRUE : FALSE;
    m_fillable = (m_core.flags & kObjFlagFillable) ? TRUE : FALSE;
    m_visible = (m_core.flags & kObjFlagVisible) ? TRUE : FALSE;
    m_showPrompt = (m_core.flags & kObjFlagShowPrompt) ? TRUE : FALSE;
    m_locked = (m_core.flags & kObjFlagLocked) ? TRUE : FALSE;
}

HRESULT CVlxObjComponent::SetPrintable(BOOL on)
{
    SetFlag(kObjFlagPrintable, on, m_printable);
    return S_OK;
}

HRESULT CVlxObjComponent::SetFillable(BOOL on)
{
    SetFlag(kObjFlagFillable, on, m_fillable);
    return S_OK;
}

HRESULT CVlxObjComponent::SetVisible(BOOL on)
{
    SetFlag(kObjFlagVisible, on, m_visible);
    return S_OK;
}

HRESULT CVlxObjComponent::SetShowPrompt(BOOL on)
{
    SetFlag(kObjFlagShowPrompt, on, m_showPrompt);
    return S_OK;
}

HRESULT CVlxObjComponent::SetLocked(BOOL on)
{
    SetFlag(kObjFlagLocked, on, m_locked);
    return S_OK;
}

// Keeps a text and its length field in the core block in step. Null is refused and leaves the old
// text in place; a 70,000-byte ASCII text is stored as its first 65,535 bytes.
HRESULT CVlxObjComponent::StoreText(std::string& text, uint16_t& length, const char* value)
{
    if (!value) return E_FAIL;
    try {
        // The length field holds 16 bits: a longer text is cut, never inside a character.
        text = plat::TruncateUtf8(value, 0xFFFF);
    } catch (const std::bad_alloc&) {
        // Text and length are emptied together, so a failed allocation leaves no length that
        // disagrees with the text.
        text.clear();
        length = 0;
        return E_FAIL;
    }
    length = static_cast<uint16_t>(text.size());
    return S_OK;
}

HRESULT CVlxObjComponent::SetDescription(const char* text)
{
    return StoreText(m_description, m_core.descriptionLength, text);
}

HRESULT CVlxObjComponent::SetPrompt(const char* text) { return StoreText(m_prompt, m_core.promptLength, text); }

// Table-cell values live only inside a table; a free object stores and answers 0.
HRESULT CVlxObjComponent::SetCellRow(LONG row)
{
    m_cellRow = m_parentTableId ? row : 0;
    return S_OK;
}

// The parent is tested again on reading, because the object may have left its table since the
// value was stored. The old number stays in the field and shows again once a parent is set.
LONG CVlxObjComponent::GetCellRow() { return m_parentTableId ? m_cellRow : 0; }

HRESULT CVlxObjComponent::SetRowOffset(LONG offset)
{
    m_rowOffset = m_parentTableId ? offset : 0;
    return S_OK;
}

LONG CVlxObjComponent::GetRowOffset() { return m_parentTableId ? m_rowOffset : 0; }

HRESULT CVlxObjComponent::SetCellColumn(LONG column)
{
    m_cellColumn = m_parentTableId ? column : 0;
    return S_OK;
}

LONG CVlxObjComponent::GetCellColumn() { return m_parentTableId ? m_cellColumn : 0; }

HRESULT CVlxObjComponent::SetCellTag(LONG tag)
{
    m_cellTag = m_parentTableId ? tag : 0;
    return S_OK;
}

LONG CVlxObjComponent::GetCellTag() { return m_parentTableId ? m_cellTag : 0; }

HRESULT CVlxObjComponent::SetParentTableId(LONG id)
{
    m_parentTableId = id;
    NoteBoundsChanged();
    return S_OK;
}

HRESULT CVlxObjComponent::SetLayer(void* layer)
{
    if (!layer) return E_FAIL;
    m_layer = layer;
    NoteBoundsChanged();
    // Cells follow their table onto the new layer; for kinds without cells the visit does nothing.
    ForEachTableCellObject([layer](IObjComponent* cell) { cell->SetLayer(layer); });
    return S_OK;
}

HRESULT CVlxObjComponent::SetDetached(BOOL detached)
{
    // A table's copies are its cells: the flag goes to them, not to the table.
    if (m_core.kind == kKindTable) {
        ForEachTableCellObject([detached](IObjComponent* cell) { cell->SetDetached(detached); });
        return S_OK;
    }
    m_detached = detached;
    return S_OK;
}

HRESULT CVlxObjComponent::SetDataBinding(const void* in20)
{
    if (!in20) return E_FAIL;
    std::memcpy(&m_binding, in20, sizeof(m_binding));
    return S_OK;
}

// Builds the two-part key by which the document finds a field. Object 12 inside table 5 gives (5,
// 12), while a free object 12 gives (12, 0), so a second word other than 0 marks a table cell.
HRESULT CVlxObjComponent::GetFieldKey(LONG* key2words)
{
    if (!key2words) return E_FAIL;
    if (m_parentTableId) {
        key2words[0] = m_parentTableId;
        key2words[1] = m_core.id;
    } else {
        key2words[0] = m_core.id;
        key2words[1] = 0;
    }
    return S_OK;
}

HRESULT CVlxObjComponent::SetRepeatRule(LONG bits)
{
    m_core.repeatRule = bits;
    return S_OK;
}

HRESULT CVlxObjComponent::SetDataVersion(LONG version)
{
    // Separate from the version in the core block, which GetLoadedDataVersion answers and which
    // stays as it was.
    m_dataVersion = version;
    return S_OK;
}

int16_t CVlxObjComponent::WorkingMode() const
{
    // The preset 0 means design mode and is the answer for an object without a document.
    int16_t mode = 0;
    if (m_document) m_document->GetWorkingMode(&mode);
    return mode;
}

void CVlxObjComponent::ForEachTableCellObject(const std::function<void(IObjComponent*)>&) {}
