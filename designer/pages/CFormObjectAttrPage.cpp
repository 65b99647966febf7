/*
 * Holds the shared pages in a table indexed by page-set number and runs the steps common to all of
 * them. Construction enters a page and its applier in the table, and destruction takes both out.
 * While a page is shown, values pass between controls and fields through UpdateData: outwards in
 * OnInitDialog, back in OnKillActive. OnApply then only asks the parent sheet to do the writing.
 */
#include "designer/pages/CFormObjectAttrPage.h"

#include "designer/model/ModelRecords.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/PageHelpKey.h"
#include "designer/pages/PageMessages.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowApi.h"

#include <array>

namespace {

// A local static is built on first use, so the table exists even for a page constructed during
// static initialisation.
std::array<CFormObjectAttrPage*, kPageImageField + 1>& SharedPages()
{
    static std::array<CFormObjectAttrPage*, kPageImageField + 1> pages{};
    return pages;
}

bool IsBuiltInPageSet(LONG pageSet) { return pageSet >= kPageCommon && pageSet <= kPageImageField; }

} // namespace

CFormObjectAttrPage::CFormObjectAttrPage(LONG pageSet, UINT templateId, std::string caption,
                                         PageApplierFunction applier)
    : plat::CPropertyPage(templateId, std::move(caption)), m_pageSet(pageSet)
{
    // The first page of a number keeps the slot; a later one registers nothing. The destructor
    // therefore compares the slot with this before clearing it.
    if (!IsBuiltInPageSet(pageSet) || SharedPages()[static_cast<size_t>(pageSet)]) return;
    SharedPages()[static_cast<size_t>(pageSet)] = this;
    SetPageApplier(pageSet, applier);
}

CFormObjectAttrPage::~CFormObjectAttrPage()
{
    if (!IsBuiltInPageSet(m_pageSet) || SharedPages()[static_cast<size_t>(m_pageSet)] != this) return;
    SharedPages()[static_cast<size_t>(m_pageSet)] = nullptr;
    SetPageApplier(m_pageSet, nullptr);
}

CFormObjectAttrPage* CFormObjectAttrPage::SharedPage(LONG pageSet)
{
    return IsBuiltInPageSet(pageSet) ? SharedPages()[static_cast<size_t>(pageSet)] : nullptr;
}

BOOL CFormObjectAttrPage::OnInitDialog()
{
    QWidget* page = GetWidget();
    // The controls must exist before the exchange can fill them, and OnShowPage comes last so that
    // it sees their values.
    BuildControls(page);
    InstallPageHelpKey(*this, page);
    UpdateData(false);
    OnShowPage();
    return TRUE;
}

BOOL CFormObjectAttrPage::OnKillActive() { return UpdateData(true) ? TRUE : FALSE; }

BOOL CFormObjectAttrPage::OnApply()
{
    SetModified(FALSE);
    if (const plat::HWND sheet = plat::GetParent(GetSafeHwnd()))
        plat::SendMessage(sheet, OSM_APPLYPAGE, 0, reinterpret_cast<plat::LPARAM>(this));
    return TRUE;
}

void CFormObjectAttrPage::OnHelp() { OnCommandHelp(0); }

BOOL CFormObjectAttrPage::OnCommandHelp(plat::LPARAM context)
{
    UINT topic = static_cast<UINT>(context);
    if (topic == 0 && GetTemplateId() != 0) topic = GetTemplateId() + kHelpContextBase;
    if (topic == 0) return FALSE;
    ShowDesignerHelp(topic);
    return TRUE;
}

bool CFormObjectAttrPage::UpdateData(bool save)
{
    // A page without a window counts as a success and its fields stay as they were filled.
    if (!GetSafeHwnd()) return true;
    plat::DataExchange dx(GetSafeHwnd(), save);
    try {
        DoDataExchange(&dx);
    } catch (const plat::DataExchangeFailure&) {
        // A refused value arrives as this exception; the false result makes OnKillActive keep the
        // page active.
        return false;
    }
    return true;
}

plat::LRESULT CFormObjectAttrPage::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == WM_COMMANDHELP) return OnCommandHelp(lParam);
    // The attribute pages answer no sibling queries.
    if (message == plat::PSM_QUERYSIBLINGS) return 0;
    return plat::CPropertyPage::WindowProc(message, wParam, lParam);
}
