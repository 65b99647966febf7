/*
 * Writes a range of record sets, limited to chosen columns, either to a new database file or to
 * delimited text. SelectedColumns turns the dialog's entries into the column list that both
 * exports take. ToDatabase builds a temporary database with those columns, fills it through
 * CopyRecordSets and saves it; ToText gathers lines in a buffer and writes them to the file. Both
 * read by moving the source's current record set, which CurrentRecordSetKeeper puts back, and both
 * return E_FAIL after showing an error message.
 */
#include "database/DBExportEngine.h"

#include "database/CVlxDB.h"
#include "database/DBLibrary.h"
#include "database/DBStream.h"
#include "database/DBStrings.h"
#include "database/DBText.h"
#include "platform/archive/ByteStream.h"
#include "platform/archive/Exceptions.h"

namespace {

constexpr size_t kWriteBuffer = 4096;

// Keeps the database's current record set across an export, which moves it.
class CurrentRecordSetKeeper {
public:
    explicit CurrentRecordSetKeeper(CVlxDB& db) : m_db(db), m_saved(db.CurrentRecordSet()) {}
    // Runs on every way out, including an early return or a FileException, so a failed export does
    // not leave db on another record set.
    ~CurrentRecordSetKeeper() { m_db.SetCurrentRecordSetDirect(m_saved); }
    CurrentRecordSetKeeper(const CurrentRecordSetKeeper&) = delete;
    CurrentRecordSetKeeper& operator=(const CurrentRecordSetKeeper&) = delete;

private:
    CVlxDB& m_db;
    int32_t m_saved;
};

bool CopyRecordSets(CVlxDB& db, CVlxDB& target, const std::vector<DBColumn>& columns, int32_t first, int32_t count)
{
    // Columns are looked up by key pair in each database, because the same column can stand at
    // different indexes in source and target.
    std::vector<int> sourceIndex, targetIndex;
    for (const DBColumn& c : columns) {
        sourceIndex.push_back(db.ColInfo().FindColumn(c.key1, c.key2));
        targetIndex.push_back(target.ColInfo().FindColumn(c.key1, c.key2));
    }
    CurrentRecordSetKeeper keep(db);
    std::string text;
    for (int32_t k = 0; k < count; ++k) {
        // Each source set becomes a newly appended one in the target: first 4 and count 3 copy
        // source sets 4, 5 and 6.
        db.SetCurrentRecordSetDirect(first + k);
        if (FAILED(target.InsertRecordSet(-1)) || FAILED(target.SetCurrentRecordSet(target.RecordSetCount() - 1)))
            return false;
        const int32_t rows = db.GetRowCount();
        if (FAILED(target.InsertRows(-1, rows))) return false;
        for (int32_t j = 0; j < rows; ++j) {
            for (size_t c = 0; c < columns.size(); ++c) {
                if (columns[c].type == 0) {
                    if (FAILED(db.GetValueText(j, sourceIndex[c], &text)) ||
                        FAILED(target.SetValueText(j, targetIndex[c], text.c_str())))
                        return false;
                    continue;
                }
                // A missing or empty binary value is passed over and nothing is stored for it;
                // only a failed store stops the copy.
                const void* block = db.HasBinaryValue(j, sourceIndex[c]);
                const int32_t size = db.GetBinaryValueSize(j, sourceIndex[c]);
                if (block && size > 0 && FAILED(target.SetBinaryValue(j, targetIndex[c], block, size))) return false;
            }
        }
    }
    return true;
}

void AppendValue(std::string& out, const std::string& value, char delimiter)
{
    // Without a delimiter the value goes out unchanged. With a double quote as delimiter, a"b is
    // written as "a""b".
    if (!delimiter) {
        out += value;
        return;
    }
    out += delimiter;
    for (const char c : value) {
        if (c == delimiter) out += delimiter; // doubled, so the value reads back as written
        out += c;
    }
    out += delimiter;
}

} // namespace

namespace DBExport {

std::vector<DBColumn> SelectedColumns(const CVlxDB& db, const std::vector<ExportField>& fields)
{
    std::vector<DBColumn> columns;
    for (const ExportField& f : fields) {
        if (!f.selected || f.column < 0 || f.column >= db.ColInfo().ColumnCount()) continue;
        DBColumn copy;
        CColInfo::CopyColumn(copy, db.ColInfo().Column(f.column));
        columns.push_back(std::move(copy));
    }
    return columns;
}

HRESULT ToDatabase(CVlxDB& db, const char* path, const std::string& displayName, const std::vector<DBColumn>& columns,
                   int32_t first, int32_t count)
{
    TempDB target = MakeTempDB();
    // Columns are added in the closed state; the switch to open comes before the first record set
    // is inserted.
    target->Open(kDBStateClosed);
    for (const DBColumn& c : columns) {
        DBColumn added;
        added.type = c.type;
        added.key1 = c.key1;
        added.key2 = c.key2;
        added.name = c.name;
        if (!target->ColInfo().AddColumn(added)) return E_FAIL;
    }
    target->Open(kDBStateOpen);

    bool ok;
    {
        DBWaitCursor wait;
        ok = CopyRecordSets(db, *target, columns, first, count);
    }
    if (ok) ok = SUCCEEDED(DBStream::SaveFile(*target, path));
    if (!ok) {
        dblib::ShowMessage(nullptr, DBFormat(IDS_DB_EXPORT_ERROR, displayName), plat::MB_OK | plat::MB_ICONSTOP);
        return E_FAIL;
    }
    dblib::ShowMessage(nullptr, DBFormat(IDS_DB_EXPORT_DONE, count), plat::MB_OK | plat::MB_ICONINFORMATION);
    return S_OK;
}

char SeparatorFor(const std::string& typed)
{
    // Trimming comes first, so blank input means a comma, and a tab or space is asked for by its
    // resource string. Typing ";x" gives a semicolon.
    const std::string text = dbtext::Trim(typed);
    if (text.empty()) return ',';
    if (text == DBString(IDS_DB_TAB)) return '\t';
    if (text == DBString(IDS_DB_SPACE)) return ' ';
    return text.front();
}

char DelimiterFor(const std::string& typed)
{
    const std::string text = dbtext::Trim(typed);
    return text.empty() ? '\0' : text.front();
}

HRESULT ToText(CVlxDB& db, const char* path, const std::string& displayName, const std::vector<DBColumn>& columns,
               const std::string& delimiter, const std::string& separator, int32_t first, int32_t count)
{
    const char delimiterChar = DelimiterFor(delimiter);
    const char separatorChar = SeparatorFor(separator);
    const auto reportError = [&displayName] {
        dblib::ShowMessage(nullptr, DBFormat(IDS_DB_EXPORT_ERROR, displayName), plat::MB_OK | plat::MB_ICONSTOP);
        return E_FAIL;
    };

    std::unique_ptr<plat::FileStream> file;
    try {
        file = plat::FileStream::Open(path ? path : "", plat::FileStream::Mode::Write);
    } catch (const plat::FileException&) {
        return reportError();
    }

    // A FileException unwinds this block first, so the cursor and the current record set are
    // restored before the error message appears.
    try {
        DBWaitCursor wait;
        std::vector<int> index;
        for (const DBColumn& c : columns) index.push_back(db.ColInfo().FindColumn(c.key1, c.key2));
        CurrentRecordSetKeeper keep(db);
        std::string out, value;
        out.reserve(2 * kWriteBuffer);
        for (int32_t k = 0; k < count; ++k) {
            db.SetCurrentRecordSetDirect(first + k);
            const int32_t rows = db.GetRowCount();
            for (int32_t j = 0; j < rows; ++j) {
                for (size_t c = 0; c < columns.size(); ++c) {
                    // A single-value field is read from row 0 whatever the line, so a set of three
                    // rows shows it three times.
                    db.GetValueText(CVlxDB::KeepsValuePerRow(columns[c]) ? j : 0, index[c], &value);
                    AppendValue(out, value, delimiterChar);
                    if (c + 1 < columns.size()) out += separatorChar;
                }
                if (!columns.empty()) out += "\r\n";
                // Checked after a whole line, so one write can exceed 4096 bytes; text still below
                // the limit at the end is written after the loops.
                if (out.size() >= kWriteBuffer) {
                    file->Write(out.data(), out.size());
                    out.clear();
                }
            }
        }
        file->Write(out.data(), out.size());
        // Flush and Commit stay inside the try, so a FileException from either is reported as a
        // failed export instead of reaching the success message.
        file->Flush();
        file->Commit();
    } catch (const plat::FileException&) {
        return reportError();
    }
    dblib::ShowMessage(nullptr, DBFormat(IDS_DB_EXPORT_DONE, count), plat::MB_OK | plat::MB_ICONINFORMATION);
    return S_OK;
}

} // namespace DBExport
