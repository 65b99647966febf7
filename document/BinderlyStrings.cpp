/*
 * Holds the library's texts and looks them up by number, optionally filling in their placeholders.
 */
#include "document/BinderlyStrings.h"

#include "platform/core/ModuleState.h"

std::string BinderlyString(UINT id)
{
    // Built on the first call, ahead of the lookup below, and reused by later calls.
    static const plat::ModuleStrings strings(
        "Binderly", {{IDS_NOT_VALID_FILE, "Not a valid Vellumix file!"},
                     {IDS_INCORRECT_PASSWORD, "Incorrect Password!"},
                     {IDS_INCORRECT_VERSION, "Incorrect file version!"},
                     {IDS_MISSING_ADDINS, "You need the following Add-in component(s)\n%sfor this Vellumix file"},
                     {IDS_WARNING, "Warning"},
                     {IDS_LEGEND_COMMENT, "Comment: "},
                     {IDS_LEGEND_SELECT_ALL, "--- Select All Templates; "},
                     {IDS_LEGEND_SELECT_NONE, "--- Select None; "},
                     {IDS_LEGEND_SELECT_SOME, "--- Select Some Templates; "},
                     {IDS_TEMPLATE_FILE_FILTER, "Vellumix Export/Import Files (*.vli)|*.vli|All Files (*.*)|*.*||"},
                     {IDS_TEMPLATE_OVERWRITE, "Template <%s> already exists in <%s>, overwrite?"},
                     {IDS_TEMPLATE_EXPORT_TITLE, "Export to"}});
    return plat::LoadString(id);
}

std::string BinderlyString(UINT id, std::initializer_list<std::string> args)
{
    std::string text = BinderlyString(id);
    size_t at = 0;
    for (const std::string& arg : args) {
        // The search resumes behind the inserted text, so a "%s" inside an argument is kept: "<%s>
        // in <%s>" with "a%s" and "b" gives "<a%s> in <b>".
        at = text.find("%s", at);
        // Surplus arguments are dropped; surplus placeholders stay in the text.
        if (at == std::string::npos) break;
        text.replace(at, 2, arg);
        at += arg.size();
    }
    return text;
}
