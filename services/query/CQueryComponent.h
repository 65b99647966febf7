/*
 * Declares one object with two interfaces: one opens, runs and walks a query, the other reports
 * the last failure. Its state is a chain of definition, result and cursor, in which dropping one
 * link also drops those after it. Names, values and field infos are handed out as pointers into
 * that state, so a caller copies whatever it needs beyond the next open, run or close.
 */
#pragma once
// The stand-in query component: opens a query definition, runs it and walks its records.

#include "services/query/api/IQueryComponent.h"
#include "services/query/QueryDefinition.h"
#include "services/query/QueryLimits.h"
#include "services/query/QueryResult.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/Object.h"

#include <optional>
#include <string>

// Creates a query component asked for iid (the class factory function of the class table).
HRESULT CreateQueryComponentObject(REFCLSID clsid, REFIID iid, void** out);

class CQueryComponent final : public plat::com::ObjectBase, public IQueryComponent, public IErrorSource {
public:
    VLX_IUNKNOWN_METHODS

    LONG OpenQueryFile(const char* pathOrText) override;
    LONG CloseQuery() override;
    LONG SetBaseFolder(const char* folder) override;
    const char* GetDatabasePath() override;
    const char* GetStatement() override;
    const char* GetLastErrorText() override;
    const char* GetFieldName(LONG field) override;
    LONG FindField(const char* name) override;
    BOOL IsFieldNull(LONG field) override;
    BOOL IsOpen() override;
    BOOL HasResult() override;
    LONG RunQuery(LONG mode, LONG options) override;
    LONG CloseResult() override;
    LONG MoveFirst() override;
    LONG MoveLast() override;
    LONG MoveNext() override;
    LONG MovePrevious() override;
    const char* GetFieldText(LONG field) override;
    LONG GetFieldCount() override;
    LONG GetRecordCount() override;
    LONG GetCurrentRecord() override;
    BOOL IsEndOfResult() override;
    const QueryFieldInfo* GetFieldInfo() override;

    HRESULT GetLastErrorInfo(char** message, int64_t* offset) override;

    // The limits of the next runs (QueryLimits' defaults until set).
    void SetLimits(const QueryLimits& limits) { m_limits = limits; }

protected:
    void* FindInterface(REFIID iid) override;

private:
    LONG Fail(std::string error);
    LONG Succeed();
    bool Positioned() const;
    bool FieldInRange(LONG field) const;

    // Empty means the current directory at the time a query text is opened.
    std::string m_baseFolder;
    std::optional<QueryDefinition> m_definition;
    // Present only after a successful run, even one that found no records.
    std::optional<QueryResult> m_result;
    // From -1 to the record count inclusive; only values below the count and not negative name a
    // record.
    LONG m_current = -1;
    QueryLimits m_limits;
    plat::com::LastError m_lastError;
};
