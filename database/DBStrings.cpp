/*
 * Looks up the component's texts by number and fills in the single placeholder some of them have.
 * Both DBFormat overloads go through Substitute, which fetches its text with DBString. Not all
 * texts are for display: DBStream compares the start of old files with IDS_DB_OLD_FILE_TEXT and
 * IDS_DB_OLD_FILE_VERSION joined.
 */
#include "database/DBStrings.h"

#include <map>

namespace {

const std::map<int, const char*>& Table()
{
    // Built on the first call and kept from then on, so lookups can hand out its entries freely.
    static const std::map<int, const char*> table = {
        {IDS_DB_INVALID_NUMBER, "The number you entered is invalid. Please enter a valid number."},
        {IDS_DB_FILTER_KVD, "Karvatekware Database Files (*.kvd)|*.kvd|"},
        {IDS_DB_FILTER_TXT, "Text Files (*.txt)|*.txt|"},
        {IDS_DB_FILTER_SFQ, "Sifton Files (*.sfq)|*.sfq|"},
        {IDS_DB_OLD_FILE_TEXT, "Vellumix Database File"},
        {IDS_DB_OLD_FILE_VERSION, "1.00"},
        {IDS_DB_TAB, "{Tab}"},
        {IDS_DB_SPACE, "{Space}"},
        {IDS_DB_EXT_KVD, ".kvd"},
        {IDS_DB_EXT_SFQ, ".sfq"},
        {IDS_DB_EXT_TXT, ".txt"},
        {IDS_DB_KIND_DATABASE, "Karvatekware Database"},
        {IDS_DB_KIND_TEXT, "Delimited text"},
        {IDS_DB_NAVIGATOR_LABEL, "Rec:"},
        {IDS_DB_SELECT_ONE_FIELD, "You must select at least one field."},
        {IDS_DB_IMPORT_TITLE, "Import From"},
        {IDS_DB_EXPORT_TITLE, "Export To"},
        {IDS_DB_FIELDS_OF, "Fiel&ds: (%s)"},
        {IDS_DB_OPEN_DATABASE_ERROR, "Open Karvatekware database '%s' error."},
        {IDS_DB_OPEN_QUERY_ERROR, "Open Sifton file '%s' error."},
        {IDS_DB_IMPORT_ERROR, "Import data from '%s' Error."},
        {IDS_DB_IMPORT_DONE, "Successfully imported %d recordset(s)."},
        {IDS_DB_EXPORT_ERROR, "Export data to '%s' error."},
        {IDS_DB_EXPORT_DONE, "Successfully exported %d recordset(s)."},
        {IDS_DB_CLEAR_ALL_QUESTION, "This will clear all existing data. Are you sure?"},
        {IDS_DB_FILTER_VLX, "Vellumix Files (*.vlx)|*.vlx|"},
        {IDS_DB_EXT_VLX, ".vlx"},
        {IDS_DB_OPEN_FORM_ERROR, "Open Vellumix file '%s' error."},
    };
    return table;
}

std::string Substitute(int id, const char* placeholder, const std::string& value)
{
    std::string text = DBString(id);
    const size_t at = text.find(placeholder);
    // The 2 is the length of "%s" or "%d". Only the first match is replaced and the value is not
    // searched again, so a path containing "%s" stays intact. A text without the placeholder, or
    // an unknown identifier's empty one, comes back unchanged.
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

} // namespace

std::string DBString(int id)
{
    const auto it = Table().find(id);
    return it == Table().end() ? std::string() : std::string(it->second);
}

std::string DBFormat(int id, const std::string& argument) { return Substitute(id, "%s", argument); }

std::string DBFormat(int id, int argument) { return Substitute(id, "%d", std::to_string(argument)); }
