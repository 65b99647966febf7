#pragma once
// Exchanging templates of the template folder with export files: importing from a file
// chosen by the user, asking before a template of the library is replaced, and exporting
// through the Export Templates dialog. Why the last import failed goes to the document's
// last error.

#include "platform/com/ComBase.h"
#include "platform/com/ErrorSource.h"

#include <string>

struct IFileComponent;

class TemplateImportExport {
public:
    explicit TemplateImportExport(plat::com::LastError& lastError) : m_lastError(lastError) {}

    HRESULT Import(const std::string& folder);
    // The dialog's template previews come from document.
    HRESULT Export(IFileComponent* document, const std::string& folder);

private:
    plat::com::LastError& m_lastError;
};
