/*
 * Lookups here go to the running designer host first and fall back when it is absent. Strings and
 * bitmaps share one resource library, the host's if loaded, otherwise a private one loaded on
 * first need. The page list falls back to the built-in pages, also when the host returns an empty
 * list.
 */
#include "designer/pages/DesignerServices.h"

#include "designer/model/DesignerHost.h"
#include "designer/model/PanelryLibrary.h"
#include "platform/ui/HelpTopic.h"

namespace {

// The application's resource library, or one loaded here without the application.
const PanelryLibrary& Panelry()
{
    if (const DesignerHost* host = GetDesignerHost(); host && host->Panelry().IsLoaded()) return host->Panelry();
    static PanelryLibrary own;
    // Only IsLoaded is remembered, so a load that failed is tried again on the next call.
    if (!own.IsLoaded()) own.Load();
    return own;
}

} // namespace

std::string DesignerString(UINT id) { return Panelry().String(id); }

QPixmap DesignerBitmap(UINT id) { return Panelry().Picture(PANELRY_BITMAP, id); }

std::string DesignerHelpFolder()
{
    const DesignerHost* host = GetDesignerHost();
    return host ? host->HelpFolder() : std::string();
}

IAnnexlib* AnnexLibrary() { return GetDesignerHost() ? GetDesignerHost()->AddInLibrary() : nullptr; }

std::vector<VlxPageEntry> PropSetList()
{
    if (const DesignerHost* host = GetDesignerHost()) {
        std::vector<VlxPageEntry> sets = host->PageSets();
        if (!sets.empty()) return sets;
    }
    std::vector<VlxPageEntry> entries;
    for (LONG page = kPageCommon; page <= kPageImageField; ++page) entries.push_back({0, page, {}});
    return entries;
}

bool ShowDesignerHelp(UINT context)
{
    const std::string folder = DesignerHelpFolder();
    // The low 16 bits name the topic: context 0x20011 opens topic "17".
    return !folder.empty() && plat::ShowHelpTopic(folder, std::to_string(context & 0xFFFF));
}
