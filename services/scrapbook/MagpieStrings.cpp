/*
 * Holds the scrapbook library's user-visible texts and turns them into finished messages.
 * MagpieText registers the table, loads the pattern for an identifier and fills in the arguments;
 * MagpieMessage shows a finished text under the application's name. The two are independent, so a
 * caller joins them by passing the result of the first to the second.
 */
#include "services/scrapbook/MagpieStrings.h"

#include "platform/core/DialogHook.h"
#include "platform/core/ModuleState.h"

#include <QCoreApplication>

namespace {

void RegisterMagpieStrings()
{
    // A function-local static is built on the first call only, so later calls cost next to
    // nothing. The placeholders of each text are filled from left to right, so rewording one must
    // keep the order of its names.
    static const plat::ModuleStrings strings(
        "Magpie", {
                      {IDS_LIB_EXISTS, "The scrapbook \"%s\" already exists.\nPlease enter another name."},
                      {IDS_LIB_CREATE_FAILED, "Fail to create the scrapbook!"},
                      {IDS_LIB_DELETE_FAILED, "Fail to delete the scrapbook \"%s\"!"},
                      {IDS_LIB_CONFIRM_DELETE,
                       "Confirm to delete the scrapbook \"%s\"?\nAll the scraps belonging will be "
                       "deleted also!\nPress 'Yes' to continue or 'No' to cancel."},
                      {IDS_LIB_RENAME_FAILED, "Fail to rename the scrapbook \"%s\" to \"%s\"!"},
                      {IDS_SCRAP_EXISTS, "The scrap \"%s\" already exists.\nPlease enter another name."},
                      {IDS_SCRAP_CREATE_FAILED, "Fail to create the scrap!"},
                      {IDS_SCRAP_DELETE_FAILED, "Fail to delete the scrap \"%s\"!"},
                      {IDS_SCRAP_CONFIRM_DELETE,
                       "Confirm to delete the scrap \"%s\"?\nPress 'Yes' to continue or 'No' to cancel."},
                      {IDS_SCRAP_RENAME_FAILED, "Fail to rename the scrap \"%s\" to \"%s\"!"},
                      {IDS_SCRAP_OVERWRITE,
                       "The scrap \"%s\" already exists. Overwrite?\nPress 'Yes' to Overwrite, 'No' to "
                       "enter another name, click 'Cancel' to cancel"},
                      {IDS_KVI_FILTER, "Vellumix Scrapbook Export/Import Files (*.kvi)|*.kvi||AllFiles (*.*)|*.*||"},
                      {IDS_EXPORT_TITLE, "Export to"},
                      {IDS_IMPORT_OVERWRITE, "The scrap <%s> already exists in <%s>, overwrite?"},
                      {IDS_NAME_INVALID,
                       "\"%s\" cannot be used as a name.\nA name may not be \".\" or \"..\", nor contain "
                       "control characters or any of \" * / : < > ? \\ |."},
                      {IDS_IMPORT_NOT_A_FOLDER,
                       "The scrapbook \"%s\" was not imported: its folder is a link or cannot be made, and an "
                       "import writes only into real folders inside the scrapbook folder."},
                  });
}

} // namespace

std::string MagpieText(uint32_t id, std::initializer_list<std::string> args)
{
    // Has to come before LoadString, which would otherwise look for texts not yet registered.
    RegisterMagpieStrings();
    const std::string pattern = plat::LoadString(id);
    std::string text;
    auto arg = args.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        // One pass over the pattern: inserted arguments are not scanned again, so a scrap named
        // "%s" comes out as it is. With the arguments "a" and "b", IDS_SCRAP_RENAME_FAILED ends in
        // "a" to "b"!. When the arguments run out, a further "%s" stays in the text; surplus
        // arguments are ignored.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && arg != args.end()) {
            text += *arg++;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

int MagpieMessage(plat::HWND owner, const std::string& text, uint32_t style)
{
    // The user knows the program, not the component inside it.
    return plat::MessageBox(owner, text, QCoreApplication::applicationName().toStdString(), style);
}
