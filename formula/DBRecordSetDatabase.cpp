#include "formula/DBRecordSetDatabase.h"

#include "database/IDBRecordSet.h"

namespace formula {

namespace {

// A help path buffer of the interface: 260 bytes, terminated.
std::string ReadPathBuffer(const char* buffer)
{
    size_t length = 0;
    while (length < 260 && buffer[length]) ++length;
    return std::string(buffer, length);
}

} // namespace

int32_t DBRecordSetDatabase::GetColumnCount()
{
    return recordSet_->GetColumnCount();
}

bool DBRecordSetDatabase::GetColumnByIndex(int32_t index, FieldColumn* out)
{
    DBColumn column;
    if (FAILED(recordSet_->GetColumnByIndex(index, &column))) return false;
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
    return SUCCEEDED(recordSet_->GetColumnName(key1, key2, name));
}

int32_t DBRecordSetDatabase::FindColumnByKey(int32_t key1, int32_t key2)
{
    return recordSet_->FindColumnByKey(key1, key2);
}

int32_t DBRecordSetDatabase::GetRowCount()
{
    return recordSet_->GetRowCount();
}

bool DBRecordSetDatabase::GetValueText(int32_t row, int32_t column, std::string* text)
{
    return SUCCEEDED(recordSet_->GetValueText(row, column, text));
}

bool DBRecordSetDatabase::SetValueText(int32_t row, int32_t column, const std::string& text)
{
    return SUCCEEDED(recordSet_->SetValueText(row, column, text.c_str()));
}

int32_t DBRecordSetDatabase::GetCurrentRecordSet()
{
    return recordSet_->GetCurrentRecordSet();
}

int32_t DBRecordSetDatabase::GetRecordSetCount()
{
    return recordSet_->GetRecordSetCount();
}

bool DBRecordSetDatabase::SetCurrentRecordSet(int32_t index)
{
    return SUCCEEDED(recordSet_->SetCurrentRecordSet(index));
}

std::string DBRecordSetDatabase::GetHelpPath()
{
    if (!structure_) return std::string();
    char buffer[260] = {};
    structure_->GetHelpPath(buffer);
    return ReadPathBuffer(buffer);
}

std::string DBRecordSetDatabase::GetFallbackHelpPath()
{
    char buffer[260] = {};
    recordSet_->GetFallbackHelpPath(buffer);
    return ReadPathBuffer(buffer);
}

} // namespace formula
