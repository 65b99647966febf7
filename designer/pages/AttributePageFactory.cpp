/*
 * Turns a page's class name into a newly constructed page object, through a plain chain of string
 * comparisons. A matching line builds the page with its default constructor and hands it back at
 * once, so nothing is cached or shared between calls. The caller owns the result and has to test
 * it for null before use.
 */
#include "designer/pages/AttributePageFactory.h"

#include "designer/pages/CBackgroundPage.h"
#include "designer/pages/CBorderPatternPage.h"
#include "designer/pages/CComboBoxPage.h"
#include "designer/pages/CDataFormatPage.h"
#include "designer/pages/CFieldDataPage.h"
#include "designer/pages/CCommonAttrPage.h"
#include "designer/pages/CFontAttrPage.h"
#include "designer/pages/CImageFieldPage.h"
#include "designer/pages/CImagePage.h"
#include "designer/pages/CLineAttrPage.h"
#include "designer/pages/CPatternAttrPage.h"
#include "designer/pages/CLinePositionPage.h"
#include "designer/pages/CPolyPositionPage.h"
#include "designer/pages/CRectPositionPage.h"
#include "designer/pages/CTableGeneralPage.h"
#include "designer/pages/CTextGeneralPage.h"
#include "designer/pages/CThrowAddInInfoPage.h"
#include "designer/pages/CVlxCheckBoxPage.h"

// Two calls with the same name give two separate pages. The view is only compared and not kept, so
// the caller's text need not outlive the call.
std::unique_ptr<plat::CPropertyPage> CreateAttributePage(std::string_view className)
{
    // The comparison is exact and case-sensitive: "CImagePage" matches further down, while
    // "cimagepage" does not. No name occurs twice in the chain, so the order of the tests does not
    // change the result. A new page needs both its include above and a line here.
    if (className == "CCommonAttrPage") return std::make_unique<CCommonAttrPage>();
    if (className == "CRectPositionPage") return std::make_unique<CRectPositionPage>();
    if (className == "CLinePositionPage") return std::make_unique<CLinePositionPage>();
    if (className == "CPolyPositionPage") return std::make_unique<CPolyPositionPage>();
    if (className == "CLineAttrPage") return std::make_unique<CLineAttrPage>();
    if (className == "CBackgroundPage") return std::make_unique<CBackgroundPage>();
    if (className == "CBorderPatternPage") return std::make_unique<CBorderPatternPage>();
    if (className == "CFontAttrPage") return std::make_unique<CFontAttrPage>();
    if (className == "CTextGeneralPage") return std::make_unique<CTextGeneralPage>();
    if (className == "CThrowAddInInfoPage") return std::make_unique<CThrowAddInInfoPage>();
    if (className == "CPatternAttrPage") return std::make_unique<CPatternAttrPage>();
    if (className == "CImagePage") return std::make_unique<CImagePage>();
    if (className == "CTableGeneralPage") return std::make_unique<CTableGeneralPage>();
    if (className == "CDataFormatPage") return std::make_unique<CDataFormatPage>();
    if (className == "CComboBoxPage") return std::make_unique<CComboBoxPage>();
    if (className == "CFieldDataPage") return std::make_unique<CFieldDataPage>();
    if (className == "CVlxCheckBoxPage") return std::make_unique<CVlxCheckBoxPage>();
    if (className == "CImageFieldPage") return std::make_unique<CImageFieldPage>();
    // Reached when no name matched, which includes an empty name.
    return nullptr;
}
