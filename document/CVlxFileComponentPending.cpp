// Slots whose behaviour arrives with later work: templates. They hold
// their places in the interface and report E_NOTIMPL until then.

#include "document/CVlxFileComponent.h"

HRESULT CVlxFileComponent::ExportTemplates() { return E_NOTIMPL; }

