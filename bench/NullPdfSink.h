#pragma once
// An export filter's PDF interface that takes every object and does nothing with it, so a
// benchmark measures what the objects do to export themselves.

#include "export/api/IExportPDF.h"
#include "platform/com/Object.h"

// The PDF filter's interface doing nothing with what it is given.
class NullPdfSink : public plat::com::ObjectBase, public IExportPDF {
public:
    VLX_IUNKNOWN_METHODS
    VLX_IDISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID, REFIID, LCID, uint16_t, DispParams*, plat::Variant*, ExcepInfo*, UINT*) override
    {
        return E_NOTIMPL;
    }
    HRESULT StartExportDoc(LONG*) override { return S_OK; }
    HRESULT EndExportDoc(LONG*) override { return S_OK; }
    HRESULT ExportObject(IDispatch*, LONG, LONG) override
    {
        ++m_objects;
        return S_OK;
    }
    HRESULT SetVersion(LONG) override { return S_OK; }
    HRESULT SetFileName(const char*) override { return S_OK; }
    HRESULT SetProgramName(const char*) override { return S_OK; }
    HRESULT StartExportPage(LONG*) override { return S_OK; }
    HRESULT EndExportPage(LONG*) override { return S_OK; }
    HRESULT SetTotalPages(LONG) override { return S_OK; }
    HRESULT SetCurrentPage(LONG) override { return S_OK; }
    HRESULT SetPageHeight(LONG) override { return S_OK; }
    HRESULT SetPageWidth(LONG) override { return S_OK; }
    HRESULT GetImageFileName(char**) override { return E_FAIL; }

    // How many objects were handed over.
    long m_objects = 0;

protected:
    void* FindInterface(REFIID iid) override
    {
        if (iid == IID_IUnknown || iid == IID_IExportPDF || iid == IID_IDispatch) return static_cast<IExportPDF*>(this);
        return nullptr;
    }
};
