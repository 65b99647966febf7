#pragma once
// The auto-fill wizard: creates or edits one auto-fill definition over six pages (name,
// fields, fill mode, typed-in table, query links, database links). The caller fills the
// pages from the definition, runs it and, after Finish (ID_WIZFINISH), takes the pages'
// results back; the wizard itself never writes to the definition or the document.

#include "designer/pages/CAFFillModePage.h"
#include "designer/pages/CAFLinkFieldsExPage.h"
#include "designer/pages/CAFLinkFieldsPage.h"
#include "designer/pages/CAFManualFillPage.h"
#include "designer/pages/CAFSelectFieldsPage.h"
#include "designer/pages/CAFWellComePage.h"
#include "platform/ui/PropertySheet.h"

#include <string>

class CAutoFillWizard : public plat::CPropertySheet {
public:
    CAutoFillWizard(UINT captionId, plat::HWND parent = nullptr, UINT firstPage = 0);
    // An empty caption gives the wizard's own title.
    CAutoFillWizard(const std::string& caption, plat::HWND parent = nullptr, UINT firstPage = 0);

    CAFWellComePage m_wellComePage;
    CAFSelectFieldsPage m_selectFieldsPage;
    CAFFillModePage m_fillModePage;
    CAFManualFillPage m_manualFillPage;
    CAFLinkFieldsPage m_linkFieldsPage;
    CAFLinkFieldsExPage m_linkFieldsExPage;

private:
    void AddPages();
};
