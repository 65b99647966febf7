// The exported entry points of the designer resource library; the only symbols it exports.
#include "resources/StringTable.h"
#include "resources/panelry/PanelryTables.h"

// Hands the library's strings, menus, accelerators, tool bars and pictures to callers through
// C-linkage functions, each passing its request to a panelry lookup and turning the result into
// plain pointers, counts or flags.
#define PANELRY_EXPORT extern "C" __attribute__((visibility("default")))

PANELRY_EXPORT int PanelryLoadString(unsigned id, char* buffer, unsigned size)
{
    const std::string_view text = panelry::FindString(id);
    // A null buffer asks for the full length in bytes; size is then ignored.
    if (!buffer) return static_cast<int>(text.size());
    return static_cast<int>(vlxres::CopyWholeCharacters(text, buffer, size));
}

PANELRY_EXPORT const PanelryMenuItem* PanelryGetMenu(unsigned id, unsigned* count)
{
    const auto items = panelry::FindMenu(id);
    if (count) *count = static_cast<unsigned>(items.size());
    // An unknown id gives a null pointer, with count already set to 0.
    return items.empty() ? nullptr : items.data();
}

PANELRY_EXPORT const PanelryAccelerator* PanelryGetAccelerators(unsigned id, unsigned* count)
{
    const auto table = panelry::FindAccelerators(id);
    if (count) *count = static_cast<unsigned>(table.size());
    return table.empty() ? nullptr : table.data();
}

PANELRY_EXPORT const PanelryToolBar* PanelryGetToolBar(unsigned id) { return panelry::FindToolBar(id); }

PANELRY_EXPORT int PanelryGetPicture(unsigned kind, unsigned id, PanelryPicture* out)
{
    return out && panelry::FindPicture(kind, id, out) ? 1 : 0;
}
