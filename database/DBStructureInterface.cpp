/*
 * Passes calls on the structure interface to the database object and its column information.
 * Columns may be added, deleted, renamed, grouped or given options only while the database is
 * closed; opening it fixes the layout that its records use. Column text and the multi-row flag can
 * be set in either state. Most methods just turn a yes or no from the column information into S_OK
 * or E_FAIL.
 */
#include "database/DBStructureInterface.h"

#include "database/CVlxDB.h"
#include "database/DBLibrary.h"
#include "database/DBStream.h"
#include "platform/archive/Archive.h"

namespace {

HRESULT Result(bool ok) { return ok ? S_OK : E_FAIL; }

// The merge engine copies type 0 as text and the other type as binary, so a further type would
// need handling there too.
bool ValidType(LONG type) { return type == 0 || type == 1; }

} // namespace

HRESULT CVlxDBStructure::QueryInterface(REFIID iid, void** out) { return m_db.QueryInterfaceImpl(iid, out); }
ULONG CVlxDBStructure::AddRef() { return m_db.AddRefImpl(); }
ULONG CVlxDBStructure::Release() { return m_db.ReleaseImpl(); }

bool CVlxDBStructure::Closed() const { return m_db.OpenState() == kDBStateClosed; }

HRESULT CVlxDBStructure::Open(BOOL state) { return m_db.Open(state); }
LONG CVlxDBStructure::IsOpen() { return m_db.OpenState(); }
LONG CVlxDBStructure::GetColumnCount() { return m_db.ColInfo().ColumnCount(); }

HRESULT CVlxDBStructure::GetColumnName(LONG key1, LONG key2, std::string* name)
{
    return m_db.GetColumnName(key1, key2, name);
}

HRESULT CVlxDBStructure::GetColumnNameByIndex(LONG index, std::string* name)
{
    return m_db.GetColumnNameByIndex(index, name);
}

HRESULT CVlxDBStructure::Serialize(plat::Archive* archive)
{
    if (!archive) return E_FAIL;
    if (archive->IsStoring()) {
        // A closed database loses its record sets after this, as Store clears them.
        DBStream::Store(m_db, *archive);
        return S_OK;
    }
    // The host learns of a damaged stream by the exception, and why from IErrorSource.
    try {
        DBStream::Load(m_db, *archive);
    } catch (const std::exception& e) {
        m_db.SetErrorFrom(e, "Damaged database stream");
        // Passed on after the reason is recorded; returning E_FAIL instead would hide the damage
        // from a host that waits for the exception.
        throw;
    }
    m_db.ClearError();
    return S_OK;
}

HRESULT CVlxDBStructure::SetHelpPath(const char* path)
{
    dblib::SetHelpPath(path);
    return S_OK;
}

HRESULT CVlxDBStructure::GetHelpPath(char* buffer260)
{
    dblib::GetHelpPath(buffer260);
    return S_OK;
}

HRESULT CVlxDBStructure::GetColumnByIndex(LONG index, DBColumn* out)
{
    return Result(m_db.ColInfo().GetColumnByIndex(index, out));
}

HRESULT CVlxDBStructure::AddColumn(LONG type, LONG key1, LONG key2, const char* name)
{
    // The type is checked here because the column information is given the record as it stands. A
    // null name becomes an empty one.
    if (!Closed() || !ValidType(type)) return E_FAIL;
    DBColumn column;
    column.type = type;
    column.key1 = key1;
    column.key2 = key2;
    column.name = name ? name : "";
    return Result(m_db.ColInfo().AddColumn(column));
}

HRESULT CVlxDBStructure::AddColumnRecord(const DBColumn* column)
{
    if (!Closed() || !column || !ValidType(column->type)) return E_FAIL;
    return Result(m_db.ColInfo().AddColumn(*column));
}

HRESULT CVlxDBStructure::DeleteColumn(LONG key1, LONG key2)
{
    if (!Closed() || !m_db.ColInfo().DeleteColumn(key1, key2)) return E_FAIL;
    // Reached only when the column was really deleted, so a failed call leaves the captions alone.
    m_db.DeleteCaption(key1);
    return S_OK;
}

HRESULT CVlxDBStructure::RenameColumn(LONG key1, LONG key2, const char* name)
{
    if (!Closed()) return E_FAIL;
    // A negative key2 addresses the caption stored under key1, not a column: (7, -1) sets the
    // caption of 7, while (7, 0) renames a column.
    if (key2 < 0) return m_db.SetCaption(key1, name);
    return Result(m_db.ColInfo().RenameColumn(key1, key2, name));
}

HRESULT CVlxDBStructure::GetColumnByKey(LONG key1, LONG key2, DBColumn* out)
{
    // Answers only while closed; the record-set interface has a method of this name without that
    // limit.
    return Result(Closed() && m_db.ColInfo().GetColumn(key1, key2, out));
}

// Reading an option works in either state, while setting one needs the database closed.
LONG CVlxDBStructure::GetColumnOption(LONG key1, LONG key2) { return m_db.ColInfo().GetOption(key1, key2); }

HRESULT CVlxDBStructure::SetColumnOption(LONG key1, LONG key2, LONG value)
{
    return Result(Closed() && m_db.ColInfo().SetOption(key1, key2, value));
}

HRESULT CVlxDBStructure::JoinColumnGroup(LONG key1, LONG key2, LONG toKey1, LONG toKey2)
{
    return Result(Closed() && m_db.ColInfo().JoinGroup(key1, key2, toKey1, toKey2));
}

HRESULT CVlxDBStructure::SplitColumnGroup(LONG key1, LONG key2)
{
    return Result(Closed() && m_db.ColInfo().SplitGroup(key1, key2));
}

HRESULT CVlxDBStructure::SetColumnText(LONG key1, LONG key2, const char* text)
{
    return Result(m_db.ColInfo().SetText(key1, key2, text));
}

HRESULT CVlxDBStructure::GetColumnText(LONG key1, LONG key2, std::string* text)
{
    return Result(m_db.ColInfo().GetText(key1, key2, text));
}

HRESULT CVlxDBStructure::SetColumnMultiRow(LONG key1, LONG key2, LONG flag)
{
    if (key2 != 0) return S_OK; // table columns keep one value per row anyway
    // Found in any state, so the flag can be changed while the database is open or closed.
    const int index = m_db.ColInfo().FindColumnInAnyState(key1, 0);
    if (index < 0) return E_FAIL;
    m_db.ColInfo().SetMultiRow(index, flag);
    return S_OK;
}

BOOL CVlxDBStructure::IsColumnMultiRow(LONG key1, LONG key2)
{
    // Any nonzero key2 gives 1 without looking the column up, even for a key pair that does not
    // exist; with key2 0 an unknown column gives 0.
    if (key2 != 0) return 1;
    const int index = m_db.ColInfo().FindColumnInAnyState(key1, 0);
    return index >= 0 && m_db.ColInfo().Column(index).multiRow != 0;
}
