#include "controls/filler/FillerStrings.h"

#include <unordered_map>

namespace filler {

std::string LoadFillerString(unsigned id)
{
    static const std::unordered_map<unsigned, const char*> table{
        {IDS_FILLER_NAME, kControlTypeName},
        {IDS_CONFIRM_DELETE, "Confirm delete?"},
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
