/*
 * Turns a picked value into the list of texts to store. LookUpAutoFill chooses the way by the
 * definition's mode: the value itself for each entry, or a row of the typed-in table, of a query
 * result or of an internal database file. The three searches look for a row whose source column
 * equals the value and collect that row's texts; without such a row they return the value alone
 * with a null entry. The writes point into the definition's field list, so the definition must
 * outlive them unchanged.
 */
#include "document/AutoFillLookup.h"

#include "common/AutoFillBase.h"
#include "common/ComponentCreation.h"
#include "database/api/IDBRecordSet.h"
#include "platform/com/ComPtr.h"
#include "services/query/api/IQueryComponent.h"

#include <cstring>

namespace {

// A path of the header block as text, whether or not a terminator was stored.
template <size_t N>
std::string HeaderPath(const char (&path)[N])
{
    return std::string(path, strnlen(path, N));
}

AutoFillWrites SourceOnly(const std::string& value) { return {AutoFillWrite{nullptr, value}}; }

// Both words of the key must match, and the first match wins; null when the field list lacks the
// source.
const AutoFillField* SourceEntry(const CAutoFillBase& definition, const LONG* sourceKey)
{
    for (const AutoFillField& entry : definition.Fields())
        if (entry.key1 == sourceKey[0] && entry.key2 == sourceKey[1]) return &entry;
    return nullptr;
}

// The index of the query's result field with the number, or -1.
LONG QueryColumn(const QueryFieldInfo* info, LONG count, int32_t number)
{
    // A null info array counts as having no fields and gives -1.
    for (LONG index = 0; info && index < count; ++index)
        if (info[index].fieldKey == number) return index;
    return -1;
}

// The query must already have been run: the search starts at the current row and only moves
// forward.
AutoFillWrites FromQueryRow(IQueryComponent& query, const CAutoFillBase& definition, const std::string& value,
                            const AutoFillField& source)
{
    const QueryFieldInfo* info = query.GetFieldInfo();
    const LONG count = query.GetFieldCount();
    // An unlinked source has no column to search and is treated like one missing from the result.
    const LONG column = source.linked ? QueryColumn(info, count, source.queryFieldId) : -1;
    if (column < 0) return SourceOnly(value);
    bool found = false;
    // IsEndOfResult is asked first so that an empty result is not read; after that a nonzero
    // MoveNext ends the walk.
    for (LONG end = query.IsEndOfResult() ? 1 : 0; end == 0; end = query.MoveNext()) {
        if (value == query.GetFieldText(column)) {
            found = true;
            break;
        }
    }
    if (!found) return SourceOnly(value);
    AutoFillWrites writes;
    // The query still stands on the matching row. The source entry is linked and has a column, so
    // at least its own text is written.
    for (const AutoFillField& entry : definition.Fields()) {
        if (!entry.linked) continue;
        const LONG from = QueryColumn(info, count, entry.queryFieldId);
        if (from >= 0) writes.push_back({&entry, query.GetFieldText(from)});
    }
    return writes;
}

} // namespace

AutoFillWrites LookUpInTable(const CAutoFillBase& definition, const LONG* sourceKey, const std::string& value)
{
    // A field's index in the list is also its column in the table, both for this search and for
    // the cells collected below.
    const int column = definition.FindFieldIndex(sourceKey[0], sourceKey[1]);
    const CAutoFillTable& table = definition.Table();
    if (column < 0) return SourceOnly(value);
    for (int row = 0; row < table.GetRowCount(); ++row) {
        const char* cell = table.GetCell(row, column);
        // A null cell is skipped first, because comparing a string with a null pointer is
        // undefined.
        if (!cell || value != cell) continue;
        AutoFillWrites writes;
        const auto& entries = definition.Fields();
        for (size_t k = 0; k < entries.size(); ++k) {
            // A field list longer than the table has no cells for its last entries.
            if (const char* text = table.GetCell(row, static_cast<int>(k))) writes.push_back({&entries[k], text});
        }
        return writes;
    }
    return SourceOnly(value);
}

std::optional<AutoFillWrites> LookUpInQuery(const CAutoFillBase& definition, const LONG* sourceKey,
                                            const std::string& value)
{
    plat::ComPtr<IQueryComponent> query;
    // A query that cannot be created or opened gives nullopt, while one that opens but fails to
    // run, or lacks the source field, still gives the value alone.
    if (FAILED(CreateQueryComponent(reinterpret_cast<IUnknown**>(query.Put()))) || !query) return std::nullopt;
    if (query->OpenQueryFile(HeaderPath(definition.Header().queryPath).c_str()) != 0) return std::nullopt;
    AutoFillWrites writes = SourceOnly(value);
    const AutoFillField* source = SourceEntry(definition, sourceKey);
    if (source && query->RunQuery(0, 1) == 0) writes = FromQueryRow(*query.Get(), definition, value, *source);
    // Both closes run on each path once the file is open. The writes hold their own copies of the
    // texts, so they stay valid afterwards.
    query->CloseResult();
    query->CloseQuery();
    return writes;
}

AutoFillWrites LookUpInDatabaseFile(const CAutoFillBase& definition, const LONG* sourceKey, const std::string& value)
{
    const AutoFillField* source = SourceEntry(definition, sourceKey);
    plat::ComPtr<IUnknown> component;
    plat::ComPtr<IDBRecordSet> data;
    // Unlike LookUpInQuery, a component or file that cannot be reached still stores the value in
    // the source field.
    if (!source || FAILED(CreateInternalDBComponent(component.Put())) || !component ||
        FAILED(component->QueryInterface(IID_IDBRecordSet, data.PutVoid())) ||
        FAILED(data->OpenFile(HeaderPath(definition.Header().databasePath).c_str(), TRUE)))
        return SourceOnly(value);
    data->Open(TRUE);

    const LONG setCount = data->GetRecordSetCount();
    const LONG wanted = definition.Header().recordSetIndex;
    const LONG column = data->FindColumnByKey(source->dataKey1, source->dataKey2);
    LONG matchSet = -1;
    LONG matchRow = -1;
    // A negative index searches all record sets, another only its own: with three sets, -1 visits
    // 0, 1 and 2, 2 visits just 2, and 3 visits none. A missing column skips the loop.
    for (LONG set = wanted < 0 ? 0 : wanted; column >= 0 && set < setCount; ++set) {
        if (SUCCEEDED(data->SetCurrentRecordSet(set))) {
            const LONG rows = data->GetRowCount();
            for (LONG row = 0; row < rows; ++row) {
                std::string text;
                if (SUCCEEDED(data->GetValueText(row, column, &text)) && text == value) {
                    matchSet = set; // the last record set holding the value wins
                    matchRow = row;
                    break;
                }
            }
        }
        if (wanted >= 0) break;
    }
    if (matchSet < 0) return SourceOnly(value);

    // The search may have gone on to later sets after the match, so the matching one is made
    // current again before its row is read.
    data->SetCurrentRecordSet(matchSet);
    AutoFillWrites writes;
    for (const AutoFillField& entry : definition.Fields()) {
        if (!entry.linked) continue;
        const LONG from = data->FindColumnByKey(entry.dataKey1, entry.dataKey2);
        std::string text;
        if (from >= 0 && SUCCEEDED(data->GetValueText(matchRow, from, &text))) writes.push_back({&entry, text});
    }
    return writes;
}

std::optional<AutoFillWrites> LookUpAutoFill(const CAutoFillBase& definition, const LONG* sourceKey,
                                             const std::string& value)
{
    switch (definition.Header().mode) {
    case kAutoFillSameValue: {
        AutoFillWrites writes;
        // Each entry gets the value here, linked or not, and the source key is not consulted.
        for (const AutoFillField& entry : definition.Fields()) writes.push_back({&entry, value});
        return writes;
    }
    case kAutoFillTable: return LookUpInTable(definition, sourceKey, value);
    case kAutoFillQueryFile: return LookUpInQuery(definition, sourceKey, value);
    case kAutoFillDatabaseFile: return LookUpInDatabaseFile(definition, sourceKey, value);
    default: return std::nullopt;
    }
}
