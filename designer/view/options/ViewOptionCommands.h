#pragma once
// Command identifiers of the view's options, background, formula, highlighting, scrapbook,
// unlock and XML exchange commands.

enum : unsigned {
    kCommandFormulaList = 32852,
    kCommandPageBackground = 32861,
    kCommandDesignerOptions = 32887,
    kCommandHighlightFillAreas = 32902,
    // The scrapbook bar's own command that adds the selected objects to the current scrapbook.
    kCommandScrapbookAddSelection = 32922,
    kCommandAddToScrapbook = 32928,
    kCommandDataExchange = 32935,
    kCommandUnlockForm = 32939,
};
