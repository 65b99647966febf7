/*
 * Lists the shared attribute pages and pairs each with the function that builds it.
 * SharedPageTable returns a view of the static table, valid for the whole run; a page comes into
 * being only when a caller passes an entry to its own create function.
 */
#include "designer/shell/SharedAttributePages.h"

#include "designer/pages/AttributePageFactory.h"

#include <iterator>

namespace {

// The page of the class when it is built, else a plain page with its template and caption.
std::unique_ptr<plat::CPropertyPage> CreatePlainPage(const SharedPageEntry& entry)
{
    // A null result is no error here; it selects the plain page below.
    if (auto page = CreateAttributePage(entry.className)) return page;
    return std::make_unique<plat::CPropertyPage>(entry.templateId, entry.caption);
}

constexpr SharedPageEntry kSharedPages[] = {
    {"CCommonAttrPage", 174, "General", &CreatePlainPage},
    {"CBorderPatternPage", 172, "Border", &CreatePlainPage},
    {"CRectPositionPage", 169, "Position", &CreatePlainPage},
    {"CFontAttrPage", 170, "Font", &CreatePlainPage},
    {"CTextGeneralPage", 171, "Text", &CreatePlainPage},
    {"CLineAttrPage", 165, "Line", &CreatePlainPage},
    {"CPatternAttrPage", 168, "Pattern", &CreatePlainPage},
    {"CLinePositionPage", 166, "Position", &CreatePlainPage},
    {"CPolyPositionPage", 176, "Position", &CreatePlainPage},
    {"CBackgroundPage", 167, "Background", &CreatePlainPage},
    {"CImagePage", 175, "Image", &CreatePlainPage},
    {"CTableGeneralPage", 177, "Table", &CreatePlainPage},
    {"CDataFormatPage", 173, "Data Format", &CreatePlainPage},
    {"CComboBoxPage", 178, "Combo Box", &CreatePlainPage},
    {"CFieldDataPage", 179, "Field Data", &CreatePlainPage},
    {"CVlxCheckBoxPage", 189, "Check Box", &CreatePlainPage},
    {"CThrowAddInInfoPage", 190, "Add-in Objects", &CreatePlainPage},
    {"CImageFieldPage", 194, "Image Field", &CreatePlainPage},
};
// Stops the build when the number of entries changes without this figure. Two swapped entries
// still pass, though they change the creation order.
static_assert(std::size(kSharedPages) == 18);

} // namespace

std::span<const SharedPageEntry> SharedPageTable() { return kSharedPages; }
