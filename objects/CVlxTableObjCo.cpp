/*
 * Keeps a table's label tree and field tree together with the one list that owns the objects their
 * cells point at. Trees and objects come into being through InitCells, through loading a record or
 * through CopyFrom, and DeleteTrees takes both down together. Most lookups and cell operations
 * check their pointers and pass the work to the cell they are given. Leaf numbers and boundary
 * keys are derived from the trees: RenumberLeaves and AssignCellKeys work them out afresh, and
 * SplitCell draws further keys from the same two counters.
 */
#include "objects/CVlxTableObjCo.h"

#include "common/ArchiveBlocks.h"
#include "common/VlxObjectBase.h"
#include "document/api/IFileComponent.h"
#include "objects/api/ITextObject.h"
#include "objects/api/TextFormat.h"
#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// A cell object's record is at least its kind code.
constexpr uint64_t kMinCellObjectRecord = 4;

// Gives 0 for a null object or one without a component, so kinds can be compared and stored
// without a separate test.
LONG KindOf(const CVlxObjectBase* object) { return object && object->Core() ? object->Core()->GetKind() : 0; }

} // namespace

CVlxTableObjCo::CVlxTableObjCo() = default;

CVlxTableObjCo::~CVlxTableObjCo() { DeleteTrees(); }

// The cast to ITableObject comes before the conversion to void*, because the caller uses the
// address as that interface and a base subobject may lie at another address than the object
// itself.
void* CVlxTableObjCo::FindInterface(REFIID iid)
{
    if (iid == IID_ITableObject) return static_cast<ITableObject*>(this);
    return CVlxRectObjCo::FindInterface(iid);
}

// ---- cell objects -------------------------------------------------------------------------

CVlxObjectBase* CVlxTableObjCo::NewCellObject(LONG kind)
{
    CVlxObjectBase* object = nullptr;
    if (!Document() || FAILED(Document()->CreateObject(&object, kind)) || !object) return nullptr;
    // The object belongs to the list from here on, so DeleteTrees frees it even if a later step
    // fails before a cell shows it.
    m_cellObjects.push_back(object);
    return object;
}

// Cells are not searched for the object, so the caller must see to it that none goes on pointing
// at it. An object missing from the list is still deleted.
void CVlxTableObjCo::DeleteCellObject(CVlxObjectBase* object)
{
    const auto found = std::find(m_cellObjects.begin(), m_cellObjects.end(), object);
    if (found != m_cellObjects.end()) m_cellObjects.erase(found);
    delete object;
}

void CVlxTableObjCo::DeleteTrees()
{
    // The list owns every cell object, shown or not; the trees only point at them.
    for (auto* root : {m_fieldRoot.get(), m_labelRoot.get()})
        for (CVlxTableCell* cell = root; cell; cell = cell->NextInWalk()) cell->SetObject(nullptr);
    // The cells go while the objects still exist and after their pointers were cleared, so no cell
    // holds an object while it is being destroyed.
    m_fieldRoot.reset();
    m_labelRoot.reset();
    for (CVlxObjectBase* object : m_cellObjects) delete object;
    m_cellObjects.clear();
}

// Searches both trees, the label tree even while the label row is hidden.
bool CVlxTableObjCo::IsShownByCell(const CVlxObjectBase* object) const
{
    for (auto* root : {m_labelRoot.get(), m_fieldRoot.get()})
        for (CVlxTableCell* cell = root; cell; cell = cell->NextInWalk())
            if (cell->Object() == object) return true;
    return false;
}

void CVlxTableObjCo::RenumberLeaves()
{
    LONG counter = 0;
    if (m_fieldRoot) m_fieldRoot->NumberLeaves(&counter);
    // Each tree counts from 0, so a leaf number identifies an object only together with its tree.
    counter = 0;
    if (m_labelRoot) m_labelRoot->NumberLeaves(&counter);
}

// Follows the order of the list, not that of the cells, and includes objects that no cell shows.
// The visitor must not create or delete cell objects, since that changes the list being looped
// over.
void CVlxTableObjCo::ForEachTableCellObject(const std::function<void(IObjComponent*)>& visit)
{
    for (CVlxObjectBase* object : m_cellObjects)
        if (object && object->Core()) visit(object->Core());
}

// ---- format -------------------------------------------------------------------------------

HRESULT CVlxTableObjCo::GetTableFormat(void* out76)
{
    if (!out76) return E_FAIL;
    // The buffer size is not checked: the caller must provide room for the whole format block.
    std::memcpy(out76, &m_format, sizeof(m_format));
    return S_OK;
}

HRESULT CVlxTableObjCo::SetTableFormat(const void* in76)
{
    if (!in76) return E_FAIL;
    // Replaces just the stored block; cells are neither resized nor renumbered here.
    std::memcpy(&m_format, in76, sizeof(m_format));
    return S_OK;
}

HRESULT CVlxTableObjCo::GetTableFormatHead(void* out40)
{
    if (!out40) return E_FAIL;
    std::memcpy(out40, &m_format, kTableFormatHeadSize);
    return S_OK;
}

HRESULT CVlxTableObjCo::SetTableFormatHead(const void* in40)
{
    if (!in40) return E_FAIL;
    // Fields behind the head keep their values.
    std::memcpy(static_cast<void*>(&m_format), in40, kTableFormatHeadSize);
    return S_OK;
}

// Takes a row, not a cell. The record set is fetched again with each change, so setting
// m_currentRow alone would leave the one from the earlier call in place.
HRESULT CVlxTableObjCo::SetCurrentCell(LONG row)
{
    m_currentRow = row;
    m_rowRecordSet = CurrentRecordSet();
    return S_OK;
}

// ---- finding cells and objects ------------------------------------------------------------

LONG CVlxTableObjCo::GetCellNumberOfObject(CVlxObjectBase* object)
{
    if (!object) return -1;
    // One counter runs through both trees. With three label objects shown, the second field object
    // gets 4; with the label row hidden it gets 1, and a label object gets -1.
    LONG counter = 0;
    if (m_format.labelRowShown && m_labelRoot) {
        const LONG index = m_labelRoot->IndexOfObject(&counter, object);
        if (index != -1) return index;
    }
    return m_fieldRoot ? m_fieldRoot->IndexOfObject(&counter, object) : -1;
}

// Searches the list rather than the trees, so it also finds an object that no cell shows.
CVlxObjectBase* CVlxTableObjCo::GetCellObjectById(LONG id)
{
    for (CVlxObjectBase* object : m_cellObjects)
        if (object && object->Core() && object->Core()->GetId() == id) return object;
    return nullptr;
}

// Compares ids, not pointers, so another object with the same id leads to the same cell. A visible
// label row is searched before the fields.
CVlxTableCell* CVlxTableObjCo::FindCellOfObject(CVlxObjectBase* object)
{
    if (!object || !object->Core()) return nullptr;
    const LONG id = object->Core()->GetId();
    if (m_format.labelRowShown && m_labelRoot)
        if (CVlxTableCell* cell = m_labelRoot->FindByObjectId(id)) return cell;
    return m_fieldRoot ? m_fieldRoot->FindByObjectId(id) : nullptr;
}

// Walks both field trees in step and compares the kinds of the objects. The test is one-sided:
// only cells of this table that hold an object are checked, so further cells or objects in the
// other table do not matter.
BOOL CVlxTableObjCo::IsSameLayout(CVlxObjectBase* otherTable)
{
    if (!otherTable || !otherTable->Core()) return FALSE;
    plat::ComPtr<ITableObject> other;
    if (FAILED(otherTable->Core()->QueryInterface(IID_ITableObject, other.PutVoid())) || !other) return FALSE;
    CVlxTableCell* theirs = other->GetFieldRoot();
    for (CVlxTableCell* mine = m_fieldRoot.get(); mine; mine = mine->NextInWalk()) {
        if (mine->Object()) {
            if (!theirs || !theirs->Object() || KindOf(theirs->Object()) != KindOf(mine->Object())) return FALSE;
        }
        // Once the other tree runs out this stays null, and the next cell of this table with an
        // object ends the comparison with FALSE.
        theirs = theirs ? theirs->NextInWalk() : nullptr;
    }
    return TRUE;
}

// The walk stays in whichever tree the cell belongs to. With leavesOnly a cell with a single child
// is skipped too, although IsLeaf counts it as a leaf.
CVlxTableCell* CVlxTableObjCo::GetNextLabelCell(CVlxTableCell* cell, BOOL leavesOnly)
{
    if (!cell) return nullptr;
    CVlxTableCell* next = cell->NextInWalk();
    while (leavesOnly && next && next->ChildCount() > 0) next = next->NextInWalk();
    return next;
}

// Steps through siblings from last to first, the reverse of GetNextLabelCell, though a parent
// still comes before its children.
CVlxTableCell* CVlxTableObjCo::GetNextFieldCell(CVlxTableCell* cell, BOOL leavesOnly)
{
    if (!cell) return nullptr;
    CVlxTableCell* next = cell->NextInMirroredWalk();
    while (leavesOnly && next && next->ChildCount() > 0) next = next->NextInMirroredWalk();
    return next;
}

CVlxTableCell* CVlxTableObjCo::CellContainsPoint(CVlxTableCell* cell, plat::Point* point)
{
    return cell && point ? cell->LeafAtPoint(*point) : nullptr;
}

// The result is the key of a split boundary, not a cell number. Repeated rows are tested only when
// the field root itself is passed; a cell below it is tested at its place in the first row.
LONG CVlxTableObjCo::CellFromPoint(CVlxTableCell* cell, plat::Point* point)
{
    if (!cell || !point) return -1;
    return cell->HitTestSplit(*point, cell == m_fieldRoot.get() ? TRUE : FALSE);
}

CVlxTableCell* CVlxTableObjCo::FindCellByKey(CVlxTableCell* cell, LONG key, LONG* index)
{
    return cell ? cell->FindByKey(key, index) : nullptr;
}

CVlxTableCell* CVlxTableObjCo::GetChildCell(CVlxTableCell* cell, LONG index)
{
    // A negative index is refused before the cast, which would turn it into a huge unsigned value;
    // Child answers an index past the end with null.
    return cell && index >= 0 ? cell->Child(static_cast<size_t>(index)) : nullptr;
}

CVlxTableCell* CVlxTableObjCo::FindCellByRect(CVlxTableCell* cell, const plat::Rect* rect)
{
    return cell && rect ? cell->FindByRect(*rect) : nullptr;
}

LONG CVlxTableObjCo::GetCellNumberOfId(CVlxTableCell* cell, LONG id) { return cell ? cell->LeafNumberOfId(id) : -1; }

CVlxObjectBase* CVlxTableObjCo::GetObjectOfCellNumber(CVlxTableCell* cell, LONG number)
{
    return cell ? cell->ObjectOfLeafNumber(number) : nullptr;
}

// ---- cells --------------------------------------------------------------------------------

HRESULT CVlxTableObjCo::GetCellBlock(CVlxTableCell* cell, void* out36)
{
    if (!cell || !out36) return E_FAIL;
    std::memcpy(out36, &cell->Block(), sizeof(TableCellBlock));
    return S_OK;
}

// Overwrites the whole block, so rectangle, direction and line change together. Children keep
// their own rectangles.
HRESULT CVlxTableObjCo::SetCellBlock(CVlxTableCell* cell, const void* in36)
{
    if (!cell || !in36) return E_FAIL;
    TableCellBlock block;
    std::memcpy(&block, in36, sizeof(block));
    cell->SetBlock(block);
    return S_OK;
}

HRESULT CVlxTableObjCo::GetCellRect(CVlxTableCell* cell, plat::Rect* out)
{
    if (!cell || !out) return E_FAIL;
    *out = cell->GetRect();
    return S_OK;
}

HRESULT CVlxTableObjCo::SetCellRect(CVlxTableCell* cell, const plat::Rect* in)
{
    if (!cell || !in) return E_FAIL;
    cell->SetRect(*in);
    return S_OK;
}

HRESULT CVlxTableObjCo::VisitCells(CVlxTableCell* cell, const plat::Rect* rect)
{
    if (!cell || !rect) return E_FAIL;
    cell->Resize(*rect);
    return S_OK;
}

// Changes only the cell's pointer. The former object stays in the list, and a new one is not added
// to it, so it should already be a cell object of this table. Null empties the cell.
HRESULT CVlxTableObjCo::SetCellObject(CVlxTableCell* cell, CVlxObjectBase* object)
{
    if (!cell) return E_FAIL;
    cell->SetObject(object);
    return S_OK;
}

HRESULT CVlxTableObjCo::ForEachCellObject(CVlxTableCell* cell, plat::DeviceContext* dc, LONG dx, LONG dy,
                                          plat::Rect* bounds, BOOL xorPen)
{
    if (!cell || !dc || !bounds) return E_FAIL;
    cell->ForEachObject(dc, dx, dy, bounds, xorPen);
    return S_OK;
}

HRESULT CVlxTableObjCo::NumberCells()
{
    RenumberLeaves();
    return S_OK;
}

// Restarts both counters at their bases and replaces the existing keys, so a key remembered from
// before may now mean another boundary. Afterwards each counter holds the last key given, from
// which SplitCell continues.
HRESULT CVlxTableObjCo::AssignCellKeys()
{
    m_labelKeyCounter = kLabelKeyBase;
    if (m_labelRoot) m_labelRoot->AssignKeys(&m_labelKeyCounter);
    m_fieldKeyCounter = kFieldKeyBase;
    if (m_fieldRoot) m_fieldRoot->AssignKeys(&m_fieldKeyCounter);
    return S_OK;
}

// The caller's fieldLayer must match the tree the cell is in, because it selects the counter for
// the new keys.
BOOL CVlxTableObjCo::SplitCell(CVlxTableCell* cell, LONG count, BOOL fieldLayer, BOOL sideBySide)
{
    if (!cell) return FALSE;
    // If the parent already runs in the requested direction, the new cells belong beside this one
    // and fields are registered from the parent down. Splitting a cell of a side-by-side parent
    // into stacked parts registers only that cell's own subtree.
    const bool siblingMode = cell->Parent() && cell->Parent()->IsSideBySide() == (sideBySide != FALSE);
    if (!cell->Split(count, fieldLayer ? &m_fieldKeyCounter : &m_labelKeyCounter, sideBySide)) return FALSE;
    (siblingMode ? cell->Parent() : cell)->RegisterFields();
    return TRUE;
}

// Clears the caller's pointer as well, so it cannot be used once the cell is gone.
HRESULT CVlxTableObjCo::RemoveCell(CVlxTableCell** cell)
{
    if (!cell || !*cell) return E_FAIL;
    (*cell)->Remove();
    *cell = nullptr;
    return S_OK;
}

// Draws the split marks only, neither objects nor borders.
HRESULT CVlxTableObjCo::DrawCell(CVlxTableCell* cell, plat::DeviceContext* dc, const plat::Rect* clip, BOOL plain,
                                 LONG dx, LONG dy)
{
    if (!cell || !dc || !clip) return E_FAIL;
    cell->DrawSplitMarks(dc, plain, dx, dy, *clip);
    return S_OK;
}

HRESULT CVlxTableObjCo::DrawCellRows(CVlxTableCell* cell, plat::DeviceContext* dc, const plat::Rect* clip, BOOL plain,
                                     LONG dx, LONG dy, LONG rows, LONG rowHeight)
{
    if (!cell || !dc || !clip) return E_FAIL;
    cell->DrawSplitMarkRows(dc, plain, dx, dy, rows, rowHeight, *clip);
    return S_OK;
}

// ---- creating the layers ------------------------------------------------------------------

std::unique_ptr<CVlxTableCell> CVlxTableObjCo::NewRoot(LONG kind)
{
    auto root = std::make_unique<CVlxTableCell>(this, nullptr);
    CVlxObjectBase* object = NewCellObject(kind);
    // The root is returned even without an object, so callers may dereference it but must test
    // Object().
    if (!object || !object->Core()) return root;
    IObjComponent* core = object->Core();
    plat::ComPtr<ITextObject> text;
    QueryComponentInterface(&core, IID_ITextObject, text.PutVoid());
    if (text && kind == kKindStatic) {
        TextFormat format;
        // The format is read, changed in two fields and written back, which keeps the other
        // settings the object was created with.
        text->GetTextFormat(&format);
        format.hAlign = kTextAlignCentre;
        format.vAlign = kTextAlignCentre;
        text->SetTextFormat(&format);
    }
    plat::ComPtr<IRectStyle> style;
    QueryComponentInterface(&core, IID_IRectStyle, style.PutVoid());
    if (style) {
        RectData data;
        style->GetRectData(&data);
        // The object shows no sides and no background of its own; lines between cells are drawn
        // from the cells' blocks.
        data.rect.sides = 0;
        data.fill.background = kNoBackground;
        style->SetRectData(&data);
    }
    root->AttachObject(object);
    return root;
}

HRESULT CVlxTableObjCo::InitCells()
{
    // Refuses a table that already has either tree, so existing cells are not replaced.
    if (!Document() || m_labelRoot || m_fieldRoot) return E_FAIL;
    m_labelRoot = NewRoot(kKindStatic);
    m_fieldRoot = NewRoot(kKindEdit);
    // A new data field is centred vertically (its horizontal alignment stays as created).
    if (CVlxObjectBase* field = m_fieldRoot->Object()) {
        // NewRoot attaches only an object that has a component, so Core() needs no test here.
        IObjComponent* core = field->Core();
        plat::ComPtr<ITextObject> text;
        QueryComponentInterface(&core, IID_ITextObject, text.PutVoid());
        if (text) {
            TextFormat format;
            text->GetTextFormat(&format);
            format.vAlign = kTextAlignCentre;
            text->SetTextFormat(&format);
        }
    }
    RenumberLeaves();
    return S_OK;
}

// Cell pointers into this layer are invalid afterwards. The new root has no boundaries and so
// needs no keys, and the key counter is not set back, so later splits go on from the old count.
HRESULT CVlxTableObjCo::ResetLayer(BOOL fieldLayer)
{
    std::unique_ptr<CVlxTableCell>& root = fieldLayer ? m_fieldRoot : m_labelRoot;
    root.reset();
    root = NewRoot(fieldLayer ? kKindEdit : kKindStatic);
    RenumberLeaves();
    return S_OK;
}

// ---- record and copying -------------------------------------------------------------------

void CVlxTableObjCo::SerializeRecord(plat::Archive& ar)
{
    CVlxRectObjCo::SerializeRecord(ar);
    if (!ar.IsStoring()) {
        LoadTableRecord(ar);
        return;
    }
    // The order is format, object count, each object's kind and record, label tree, field tree.
    // LoadTableRecord reads in exactly this order, so both must change together.
    WriteArchiveBlock(&ar, &m_format, sizeof(m_format));
    ar << static_cast<uint32_t>(m_cellObjects.size());
    for (CVlxObjectBase* object : m_cellObjects) {
        // The kind precedes the record because the loader has to create the right object before it
        // can read it.
        ar << static_cast<int32_t>(KindOf(object));
        object->Serialize(ar);
    }
    // A table is initialised before it is stored; an empty root keeps the record readable.
    CVlxTableCell empty;
    (m_labelRoot ? *m_labelRoot : empty).Serialize(ar);
    (m_fieldRoot ? *m_fieldRoot : empty).Serialize(ar);
}

void CVlxTableObjCo::LoadTableRecord(plat::Archive& ar)
{
    TableFormatBlock format = m_format;
    // Read into a local copy, so m_format stays as it was if anything later in the record fails.
    ReadArchiveBlock(&ar, &format, sizeof(format));
    const uint64_t countAt = ar.Position();
    const uint32_t count = ar.ReadUInt32();
    // Each object takes at least four bytes, so with 400 bytes left a count above 100 cannot be
    // true and is refused before any object is created.
    if (count > ar.Remaining() / kMinCellObjectRecord)
        throw plat::ArchiveException(
            plat::ArchiveException::Cause::BadLength, countAt,
            "table claims " + std::to_string(count) + " cell objects, more than the bytes left");

    // The loaded state replaces the current one only when the whole record was read.
    VlxObjectList oldObjects = std::move(m_cellObjects);
    // A moved-from list is not guaranteed to be empty, and NewCellObject appends to it.
    m_cellObjects.clear();
    std::unique_ptr<CVlxTableCell> oldLabel = std::move(m_labelRoot);
    std::unique_ptr<CVlxTableCell> oldField = std::move(m_fieldRoot);
    try {
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t kindAt = ar.Position();
            const auto kind = static_cast<LONG>(ar.ReadUInt32());
            // A nested table would come back into this function through its own record, so a file
            // could otherwise drive the recursion as deep as it liked.
            if (kind == kKindTable)
                throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, kindAt,
                                             "a table cannot hold a table in its cells");
            CVlxObjectBase* object = NewCellObject(kind);
            if (!object)
                throw plat::ArchiveException(
                    plat::ArchiveException::Cause::BadClass, kindAt,
                    "table cell object of kind " + std::to_string(kind) + " cannot be created");
            object->Serialize(ar);
        }
        // The root is stored in the member before it is read, so DeleteTrees finds a half-read
        // tree if Serialize throws.
        m_labelRoot = std::make_unique<CVlxTableCell>(this, nullptr);
        m_labelRoot->Serialize(ar);
        m_fieldRoot = std::make_unique<CVlxTableCell>(this, nullptr);
        m_fieldRoot->Serialize(ar);
    } catch (...) {
        // Removes whatever was read so far; the former objects and trees then return to the
        // members and the caller gets the original exception.
        DeleteTrees();
        m_cellObjects = std::move(oldObjects);
        m_labelRoot = std::move(oldLabel);
        m_fieldRoot = std::move(oldField);
        throw;
    }
    // DeleteTrees works on the members only, so the old state is swapped back in, deleted there,
    // and the new state moved in after it.
    std::swap(m_cellObjects, oldObjects);
    std::swap(m_labelRoot, oldLabel);
    std::swap(m_fieldRoot, oldField);
    DeleteTrees();
    m_cellObjects = std::move(oldObjects);
    m_labelRoot = std::move(oldLabel);
    m_fieldRoot = std::move(oldField);
    m_format = format;
    // Numbers and keys depend on the trees just put in place, so this has to come after the final
    // moves.
    RenumberLeaves();
    AssignCellKeys();
}

// The returned function holds a plain pointer to this table and must not be called after the table
// is destroyed.
std::function<void()> CVlxTableObjCo::CaptureRecordState()
{
    // The cells and objects are put back by LoadTableRecord itself.
    return [this, restoreRect = CVlxRectObjCo::CaptureRecordState(), format = m_format] {
        restoreRect();
        m_format = format;
    };
}

HRESULT CVlxTableObjCo::CopyFrom(IUnknown* source, BOOL copyId)
{
    if (!source || FAILED(CVlxRectObjCo::CopyFrom(source, copyId))) return E_FAIL;
    plat::ComPtr<ITableObject> other;
    if (FAILED(source->QueryInterface(IID_ITableObject, other.PutVoid())) || !other) return E_FAIL;
    // Must come before DeleteTrees, which would otherwise destroy the very cells and objects to be
    // copied.
    if (static_cast<ITableObject*>(this) == other.Get()) return S_OK;
    other->GetTableFormat(&m_format);
    // The old content goes first, then the objects are copied, then the trees, since cells only
    // point at objects of the list.
    DeleteTrees();
    if (const VlxObjectList* objects = other->GetCellObjectList())
        for (CVlxObjectBase* object : *objects)
            if (CVlxObjectBase* made = NewCellObject(KindOf(object))) made->CopyFrom(object, TRUE);
    // A root is made even when the source has none, so both trees exist after a successful copy.
    m_labelRoot = std::make_unique<CVlxTableCell>(this, nullptr);
    if (CVlxTableCell* root = other->GetLabelRoot()) m_labelRoot->CopyTree(*root);
    m_fieldRoot = std::make_unique<CVlxTableCell>(this, nullptr);
    if (CVlxTableCell* root = other->GetFieldRoot()) m_fieldRoot->CopyTree(*root);
    RenumberLeaves();
    RegisterField();
    return S_OK;
}

// The result 1 passes SUCCEEDED but does not equal S_OK, so a caller must not compare it with
// S_OK.
HRESULT CVlxTableObjCo::RegisterField()
{
    if (m_labelRoot) m_labelRoot->RegisterFields();
    if (m_fieldRoot) m_fieldRoot->RegisterFields();
    return 1;
}

// Answers whether at least one cell object reports a fill window, as 1 or 0; the window itself is
// not returned.
LONG CVlxTableObjCo::GetFillWindow()
{
    return std::any_of(m_cellObjects.begin(), m_cellObjects.end(),
                       [](CVlxObjectBase* o) { return o && o->DrawObject() && o->DrawObject()->GetFillWindow(); })
               ? 1
               : 0;
}

// One data field among the cell objects is enough, whichever layer it is in; a table without
// objects gives FALSE.
BOOL CVlxTableObjCo::IsDataField()
{
    return std::any_of(m_cellObjects.begin(), m_cellObjects.end(),
                       [](CVlxObjectBase* o) { return o && o->DrawObject() && o->DrawObject()->IsDataField(); })
               ? TRUE
               : FALSE;
}
