/*
 * Looks texts up by id in a fixed table and fills in their one insertion; an id without an entry
 * yields an empty string, which formatting passes on unchanged.
 */
#include "controls/print/PressboxStrings.h"

#include <unordered_map>

namespace pressbox {

std::string LoadPressboxString(unsigned id)
{
    static const std::unordered_map<unsigned, const char*> table{
        {IDS_PRESSBOX_NAME, "Pressbox Control"},
        {IDS_PRINTONPORT, "on %1"},
        {IDS_PRINTPAGENUM, "Printing page %1"},
        {IDS_PRINTDEFAULTEXT, "pdf"},
        {IDS_PRINTDEFAULT, "Output.pdf"},
        {IDS_PRINTFILTER, "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||"},
        {IDS_PRINTCAPTION, "Print to File"},
        {IDS_PRINTTOFILE, "to file %1"},
        {IDP_FAILED_TO_START_PRINT, "The print job could not be started."},
    };
    const auto found = table.find(id);
    return found == table.end() ? std::string() : std::string(found->second);
}

std::string FormatPressboxString(unsigned id, const std::string& argument)
{
    std::string text = LoadPressboxString(id);
    const auto at = text.find("%1");
    // Only the first %1 of the table's text is replaced, and argument is not searched:
    // IDS_PRINTTOFILE with "a%1.pdf" gives "to file a%1.pdf".
    if (at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

} // namespace pressbox
