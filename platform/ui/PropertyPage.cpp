/*
 * Reports a page's changed state and its destruction to its sheet, if it has one.
 */
#include "platform/ui/PropertyPage.h"

#include "platform/ui/PropertySheet.h"

namespace plat {

CPropertyPage::CPropertyPage(UINT templateId, std::string caption)
    : m_templateId(templateId), m_caption(std::move(caption))
{
}

CPropertyPage::~CPropertyPage()
{
    // Otherwise the sheet would keep a pointer to a destroyed page.
    if (m_sheet) m_sheet->RemovePage(this);
}

void CPropertyPage::SetModified(BOOL changed)
{
    m_modified = changed != FALSE;
    if (m_sheet) m_sheet->PageChanged();
}

BOOL CPropertyPage::OnApply()
{
    SetModified(FALSE);
    return TRUE;
}

} // namespace plat
