#pragma once
// ExportHTML: the HTML export filter "KV.ExportHTML.1". All pages of a form go into one
// page of absolutely placed elements, the pages one below the other (the caller moves each
// page's objects down). Pictures are JPEG files in a folder beside the page.

#include "export/api/IExportHTML.h"
#include "export/common/ExportProtocol.h"
#include "export/html/HtmlDocument.h"
#include "platform/com/DispatchMap.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/Object.h"

class ExportHTML : public plat::com::ObjectBase, public IExportHTML, public IErrorSource {
public:
    ExportHTML();

    VLX_IUNKNOWN_METHODS
    VLX_IDISPATCH_METHODS(Map(), this)

    HRESULT StartExportDoc(LONG* result) override;
    HRESULT EndExportDoc(LONG* result) override;
    HRESULT SetVersion(LONG version) override;
    HRESULT SetBrowser(LONG browser) override;
    HRESULT SetFileName(const char* path) override;
    HRESULT SetProgramName(const char* name) override;
    HRESULT ExportObject(IDispatch* data, LONG kind, LONG phase) override;
    HRESULT GetImageFileName(char** path) override;
    HRESULT SetBackgroundColor(LONG colour) override;

    // IErrorSource: why the last label's text could not be read, or the output not written.
    HRESULT GetLastErrorInfo(char** message, int64_t* offset) override { return m_lastError.Get(message, offset); }

    static const plat::DispatchMap<ExportHTML>& Map();

protected:
    void* FindInterface(REFIID iid) override;

private:
    void ExportParts(IDispatch* data, LONG kind, LONG phase);

    html::HtmlDocument m_document;
    plat::com::LastError m_lastError;
    UnsupportedKinds m_unsupported;
};
