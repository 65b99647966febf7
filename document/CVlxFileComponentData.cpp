// The document's bindings to its database, formula and XML components, and the values of
// its fields: each field reads and writes the database column keyed by its identifiers.

#include "document/CVlxFileComponent.h"

#include "common/ComponentCreation.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "formula/api/IVlxFormulaCo.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/TaskMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kFormulaProgId = "Karvatek.FormulaComponent";
constexpr const char* kNotepadProgId = "Karvatek.XmlScribeComponent";

// Formula component members called by dispatch identifier.
constexpr DISPID kDispInitFormula = 2;
// ApplyAutoFill calls the same identifier, 3, under another constant name before each lookup, so
// the two constants must change together.
constexpr DISPID kDispResetFieldList = 3;
constexpr DISPID kDispResetDesign = 14;

// The column of an object: (table, id) inside a table cell, else (id, 0); -1 when the
// object or the database is missing.
LONG FieldColumn(IDBRecordSet* records, IObjComponent* object)
{
    if (!records || !object) return -1;
    const LONG table = object->GetParentTableId();
    // Object 12 inside table 5 looks up (5, 12); the same object outside a table has parent id 0
    // and looks up (12, 0).
    return table != 0 ? records->FindColumnByKey(table, object->GetId()) : records->FindColumnByKey(object->GetId(), 0);
}

plat::ComPtr<IObjComponent> ObjectCore(IUnknown* object)
{
    if (!object) return {};
    // An object without this interface gives an empty pointer, which FieldColumn turns into -1, so
    // callers need only test the column.
    return plat::ComPtr<IUnknown>(object).As<IObjComponent>(IID_IObjComponent);
}

// A check box stores the decimal form of its leading integer ("1abc" -> "1", "" -> "0").
std::string CheckBoxValue(const char* text) { return std::to_string(std::strtol(text ? text : "", nullptr, 10)); }

} // namespace

HRESULT CVlxFileComponent::CreateDatabase()
{
    plat::ComPtr<IUnknown> database;
    if (FAILED(CreateInternalDBComponent(database.Put())) || !database) return E_FAIL;
    // Both interfaces are taken from the one new component and checked before either member is
    // assigned, so a failure keeps the previous pair and the two members never come from different
    // databases.
    auto structure = database.As<IDBStructure>(IID_IDBStructure);
    auto records = database.As<IDBRecordSet>(IID_IDBRecordSet);
    if (!structure || !records) return E_FAIL;
    m_dbStructure = std::move(structure);
    m_dbRecordSet = std::move(records);
    return S_OK;
}

// The pointer is lent without an added reference, so the caller must not release it. It is null
// until a database has been created, and the result is S_OK even then.
HRESULT CVlxFileComponent::GetDBComponent(IDBStructure** out)
{
    if (out) *out = m_dbStructure.Get();
    return S_OK;
}

HRESULT CVlxFileComponent::GetDBRecordSet(IDBRecordSet** out)
{
    if (out) *out = m_dbRecordSet.Get();
    return S_OK;
}

HRESULT CVlxFileComponent::CreateFormulaComponent()
{
    // Created in a local first, so that a failed creation leaves the current formula component in
    // place.
    plat::DispatchDriver formula;
    if (FAILED(formula.CreateDispatch(kFormulaProgId))) return E_FAIL;
    m_formula = std::move(formula);
    // This comes before the calls below because the first of them passes the database structure to
    // the formula component. An existing pair is kept.
    if (!m_dbStructure || !m_dbRecordSet) CreateDatabase();
    m_formula.Call(kDispInitFormula, {plat::Variant::Unknown(m_dbStructure.Get())});
    m_formula.Call(kDispResetFieldList, {});
    m_formula.Call(kDispResetDesign, {plat::Variant::I4(0)});
    // Its Formula Editor names table columns by the headers of this form's tables.
    m_formula.Call(DISPID_FML_SETFORMDOCUMENT, {plat::Variant::Unknown(static_cast<IFileComponent*>(this))});
    return S_OK;
}

IDispatch* CVlxFileComponent::GetFormulaDispatch() { return m_formula.Get(); }

HRESULT CVlxFileComponent::CreateNotepadComponent()
{
    plat::DispatchDriver notepad;
    if (FAILED(notepad.CreateDispatch(kNotepadProgId))) return E_FAIL;
    m_notepad = std::move(notepad);
    return S_OK;
}

IDispatch* CVlxFileComponent::GetNotepadDispatch() { return m_notepad.Get(); }

// Reading is lenient where SetFieldText is strict: a missing object, database or column still
// gives S_OK with a default text. The returned text is a task memory copy that the caller must
// free.
HRESULT CVlxFileComponent::GetFieldText(IUnknown* object, LONG record, char** text)
{
    if (!text) return E_FAIL;
    const auto core = ObjectCore(object);
    std::string value;
    const LONG column = FieldColumn(m_dbRecordSet.Get(), core.Get());
    if (column >= 0) m_dbRecordSet->GetValueText(record, column, &value);
    // Runs even when no column was found, so an unbound check box reads "0" while other unbound
    // fields read "".
    if (core && core->GetKind() == kKindCheckBox) value = CheckBoxValue(value.c_str());
    *text = plat::TaskStrDup(value);
    return S_OK;
}

// A write that cannot happen (database closed, no column for the field) is reported, so
// that a caller never takes an unsaved value for a stored one.
HRESULT CVlxFileComponent::SetFieldText(IUnknown* object, LONG record, const char* text)
{
    if (!m_dbRecordSet || m_dbRecordSet->IsOpen() != 1) return E_FAIL;
    const auto core = ObjectCore(object);
    const LONG column = FieldColumn(m_dbRecordSet.Get(), core.Get());
    if (column < 0) return E_FAIL;
    // core needs no null test here, because FieldColumn returns -1 for a null object and that case
    // has already left.
    const std::string value = core->GetKind() == kKindCheckBox ? CheckBoxValue(text) : std::string(text ? text : "");
    return m_dbRecordSet->SetValueText(record, column, value.c_str());
}

HRESULT CVlxFileComponent::GetFieldBinary(IUnknown* object, LONG record, void** data, LONG* size)
{
    if (!data) return E_FAIL;
    *data = nullptr;
    if (size) *size = 0;
    // The temporary pointer from ObjectCore lives until the end of this statement, which keeps the
    // object held during the column lookup.
    const LONG column = FieldColumn(m_dbRecordSet.Get(), ObjectCore(object).Get());
    // No column and an empty value both count as success, with null data and size 0. Callers must
    // therefore test the data pointer, not just the result.
    if (column < 0) return S_OK;
    const LONG bytes = m_dbRecordSet->GetBinaryValueSize(record, column);
    if (bytes <= 0) return S_OK;
    // The block passes to the caller, who frees it as task memory.
    void* block = plat::TaskMemAlloc(static_cast<size_t>(bytes));
    if (!block) return E_FAIL;
    LONG copied = 0;
    m_dbRecordSet->GetBinaryValue(record, column, block, bytes, &copied);
    *data = block;
    // Reports the bytes actually copied, which can differ from the size asked for beforehand.
    if (size) *size = copied;
    return S_OK;
}

HRESULT CVlxFileComponent::SetFieldBinary(IUnknown* object, LONG record, const void* data, LONG size)
{
    if (!m_dbRecordSet || m_dbRecordSet->IsOpen() != 1) return E_FAIL;
    const LONG column = FieldColumn(m_dbRecordSet.Get(), ObjectCore(object).Get());
    if (column < 0) return E_FAIL;
    return m_dbRecordSet->SetBinaryValue(record, column, data, size);
}

// Stores the largest repeat counts over the pages in the setup, keeping plain and repeating pages
// apart. A plain page with count 3 and repeating pages with extra/data counts 2/5 and 4/1 give {3,
// 4, 5}; the last two maxima may come from different pages. Without pages all three become 0.
HRESULT CVlxFileComponent::UpdateRepeatCounts()
{
    LONG plainMax = 0;
    LONG extraMax = 0;
    LONG dataMax = 0;
    for (CVlxPageBase* page : m_state.pages) {
        // Both calls must precede the reads below, which would otherwise take counts from before
        // this refresh.
        page->UpdateDataRepeats();
        page->ResetExtraRepeats();
        if (page->GetRecord()->repeatFlag) {
            extraMax = std::max(extraMax, page->GetExtraRepeats());
            dataMax = std::max(dataMax, page->GetDataRepeats());
        } else {
            plainMax = std::max(plainMax, page->GetRepeatCount());
        }
    }
    m_state.setup.repeatMaxima[0] = plainMax;
    m_state.setup.repeatMaxima[1] = extraMax;
    m_state.setup.repeatMaxima[2] = dataMax;
    return S_OK;
}

HRESULT CVlxFileComponent::SetCurrentRepeat(LONG index)
{
    m_currentRepeat = index;
    return S_OK;
}

LONG CVlxFileComponent::GetCurrentRepeat() { return m_currentRepeat; }

CVlxPageBase* CVlxFileComponent::GetCurrentPageObject()
{
    const LONG index = m_state.currentPage;
    // This also covers a document without pages, where index 0 is already out of range.
    if (index < 0 || index >= static_cast<LONG>(m_state.pages.size())) return nullptr;
    return m_state.pages[static_cast<size_t>(index)];
}

// Pages are searched in list order and the first match wins, whichever page is current.
// ApplyAutoFill relies on null to skip entries whose object no longer exists.
CVlxObjectBase* CVlxFileComponent::FindObject(LONG objectId, LONG subId)
{
    for (CVlxPageBase* page : m_state.pages) {
        if (CVlxObjectBase* found = page->FindObject(objectId, subId)) return found;
    }
    return nullptr;
}
