/*
 * Keeps the undo and redo histories as two lists of records, newest at the back, and replays them
 * against one UndoTarget. A change enters through AddRecord, either at once or as a pending record
 * that CommitPending files later; filing it empties the redo list. Undo and Redo build the
 * opposite record before replaying each step, so the step can be reversed again. They leave the
 * replayed records in place: the caller takes them off with RemoveLastUndo or RemoveLastRedo, or
 * the next call would replay the same ones. When a record cannot capture its state, both lists are
 * emptied.
 */
#include "designer/view/undo/CUndoRedoBuffer.h"

#include "designer/model/FrameMessages.h"
#include "designer/view/undo/ConvertObjectsRecords.h"
#include "designer/view/undo/DeleteObjectsRecords.h"
#include "designer/view/undo/ModifyPropertyRecords.h"
#include "designer/view/undo/MoveObjectsRecords.h"
#include "designer/view/undo/NewObjectsRecords.h"
#include "designer/view/undo/ObjectOrderRecords.h"
#include "designer/view/undo/UndoTarget.h"
#include "document/api/IFileComponent.h"

namespace {

// The record families; the type codes of one family differ only in their description.
enum class RecordFamily { None, NewObjects, DeleteObjects, MoveObjects, ModifyProperty, ObjectOrder, Convert };

// The defaults describe an unknown type code: no family, and so no record. The description is the
// id of a string resource.
struct UndoTypeInfo {
    RecordFamily family = RecordFamily::None;
    UINT description = 0;
};

// Both factories read this one table, so an undo record and its redo counterpart share family and
// description. A new type code needs a case here; without one AddRecord returns null and the
// change is not recorded. Resizing, rotating and merging or splitting cells are handled as
// property changes.
UndoTypeInfo InfoOfUndoType(LONG type)
{
    switch (type) {
    case kUndoNewObjects: return {RecordFamily::NewObjects, 41000};
    case kUndoDuplicate: return {RecordFamily::NewObjects, 41001};
    case kUndoPaste: return {RecordFamily::NewObjects, 41002};
    case kUndoDelete: return {RecordFamily::DeleteObjects, 41003};
    case kUndoCut: return {RecordFamily::DeleteObjects, 41004};
    case kUndoMove: return {RecordFamily::MoveObjects, 41005};
    case kUndoResize: return {RecordFamily::ModifyProperty, 41006};
    case kUndoModifyProperty: return {RecordFamily::ModifyProperty, 41007};
    case kUndoSendToBack: return {RecordFamily::ObjectOrder, 41008};
    case kUndoBringToFront: return {RecordFamily::ObjectOrder, 41009};
    case kUndoMergeCells: return {RecordFamily::ModifyProperty, 41012};
    case kUndoSplitCells: return {RecordFamily::ModifyProperty, 41013};
    case kUndoSetObjectOrder: return {RecordFamily::ObjectOrder, 41014};
    case kUndoMoveUpward: return {RecordFamily::ObjectOrder, 41015};
    case kUndoMoveDownward: return {RecordFamily::ObjectOrder, 41016};
    case kUndoConvert: return {RecordFamily::Convert, 41017};
    case kUndoCopyFromScrapbook: return {RecordFamily::NewObjects, 41018};
    case kUndoRotate: return {RecordFamily::ModifyProperty, 41019};
    default: return {};
    }
}

// Record must derive from Base, which is what the lists store. The description is loaded right
// away, so the record carries its finished text.
template <class Base, class Record>
std::unique_ptr<Base> MakeUndoRedoRecord(LONG type, UndoTarget& target, UINT description)
{
    auto record = std::make_unique<Record>(type, target);
    record->SetDescription(target.ResourceString(description));
    return record;
}

// Makes room for one more record, hence >= and not >: with a depth of 3 and 3 records, one is
// dropped and the push that follows brings the list back to 3.
template <class List>
void DropOldestAtDepth(List& list, int depth)
{
    while (static_cast<int>(list.size()) >= depth) list.pop_front();
}

// Asking for more than there is empties the list; zero or a negative count does nothing.
template <class List>
void RemoveLastRecords(List& list, int n)
{
    for (; n > 0 && !list.empty(); --n) list.pop_back();
}

} // namespace

CUndoRedoBuffer::CUndoRedoBuffer(UndoTarget& target) : m_target(target) {}

CUndoRedoBuffer::~CUndoRedoBuffer() = default;

std::unique_ptr<CUndoObject> CUndoRedoBuffer::CreateUndoRecord(LONG type)
{
    const UndoTypeInfo info = InfoOfUndoType(type);
    switch (info.family) {
    case RecordFamily::NewObjects:
        return MakeUndoRedoRecord<CUndoObject, CUndoObject_NewObjects>(type, m_target, info.description);
    case RecordFamily::DeleteObjects:
        return MakeUndoRedoRecord<CUndoObject, CUndoObject_DeleteObjects>(type, m_target, info.description);
    case RecordFamily::MoveObjects:
        return MakeUndoRedoRecord<CUndoObject, CUndoObject_MoveObjects>(type, m_target, info.description);
    case RecordFamily::ModifyProperty:
        return MakeUndoRedoRecord<CUndoObject, CUndoObject_ModifyProperty>(type, m_target, info.description);
    case RecordFamily::ObjectOrder:
        return MakeUndoRedoRecord<CUndoObject, CUndoObject_SetObjectOrder>(type, m_target, info.description);
    case RecordFamily::Convert:
        return MakeUndoRedoRecord<CUndoObject, CUndoObject_ConvertObjects>(type, m_target, info.description);
    case RecordFamily::None: break;
    }
    return nullptr;
}

std::unique_ptr<CRedoObject> CUndoRedoBuffer::CreateRedoRecord(LONG type)
{
    const UndoTypeInfo info = InfoOfUndoType(type);
    switch (info.family) {
    case RecordFamily::NewObjects:
        return MakeUndoRedoRecord<CRedoObject, CRedoObject_NewObjects>(type, m_target, info.description);
    case RecordFamily::DeleteObjects:
        return MakeUndoRedoRecord<CRedoObject, CRedoObject_DeleteObjects>(type, m_target, info.description);
    case RecordFamily::MoveObjects:
        return MakeUndoRedoRecord<CRedoObject, CRedoObject_MoveObjects>(type, m_target, info.description);
    case RecordFamily::ModifyProperty:
        return MakeUndoRedoRecord<CRedoObject, CRedoObject_ModifyProperty>(type, m_target, info.description);
    case RecordFamily::ObjectOrder:
        return MakeUndoRedoRecord<CRedoObject, CRedoObject_SetObjectOrder>(type, m_target, info.description);
    case RecordFamily::Convert:
        return MakeUndoRedoRecord<CRedoObject, CRedoObject_ConvertObjects>(type, m_target, info.description);
    case RecordFamily::None: break;
    }
    return nullptr;
}

// Gives -1 when the target has no document.
LONG CUndoRedoBuffer::CurrentPage() const
{
    LONG page = -1;
    if (IFileComponent* document = m_target.UndoDocument()) document->GetCurrentPage(&page);
    return page;
}

// The returned pointer is borrowed, since the buffer owns the record. Null means either an unknown
// type, with the histories left as they were, or a record that failed to capture its data, with
// both emptied.
CUndoObject* CUndoRedoBuffer::AddRecord(LONG type, const void* data, BOOL pending)
{
    std::unique_ptr<CUndoObject> record = CreateUndoRecord(type);
    if (!record) return nullptr;
    if (!record->Record(data)) {
        // The coming change cannot be undone, and older steps would no longer fit.
        ClearAll();
        return nullptr;
    }
    // Saved along with the record so that Undo can bring this selection back.
    record->SaveSelection();
    CUndoObject* kept = record.get();
    // A pending record replaces an earlier one and touches neither list, so redo steps survive if
    // it is never committed. The page is noted for the check in CommitPending.
    if (pending) {
        m_pending = std::move(record);
        m_pendingPage = CurrentPage();
        return kept;
    }
    DropOldestAtDepth(m_undo, m_depth);
    m_undo.push_back(std::move(record));
    // The redo steps were recorded against the state before this change and no longer apply.
    m_redo.clear();
    return kept;
}

void CUndoRedoBuffer::CommitPending()
{
    if (!m_pending) return;
    // A record begun on one page is dropped if another page is current by now, leaving both lists
    // as they are.
    if (m_pendingPage != CurrentPage()) {
        m_pending.reset();
        return;
    }
    DropOldestAtDepth(m_undo, m_depth);
    // The move leaves m_pending empty, so a second commit does nothing. The record keeps its
    // address, and the pointer AddRecord returned stays good until the record is dropped.
    m_undo.push_back(std::move(m_pending));
    m_redo.clear();
}

void CUndoRedoBuffer::ResetSelection()
{
    m_target.ClearSelection();
    m_target.NotifyFrame(OBM_SYNCSELECTION, 0, 0);
}

// Walks back from the newest record without removing any: with 5 records and n = 2 it replays
// indexes 4 and 3. A count beyond the list stops at the oldest.
void CUndoRedoBuffer::Undo(int n)
{
    for (int i = 0; i < n && i < static_cast<int>(m_undo.size()); ++i) {
        CUndoObject& record = *m_undo[m_undo.size() - 1 - static_cast<size_t>(i)];
        DropOldestAtDepth(m_redo, m_depth);
        std::unique_ptr<CRedoObject> redo = CreateRedoRecord(record.Type());
        // The redo record has to read its state while the change is still in place, before
        // record.Undo() reverses it.
        if (!redo || !redo->InitFromUndo(record)) {
            // This also destroys the record being replayed, so the loop must end here. Steps
            // already undone in this call stay undone.
            ClearAll();
            return;
        }
        // Must precede ResetSelection, which empties the selection being saved. Lending comes
        // before the push as well, because the move leaves redo null.
        redo->SaveSelection();
        redo->LendSelectedObjects(record);
        m_redo.push_back(std::move(redo));
        ResetSelection();
        record.Undo();
        // Last, because the objects of the saved selection may exist again only once the step is
        // undone.
        record.RestoreSelection();
    }
}

// Mirrors Undo with the lists exchanged. It files the undo record directly and not through
// AddRecord, which would clear the redo list being walked.
void CUndoRedoBuffer::Redo(int n)
{
    for (int i = 0; i < n && i < static_cast<int>(m_redo.size()); ++i) {
        CRedoObject& record = *m_redo[m_redo.size() - 1 - static_cast<size_t>(i)];
        DropOldestAtDepth(m_undo, m_depth);
        std::unique_ptr<CUndoObject> undo = CreateUndoRecord(record.Type());
        if (!undo || !undo->InitFromRedo(record)) {
            ClearAll();
            return;
        }
        undo->SaveSelection();
        undo->LendSelectedObjects(record);
        m_undo.push_back(std::move(undo));
        ResetSelection();
        record.Redo();
        record.RestoreSelection();
    }
}

void CUndoRedoBuffer::RemoveLastUndo(int n) { RemoveLastRecords(m_undo, n); }

void CUndoRedoBuffer::RemoveLastRedo(int n) { RemoveLastRecords(m_redo, n); }

// Leaves a pending record alone, so it can still be committed afterwards.
void CUndoRedoBuffer::ClearAll()
{
    m_undo.clear();
    m_redo.clear();
}
