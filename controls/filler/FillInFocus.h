#pragma once
// Where typing goes in the fill-in control: the field whose fill-in window is open and the
// characters selected in its text box, as the FillInFocus property carries them, read from
// the open window and put back by opening that field's window again.

#include "platform/com/ComBase.h"

#include <optional>
#include <string>
#include <string_view>

struct IFileComponent;

namespace filler {

struct FillInFocus {
    // The document's focus field: the field, or the table of a cell, and the cell's own
    // field (0 outside a table).
    LONG field = 0;
    LONG cell = 0;
    // The table row of a cell; -1 outside a table.
    LONG row = -1;
    // The selection in the field's text box, start to end; -1 for a field without one.
    long start = -1;
    long end = -1;

    bool operator==(const FillInFocus&) const = default;
};

// "field cell row start end" in decimal, separated by single spaces.
std::string FormatFillInFocus(const FillInFocus& focus);
// The focus a text names when it holds exactly the five numbers and names a field.
std::optional<FillInFocus> ParseFillInFocus(std::string_view text);

// The focus of the document's open fill-in window; nullopt when none is open.
std::optional<FillInFocus> ReadFillInFocus(IFileComponent* document);
// Opens the fill-in window of the field on the page shown, gives it the keyboard and
// selects the same characters, as far as its text reaches. False when the page has no
// such field or its window did not open.
bool RestoreFillInFocus(IFileComponent* document, const FillInFocus& focus);

} // namespace filler
