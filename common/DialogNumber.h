#pragma once
// Numbers in dialog fields, shown and read as the user's language writes them ("0,05" in
// German, "0.05" in English). What a dialog stores stays the C form; only the field's text
// follows the language, so a dialog closes untouched with the values it opened on.

#include <QString>

#include <optional>
#include <string_view>

// The value with up to 15 significant digits, the system locale's decimal separator and no
// group separators.
QString DialogNumberText(double value);
// The value with a fixed number of decimals, as DialogNumberText writes it otherwise.
QString DialogNumberFixed(double value, int decimals);
// The whole text (blanks around it trimmed) as a finite number: the locale's separators and
// digits, and the C form's "." where the locale does not group with it; nothing otherwise.
std::optional<double> ReadDialogNumber(std::string_view text);
// The number the text begins with, read as ReadDialogNumber reads it ("2,5 cm" is 2.5 in
// German); 0 when it begins with none.
double LeadingDialogNumber(std::string_view text);
