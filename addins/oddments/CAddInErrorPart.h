/*
 * Holds one error store for the server object and reads it out to the host through IErrorSource.
 */
#pragma once
// Why the server object's last record load failed: the message and byte offset for the host.

#include "platform/com/ErrorSource.h"
#include "platform/com/Object.h"

class CAddInErrorPart : public IErrorSource {
public:
    explicit CAddInErrorPart(plat::com::ObjectBase& outer) : m_outer(outer) {}
    CAddInErrorPart(const CAddInErrorPart&) = delete;
    CAddInErrorPart& operator=(const CAddInErrorPart&) = delete;

    HRESULT QueryInterface(REFIID iid, void** out) override { return m_outer.QueryInterfaceImpl(iid, out); }
    ULONG AddRef() override { return m_outer.AddRefImpl(); }
    ULONG Release() override { return m_outer.ReleaseImpl(); }
    HRESULT GetLastErrorInfo(char** message, int64_t* offset) override { return m_lastError.Get(message, offset); }

    // Lends the store itself, not a copy: the kind parts are built with this reference, so what
    // they record is what GetLastErrorInfo reads.
    plat::com::LastError& LastError() { return m_lastError; }

private:
    plat::com::ObjectBase& m_outer;
    plat::com::LastError m_lastError;
};
