#pragma once
// Command identifiers of the view's zoom, print and export commands.

enum : unsigned {
    kCommandWholePage = 32869,
    kCommandPageWidth = 32870,
    kCommandZoomDialog = 32882,
    kCommandZoomInTool = 32883,
    kCommandZoomOutTool = 32884,
    kCommandHandTool = 32885,
    kCommandZoomStep = 32886,
    kCommandPrint = 57607,
    kCommandPrintPreview = 57609,
    kCommandPrintSetup = 57606,
    kCommandPrintTuning = 32888,
    kCommandExport = 32853,
};

// The printing commands, which the fill-in working mode hands on to the filler control.
constexpr bool IsFillInPrintCommand(unsigned command)
{
    return command == kCommandPrint || command == kCommandPrintSetup || command == kCommandPrintPreview ||
           command == kCommandPrintTuning;
}
