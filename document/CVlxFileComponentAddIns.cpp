// Add-ins a loaded document needs but could not find: collected while objects load and
// reported to the user in one message.

#include "document/CVlxFileComponent.h"

#include "document/BinderlyStrings.h"
#include "platform/core/DialogHook.h"

#include <algorithm>
#include <string>

HRESULT CVlxFileComponent::AddMissingAddIn(GUID id, const char* name)
{
    const bool known = std::any_of(m_missingAddIns.begin(), m_missingAddIns.end(),
                                   [&id](const auto& record) { return record->Id() == id; });
    if (!known) m_missingAddIns.push_back(std::make_unique<CQorThrowAddInInfo>(id, name ? name : ""));
    return S_OK;
}

HRESULT CVlxFileComponent::ReportMissingAddIns(plat::HWND owner)
{
    if (m_missingAddIns.empty()) return S_OK;
    std::string names;
    for (const auto& record : m_missingAddIns) names += "< " + record->Name() + " >\n";
    m_missingAddIns.clear();

    // The table's text has one "%s" where the list of names goes.
    std::string text = BinderlyString(IDS_MISSING_ADDINS);
    const size_t slot = text.find("%s");
    if (slot != std::string::npos) text.replace(slot, 2, names);
    plat::MessageBox(owner, text, BinderlyString(IDS_WARNING), plat::MB_ICONWARNING);
    return S_OK;
}
