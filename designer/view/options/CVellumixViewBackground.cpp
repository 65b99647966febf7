// The page background dialog and the three scopes its record is applied to.
#include "designer/view/CVellumixView.h"

#include "common/VlxPageBase.h"
#include "designer/pages/CImageSettingsDlg.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"

#include <algorithm>

namespace {

enum BackgroundScope { kThisPage = 0, kAllPages = 1, kThisAndFollowingPages = 2 };

// Pages from first on use the document's background; earlier pages that used it keep the
// look they had by taking the old record as their own.
void ApplyFromPage(VlxPageList& pages, size_t first, const BackgroundBlock& old)
{
    for (size_t index = 0; index < pages.size(); ++index) {
        CVlxPageBase* page = pages[index];
        if (index >= first) page->SetBackground(nullptr);
        else if (page->GetRecord()->usesDocBackground) page->SetBackground(&old);
    }
}

} // namespace

void CVellumixView::OnBackground()
{
    if (!m_component) return;
    CVlxPageBase* page = m_component->GetCurrentPageObject();
    if (!page) return;
    BackgroundBlock block;
    CImageSettingsDlg dialog(GetSafeHwnd());
    if (page->GetRecord()->usesDocBackground) {
        m_component->GetDocBackground(&block);
        dialog.m_applyTo = kAllPages;
    } else {
        block = *page->GetBackground();
        dialog.m_applyTo = kThisPage;
    }
    dialog.LoadFrom(block, m_component);
    if (dialog.DoModal() != plat::IDOK) return;
    dialog.StoreInto(block, m_component);

    VlxPageList* pages = nullptr;
    m_component->GetPageList(&pages);
    switch (dialog.m_applyTo) {
    case kThisPage: page->SetBackground(&block); break;
    case kAllPages:
        m_component->SetDocBackground(&block);
        if (pages) ApplyFromPage(*pages, 0, block);
        break;
    case kThisAndFollowingPages: {
        BackgroundBlock old;
        m_component->GetDocBackground(&old);
        m_component->SetDocBackground(&block);
        if (!pages) break;
        const auto current = std::find(pages->begin(), pages->end(), page);
        ApplyFromPage(*pages, static_cast<size_t>(current - pages->begin()), old);
        break;
    }
    default: break;
    }
    SetModified(TRUE);
    Invalidate(true);
}
