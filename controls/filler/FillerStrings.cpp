#include "controls/filler/FillerStrings.h"

#include <unordered_map>

namespace filler {

std::string LoadFillerString(unsigned id)
{
    static const std::unordered_map<unsigned, const char*> table{
        {IDS_FILLER_NAME, kControlTypeName},
        {IDS_CONFIRM_DELETE, "Confirm delete?"},
        {40115, "Print"},
        {40116, "Setup Printer"},
        {40117, "Print Preview"},
        {40118, "Print Tuner"},
        {40119, "Fill"},
        {40120, "Highlight Fill Areas"},
        {40121, "Fill Out"},
        {40122, "Fit in Window"},
        {40123, "Page Width"},
        {40124, "Zoom In"},
        {40125, "Zoom Out"},
        {IDS_TIP_ZOOM, "Zoom"},
        {40127, "Append"},
        {40128, "Insert"},
        {40129, "Duplicate"},
        {40130, "Delete"},
        {40131, "Delete All"},
        {40132, "Find"},
        {40133, "Find Next"},
        {40134, "Sort"},
        {40135, "First Record Set"},
        {40136, "Previous Record Set"},
        {40137, "Next Record Set"},
        {40138, "Last Record Set"},
        {IDS_TIP_RECORD_NUMBER, "Current Record Set"},
        {40140, "Show DB Data"},
        {40141, "Import Data"},
        {40142, "Export Data"},
        {IDS_TIP_FIRST_PAGE, "First Page"},
        {40144, "Previous Page"},
        {40145, "Next Page"},
        {40146, "Last Page"},
        {40147, "Page Setup"},
        {IDS_TIP_LAST, "If current Record Set is locked"},
        {IDS_STATUS_REPEATED, "RecordSet: %d of %d   Repeated Page: %d of %d"},
        {IDS_STATUS_SINGLE, "RecordSet: %d of %d   Repeated Page: none"},
        {IDS_NUMBER_RANGE, "Please enter a number between 1 and %d"},
    };
    const auto found = table.find(id);
    return found == table.end() ? std::string() : std::string(found->second);
}

std::string FormatFillerString(unsigned id, std::initializer_list<long> numbers)
{
    std::string text = LoadFillerString(id);
    for (const long number : numbers) {
        const size_t at = text.find("%d");
        if (at == std::string::npos) break;
        text.replace(at, 2, std::to_string(number));
    }
    return text;
}

} // namespace filler
