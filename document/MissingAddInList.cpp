/*
 * Gathers add-ins that could not be found, keyed by class identifier in order of first arrival,
 * and later turns them into a single warning that empties the list.
 */
#include "document/MissingAddInList.h"

#include "document/BinderlyStrings.h"
#include "platform/core/DialogHook.h"

#include <algorithm>
#include <string>

void MissingAddInList::Add(const GUID& id, const char* name)
{
    const bool known =
        std::any_of(m_list.begin(), m_list.end(), [&id](const auto& record) { return record->Id() == id; });
    if (!known) m_list.push_back(std::make_unique<CQorThrowAddInInfo>(id, name ? name : ""));
}

void MissingAddInList::Report(plat::HWND owner)
{
    if (m_list.empty()) return;
    std::string names;
    for (const auto& record : m_list) names += "< " + record->Name() + " >\n";
    // The names are already copied out, so an add-in added while the message is showing stays
    // listed for the next report.
    m_list.clear();

    // The table's text has one "%s" where the list of names goes.
    std::string text = BinderlyString(IDS_MISSING_ADDINS);
    const size_t slot = text.find("%s");
    if (slot != std::string::npos) text.replace(slot, 2, names);
    plat::MessageBox(owner, text, BinderlyString(IDS_WARNING), plat::MB_ICONWARNING);
}
