// The field side of the object core: its database column, record index, visibility on
// repeated pages, status-bar prompt, and the entry of a changed value into the formulas.
#include "objects/CVlxObjComponent.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/api/IFileComponent.h"
#include "formula/api/IVlxFormulaCo.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/Dispatch.h"
#include "platform/com/TaskMemory.h"
#include "platform/com/Variant.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Byte offsets of the words the record index reads from the 64-byte document setup.
constexpr size_t kSetupFirstRecord = 48;
constexpr size_t kSetupRecordsPerRepeat = 52;

struct DocumentSetupWords {
    int32_t firstRecord = 0;
    int32_t recordsPerRepeat = 0;
};

// The buffer starts zeroed, so words that GetDocSetup does not fill read as 0. Copying with memcpy
// avoids any alignment demand on the byte buffer.
DocumentSetupWords ReadSetupWords(IFileComponent* document)
{
    uint8_t setup[64] = {};
    document->GetDocSetup(setup);
    DocumentSetupWords words;
    std::memcpy(&words.firstRecord, setup + kSetupFirstRecord, 4);
    std::memcpy(&words.recordsPerRepeat, setup + kSetupRecordsPerRepeat, 4);
    return words;
}

bool PageRepeats(CVlxPageBase* page) { return page && page->GetRecord() && page->GetRecord()->repeatFlag != 0; }

// The page the host shows: its index into the document's page list.
CVlxPageBase* ShownPage(IFileComponent* document)
{
    // The index starts at -1 and is checked against the list, so a document without a valid
    // current page yields null rather than a read outside the list.
    LONG index = -1;
    VlxPageList* pages = nullptr;
    if (FAILED(document->GetCurrentPage(&index)) || FAILED(document->GetPageList(&pages)) || !pages) return nullptr;
    if (index < 0 || static_cast<size_t>(index) >= pages->size()) return nullptr;
    return (*pages)[static_cast<size_t>(index)];
}

// Asks the view to repaint the object's repaint area; a table-cell field's area lies in
// the row its row offset names.
void InvalidateInView(IFileComponent* document, CVlxObjectBase* object)
{
    plat::Window* view = nullptr;
    document->GetViewWindow(&view);
    plat::Rect area;
    if (!view || !view->GetSafeHwnd() || !object || !object->DrawObject() ||
        FAILED(object->DrawObject()->GetBoundingRect(&area)))
        return;
    LONG corners[4] = {area.left, area.top, area.right, area.bottom};
    document->DocToClient(&corners[0], &corners[1]);
    document->DocToClient(&corners[2], &corners[3]);
    // Mapping to pixels can swap the order of the corners, so the rectangle is normalised before
    // it is moved and invalidated.
    plat::Rect pixels = plat::Rect{corners[0], corners[1], corners[2], corners[3]}.Normalized();
    IObjComponent* core = object->Core();
    if (core && core->GetParentTableId() != 0 && core->GetRowOffset() > 0) {
        // Mapping a point also applies the view's origin, so the row offset is mapped along with 0
        // and the difference taken. If 0 maps to 40 and 600 maps to 100, the area moves down 60
        // pixels. The x value merely fills the other argument.
        LONG x = 0, rowTop = core->GetRowOffset(), firstTop = 0;
        document->DocToClient(&x, &rowTop);
        document->DocToClient(&x, &firstTop);
        pixels.Offset(0, rowTop - firstTop);
    }
    plat::InvalidateRect(view->GetSafeHwnd(), &pixels, TRUE);
}

// A field in a table column is drawn once per row by its table: only the changed row is
// repainted, by showing the field at that row for the moment of the repaint.
void InvalidateTableRow(IFileComponent* document, CVlxPageBase* shown, CVlxObjectBase* field, LONG tableId, LONG row)
{
    CVlxObjectBase* tableObject = document->FindObject(tableId, 0);
    plat::ComPtr<ITableObject> table;
    if (!tableObject || !tableObject->Core() ||
        FAILED(tableObject->Core()->QueryInterface(IID_ITableObject, table.PutVoid())) || !table)
        return;
    TableFormatBlock format;
    table->GetTableFormat(&format);
    if (PageRepeats(shown)) {
        const LONG perRepeat = ReadSetupWords(document).recordsPerRepeat;
        // On a repeating page, row counts through all repeats while the table shows one repeat's
        // share. With 10 records per repeat, row 23 is drawn as row 3. The test for a positive
        // count also prevents a division by zero.
        if (perRepeat > 0) row %= perRepeat;
    }
    IObjComponent* core = field->Core();
    const LONG remembered = core->GetRowOffset();
    // The product is formed in 64 bits and clamped, since row height times a large row number
    // could overflow a LONG.
    core->SetRowOffset(static_cast<LONG>(std::clamp<int64_t>(int64_t{format.rowHeight} * row, INT32_MIN, INT32_MAX)));
    InvalidateInView(document, field);
    // The offset was borrowed for the repaint; left in place, it would shift later use of this
    // field to the wrong row.
    core->SetRowOffset(remembered);
}

// Repaints the fields of the shown page whose values the last change tracking collected,
// except the field that was just written (its own window or drawing shows it already).
void RepaintChangedFields(IFileComponent* document, IDBRecordSet* recordSet, LONG count, IObjComponent* self)
{
    CVlxPageBase* shown = ShownPage(document);
    for (LONG i = 0; i < count; ++i) {
        LONG row = 0, key1 = 0, key2 = 0;
        if (FAILED(recordSet->GetChangedCell(i, &row, &key1, &key2))) continue;
        CVlxObjectBase* field = document->FindObject(key1, key2);
        // Skips entries whose object is gone, the field just written, and fields on other pages,
        // which have nothing to repaint in the view.
        if (!field || !field->Core() || field->Core() == self || field->Core()->GetPage() != shown) continue;
        // The second key word follows GetFieldKey: if it is not 0, key1 names the table and the
        // row matters.
        if (key2 != 0) InvalidateTableRow(document, shown, field, key1, row);
        else InvalidateInView(document, field);
    }
}

} // namespace

HRESULT CVlxObjComponent::SetTitle(const char* text)
{
    const HRESULT hr = StoreText(m_title, m_core.titleLength, text);
    if (FAILED(hr)) return hr;
    // Runs after the text is stored, because the column takes its name from m_title; a refused
    // title leaves the column alone.
    RenameFieldColumn();
    return S_OK;
}

// Picks the column by the object's place: a table uses its own identifier with -1, a free data
// field its identifier with 0, and a data field in a table the table's identifier with its own.
// Other objects have no column, and without a document or database nothing happens.
void CVlxObjComponent::RenameFieldColumn()
{
    if (!m_document) return;
    IDBStructure* database = nullptr;
    m_document->GetDBComponent(&database);
    if (!database) return;
    if (m_parentTableId == 0) {
        if (m_core.kind == kKindTable) database->RenameColumn(m_core.id, -1, m_title.c_str());
        else if (IsDataField()) database->RenameColumn(m_core.id, 0, m_title.c_str());
    } else if (IsDataField()) {
        database->RenameColumn(m_parentTableId, m_core.id, m_title.c_str());
    }
}

HRESULT CVlxObjComponent::ShowPrompt(BOOL idle)
{
    if (!m_showPrompt) return E_FAIL;
    plat::Window* frame = nullptr;
    if (m_document) m_document->GetFrameWindow(&frame);
    if (frame && GetFillWindow() != 0) {
        // The idle text travels as a string identifier in the first parameter, the prompt as a
        // text pointer in the second. SendMessage returns after the message is handled, so the
        // pointer into m_prompt stays valid throughout.
        if (idle) frame->SendMessage(plat::WM_SETMESSAGESTRING, kStringIdleMessage, 0);
        else frame->SendMessage(plat::WM_SETMESSAGESTRING, 0, reinterpret_cast<plat::LPARAM>(m_prompt.c_str()));
    }
    return S_OK;
}

LONG CVlxObjComponent::GetRecordIndex() { return RecordIndexFor(GetCellRow()); }

LONG CVlxObjComponent::GetColumnRecordIndex() { return RecordIndexFor(GetCellColumn()); }

// Turns a place on the page into a record number. On a repeating page, cell value 3 with first
// record 1, repeat 2 and 10 records per repeat gives 3 + 1 + 2 * 10 = 24. On other pages the
// page's extra repeats are added instead. A free object whose column holds a single value uses
// record 0.
LONG CVlxObjComponent::RecordIndexFor(LONG cellValue)
{
    if (m_parentTableId == 0 && !HasAttachedValue()) return 0;
    if (!m_document) return cellValue;
    CVlxPageBase* page = m_document->GetCurrentPageObject();
    const DocumentSetupWords setup = ReadSetupWords(m_document.Get());
    const LONG repeat = m_document->GetCurrentRepeat();
    if (PageRepeats(page)) return cellValue + setup.firstRecord + repeat * setup.recordsPerRepeat;
    return cellValue + (page ? page->GetExtraRepeats() : 0);
}

// Tests the visible flag first, then the repeat rule, which matters just on repeating pages. With
// five pages, repeat 0 needs the first bit, repeat 4 the last bit, and repeats 1 to 3 the middle
// bit.
BOOL CVlxObjComponent::IsVisibleOnCurrentRepeat()
{
    if (!m_visible) return FALSE;
    if (!m_document || !PageRepeats(m_document->GetCurrentPageObject())) return TRUE;

    const LONG repeat = m_document->GetCurrentRepeat();
    RecordSetHeader header;
    IDBRecordSet* recordSet = nullptr;
    m_document->GetDBRecordSet(&recordSet);
    if (recordSet) recordSet->GetRecordSetHeader(&header);
    const int32_t pages = header.repeatedPageCount;
    const LONG rule = m_core.repeatRule;

    if (pages <= 0) return TRUE;
    // A lone page is first and last at once, so either bit shows the object. This test has to
    // precede the one for repeat 0, which would look at the first bit alone.
    if (pages == 1) return (rule & (kRepeatFirst | kRepeatLast)) ? TRUE : FALSE;
    if (repeat == 0) return (rule & kRepeatFirst) ? TRUE : FALSE;
    if (repeat == pages - 1) return (rule & kRepeatLast) ? TRUE : FALSE;
    if (pages == 2) return TRUE;
    return (rule & kRepeatMiddle) ? TRUE : FALSE;
}

// The object knows its layer but not its page, so the page is found by searching the layer lists
// for that pointer. The cost grows with the number of pages and layers.
CVlxPageBase* CVlxObjComponent::GetPage()
{
    if (!m_document || !m_layer) return nullptr;
    VlxPageList* pages = nullptr;
    m_document->GetPageList(&pages);
    if (!pages) return nullptr;
    for (CVlxPageBase* page : *pages) {
        VlxLayerList* layers = page ? page->GetLayerList() : nullptr;
        if (layers && std::find(layers->begin(), layers->end(), m_layer) != layers->end()) return page;
    }
    return nullptr;
}

BOOL CVlxObjComponent::HasAttachedValue()
{
    // A table cell has a value per row by nature; for a free object the database column decides,
    // and without a database the answer is FALSE.
    if (m_parentTableId != 0) return TRUE;
    IDBStructure* database = nullptr;
    if (m_document) m_document->GetDBComponent(&database);
    return database ? database->IsColumnMultiRow(m_core.id, 0) : FALSE;
}

LONG CVlxObjComponent::SetAttachedValue(LONG value)
{
    if (m_parentTableId != 0) return 0;
    IDBStructure* database = nullptr;
    if (m_document) m_document->GetDBComponent(&database);
    if (!database) return E_FAIL;
    return database->SetColumnMultiRow(m_core.id, 0, value);
}

HRESULT CVlxObjComponent::QueryAddInInterface(GUID iid, void** out)
{
    if (!out) return E_FAIL;
    *out = nullptr;
    // The result is cleared beforehand, so a kind that lends nothing leaves the caller with null.
    return LendAddInInterface(iid, out);
}

// Writes a value as if it had been entered, then lets formulas and the view follow. The order is
// fixed: compare, start tracking, write, run formulas, stop tracking, repaint. TRUE is returned on
// every path, so it does not tell whether anything changed.
BOOL CVlxObjComponent::SetFieldValue(const char* value)
{
    if (!m_document) return TRUE;
    const std::string text = value ? value : "";
    const LONG record = GetRecordIndex();

    char* stored = nullptr;
    m_document->GetFieldText(static_cast<IObjComponent*>(this), record, &stored);
    // A missing stored text counts as empty, like a null value passed in. Equal texts stop here,
    // so neither formulas nor repainting run for nothing.
    const bool unchanged = text == (stored ? stored : "");
    plat::TaskMemFree(stored);
    if (unchanged) return TRUE;

    LONG key[2] = {};
    GetFieldKey(key);
    plat::DispatchDriver formulas(m_document->GetFormulaDispatch());
    if (formulas) formulas.Call(DISPID_FML_RESETFIELDLIST, {});

    IDBRecordSet* recordSet = nullptr;
    m_document->GetDBRecordSet(&recordSet);
    // Tracking has to be on before the write, or the cells changed by it and by the formulas would
    // not be collected for repainting.
    if (recordSet) recordSet->SetTrackChanges(TRUE);

    if (m_binding.source == kBindAutoFill) {
        m_document->ApplyAutoFill(static_cast<IObjComponent*>(this), text.c_str(), m_binding.autoFillId);
    } else {
        // The text is stored before the formula call, so formulas that read this field see the new
        // value. The key and record tell them which cell changed.
        m_document->SetFieldText(static_cast<IObjComponent*>(this), record, text.c_str());
        if (formulas)
            formulas.Call(DISPID_FML_INVOKEFORMULA,
                          {plat::Variant::I4(key[0]), plat::Variant::I4(key[1]), plat::Variant::I4(record)});
    }

    if (recordSet) {
        recordSet->SetTrackChanges(FALSE);
        const LONG changed = recordSet->CollectChangedCells();
        RepaintChangedFields(m_document.Get(), recordSet, changed, static_cast<IObjComponent*>(this));
        // The list is cleared after the repaint, which reads its entries by index; clearing it
        // also keeps them out of the next change.
        recordSet->ClearChangedCells();
        recordSet->ResetChangeMarks();
    }
    return TRUE;
}
