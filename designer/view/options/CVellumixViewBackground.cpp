// The page background dialog and the three scopes its record is applied to.
#include "designer/view/CVellumixView.h"

#include "common/VlxPageBase.h"
#include "designer/pages/CImageSettingsDlg.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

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

bool SameBackground(const BackgroundBlock& a, const BackgroundBlock& b)
{
    // Bytes after the path's end are not part of the path; a file may hold anything there.
    return a.kind == b.kind && a.colour == b.colour && a.displayCondition == b.displayCondition &&
           std::strncmp(a.picturePath, b.picturePath, sizeof a.picturePath) == 0 && a.embedded == b.embedded &&
           a.placement == b.placement && a.colourMode == b.colourMode && a.brightness == b.brightness &&
           a.contrast == b.contrast && std::equal(std::begin(a.insets), std::end(a.insets), std::begin(b.insets)) &&
           a.printFlag == b.printFlag;
}

// The backgrounds the form shows: its own and, for each page, whether it uses that one and
// else its own record.
struct StoredBackgrounds {
    BackgroundBlock document;
    std::vector<std::pair<bool, BackgroundBlock>> pages;

    bool operator==(const StoredBackgrounds& other) const
    {
        const auto samePage = [](const auto& a, const auto& b) {
            return a.first == b.first && (a.first || SameBackground(a.second, b.second));
        };
        return SameBackground(document, other.document) &&
               std::equal(pages.begin(), pages.end(), other.pages.begin(), other.pages.end(), samePage);
    }
};

StoredBackgrounds BackgroundsOf(IFileComponent* form)
{
    StoredBackgrounds stored;
    form->GetDocBackground(&stored.document);
    VlxPageList* pages = nullptr;
    if (FAILED(form->GetPageList(&pages)) || !pages) return stored;
    for (CVlxPageBase* page : *pages)
        stored.pages.emplace_back(page->GetRecord()->usesDocBackground != 0, *page->GetBackground());
    return stored;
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
    const StoredBackgrounds before = BackgroundsOf(m_component);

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
    // OK on the background as it was, in the scope it had, changes nothing to save.
    if (BackgroundsOf(m_component) != before) SetModified(TRUE);
    Invalidate(true);
}
