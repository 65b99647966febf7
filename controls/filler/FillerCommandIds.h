#pragma once
// The commands the control's tool bars, navigation buttons, page menu and embedded controls
// send it. Printing, printer set-up and print preview keep the class library's standard ids,
// named with the frame's in resources/panelry/api/CommandIds.h. The zoom presets run
// consecutively from 10% to 800%, so a preset is found by its distance from the first.

#include "platform/com/ComBase.h"
#include "resources/panelry/api/CommandIds.h"

namespace filler {

enum : UINT {
    kFillOutCommand = 32770,
    kPrintTunerCommand = 32771,
    kFillFormCommand = 32773,
    kShowDataCommand = 32774,
    kInsertRecordSetCommand = 32775,
    kImportDataCommand = 32776,
    kExportDataCommand = 32777,
    kAppendPageCommand = 32778,
    kDeleteLastPageCommand = 32780,
    kLockRecordSetCommand = 32781,
    kNumberEditCommand = 32892, // the record-set number edit's place on the record-set bar
    kFitInWindowCommand = 34000,
    kPageWidthCommand = 34001,
    kZoomPresetFirst = 34002, // 10%
    kZoomPresetLast = 34012,  // 800%
    kZoomDialogCommand = 34013,
    kZoomInCommand = 34014,
    kZoomOutCommand = 34015,
    kZoomComboCommand = 34017, // the zoom combo's place on the main bar
    kAppendRecordSetCommand = 34021,
    kDuplicateRecordSetCommand = 34022,
    kDeleteRecordSetCommand = 34023,
    kDeleteAllRecordSetsCommand = 34024,
    kFindCommand = 34025,
    kFindNextCommand = 34026,
    kSortCommand = 34027,
    kFirstRecordSetCommand = 34028,
    kLastRecordSetCommand = 34029,
    kPreviousRecordSetCommand = 34030,
    kNextRecordSetCommand = 34031,
    kHighlightFillAreasCommand = 34033,
};

// The navigation buttons of the repeated pages send their own child ids.
enum : UINT {
    kFirstPageCommand = 10004,
    kPreviousPageCommand = 10005,
    kNextPageCommand = 10006,
    kLastPageCommand = 10007,
    kPageMenuCommand = 10008,
};

} // namespace filler
