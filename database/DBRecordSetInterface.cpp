/*
 * Passes calls on the record-set interface to the database object behind it, which holds all the
 * state. Opening, column names and serializing go through the object's structure interface, values
 * and record sets straight to the object, and files, merges and imports to their engines.
 * Operations that load or import run inside Recorded, so after a failure the object can tell why,
 * and after a success it holds no stale reason. Data calls expect the database to be open for
 * data; the merge and the query import check this themselves.
 */
#include "database/DBRecordSetInterface.h"

#include "database/CVlxDB.h"
#include "database/DBDataFlows.h"
#include "database/DBDialogs.h"
#include "database/DBFormFile.h"
#include "database/DBLibrary.h"
#include "database/DBMergeEngine.h"
#include "database/DBStream.h"

namespace {

// Runs a load or import that records why it failed: a success clears the record, and a
// failure that set no reason of its own gets the general one.
template <class Operation>
HRESULT Recorded(CVlxDB& db, const char* general, Operation operation)
{
    // Cleared first so that the IsSet test below sees only a reason set by this operation, not one
    // left by an earlier call.
    db.ClearError();
    const HRESULT hr = operation();
    // A successful operation may still have set a reason on its way, as when OpenFile fails with
    // the database format and then loads the file as a form.
    if (SUCCEEDED(hr)) db.ClearError();
    else if (!db.Error().IsSet()) db.SetError(general);
    return hr;
}

} // namespace

// Identity and reference counting belong to the database object: a reference taken here is one on
// the whole object, and this class keeps no count of its own.
HRESULT CVlxDBRecordSet::QueryInterface(REFIID iid, void** out) { return m_db.QueryInterfaceImpl(iid, out); }
ULONG CVlxDBRecordSet::AddRef() { return m_db.AddRefImpl(); }
ULONG CVlxDBRecordSet::Release() { return m_db.ReleaseImpl(); }

HRESULT CVlxDBRecordSet::Open(BOOL state) { return m_db.Structure()->Open(state); }
LONG CVlxDBRecordSet::IsOpen() { return m_db.Structure()->IsOpen(); }
LONG CVlxDBRecordSet::GetColumnCount() { return m_db.Structure()->GetColumnCount(); }

HRESULT CVlxDBRecordSet::GetColumnName(LONG key1, LONG key2, std::string* name)
{
    return m_db.Structure()->GetColumnName(key1, key2, name);
}

HRESULT CVlxDBRecordSet::GetColumnNameByIndex(LONG index, std::string* name)
{
    return m_db.Structure()->GetColumnNameByIndex(index, name);
}

HRESULT CVlxDBRecordSet::Serialize(plat::Archive* archive) { return m_db.Structure()->Serialize(archive); }

HRESULT CVlxDBRecordSet::SetFallbackHelpPath(const char* path)
{
    // The path goes to the library without the database object, so it is not a setting of this one
    // database.
    dblib::SetFallbackHelpPath(path);
    return S_OK;
}

HRESULT CVlxDBRecordSet::GetFallbackHelpPath(char* buffer260)
{
    dblib::GetFallbackHelpPath(buffer260);
    return S_OK;
}

HRESULT CVlxDBRecordSet::ClearAllRecordSets()
{
    m_db.ClearAllRecordSets();
    return S_OK;
}

HRESULT CVlxDBRecordSet::SetCurrentRecordSet(LONG index) { return m_db.SetCurrentRecordSet(index); }

// Gives -1 unless the database is open for data. DBMerge::FromDatabase relies on this when it
// decides whether there is a position to restore.
LONG CVlxDBRecordSet::GetCurrentRecordSet() { return m_db.IsOpenForData() ? m_db.CurrentRecordSet() : -1; }

LONG CVlxDBRecordSet::GetRecordSetCount() { return m_db.RecordSetCount(); }
HRESULT CVlxDBRecordSet::InsertRecordSet(LONG index) { return m_db.InsertRecordSet(index); }
HRESULT CVlxDBRecordSet::DeleteRecordSet(LONG index) { return m_db.DeleteRecordSet(index); }
LONG CVlxDBRecordSet::GetRowCount() { return m_db.GetRowCount(); }
LONG CVlxDBRecordSet::FindColumnByKey(LONG key1, LONG key2) { return m_db.ColInfo().FindColumn(key1, key2); }
LONG CVlxDBRecordSet::FindColumnByName(const char* name) { return m_db.ColInfo().FindColumnByName(name); }
HRESULT CVlxDBRecordSet::InsertRows(LONG row, LONG count) { return m_db.InsertRows(row, count); }
HRESULT CVlxDBRecordSet::DeleteRows(LONG row, LONG count) { return m_db.DeleteRows(row, count); }

HRESULT CVlxDBRecordSet::SetValueText(LONG row, LONG column, const char* text)
{
    return m_db.SetValueText(row, column, text);
}

HRESULT CVlxDBRecordSet::GetValueText(LONG row, LONG column, std::string* text)
{
    return m_db.GetValueText(row, column, text);
}

HRESULT CVlxDBRecordSet::SetBinaryValue(LONG row, LONG column, const void* data, LONG size)
{
    return m_db.SetBinaryValue(row, column, data, size);
}

LONG CVlxDBRecordSet::GetBinaryValueSize(LONG row, LONG column) { return m_db.GetBinaryValueSize(row, column); }

HRESULT CVlxDBRecordSet::GetBinaryValue(LONG row, LONG column, void* buffer, LONG maxSize, LONG* copied)
{
    return m_db.GetBinaryValue(row, column, buffer, maxSize, copied);
}

// Returns the data pointer itself, not a flag. The merge engine reads GetBinaryValueSize bytes
// from it, so the two calls must name the same cell.
const void* CVlxDBRecordSet::HasBinaryValue(LONG row, LONG column) { return m_db.HasBinaryValue(row, column); }

HRESULT CVlxDBRecordSet::ShowDataDialog()
{
    if (!m_db.IsOpenForData() || m_db.ColInfo().ColumnCount() == 0) return E_FAIL;
    // The dialog works on the live database and may leave another record set current or fewer of
    // them. Afterwards the old position is restored, cut to the last set: with 4 current and 3
    // sets left it becomes 2, and with none left -1.
    const int32_t current = m_db.CurrentRecordSet();
    DBDialogs::RunShowData(m_db);
    m_db.SetCurrentRecordSetDirect(current < m_db.RecordSetCount() ? current : m_db.RecordSetCount() - 1);
    return S_OK;
}

LONG CVlxDBRecordSet::GetColumnOptionByIndex(LONG index) { return m_db.ColInfo().GetOptionByIndex(index); }

HRESULT CVlxDBRecordSet::ImportData(const char* fileName, LONG* mode)
{
    // The general text is used only if the import engine gave no reason of its own.
    return Recorded(m_db, "The import failed", [&] { return DBDataFlows::ImportData(m_db, fileName, mode); });
}

// Runs outside Recorded, so the error record is neither cleared nor given a general reason here.
HRESULT CVlxDBRecordSet::ExportData(const char* fileName) { return DBDataFlows::ExportData(m_db, fileName); }

HRESULT CVlxDBRecordSet::OpenFile(const char* path, BOOL formFile)
{
    // The database format is tried first and the form format only after it failed. A failed first
    // try leaves the columns and record sets as they were, so the second starts from the same
    // state.
    return Recorded(m_db, "The file could not be opened", [&] {
        if (SUCCEEDED(DBStream::OpenFile(m_db, path))) return S_OK;
        // Not a database file: the reason stands unless the file is a form of the component's.
        if (!path || !DBFormFile::Check(path, formFile)) return E_FAIL;
        return DBFormFile::Load(m_db, path, formFile);
    });
}

// Failure shows only in the return value; DBStream::SaveFile records no reason, unlike OpenFile.
HRESULT CVlxDBRecordSet::SaveFile(const char* path) { return DBStream::SaveFile(m_db, path); }

HRESULT CVlxDBRecordSet::SetTrackChanges(BOOL on)
{
    m_db.SetTrackChanges(on);
    return S_OK;
}

LONG CVlxDBRecordSet::CollectChangedCells() { return m_db.CollectChangedCells(); }
LONG CVlxDBRecordSet::GetChangedCellCount() { return m_db.GetChangedCellCount(); }

HRESULT CVlxDBRecordSet::GetChangedCell(LONG index, LONG* row, LONG* key1, LONG* key2)
{
    return m_db.GetChangedCell(index, row, key1, key2);
}

HRESULT CVlxDBRecordSet::ClearChangedCells() { return m_db.ClearChangedCells(); }
HRESULT CVlxDBRecordSet::ResetChangeMarks() { return m_db.ResetChangeMarks(); }
HRESULT CVlxDBRecordSet::SetRecordSetHeader(const RecordSetHeader* header) { return m_db.SetRecordSetHeader(header); }
HRESULT CVlxDBRecordSet::GetRecordSetHeader(RecordSetHeader* header) { return m_db.GetRecordSetHeader(header); }

HRESULT CVlxDBRecordSet::GetRowValueText(LONG row, LONG column, std::string* text)
{
    return m_db.GetRowValueText(row, column, text);
}

HRESULT CVlxDBRecordSet::DuplicateRecordSet() { return m_db.DuplicateRecordSet(); }

HRESULT CVlxDBRecordSet::GetColumnByIndex(LONG index, DBColumn* out)
{
    return m_db.Structure()->GetColumnByIndex(index, out);
}

HRESULT CVlxDBRecordSet::GetColumnByKey(LONG key1, LONG key2, DBColumn* out)
{
    // Asks the column information directly. The structure interface's method of the same name
    // answers only while the database is closed, whereas this one has no such condition.
    return m_db.ColInfo().GetColumn(key1, key2, out) ? S_OK : E_FAIL;
}

HRESULT CVlxDBRecordSet::MergeFrom(IUnknown* otherDatabase)
{
    // The open check sits inside the operation because Recorded clears the error first; a reason
    // set before that would be lost.
    return Recorded(m_db, "The merge failed", [&] {
        if (!m_db.IsOpenForData()) {
            m_db.SetError("The database is not open for data");
            return E_FAIL;
        }
        return DBMerge::FromDatabase(m_db, otherDatabase);
    });
}

HRESULT CVlxDBRecordSet::ImportFromQuery(IUnknown* query, const QueryLink* links, LONG linkCount, LONG groupField)
{
    // Works like MergeFrom. A call with a link count of 0 succeeds without changing the record
    // sets, and so also clears the error record.
    return Recorded(m_db, "The import from the query failed", [&] {
        if (!m_db.IsOpenForData()) {
            m_db.SetError("The database is not open for data");
            return E_FAIL;
        }
        return DBMerge::FromQuery(m_db, query, links, linkCount, groupField);
    });
}
