#pragma once
// Command identifiers of the view's zoom, print and export commands.

#include "resources/panelry/api/CommandIds.h"

enum : unsigned {
    kCommandWholePage = ID_ZOOM_WHOLE_PAGE,
    kCommandPageWidth = ID_ZOOM_PAGE_WIDTH,
    kCommandZoomDialog = ID_ZOOM_OTHER,
    kCommandZoomInTool = ID_ZOOM_IN_TOOL,
    kCommandZoomOutTool = ID_ZOOM_OUT_TOOL,
    kCommandHandTool = ID_HAND_TOOL,
    kCommandZoomStep = ID_ZOOM_BOX,
    kCommandPrint = ID_FILE_PRINT,
    kCommandPrintPreview = ID_FILE_PRINT_PREVIEW,
    kCommandPrintSetup = ID_FILE_PRINT_SETUP,
    kCommandPrintTuning = ID_FILE_PRINT_TUNING,
    kCommandExport = ID_FILE_EXPORT,
};

// The printing commands, which the fill-in working mode hands on to the filler control.
constexpr bool IsFillInPrintCommand(unsigned command)
{
    return command == kCommandPrint || command == kCommandPrintSetup || command == kCommandPrintPreview ||
           command == kCommandPrintTuning;
}
