#include "designer/pages/AttributePageFactory.h"

#include "designer/pages/CCommonAttrPage.h"
#include "designer/pages/CRectPositionPage.h"

std::unique_ptr<plat::CPropertyPage> CreateAttributePage(std::string_view className)
{
    if (className == "CCommonAttrPage") return std::make_unique<CCommonAttrPage>();
    if (className == "CRectPositionPage") return std::make_unique<CRectPositionPage>();
    return nullptr;
}
