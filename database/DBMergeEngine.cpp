/*
 * Fills a database's record sets from another database object or from an open query. A merge first
 * pairs up the columns both sides have, then copies one record set after another. A query import
 * first resolves its links to column and field indexes, then turns each record into a row. Both do
 * their writing inside a DBRecordSetTransaction that is committed only on success, so an early
 * return or break puts the old record sets back. Reasons for refused arguments are left on the
 * database with SetError.
 */
#include "database/DBMergeEngine.h"

#include "database/CVlxDB.h"
#include "database/DBLibrary.h"
#include "database/DBRecordSetTransaction.h"
#include "platform/com/ComPtr.h"
#include "services/query/api/IQueryComponent.h"

#include <string>
#include <vector>

namespace {

struct ColumnPair {
    int32_t here;
    int32_t there;
    // Points into the target's own column list, so the pairs hold only while that list is
    // unchanged; the copying touches record sets and values, not columns.
    const DBColumn* column;
};

std::vector<ColumnPair> MatchColumns(CVlxDB& db, IDBRecordSet& other)
{
    std::vector<ColumnPair> pairs;
    const CColInfo& info = db.ColInfo();
    DBColumn otherColumn;
    for (int i = 0; i < info.ColumnCount(); ++i) {
        const DBColumn& c = info.Column(i);
        LONG there = other.FindColumnByKey(c.key1, c.key2);
        // The name is tried only when the key finds nothing. A column found by key but of another
        // type is dropped without a second try by name.
        if (there < 0) there = other.FindColumnByName(c.name.c_str());
        if (there < 0 || FAILED(other.GetColumnByIndex(there, &otherColumn)) || otherColumn.type != c.type) continue;
        pairs.push_back({i, there, &c});
    }
    return pairs;
}

HRESULT CopyRecordSets(CVlxDB& db, IDBRecordSet& other, const std::vector<ColumnPair>& pairs,
                       DBRecordSetTransaction& transaction)
{
    const LONG count = other.GetRecordSetCount();
    std::string text;
    for (LONG i = 0; i < count; ++i) {
        HRESULT hr;
        RecordSetHeader header;
        // The order matters: the header, row and value calls carry no record-set index and act on
        // the current set, so both sides must be moved to the right set first.
        if (FAILED(hr = transaction.InsertRecordSet(-1)) || FAILED(hr = other.SetCurrentRecordSet(i)) ||
            FAILED(hr = other.GetRecordSetHeader(&header)) || FAILED(hr = db.SetRecordSetHeader(&header)))
            return hr;
        const LONG rows = other.GetRowCount();
        if (FAILED(hr = db.InsertRows(-1, rows))) return hr;
        for (LONG j = 0; j < rows; ++j) {
            for (const ColumnPair& p : pairs) {
                // Columns without a value per row are copied once, at row 0. With 3 rows, such a
                // column is written once and a per-row column 3 times.
                if (j != 0 && !CVlxDB::KeepsValuePerRow(*p.column)) continue;
                if (p.column->type == 0) {
                    if (FAILED(hr = other.GetValueText(j, p.there, &text)) ||
                        FAILED(hr = db.SetValueText(j, p.here, text.c_str())))
                        return hr;
                    continue;
                }
                const LONG size = other.GetBinaryValueSize(j, p.there);
                const void* block = size > 0 ? other.HasBinaryValue(j, p.there) : nullptr;
                if (block && FAILED(hr = db.SetBinaryValue(j, p.here, block, size))) return hr;
            }
        }
    }
    return S_OK;
}

} // namespace

namespace DBMerge {

HRESULT FromDatabase(CVlxDB& db, IUnknown* otherDatabase)
{
    plat::ComPtr<IDBRecordSet> other;
    if (!otherDatabase || FAILED(otherDatabase->QueryInterface(IID_IDBRecordSet, other.PutVoid()))) {
        db.SetError("The object given is not a database");
        return E_FAIL;
    }
    // Merging a database into itself would empty it before reading it.
    if (other.Get() == db.RecordSet()) return S_OK;

    const std::vector<ColumnPair> pairs = MatchColumns(db, *other.Get());
    // Copying moves the other database's current record set, so its position is noted here and put
    // back below, after failure too; -1 means there is none to restore.
    const LONG otherCurrent = other->GetCurrentRecordSet();
    HRESULT hr;
    {
        DBWaitCursor wait;
        DBRecordSetTransaction transaction(db, true);
        hr = CopyRecordSets(db, *other.Get(), pairs, transaction);
        if (SUCCEEDED(hr)) transaction.Commit();
    }
    if (otherCurrent >= 0) other->SetCurrentRecordSet(otherCurrent);
    return hr;
}

HRESULT FromQuery(CVlxDB& db, IUnknown* queryObject, const QueryLink* links, LONG linkCount, LONG groupField)
{
    // No links means nothing to do: this succeeds before the pointers are checked and leaves the
    // existing record sets alone.
    if (linkCount == 0) return S_OK;
    if (!queryObject || !links || linkCount < 0) {
        db.SetError("No query or no links given");
        return E_FAIL;
    }
    plat::ComPtr<IQueryComponent> query;
    if (FAILED(queryObject->QueryInterface(IID_IQueryComponent, query.PutVoid()))) {
        db.SetError("The object given is not a query component");
        return E_FAIL;
    }
    const LONG fieldCount = query->GetFieldCount();

    struct Taken {
        int32_t column;
        LONG field;
    };
    std::vector<Taken> taken;
    for (LONG i = 0; i < linkCount; ++i) {
        const int column = db.ColInfo().FindColumnInAnyState(links[i].key1, links[i].key2);
        // Links to an unknown column or an out-of-range field are passed over, so the loop below
        // can use both indexes unchecked.
        if (column >= 0 && links[i].queryField >= 0 && links[i].queryField < fieldCount)
            taken.push_back({column, links[i].queryField});
    }

    DBWaitCursor wait;
    const bool grouping = groupField >= 0 && groupField < fieldCount;
    DBRecordSetTransaction transaction(db, true);
    HRESULT hr = S_OK;
    std::string previous;
    bool first = true;
    for (LONG moved = query->MoveFirst(); moved == 0; moved = query->MoveNext()) {
        bool newSet = true;
        if (grouping) {
            std::string value = query->GetFieldText(groupField);
            // Only neighbouring records are compared: group values A, A, B, A give three record
            // sets. The first flag is needed because an empty first value would equal the initial
            // previous. Without grouping, each record starts its own set.
            newSet = first || value != previous;
            previous = std::move(value);
        }
        first = false;
        if (newSet && FAILED(hr = transaction.InsertRecordSet(-1))) break;
        if (FAILED(hr = db.InsertRows(-1, 1))) break;
        const int32_t row = db.GetRowCount() - 1;
        for (const Taken& t : taken) {
            const DBColumn& column = db.ColInfo().Column(t.column);
            // Only text columns are filled from a query, and those without a value per row only
            // from the record that starts the set.
            if (column.type != 0 || (!newSet && !CVlxDB::KeepsValuePerRow(column))) continue;
            if (FAILED(hr = db.SetValueText(row, t.column, query->GetFieldText(t.field)))) break;
        }
        // The break above leaves just the column loop; this one ends the import before the commit.
        if (FAILED(hr)) break;
    }
    if (SUCCEEDED(hr)) transaction.Commit();
    return hr;
}

} // namespace DBMerge
