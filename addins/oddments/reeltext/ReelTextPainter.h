#pragma once
// Painting one rotated-text box: the fill and border of the turned box and its text, laid
// out in the box's own frame with a font turned by the same angle and clipped to the box
// less its margins; one line or several with line spacing, alignment, justification or
// Fit Text. The device context arrives prepared for document units.

#include "addins/oddments/reeltext/ReelTextRecord.h"

#include <string>
#include <vector>

struct IUnknown;
namespace plat {
class DeviceContext;
}

struct ReelTextDrawing {
    ReelTextAttributes record;
    std::string text;
    ReelTextBox points{};                            // the box drawn
    const std::vector<std::string>* lines = nullptr; // display lines; empty or null: the whole text
    bool fitText = false;
    int32_t multiLine = 0;              // from the host's current text format
    uint32_t lineSpacing = 240;         // likewise
    IUnknown* patternPainter = nullptr; // the document's utility component; null draws no fill
};

// The logical font height of a record's size in half points (negative: character height).
int32_t ReelFontHeight(const ReelTextAttributes& record);
void DrawReelText(plat::DeviceContext* dc, const ReelTextDrawing& drawing);

// The distance between two lines' tops for the line-spacing word and a font whose height
// plus external leading is t.
int32_t ReelLineStep(uint32_t lineSpacing, int32_t t);
// The text split at every CR-LF pair.
std::vector<std::string> ReelParagraphs(const std::string& text);
