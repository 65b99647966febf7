/*
 * Gives wizard pages their common behaviour: controls made by the derived class when the page is
 * initialised, help requests turned into a topic, and access to the sheet for buttons and sibling
 * pages.
 */
#include "designer/pages/CQorPropertyPage.h"

#include "designer/pages/DesignerServices.h"
#include "designer/pages/PageHelpKey.h"
#include "designer/pages/PageMessages.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowApi.h"

CQorPropertyPage::CQorPropertyPage(UINT templateId, std::string caption)
    : plat::CPropertyPage(templateId, std::move(caption))
{
    m_flags |= plat::PSP_HASHELP;
}

BOOL CQorPropertyPage::OnInitDialog()
{
    QWidget* page = GetWidget();
    BuildControls(page);
    // Comes after BuildControls, so the page already has its controls when the help key is
    // installed.
    InstallPageHelpKey(*this, page);
    return TRUE;
}

BOOL CQorPropertyPage::OnCommandHelp(plat::LPARAM context)
{
    UINT topic = static_cast<UINT>(context);
    // Context 0 stands for the page itself: its template id plus kHelpContextBase, or no topic if
    // the template id is 0 too.
    if (topic == 0 && GetTemplateId() != 0) topic = GetTemplateId() + kHelpContextBase;
    if (topic == 0) return FALSE;
    ShowDesignerHelp(topic);
    return TRUE;
}

void CQorPropertyPage::SetWizardButtons(DWORD buttons)
{
    // Without a sheet the request is dropped.
    if (plat::CPropertySheet* sheet = GetSheet())
        sheet->SendMessage(plat::PSM_SETWIZBUTTONS, 0, static_cast<plat::LPARAM>(buttons));
}

plat::CPropertyPage* CQorPropertyPage::SiblingPage(int index) const
{
    plat::CPropertySheet* sheet = GetSheet();
    return sheet ? sheet->GetPage(index) : nullptr;
}

plat::LRESULT CQorPropertyPage::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == WM_COMMANDHELP) return OnCommandHelp(lParam);
    return plat::CPropertyPage::WindowProc(message, wParam, lParam);
}
