// The missing add-in slots, kept by the document's list of missing add-ins.

#include "document/CVlxFileComponent.h"

HRESULT CVlxFileComponent::AddMissingAddIn(GUID id, const char* name)
{
    m_missingAddIns.Add(id, name);
    return S_OK;
}

HRESULT CVlxFileComponent::ReportMissingAddIns(plat::HWND owner)
{
    m_missingAddIns.Report(owner);
    return S_OK;
}
