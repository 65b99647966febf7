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
        // The commands' own prompts: the status line's text, a line break, the short name.
        {57607, "Print the active form\nPrint"},
        {57606, "Change the printer and printing options\nSetup Printer"},
        {57609, "Display full pages\nPrint Preview"},
        {32771, "Adjust where the printer prints\nPrint Tuner"},
        {32773, "Fill Form\nFill"},
        {34033, "Highlight the fill areas\nHighlight Fill Areas"},
        {32770, "Fill out\nFill Out"},
        {34000, "Fit the page in the window\nFit in Window"},
        {34001, "Fit the page's width in the window\nPage Width"},
        {34002, "Zoom 10%"},
        {34003, "Zoom 25%"},
        {34004, "Zoom 50%"},
        {34005, "Zoom 75%"},
        {34006, "Zoom 100%"},
        {34007, "Zoom 150%"},
        {34008, "Zoom 200%"},
        {34009, "Zoom 300%"},
        {34010, "Zoom 400%"},
        {34011, "Zoom 600%"},
        {34012, "Zoom 800%"},
        {34013, "Select zoom factor"},
        {34014, "Zoom plus\nZoom+"},
        {34015, "Zoom minus\nZoom-"},
        {34017, "Zoom factor\nZoom"},
        {34021, "Append a record set\nAppend"},
        {32775, "Insert a record set before the current one\nInsert"},
        {34022, "Duplicate the current record set\nDuplicate"},
        {34023, "Delete the current record set\nDelete"},
        {34024, "Delete all record sets\nDelete All"},
        {34025, "Find a record set\nFind"},
        {34026, "Find the next matching record set\nFind Next"},
        {34027, "Sort the record sets\nSort"},
        {34028, "Go to the first record set\nFirst Record Set"},
        {34030, "Go to the previous record set\nPrevious Record Set"},
        {32892, "The current record set\nCurrent Record Set"},
        {34031, "Go to the next record set\nNext Record Set"},
        {34029, "Go to the last record set\nLast Record Set"},
        {32781, "Lock or unlock the current record set\nLocked"},
        {32774, "Show the data of the database\nShow DB Data"},
        {32776, "Import data into the database\nImport Data"},
        {32777, "Export data of the database\nExport Data"},
        {32778, "Append a page\nAppend a Page"},
        {32780, "Delete the last page\nDelete Last Page"},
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
