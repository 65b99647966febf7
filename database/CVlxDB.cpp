/*
 * Holds the record sets of one database in memory, along with its column description, captions,
 * last error and list of changed cells. The open state governs access: most data methods fail or
 * return nothing unless IsOpenForData holds, and many work on the current record set. Value calls
 * go through RowAt, which finds the row that really stores a column's value, and then leave the
 * work to that CVlxDBRecord. Changes are gathered by CollectChangedCells and then read one at a
 * time with GetChangedCell.
 */
#include "database/CVlxDB.h"

#include <QLoggingCategory>
#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcLedgerly, "vellumix.ledgerly")

} // namespace

CVlxDB::CVlxDB()
    : m_pColInfo(std::make_unique<CColInfo>(this)), m_xStructure(*this), m_xRecordSet(*this), m_xErrorSource(*this)
{
}

void* CVlxDB::FindInterface(REFIID iid)
{
    // COM identity needs one fixed pointer for IUnknown, so that request shares the structure
    // interface's. No reference is added here.
    if (iid == IID_IUnknown || iid == IID_IDBStructure) return static_cast<IDBStructure*>(&m_xStructure);
    if (iid == IID_IDBRecordSet) return static_cast<IDBRecordSet*>(&m_xRecordSet);
    if (iid == IID_IErrorSource) return static_cast<IErrorSource*>(&m_xErrorSource);
    return nullptr;
}

void CVlxDB::SetError(std::string message, int64_t offset)
{
    m_lastError.Set(lcLedgerly(), std::move(message), offset);
}

void CVlxDB::SetErrorFrom(const std::exception& error, const std::string& context)
{
    m_lastError.SetFrom(lcLedgerly(), error, context);
}

// References to the previous column info must not be used after this call. The record sets are
// left as they are.
void CVlxDB::ReplaceColInfo(std::unique_ptr<CColInfo> colInfo) { m_pColInfo = std::move(colInfo); }

// Acts on the change from the old state to the new one, so m_openState is assigned last. Entering
// the open state builds the indexes once; opening again while open does not rebuild them. On
// closing, ClearAllRecordSets still sees the open state and leaves the indexes alone, so they are
// freed here.
HRESULT CVlxDB::Open(int32_t state)
{
    if (m_openState != kDBStateOpen && state == kDBStateOpen) m_pColInfo->BuildIndexes();
    if (m_openState == kDBStateOpen && state == kDBStateClosed) {
        ClearAllRecordSets();
        m_pColInfo->FreeIndexes();
    }
    // Record sets a stream brought in while unset are laid out for the current value
    // slots; once the structure may change they could no longer be read, so they go.
    if (m_openState == kDBStateUnset && state == kDBStateClosed) ClearAllRecordSets();
    m_openState = state;
    return S_OK;
}

void CVlxDB::ClearAllRecordSets()
{
    // Swapping with an empty temporary gives the memory back, which clear() alone need not do.
    std::vector<DBRecordSet>().swap(m_recordSets);
    m_currentRecordSet = -1;
    std::vector<ChangedCell>().swap(m_changeList);
    if (m_openState == kDBStateClosed) m_pColInfo->FreeIndexes();
}

// A negative key2 asks for the caption of object key1 instead of a column name. A null out turns
// the call into a test of whether the name exists.
HRESULT CVlxDB::GetColumnName(int32_t key1, int32_t key2, std::string* out) const
{
    if (key2 < 0) return GetCaption(key1, out);
    const int index = m_pColInfo->FindColumn(key1, key2);
    if (index < 0) return E_FAIL;
    if (out) *out = m_pColInfo->Column(index).name;
    return S_OK;
}

HRESULT CVlxDB::GetColumnNameByIndex(int32_t index, std::string* out) const
{
    if (index < 0 || index >= m_pColInfo->ColumnCount()) return E_FAIL;
    if (out) *out = m_pColInfo->Column(index).name;
    return S_OK;
}

HRESULT CVlxDB::GetCaption(int32_t objectId, std::string* out) const
{
    const auto it = std::find_if(m_captions.begin(), m_captions.end(),
                                 [objectId](const DBCaption& c) { return c.objectId == objectId; });
    if (it == m_captions.end()) return E_FAIL;
    if (out) *out = it->text;
    return S_OK;
}

// Replaces the text of an existing caption or adds a new entry, so an object id has one caption at
// most when added through here. Null text is stored as an empty string.
HRESULT CVlxDB::SetCaption(int32_t objectId, const char* text)
{
    const auto it = std::find_if(m_captions.begin(), m_captions.end(),
                                 [objectId](const DBCaption& c) { return c.objectId == objectId; });
    if (it != m_captions.end()) it->text = text ? text : "";
    else m_captions.push_back({objectId, text ? text : ""});
    return S_OK;
}

void CVlxDB::DeleteCaption(int32_t objectId)
{
    // The caption stays while the column info still has the object, so the object's columns must
    // be removed first.
    if (m_pColInfo->HasObject(objectId)) return;
    const auto it = std::find_if(m_captions.begin(), m_captions.end(),
                                 [objectId](const DBCaption& c) { return c.objectId == objectId; });
    if (it != m_captions.end()) m_captions.erase(it);
}

// The pointer leads into m_recordSets and becomes invalid when record sets are inserted or erased.
// Null means that there is no current record set.
DBRecordSet* CVlxDB::Current()
{
    if (m_currentRecordSet < 0 || m_currentRecordSet >= RecordSetCount()) return nullptr;
    return &m_recordSets[m_currentRecordSet];
}

HRESULT CVlxDB::SetCurrentRecordSet(int32_t index)
{
    if (!IsOpenForData() || index < 0 || index >= RecordSetCount()) return E_FAIL;
    m_currentRecordSet = index;
    return S_OK;
}

HRESULT CVlxDB::InsertRecordSet(int32_t index)
{
    if (!IsOpenForData()) return E_FAIL;
    // Any index outside the existing sets appends: with three sets, -1, 3 and 10 all give 3. The
    // new, empty set becomes the current one.
    if (index < 0 || index >= RecordSetCount()) index = RecordSetCount();
    m_recordSets.insert(m_recordSets.begin() + index, DBRecordSet{});
    m_currentRecordSet = index;
    return S_OK;
}

HRESULT CVlxDB::DeleteRecordSet(int32_t index)
{
    if (!IsOpenForData() || index < 0 || index >= RecordSetCount()) return E_FAIL;
    m_recordSets.erase(m_recordSets.begin() + index);
    // The index is pulled back only when it falls past the end. Deleting the sole record set
    // leaves -1, meaning no current set.
    if (m_currentRecordSet >= RecordSetCount()) m_currentRecordSet = RecordSetCount() - 1;
    return S_OK;
}

HRESULT CVlxDB::DuplicateRecordSet()
{
    if (!IsOpenForData() || !Current()) return E_FAIL;
    // Source index and row count are taken first because InsertRecordSet makes the new set
    // current. Appending with -1 keeps the source at its index.
    const int32_t source = m_currentRecordSet;
    const int32_t rows = GetRowCount();
    if (FAILED(InsertRecordSet(-1)) || FAILED(InsertRows(-1, rows))) return E_FAIL;
    // These references are taken only after both insertions, since growing m_recordSets may move
    // its elements.
    std::vector<CVlxDBRecord>& target = m_recordSets[m_currentRecordSet].rows;
    const std::vector<CVlxDBRecord>& from = m_recordSets[source].rows;
    for (int32_t i = 0; i < rows; ++i) target[i].CopyFrom(from[i]);
    return S_OK;
}

int32_t CVlxDB::GetRowCount() const
{
    if (!IsOpenForData() || m_currentRecordSet < 0 || m_currentRecordSet >= RecordSetCount()) return 0;
    return static_cast<int32_t>(m_recordSets[m_currentRecordSet].rows.size());
}

HRESULT CVlxDB::InsertRows(int32_t row, int32_t count)
{
    DBRecordSet* set = IsOpenForData() ? Current() : nullptr;
    if (!set || count < 0) return E_FAIL;
    if (count == 0) return S_OK;
    bool anyDefaults = false;
    // One default text in any column is enough to stop the search; without one, the new rows skip
    // ApplyDefaultTexts.
    for (int i = 0; i < m_pColInfo->ColumnCount() && !anyDefaults; ++i) anyDefaults = m_pColInfo->DefaultTextAt(i);

    // The new rows are finished in a separate vector and then moved in with a single insertion, so
    // existing rows are shifted once rather than for each new row.
    std::vector<CVlxDBRecord> fresh;
    fresh.reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        fresh.push_back(NewRow());
        if (anyDefaults) fresh.back().ApplyDefaultTexts();
    }
    const auto size = static_cast<int32_t>(set->rows.size());
    // A row outside the existing ones appends: with 5 rows, both -1 and 9 insert at 5.
    if (row < 0 || row >= size) row = size;
    set->rows.insert(set->rows.begin() + row, std::make_move_iterator(fresh.begin()),
                     std::make_move_iterator(fresh.end()));
    return S_OK;
}

HRESULT CVlxDB::DeleteRows(int32_t row, int32_t count)
{
    DBRecordSet* set = IsOpenForData() ? Current() : nullptr;
    if (!set || count <= 0 || row < 0 || row >= static_cast<int32_t>(set->rows.size())) return E_FAIL;
    // The sum is made in 64 bits, as row + count could overflow, and is cut off at the last row:
    // with 5 rows, row 3 and count 10 erase rows 3 and 4.
    const int64_t end = std::min<int64_t>(static_cast<int64_t>(row) + count, static_cast<int64_t>(set->rows.size()));
    set->rows.erase(set->rows.begin() + row, set->rows.begin() + end);
    return S_OK;
}

HRESULT CVlxDB::SetRecordSetHeader(const RecordSetHeader* header)
{
    DBRecordSet* set = IsOpenForData() ? Current() : nullptr;
    if (!header || !set) return E_FAIL;
    set->header = *header;
    return S_OK;
}

HRESULT CVlxDB::GetRecordSetHeader(RecordSetHeader* header)
{
    DBRecordSet* set = IsOpenForData() ? Current() : nullptr;
    if (!header || !set) return E_FAIL;
    *header = set->header;
    return S_OK;
}

// Hands over the record sets with the current index and leaves the database with none. The change
// list is dropped because its row numbers refer to the rows that have left. AttachRecordSets takes
// such a state back.
DBRecordSetState CVlxDB::DetachRecordSets()
{
    DBRecordSetState state{std::move(m_recordSets), m_currentRecordSet};
    m_recordSets.clear();
    m_currentRecordSet = -1;
    m_changeList.clear();
    return state;
}

void CVlxDB::AttachRecordSets(DBRecordSetState state)
{
    m_recordSets = std::move(state.recordSets);
    // The index is taken over unchecked, so it must fit the record sets that come with it.
    m_currentRecordSet = state.current;
    m_changeList.clear();
}

// Unlike DeleteRecordSet, this does not ask for the open state and trims its arguments instead of
// failing. With 5 sets, first 3 and count 10 erase sets 3 and 4; a negative count erases nothing.
void CVlxDB::EraseRecordSets(int32_t first, int32_t count)
{
    first = std::clamp(first, 0, RecordSetCount());
    const int32_t end =
        static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(first) + std::max(count, 0), RecordSetCount()));
    m_recordSets.erase(m_recordSets.begin() + first, m_recordSets.begin() + end);
    if (m_currentRecordSet >= RecordSetCount()) m_currentRecordSet = RecordSetCount() - 1;
}

bool CVlxDB::KeepsValuePerRow(const DBColumn& column) { return column.key2 > 0 || column.multiRow != 0; }

// Finds the row that holds a value. Under the row zero rule, a column that does not keep a value
// per row is stored in row 0 alone, so asking for row 4 returns row 0. The requested row must
// exist all the same: with 3 rows, row 4 gives null. The pointer is valid only until rows or
// record sets are inserted or erased.
CVlxDBRecord* CVlxDB::RowAt(int32_t row, bool applyRowZeroRule, int32_t column)
{
    DBRecordSet* set = IsOpenForData() ? Current() : nullptr;
    if (!set || row < 0 || row >= static_cast<int32_t>(set->rows.size())) return nullptr;
    if (applyRowZeroRule) {
        if (column < 0 || column >= m_pColInfo->ColumnCount()) return nullptr;
        if (!KeepsValuePerRow(m_pColInfo->Column(column))) row = 0;
    }
    return &set->rows[row];
}

CVlxDBRecord* CVlxDB::ValueRow(int32_t row, int32_t column) { return RowAt(row, true, column); }

HRESULT CVlxDB::SetValueText(int32_t row, int32_t column, const char* text)
{
    CVlxDBRecord* r = ValueRow(row, column);
    return r && r->SetText(column, text) ? S_OK : E_FAIL;
}

HRESULT CVlxDB::GetValueText(int32_t row, int32_t column, std::string* text)
{
    if (text) text->clear();
    CVlxDBRecord* r = ValueRow(row, column);
    return r && r->GetText(column, text) ? S_OK : E_FAIL;
}

HRESULT CVlxDB::SetBinaryValue(int32_t row, int32_t column, const void* data, int32_t size)
{
    CVlxDBRecord* r = ValueRow(row, column);
    return r && r->SetBinary(column, data, size) ? S_OK : E_FAIL;
}

// Failure comes back as E_FAIL in place of a size. It is negative as a 32-bit integer, so callers
// must test the sign before using the result.
int32_t CVlxDB::GetBinaryValueSize(int32_t row, int32_t column)
{
    CVlxDBRecord* r = ValueRow(row, column);
    return r ? r->GetBinarySize(column) : E_FAIL;
}

HRESULT CVlxDB::GetBinaryValue(int32_t row, int32_t column, void* buffer, int32_t maxSize, int32_t* copied)
{
    CVlxDBRecord* r = ValueRow(row, column);
    return r && r->GetBinary(column, buffer, maxSize, copied) ? S_OK : E_FAIL;
}

// Returns the data pointer itself, or null when the row cannot be reached.
const void* CVlxDB::HasBinaryValue(int32_t row, int32_t column)
{
    CVlxDBRecord* r = ValueRow(row, column);
    return r ? r->GetBinaryData(column) : nullptr;
}

// Reads the given row itself, without the row zero rule that GetValueText follows. RowAt does not
// check the column in this case.
HRESULT CVlxDB::GetRowValueText(int32_t row, int32_t column, std::string* text)
{
    if (text) text->clear();
    CVlxDBRecord* r = RowAt(row, false, column);
    return r && r->GetText(column, text) ? S_OK : E_FAIL;
}

// Rebuilds the list from the current record set, row by row from the top. Without a current set it
// returns 0 and leaves the old list in place.
int32_t CVlxDB::CollectChangedCells()
{
    DBRecordSet* set = IsOpenForData() ? Current() : nullptr;
    if (!set) return 0;
    m_changeList.clear();
    for (size_t r = 0; r < set->rows.size(); ++r) set->rows[r].CollectChanges(m_changeList, static_cast<int>(r));
    return static_cast<int32_t>(m_changeList.size());
}

int32_t CVlxDB::GetChangedCellCount() const { return IsOpenForData() ? static_cast<int32_t>(m_changeList.size()) : 0; }

HRESULT CVlxDB::GetChangedCell(int32_t index, LONG* row, LONG* key1, LONG* key2) const
{
    // The column number is checked again because the list stores plain indexes, which need not fit
    // the column info in use now. On failure the outputs that were passed are set to -1.
    const bool valid = IsOpenForData() && index >= 0 && index < static_cast<int32_t>(m_changeList.size()) &&
                       m_changeList[index].column < m_pColInfo->ColumnCount();
    const DBColumn* column = valid ? &m_pColInfo->Column(m_changeList[index].column) : nullptr;
    if (row) *row = column ? m_changeList[index].row : -1;
    if (key1) *key1 = column ? column->key1 : -1;
    if (key2) *key2 = column ? column->key2 : -1;
    return column ? S_OK : E_FAIL;
}

HRESULT CVlxDB::ClearChangedCells()
{
    if (!IsOpenForData()) return E_FAIL;
    // Only the list is emptied here; the marks in the rows are left to ResetChangeMarks.
    m_changeList.clear();
    return S_OK;
}

HRESULT CVlxDB::ResetChangeMarks()
{
    if (!IsOpenForData()) return E_FAIL;
    // Goes through all record sets, whereas CollectChangedCells looks at the current one only. The
    // list is emptied too, so that it does not report cells whose marks are reset.
    for (DBRecordSet& set : m_recordSets)
        for (CVlxDBRecord& row : set.rows) row.ResetChangeMarks();
    m_changeList.clear();
    return S_OK;
}
