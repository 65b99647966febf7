#pragma once
// IErrorSource of a database object: why its last load or import failed.

#include "platform/com/ErrorSource.h"

class CVlxDB;

class CVlxDBErrorSource final : public IErrorSource {
public:
    explicit CVlxDBErrorSource(CVlxDB& db) : m_db(db) {}

    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetLastErrorInfo(char** message, int64_t* offset) override;

private:
    CVlxDB& m_db;
};
