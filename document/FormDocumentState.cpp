/*
 * Fills a new document's page set-up from the locale and moves the owned pages and auto-fill
 * definitions in and out as one bundle. Whoever holds the bundle must restore or delete it,
 * because its raw pointers are not freed on their own.
 */
#include "document/FormDocumentState.h"

#include "common/AutoFillBase.h"
#include "common/VlxPageBase.h"
#include "platform/core/Locale.h"

namespace {
constexpr uint32_t kLocaleUnitedStates = 1033;
} // namespace

FormDocumentState::FormDocumentState() : FormDocumentState(plat::SystemLocale()) {}

FormDocumentState::FormDocumentState(uint32_t locale)
{
    const bool letter = locale == kLocaleUnitedStates;
    const int32_t rawSpacing = letter ? 63500 : 50000;
    gridBlock.spacingX = gridBlock.spacingY = rawSpacing;
    // The stored block counts in thousandths of a length unit: 63500 becomes 63.5.
    gridSpacingX = gridSpacingY = rawSpacing * 0.001;
    unit = letter ? 1 : 0;
    unitFactor = letter ? 0.7874 : 2.0;
    // Paper sizes are in fiftieths of a millimetre: A4 is 210 x 50 = 10500 wide.
    paperWidth = letter ? 10795 : 10500;
    paperHeight = letter ? 13970 : 14850;
    orientation = 1;
    paperCode = letter ? 1 : 9;
}

void FormDocumentState::DeletePagesAndAutoFills()
{
    // The document's lists are already empty while the destructors run.
    PagesAndAutoFills held = TakePagesAndAutoFills();
    Delete(held);
}

FormDocumentState::PagesAndAutoFills FormDocumentState::TakePagesAndAutoFills()
{
    PagesAndAutoFills taken;
    taken.pages.swap(pages);
    taken.autoFills.swap(autoFills);
    return taken;
}

void FormDocumentState::RestorePagesAndAutoFills(PagesAndAutoFills&& kept)
{
    DeletePagesAndAutoFills();
    pages = std::move(kept.pages);
    autoFills = std::move(kept.autoFills);
    // Emptying the source keeps a later Delete on it from freeing what the document now owns.
    kept = {};
}

void FormDocumentState::Delete(PagesAndAutoFills& kept)
{
    for (CVlxPageBase* page : kept.pages) delete page;
    kept.pages.clear();
    for (CAutoFillBase* autoFill : kept.autoFills) delete autoFill;
    kept.autoFills.clear();
}
