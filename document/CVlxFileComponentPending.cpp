// Slots whose behaviour arrives with later work: auto-fill application and
// fill-in navigation and templates. They hold
// their places in the interface and report E_NOTIMPL until then.

#include "document/CVlxFileComponent.h"

HRESULT CVlxFileComponent::ApplyAutoFill(IObjComponent*, const char*, LONG) { return E_NOTIMPL; }
HRESULT CVlxFileComponent::NextFillField() { return E_NOTIMPL; }
HRESULT CVlxFileComponent::PrevFillField() { return E_NOTIMPL; }

HRESULT CVlxFileComponent::ImportTemplates() { return E_NOTIMPL; }
HRESULT CVlxFileComponent::ExportTemplates() { return E_NOTIMPL; }

