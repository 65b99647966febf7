#pragma once
// The database object behind "Karvatek.InternalDBComponent": the column set, the table
// captions, the record sets of rows with their headers, the open state, the current
// record set and the change list. It answers IDBStructure and IDBRecordSet on one
// reference count; those interfaces forward to the operations here.

#include "database/CColInfo.h"
#include "database/CVlxDBRecord.h"
#include "database/DBErrorSourceInterface.h"
#include "database/DBRecordSetInterface.h"
#include "database/DBStructureInterface.h"
#include "database/api/DatabaseClasses.h"
#include "database/api/IDBRecordSet.h"
#include "platform/com/Object.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

struct DBCaption {
    int32_t objectId = 0;
    std::string text;
};

struct DBRecordSet {
    std::vector<CVlxDBRecord> rows;
    RecordSetHeader header;
};

// Record sets taken out of a database (with its current index), to be put back when an
// operation that replaced them fails.
struct DBRecordSetState {
    std::vector<DBRecordSet> recordSets;
    int32_t current = -1;
};

class CVlxDB : public plat::com::ObjectBase {
public:
    static constexpr int32_t kStreamVersion = 0x20000;
    static constexpr int32_t kLegacyLayout = 0x10000;

    CVlxDB();

    IDBStructure* Structure() { return &m_xStructure; }
    IDBRecordSet* RecordSet() { return &m_xRecordSet; }

    CColInfo& ColInfo() { return *m_pColInfo; }
    const CColInfo& ColInfo() const { return *m_pColInfo; }
    // Puts a column set read from a stream in place of the current one.
    void ReplaceColInfo(std::unique_ptr<CColInfo> colInfo);

    int32_t OpenState() const { return m_openState; }
    bool IsOpenForData() const { return m_openState == kDBStateOpen; }
    HRESULT Open(int32_t state);
    void ClearAllRecordSets();

    bool TrackChanges() const { return m_trackChanges != 0; }
    void SetTrackChanges(BOOL on) { m_trackChanges = on; }
    int32_t LegacyLayout() const { return m_legacyLayout; }
    void SetLegacyLayout(int32_t value) { m_legacyLayout = value; }
    int32_t Version() const { return m_version; }
    void SetVersion(int32_t version) { m_version = version; }

    // Names and captions.
    HRESULT GetColumnName(int32_t key1, int32_t key2, std::string* out) const;
    HRESULT GetColumnNameByIndex(int32_t index, std::string* out) const;
    HRESULT GetCaption(int32_t objectId, std::string* out) const;
    HRESULT SetCaption(int32_t objectId, const char* text);
    void DeleteCaption(int32_t objectId);
    std::vector<DBCaption>& Captions() { return m_captions; }
    const std::vector<DBCaption>& Captions() const { return m_captions; }

    // Record sets.
    std::vector<DBRecordSet>& RecordSets() { return m_recordSets; }
    const std::vector<DBRecordSet>& RecordSets() const { return m_recordSets; }
    int32_t RecordSetCount() const { return static_cast<int32_t>(m_recordSets.size()); }
    int32_t CurrentRecordSet() const { return m_currentRecordSet; }
    // Sets the index as the export engines do, without a range check.
    void SetCurrentRecordSetDirect(int32_t index) { m_currentRecordSet = index; }
    DBRecordSet* Current();
    HRESULT SetCurrentRecordSet(int32_t index);
    HRESULT InsertRecordSet(int32_t index);
    HRESULT DeleteRecordSet(int32_t index);
    HRESULT DuplicateRecordSet();
    int32_t GetRowCount() const;
    HRESULT InsertRows(int32_t row, int32_t count);
    HRESULT DeleteRows(int32_t row, int32_t count);
    HRESULT SetRecordSetHeader(const RecordSetHeader* header);
    HRESULT GetRecordSetHeader(RecordSetHeader* header);
    DBRecordSetState DetachRecordSets();
    void AttachRecordSets(DBRecordSetState state);
    void EraseRecordSets(int32_t first, int32_t count);
    CVlxDBRecord NewRow() { return CVlxDBRecord(m_pColInfo.get(), this); }

    // Why the last load or import failed (cleared by a success); each failure is logged once.
    const plat::com::LastError& Error() const { return m_lastError; }
    void SetError(std::string message, int64_t offset = -1);
    // The exception's text after context, and its byte offset when it is an archive's.
    void SetErrorFrom(const std::exception& error, const std::string& context);
    void ClearError() { m_lastError.Clear(); }

    // Values (the row-0 rule applies except for GetRowValueText).
    HRESULT SetValueText(int32_t row, int32_t column, const char* text);
    HRESULT GetValueText(int32_t row, int32_t column, std::string* text);
    HRESULT SetBinaryValue(int32_t row, int32_t column, const void* data, int32_t size);
    int32_t GetBinaryValueSize(int32_t row, int32_t column);
    HRESULT GetBinaryValue(int32_t row, int32_t column, void* buffer, int32_t maxSize, int32_t* copied);
    const void* HasBinaryValue(int32_t row, int32_t column);
    HRESULT GetRowValueText(int32_t row, int32_t column, std::string* text);

    // Change list.
    int32_t CollectChangedCells();
    int32_t GetChangedCellCount() const;
    HRESULT GetChangedCell(int32_t index, LONG* row, LONG* key1, LONG* key2) const;
    HRESULT ClearChangedCells();
    HRESULT ResetChangeMarks();

    // The row a value call of (row, column) reaches after the value checks and the row-0
    // rule, or null when a check fails.
    CVlxDBRecord* ValueRow(int32_t row, int32_t column);
    // Whether a column keeps a value per row (a table column or a multi-row single field).
    static bool KeepsValuePerRow(const DBColumn& column);

protected:
    ~CVlxDB() override = default;
    void* FindInterface(REFIID iid) override;

private:
    CVlxDBRecord* RowAt(int32_t row, bool applyRowZeroRule, int32_t column);

    std::unique_ptr<CColInfo> m_pColInfo;
    std::vector<DBCaption> m_captions;
    std::vector<DBRecordSet> m_recordSets;
    int32_t m_openState = kDBStateUnset;
    int32_t m_currentRecordSet = -1;
    std::vector<ChangedCell> m_changeList;
    BOOL m_trackChanges = 0;
    int32_t m_legacyLayout = 0;
    int32_t m_version = kStreamVersion;
    plat::com::LastError m_lastError;
    CVlxDBStructure m_xStructure;
    CVlxDBRecordSet m_xRecordSet;
    CVlxDBErrorSource m_xErrorSource;
};

// Releases a database object the engines create for one call.
struct CVlxDBReleaser {
    void operator()(CVlxDB* db) const { db->ReleaseImpl(); }
};
using TempDB = std::unique_ptr<CVlxDB, CVlxDBReleaser>;
inline TempDB MakeTempDB() { return TempDB(new CVlxDB()); }
