#pragma once
// Command identifiers of the view's options, background, formula, highlighting, scrapbook,
// unlock and XML exchange commands.

#include "resources/panelry/api/CommandIds.h"

enum : unsigned {
    kCommandFormulaList = ID_FORM_FORMULAS,
    kCommandPageBackground = ID_FORM_BACKGROUND,
    kCommandDesignerOptions = ID_TOOLS_OPTIONS,
    kCommandHighlightFillAreas = ID_VIEW_HIGHLIGHT_FIELDS,
    // The scrapbook bar's own command that adds the selected objects to the current scrapbook.
    kCommandScrapbookAddSelection = ID_SCRAPBOOK_ADD_SELECTION,
    kCommandAddToScrapbook = ID_EDIT_ADD_TO_SCRAPBOOK,
    kCommandDataExchange = ID_FORM_DATA_EXCHANGE,
    kCommandUnlockForm = ID_FORM_UNLOCK,
};
