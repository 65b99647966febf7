// Exporting templates of the template folder through the Export Templates dialog.

#include "document/CVlxFileComponent.h"

#include "common/CTempl.h"
#include "document/CExportTemplatesDlg.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <filesystem>

HRESULT CVlxFileComponent::ExportTemplates()
{
    CExportTemplatesDlg dialog;
    CTempl library;
    dialog.m_document = this;
    dialog.m_folder = GetTemplateLocation() ? GetTemplateLocation() : "";
    // A missing template folder has no groups to show, not even the root group.
    std::error_code error;
    if (std::filesystem::is_directory(dialog.m_folder, error)) library.ScanFolder(dialog.m_folder);
    dialog.m_templ = &library;
    return dialog.DoModal(plat::GetMainWindow()) == plat::IDOK ? S_OK : E_FAIL;
}
