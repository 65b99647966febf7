#include "designer/pages/CAutoFillWizard.h"

#include "designer/pages/DesignerServices.h"

CAutoFillWizard::CAutoFillWizard(UINT captionId, plat::HWND parent, UINT firstPage)
    : CAutoFillWizard(DesignerString(captionId), parent, firstPage)
{
}

namespace {

// Callers pass no caption; the window still needs a title of its own, not the program's name.
constexpr const char* kWizardTitle = "Auto-Fill Wizard";

} // namespace

CAutoFillWizard::CAutoFillWizard(const std::string& caption, plat::HWND parent, UINT firstPage)
    : plat::CPropertySheet(caption.empty() ? kWizardTitle : caption, parent, firstPage)
{
    SetWizardMode();
    m_flags |= plat::PSH_HASHELP;
    m_modalKind = "CAutoFillWizard";
    AddPages();
}

void CAutoFillWizard::AddPages()
{
    AddPage(&m_wellComePage);
    AddPage(&m_selectFieldsPage);
    AddPage(&m_fillModePage);
    AddPage(&m_manualFillPage);
    AddPage(&m_linkFieldsPage);
    AddPage(&m_linkFieldsExPage);
}
