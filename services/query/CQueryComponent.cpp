/*
 * Holds one query definition and, once it has run, the complete result in memory with a cursor on
 * one record. OpenQueryFile fills the definition, RunQuery turns it into a result, and the moving
 * and reading methods then work on that result without touching the database. A base folder has to
 * be set before the open it is meant for. The cursor runs from -1, before the first record, to the
 * record count, past the last. Opening, running and moving return 0 on success and 1 otherwise,
 * but only opening and running change the last error.
 */
#include "services/query/CQueryComponent.h"

#include "platform/com/Server.h"
#include "platform/core/RegularFile.h"
#include "services/query/DatabaseLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcSiftly, "vellumix.siftly")

// Query files are a few lines; anything larger is not one.
constexpr size_t kMaxQueryFileBytes = size_t{1} << 20;

} // namespace

HRESULT CreateQueryComponentObject(REFCLSID clsid, REFIID iid, void** out)
{
    return plat::com::CreateObject<CQueryComponent>(clsid, iid, out);
}

// The address leaves as void*, so each cast must select the right base first. IUnknown is answered
// through one fixed base, since COM identifies an object by that pointer.
void* CQueryComponent::FindInterface(REFIID iid)
{
    if (iid == IID_IUnknown || iid == IID_IQueryComponent) return static_cast<IQueryComponent*>(this);
    if (iid == IID_IErrorSource) return static_cast<IErrorSource*>(this);
    return nullptr;
}

HRESULT CQueryComponent::GetLastErrorInfo(char** message, int64_t* offset) { return m_lastError.Get(message, offset); }

// Returns the failure code itself, so a caller can record the reason and leave in one statement.
LONG CQueryComponent::Fail(std::string error)
{
    m_lastError.Set(lcSiftly(), std::move(error));
    return 1;
}

// Clears the message so that an earlier failure is not read as belonging to this call.
LONG CQueryComponent::Succeed()
{
    m_lastError.Clear();
    return 0;
}

LONG CQueryComponent::OpenQueryFile(const char* pathOrText)
{
    // Closing comes before any check, so a failed open leaves no query open instead of the
    // previous one.
    CloseQuery();
    if (!pathOrText || !*pathOrText) return Fail("No query given");
    const QString argument = QString::fromUtf8(pathOrText);
    const QFileInfo file(argument);
    std::string text;
    std::string folder = m_baseFolder.empty() ? QDir::currentPath().toStdString() : m_baseFolder;
    // An argument that names no file is taken as query text. A mistyped path such as nofile.txt
    // therefore ends in Parse's "Not a query" error, having one line and no statement.
    if (file.isFile()) {
        const plat::RegularFileContent content = plat::ReadRegularFile(pathOrText, kMaxQueryFileBytes);
        if (!content.bytes) return Fail("Cannot read the query file: " + content.error);
        text.assign(content.bytes->begin(), content.bytes->end());
        // A query file looks for its database beside itself; the base folder applies only to query
        // text.
        folder = file.absolutePath().toStdString();
    } else {
        text = pathOrText;
    }
    std::string error;
    m_definition = QueryDefinition::Parse(text, folder, error);
    if (!m_definition) return Fail(std::move(error));
    return Succeed();
}

LONG CQueryComponent::CloseQuery()
{
    CloseResult();
    m_definition.reset();
    return 0;
}

LONG CQueryComponent::SetBaseFolder(const char* folder)
{
    m_baseFolder = folder ? folder : "";
    return 0;
}

// The pointer is valid until the query is closed or another is opened. The path is the one found
// on opening; RunQuery resolves the name again without updating it.
const char* CQueryComponent::GetDatabasePath() { return m_definition ? m_definition->databasePath.c_str() : ""; }

const char* CQueryComponent::GetStatement() { return m_definition ? m_definition->statement.c_str() : ""; }

const char* CQueryComponent::GetLastErrorText() { return m_lastError.Message().c_str(); }

bool CQueryComponent::FieldInRange(LONG field) const
{
    return m_result && field >= 0 && field < m_result->FieldCount();
}

// QueryResult indexes its vectors unchecked, so this test and FieldInRange must come before a
// value is read.
bool CQueryComponent::Positioned() const { return m_result && m_current >= 0 && m_current < m_result->RecordCount(); }

const char* CQueryComponent::GetFieldName(LONG field)
{
    return FieldInRange(field) ? m_result->FieldName(field).c_str() : "";
}

// Ignores case, and the lowest index wins: with columns ID and id, either name gives the first.
LONG CQueryComponent::FindField(const char* name)
{
    if (!m_result || !name) return -1;
    const QString wanted = QString::fromUtf8(name);
    for (int i = 0; i < m_result->FieldCount(); ++i)
        if (QString::fromStdString(m_result->FieldName(i)).compare(wanted, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// FALSE also covers a missing record or a field out of range, so it does not prove that a value
// exists.
BOOL CQueryComponent::IsFieldNull(LONG field)
{
    return Positioned() && FieldInRange(field) && !m_result->Value(m_current, field);
}

BOOL CQueryComponent::IsOpen() { return m_definition.has_value(); }

BOOL CQueryComponent::HasResult() { return m_result.has_value(); }

// Both arguments are ignored. The old result goes first, so a failed run leaves none.
LONG CQueryComponent::RunQuery(LONG, LONG)
{
    CloseResult();
    if (!m_definition) return Fail("No query is open");
    // Resolved again: a link may have been changed since the query was opened.
    std::string error;
    const auto path = ResolveDatabaseInFolder(m_definition->folder, m_definition->databaseName, error);
    if (path) m_result = QueryResult::Run(*path, m_definition->statement, m_limits, error);
    // Catches an unresolved path as well as a failed run; either has already filled error.
    if (!m_result) return Fail(std::move(error));
    m_current = m_result->RecordCount() > 0 ? 0 : -1;
    return Succeed();
}

LONG CQueryComponent::CloseResult()
{
    m_result.reset();
    m_current = -1;
    return 0;
}

LONG CQueryComponent::MoveFirst()
{
    if (!m_result || m_result->RecordCount() == 0) return 1;
    m_current = 0;
    return 0;
}

LONG CQueryComponent::MoveLast()
{
    if (!m_result || m_result->RecordCount() == 0) return 1;
    m_current = m_result->RecordCount() - 1;
    return 0;
}

// With three records, moving on from 2 sets the cursor to 3 and returns 1. Further calls leave it
// at 3, and MovePrevious returns to 2.
LONG CQueryComponent::MoveNext()
{
    if (!m_result) return 1;
    if (m_current < m_result->RecordCount()) ++m_current;
    return m_current < m_result->RecordCount() ? 0 : 1;
}

// Moving back from record 0 leaves the cursor at -1, from where MoveNext reaches record 0 again.
LONG CQueryComponent::MovePrevious()
{
    if (!m_result || m_current <= 0) {
        m_current = -1;
        return 1;
    }
    --m_current;
    return 0;
}

// SQL NULL and an empty text both read as ""; IsFieldNull tells them apart. The pointer lasts as
// long as the result.
const char* CQueryComponent::GetFieldText(LONG field)
{
    if (!Positioned() || !FieldInRange(field)) return "";
    const auto& value = m_result->Value(m_current, field);
    return value ? value->c_str() : "";
}

LONG CQueryComponent::GetFieldCount() { return m_result ? m_result->FieldCount() : 0; }

LONG CQueryComponent::GetRecordCount() { return m_result ? m_result->RecordCount() : 0; }

LONG CQueryComponent::GetCurrentRecord() { return Positioned() ? m_current : -1; }

// Also true before the first record and when there is no result.
BOOL CQueryComponent::IsEndOfResult() { return !Positioned(); }

const QueryFieldInfo* CQueryComponent::GetFieldInfo() { return m_result ? m_result->FieldInfo() : nullptr; }
