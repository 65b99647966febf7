/*
 * Copies record sets into a database from another database, a form file or a query result,
 * following links between source fields and the database's columns. BuildLinks prepares the list,
 * the Import dialog edits it in place together with range and option, and TakenLinks then keeps
 * the links that are really used. FromFile copies whole record sets through CopyFromSource, while
 * FromQueryFile turns each query record into a row and can group rows into sets. Both insert
 * through a DBRecordSetTransaction that is committed only when every step succeeded, and both
 * record the reason for a failure on the database.
 */
#include "database/DBImportEngine.h"

#include "database/CVlxDB.h"
#include "database/DBDialogs.h"
#include "database/DBFormFile.h"
#include "database/DBLibrary.h"
#include "database/DBRecordSetTransaction.h"
#include "database/DBStream.h"
#include "database/DBStrings.h"
#include "database/DBText.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/Runtime.h"
#include "platform/com/TaskMemory.h"
#include "services/query/api/IQueryComponent.h"

#include <QString>

namespace {

// A link that passed the range checks. The column pointer refers into the database's column info,
// so the columns must not change while the links are in use.
struct TakenLink {
    int32_t source;
    int32_t target;
    const DBColumn* column;
};

std::vector<TakenLink> TakenLinks(const CVlxDB& db, const std::vector<ImportLink>& links)
{
    std::vector<TakenLink> taken;
    // A negative index on either side marks a link without a partner, and such links are dropped
    // here so the copy loops need no checks of their own.
    for (const ImportLink& l : links)
        if (l.sourceIndex >= 0 && l.columnIndex >= 0 && l.columnIndex < db.ColInfo().ColumnCount())
            taken.push_back({l.sourceIndex, l.columnIndex, &db.ColInfo().Column(l.columnIndex)});
    return taken;
}

LONG OptionFrom(int32_t chosen)
{
    // Any value other than insert-before-current or clear-all counts as append, so later code
    // meets just these three options.
    return chosen == kImportInsertBeforeCurrent || chosen == kImportClearAll ? chosen : kImportAppend;
}

ImportDialogData DialogData(const CVlxDB& db, std::vector<ImportLink>& links, const std::string& displayName,
                            std::vector<std::string> sourceNames, int32_t total, bool query)
{
    ImportDialogData data;
    // The dialog starts with the whole source selected: 12 records give first 0 and count 12.
    data.first = 0;
    data.count = total;
    data.total = total;
    data.rangeMode = 0;
    data.fileName = displayName;
    // The dialog works on the caller's list through this pointer, so links must outlive data, and
    // TakenLinks has to run after the dialog has closed.
    data.links = &links;
    for (const ImportLink& l : links) data.fieldNames.push_back(db.ColInfo().Column(l.column).name + l.groupText);
    data.sourceNames = std::move(sourceNames);
    data.queryFlag = query;
    return data;
}

// Inserts the next record set as the chosen option places it and makes it current.
HRESULT InsertImported(CVlxDB& db, DBRecordSetTransaction& transaction, LONG option, int32_t& position)
{
    HRESULT hr = transaction.InsertRecordSet(position);
    if (FAILED(hr)) return hr;
    // The position advances so that imported sets keep their order: with set 4 current, the first
    // goes in at 4 and the second at 5, and the old set 4 follows them.
    if (option == kImportInsertBeforeCurrent) return db.SetCurrentRecordSet(position++);
    return db.SetCurrentRecordSet(db.RecordSetCount() - 1);
}

int32_t InsertPosition(const CVlxDB& db, LONG option)
{
    // -1 stands for appending, and InsertImported then makes the last record set current. Without
    // a current record set, insertion starts at 0.
    if (option != kImportInsertBeforeCurrent) return -1;
    return db.CurrentRecordSet() < 0 ? 0 : db.CurrentRecordSet();
}

// why: the reason when it fails for want of source data.
HRESULT CopyFromSource(CVlxDB& db, CVlxDB& source, const std::vector<TakenLink>& taken, LONG option, int32_t first,
                       int32_t count, DBRecordSetTransaction& transaction, std::string& why)
{
    int32_t position = InsertPosition(db, option);
    std::string text;
    for (int32_t k = 0; k < count; ++k) {
        HRESULT hr = InsertImported(db, transaction, option, position);
        if (FAILED(hr)) return hr;
        if (FAILED(hr = source.SetCurrentRecordSet(first + k))) {
            // The message counts from one: first 0 and k 2 name record set 3.
            why = "the source has no record set " + std::to_string(first + k + 1);
            return hr;
        }
        const int32_t rows = source.GetRowCount();
        if (FAILED(hr = db.InsertRows(-1, rows))) return hr;
        for (int32_t i = 0; i < rows; ++i) {
            for (const TakenLink& l : taken) {
                if (l.column->type == 0) {
                    // A single-value field is taken from row 0 only. With three rows, it is stored
                    // once and a per-row field three times.
                    if (i != 0 && !CVlxDB::KeepsValuePerRow(*l.column)) continue;
                    source.GetValueText(i, l.source, &text);
                    if (FAILED(hr = db.SetValueText(i, l.target, text.c_str()))) return hr;
                    continue;
                }
                // The size is asked first, so an empty binary value is skipped without being
                // fetched.
                const int32_t size = source.GetBinaryValueSize(i, l.source);
                const void* block = size > 0 ? source.HasBinaryValue(i, l.source) : nullptr;
                if (block && FAILED(hr = db.SetBinaryValue(i, l.target, block, size))) return hr;
            }
        }
    }
    return S_OK;
}

// Goes through the class factory, and a failure at any step returns an empty pointer, which
// FromQueryFile reports as an unavailable component.
plat::ComPtr<IQueryComponent> CreateQueryComponent()
{
    CLSID clsid;
    if (FAILED(plat::com::ClsidFromProgId(kQueryComponentProgId, &clsid))) return {};
    plat::ComPtr<IClassFactory> factory;
    if (FAILED(plat::com::GetClassObject(clsid, IID_IClassFactory, factory.PutVoid()))) return {};
    plat::ComPtr<IUnknown> unknown;
    if (FAILED(factory->CreateInstance(nullptr, IID_IUnknown, unknown.PutVoid()))) return {};
    return unknown.As<IQueryComponent>(IID_IQueryComponent);
}

std::vector<std::string> QueryFieldNames(IQueryComponent& query)
{
    std::vector<std::string> names;
    const LONG count = query.GetFieldCount();
    const QueryFieldInfo* info = query.GetFieldInfo();
    // A field without a name still adds an empty entry, which keeps list positions equal to the
    // field numbers that links and grouping use.
    for (LONG i = 0; info && i < count; ++i)
        names.push_back(dbtext::Trim(info[i].name ? QString::fromUtf16(info[i].name).toStdString() : std::string()));
    return names;
}

// The reason the query component gives for its last failure.
std::string QueryFailure(IQueryComponent& query)
{
    plat::ComPtr<IErrorSource> source;
    char* message = nullptr;
    if (SUCCEEDED(query.QueryInterface(IID_IErrorSource, source.PutVoid())) &&
        SUCCEEDED(source->GetLastErrorInfo(&message, nullptr)) && message) {
        std::string text = message;
        // The message belongs to the caller and is freed once copied. An empty one falls through
        // to the component's own error text.
        plat::TaskMemFree(message);
        if (!text.empty()) return text;
    }
    const char* text = query.GetLastErrorText();
    return text && *text ? text : "the query failed";
}

std::string ImportFailure(const std::string& displayName, const std::string& why)
{
    return "Cannot import from '" + displayName + "': " + why;
}

// Closes the query's result and file however the import ends.
struct QueryCloser {
    IQueryComponent& query;
    ~QueryCloser()
    {
        // The result is closed before the query it came from.
        query.CloseResult();
        query.CloseQuery();
    }
};

} // namespace

namespace DBImport {

std::vector<ImportLink> BuildLinks(const CVlxDB& db)
{
    std::vector<ImportLink> links;
    const CColInfo& info = db.ColInfo();
    for (int slot = 0; slot < info.GroupCount(); ++slot) {
        const int rep = info.SlotColumnIndex(slot);
        const DBColumn& c = info.Column(rep);
        // Each link starts with -1, meaning no source yet, so a slot the user leaves unlinked is
        // not imported.
        links.push_back({rep, info.FindColumn(c.key1, c.key2), info.GroupText(slot), -1});
    }
    return links;
}

HRESULT FromFile(CVlxDB& db, SourceKind kind, const char* path, const std::string& displayName,
                 std::vector<ImportLink>& links, LONG* option)
{
    TempDB source = MakeTempDB();
    source->Open(kDBStateOpen);
    const bool formFile = kind == SourceKind::FormFile;
    const HRESULT loaded = formFile ? DBFormFile::Load(*source, path, 1) : DBStream::OpenFile(*source, path);
    if (FAILED(loaded)) {
        // The reason is copied from the temporary source to db, because source is gone when this
        // function returns.
        db.SetError(ImportFailure(displayName, source->Error().Message()), source->Error().Offset());
        dblib::ShowMessage(nullptr,
                           DBFormat(formFile ? IDS_DB_OPEN_FORM_ERROR : IDS_DB_OPEN_DATABASE_ERROR, displayName),
                           plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return E_FAIL;
    }

    std::vector<std::string> sourceNames;
    for (int i = 0; i < source->ColInfo().ColumnCount(); ++i) sourceNames.push_back(source->ColInfo().Column(i).name);
    ImportDialogData data = DialogData(db, links, displayName, std::move(sourceNames), source->RecordSetCount(), false);
    // Cancelling is no failure: the result is S_OK, no record set has been touched and option is
    // left unwritten.
    if (DBDialogs::RunImport(data) != plat::IDOK) return S_OK;
    const LONG chosen = OptionFrom(data.option);
    if (option) *option = chosen;

    HRESULT hr;
    std::string why;
    {
        DBWaitCursor wait;
        // Leaving this scope without Commit abandons the import, and it also ends the wait cursor
        // before a message box opens.
        DBRecordSetTransaction transaction(db, chosen == kImportClearAll);
        hr = CopyFromSource(db, *source, TakenLinks(db, links), chosen, data.first, data.count, transaction, why);
        if (SUCCEEDED(hr)) transaction.Commit();
    }
    if (FAILED(hr)) {
        db.SetError(ImportFailure(displayName, why.empty() ? "the records could not be stored" : why));
        dblib::ShowMessage(nullptr, DBFormat(IDS_DB_IMPORT_ERROR, displayName), plat::MB_OK | plat::MB_ICONSTOP);
        return hr;
    }
    dblib::ShowMessage(nullptr, DBFormat(IDS_DB_IMPORT_DONE, data.count), plat::MB_OK | plat::MB_ICONINFORMATION);
    return S_OK;
}

HRESULT FromQueryFile(CVlxDB& db, const char* path, const std::string& displayName, std::vector<ImportLink>& links,
                      LONG* option)
{
    const plat::ComPtr<IQueryComponent> query = CreateQueryComponent();
    if (!query) {
        db.SetError(ImportFailure(displayName, "the query component is not available"));
        return E_FAIL;
    }
    // Declared after the component pointer and so destroyed before it, while the component is
    // still held. It also covers a failed open and a cancelled dialog.
    QueryCloser closer{*query.Get()};
    bool ran;
    {
        DBWaitCursor wait;
        // The query runs only if its file opened; both calls report success as 0.
        ran = query->OpenQueryFile(path ? path : "") == 0 && query->RunQuery(1, 1) == 0;
    }
    if (!ran) {
        db.SetError(ImportFailure(displayName, QueryFailure(*query.Get())));
        dblib::ShowMessage(nullptr, DBFormat(IDS_DB_OPEN_QUERY_ERROR, displayName), plat::MB_OK | plat::MB_ICONSTOP);
        return E_FAIL;
    }

    const std::vector<std::string> sourceNames = QueryFieldNames(*query.Get());
    const auto sourceCount = static_cast<int32_t>(sourceNames.size());
    ImportDialogData data = DialogData(db, links, displayName, sourceNames, query->GetRecordCount(), true);
    if (DBDialogs::RunImport(data) != plat::IDOK) return S_OK;
    const LONG chosen = OptionFrom(data.option);
    if (option) *option = chosen;
    // Grouping needs both the option and a valid field; otherwise every record starts its own
    // record set.
    const bool grouping = data.groupBy && data.groupField >= 0 && data.groupField < sourceCount;

    HRESULT hr = S_OK;
    int32_t created = 0;
    {
        DBWaitCursor wait;
        DBRecordSetTransaction transaction(db, chosen == kImportClearAll);
        const std::vector<TakenLink> taken = TakenLinks(db, links);
        int32_t position = InsertPosition(db, chosen);
        // The records before the range's first one are passed over.
        LONG moved = query->MoveFirst();
        // With first 2, MoveFirst and two MoveNext calls lead to the third record. If the records
        // run out earlier, moved is nonzero and the import loop does not start.
        for (int32_t skipped = 0; moved == 0 && skipped < data.first; ++skipped) moved = query->MoveNext();
        std::string previous;
        for (int32_t read = 0; moved == 0 && read < data.count && SUCCEEDED(hr); ++read, moved = query->MoveNext()) {
            bool newSet = true;
            if (grouping) {
                std::string value = query->GetFieldText(data.groupField);
                // Only neighbouring records are compared: values A, A, B give two record sets, but
                // A, B, A give three. The previous value is kept as a copy because the query moves
                // on between records.
                newSet = read == 0 || value != previous;
                previous = std::move(value);
            }
            if (newSet) {
                if (FAILED(hr = InsertImported(db, transaction, chosen, position))) break;
                ++created;
            }
            if (FAILED(hr = db.InsertRows(-1, 1))) break;
            const int32_t row = db.GetRowCount() - 1;
            for (const TakenLink& l : taken) {
                // Binary columns take nothing from a query. Later records of a group fill per-row
                // fields only, so single-value fields keep what the group's first record gave
                // them.
                if (l.column->type != 0 || (!newSet && !CVlxDB::KeepsValuePerRow(*l.column))) continue;
                // The break leaves only the inner loop; the outer loop's test of hr then ends the
                // import.
                if (FAILED(hr = db.SetValueText(row, l.target, query->GetFieldText(l.source)))) break;
            }
        }
        if (SUCCEEDED(hr)) transaction.Commit();
    }
    if (FAILED(hr)) {
        db.SetError(ImportFailure(displayName, "the records could not be stored"));
        dblib::ShowMessage(nullptr, DBFormat(IDS_DB_IMPORT_ERROR, displayName), plat::MB_OK | plat::MB_ICONSTOP);
        return hr;
    }
    // Counts record sets, not records read: three records grouped into two sets report 2.
    dblib::ShowMessage(nullptr, DBFormat(IDS_DB_IMPORT_DONE, created), plat::MB_OK | plat::MB_ICONINFORMATION);
    return S_OK;
}

} // namespace DBImport
