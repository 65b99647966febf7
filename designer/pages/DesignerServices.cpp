#include "designer/pages/DesignerServices.h"

#include "designer/shell/CGlobal.h"
#include "designer/shell/CVellumixApp.h"
#include "platform/ui/HelpTopic.h"

namespace {

// The application's resource library, or one loaded here without the application.
const PanelryLibrary& Panelry()
{
    if (CVellumixApp* app = GetApp(); app && app->Panelry().IsLoaded()) return app->Panelry();
    static PanelryLibrary own;
    if (!own.IsLoaded()) own.Load();
    return own;
}

} // namespace

std::string DesignerString(UINT id) { return Panelry().String(id); }

QPixmap DesignerBitmap(UINT id) { return Panelry().Picture(PANELRY_BITMAP, id); }

std::string DesignerHelpFolder()
{
    const CGlobal* global = GetGlobal();
    return global ? global->HelpPath() : std::string();
}

IAnnexlib* AnnexLibrary() { return GetApp() ? GetApp()->AddInLibrary() : nullptr; }

std::vector<VlxPageEntry> PropSetList()
{
    std::vector<VlxPageEntry> entries;
    if (const CVellumixApp* app = GetApp(); app && !app->PageSets().empty()) {
        for (const PageSetRecord& record : app->PageSets()) entries.push_back({record.source, record.page, record.library});
        return entries;
    }
    for (LONG page = kPageCommon; page <= kPageImageField; ++page) entries.push_back({0, page, {}});
    return entries;
}

void ShowDesignerHelp(UINT context)
{
    const std::string folder = DesignerHelpFolder();
    if (!folder.empty()) plat::ShowHelpTopic(folder, std::to_string(context & 0xFFFF));
}
