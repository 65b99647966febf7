/*
 * Turns a numeric id into one of the control's texts through a single map built on first use. The
 * control's name, tool tips, status formats and command prompts share that map, so their id ranges
 * must not overlap. LoadFillerString alone reads the table; FormatFillerString calls it and then
 * fills in the numbers. An unknown id gives an empty string from both, not an error.
 */
#include "controls/filler/FillerStrings.h"

#include "controls/filler/FillerCommandIds.h"
#include "resources/panelry/api/CommandIds.h"

#include <unordered_map>

namespace filler {

std::string LoadFillerString(unsigned id)
{
    // The map holds one text per id, so a new row needs an id that no other row has. The stored
    // pointers refer to string literals, which last for the whole run. The zoom presets take
    // eleven ids in a row from kZoomPresetFirst: kZoomPresetFirst + 4 gives "Zoom 100%", and no
    // other command may use an id in that span.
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
        {ID_FILE_PRINT, "Print the active form\nPrint"},
        {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nSetup Printer"},
        {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
        {kPrintTunerCommand, "Adjust where the printer prints\nPrint Tuner"},
        {kFillFormCommand, "Fill Form\nFill"},
        {kHighlightFillAreasCommand, "Highlight the fill areas\nHighlight Fill Areas"},
        {kFillOutCommand, "Fill out\nFill Out"},
        {kFitInWindowCommand, "Fit the page in the window\nFit in Window"},
        {kPageWidthCommand, "Fit the page's width in the window\nPage Width"},
        {kZoomPresetFirst, "Zoom 10%"},
        {kZoomPresetFirst + 1, "Zoom 25%"},
        {kZoomPresetFirst + 2, "Zoom 50%"},
        {kZoomPresetFirst + 3, "Zoom 75%"},
        {kZoomPresetFirst + 4, "Zoom 100%"},
        {kZoomPresetFirst + 5, "Zoom 150%"},
        {kZoomPresetFirst + 6, "Zoom 200%"},
        {kZoomPresetFirst + 7, "Zoom 300%"},
        {kZoomPresetFirst + 8, "Zoom 400%"},
        {kZoomPresetFirst + 9, "Zoom 600%"},
        {kZoomPresetFirst + 10, "Zoom 800%"},
        {kZoomDialogCommand, "Select zoom factor"},
        {kZoomInCommand, "Zoom plus\nZoom+"},
        {kZoomOutCommand, "Zoom minus\nZoom-"},
        {kZoomComboCommand, "Zoom factor\nZoom"},
        {kAppendRecordSetCommand, "Append a record set\nAppend"},
        {kInsertRecordSetCommand, "Insert a record set before the current one\nInsert"},
        {kDuplicateRecordSetCommand, "Duplicate the current record set\nDuplicate"},
        {kDeleteRecordSetCommand, "Delete the current record set\nDelete"},
        {kDeleteAllRecordSetsCommand, "Delete all record sets\nDelete All"},
        {kFindCommand, "Find a record set\nFind"},
        {kFindNextCommand, "Find the next matching record set\nFind Next"},
        {kSortCommand, "Sort the record sets\nSort"},
        {kFirstRecordSetCommand, "Go to the first record set\nFirst Record Set"},
        {kPreviousRecordSetCommand, "Go to the previous record set\nPrevious Record Set"},
        {kNumberEditCommand, "The current record set\nCurrent Record Set"},
        {kNextRecordSetCommand, "Go to the next record set\nNext Record Set"},
        {kLastRecordSetCommand, "Go to the last record set\nLast Record Set"},
        {kLockRecordSetCommand, "Lock or unlock the current record set\nLocked"},
        {kShowDataCommand, "Show the data of the database\nShow DB Data"},
        {kImportDataCommand, "Import data into the database\nImport Data"},
        {kExportDataCommand, "Export data of the database\nExport Data"},
        {kAppendPageCommand, "Append a page\nAppend a Page"},
        {kDeleteLastPageCommand, "Delete the last page\nDelete Last Page"},
    };
    // Looking up with find leaves the const table unchanged and lets a missing id be told apart
    // before its text is used. The caller gets its own copy, which FormatFillerString can then
    // edit.
    const auto found = table.find(id);
    return found == table.end() ? std::string() : std::string(found->second);
}

std::string FormatFillerString(unsigned id, std::initializer_list<long> numbers)
{
    std::string text = LoadFillerString(id);
    // Each pass fills the leftmost placeholder still there. For IDS_STATUS_SINGLE with 2 and 5,
    // the first pass gives "RecordSet: 2 of %d" and the second "RecordSet: 2 of 5", each followed
    // by the unchanged rest of the text.
    for (const long number : numbers) {
        // The search can restart at the beginning because an inserted number holds only digits and
        // perhaps a minus sign, so it never forms a new "%d".
        const size_t at = text.find("%d");
        // Surplus numbers are dropped here. With too few numbers the loop ends first and the
        // remaining "%d" stays in the text.
        if (at == std::string::npos) break;
        text.replace(at, 2, std::to_string(number));
    }
    return text;
}

} // namespace filler
