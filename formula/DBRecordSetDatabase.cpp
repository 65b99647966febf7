/*
 * Serves the formula engine's database calls from the record-set, structure and column-header
 * interfaces. Calls go straight through to the borrowed pointers and nothing is cached here, so
 * rows, columns and the current record set are whatever the interface holds at that moment.
 * Failure codes become false or an empty text. The record set must be non-null and outlive this
 * object, while structure and headers may be null.
 */
#include "formula/DBRecordSetDatabase.h"

#include "database/api/IDBRecordSet.h"
#include "document/api/ITableColumnHeaders.h"

namespace formula {

namespace {

// A help path buffer of the interface: 260 bytes, terminated.
std::string ReadPathBuffer(const char* buffer)
{
    // The scan ends at 260 even when no terminator is found, so a path filling the buffer comes
    // back with 260 bytes and nothing past it is read.
    size_t length = 0;
    while (length < 260 && buffer[length]) ++length;
    return std::string(buffer, length);
}

} // namespace

int32_t DBRecordSetDatabase::GetColumnCount() { return m_recordSet->GetColumnCount(); }

bool DBRecordSetDatabase::GetColumnByIndex(int32_t index, FieldColumn* out)
{
    DBColumn column;
    // The fields are copied only after success, so a failed call leaves out untouched.
    if (FAILED(m_recordSet->GetColumnByIndex(index, &column))) return false;
    out->type = column.type;
    out->name = column.name;
    out->key1 = column.key1;
    out->key2 = column.key2;
    out->group = column.group;
    out->option = column.option;
    out->multiRow = column.multiRow;
    return true;
}

bool DBRecordSetDatabase::GetColumnName(int32_t key1, int32_t key2, std::string* name)
{
    return SUCCEEDED(m_recordSet->GetColumnName(key1, key2, name));
}

int32_t DBRecordSetDatabase::FindColumnByKey(int32_t key1, int32_t key2)
{
    return m_recordSet->FindColumnByKey(key1, key2);
}

int32_t DBRecordSetDatabase::GetRowCount() { return m_recordSet->GetRowCount(); }

bool DBRecordSetDatabase::GetValueText(int32_t row, int32_t column, std::string* text)
{
    return SUCCEEDED(m_recordSet->GetValueText(row, column, text));
}

bool DBRecordSetDatabase::SetValueText(int32_t row, int32_t column, const std::string& text)
{
    return SUCCEEDED(m_recordSet->SetValueText(row, column, text.c_str()));
}

int32_t DBRecordSetDatabase::GetCurrentRecordSet() { return m_recordSet->GetCurrentRecordSet(); }

int32_t DBRecordSetDatabase::GetRecordSetCount() { return m_recordSet->GetRecordSetCount(); }

bool DBRecordSetDatabase::SetCurrentRecordSet(int32_t index)
{
    return SUCCEEDED(m_recordSet->SetCurrentRecordSet(index));
}

std::string DBRecordSetDatabase::GetHelpPath()
{
    if (!m_structure) return std::string();
    // Zero-filled because the call's result is not looked at: if nothing is written, the path
    // reads as empty.
    char buffer[260] = {};
    m_structure->GetHelpPath(buffer);
    return ReadPathBuffer(buffer);
}

std::string DBRecordSetDatabase::GetColumnHeader(int32_t key1, int32_t key2)
{
    std::string text;
    // Unknown headers and a failed call look the same to the caller: both give the empty text, and
    // anything a failed call left in text is dropped.
    if (!m_headers || FAILED(m_headers->GetColumnHeader(key1, key2, &text))) return {};
    return text;
}

std::string DBRecordSetDatabase::GetFallbackHelpPath()
{
    char buffer[260] = {};
    m_recordSet->GetFallbackHelpPath(buffer);
    return ReadPathBuffer(buffer);
}

} // namespace formula
