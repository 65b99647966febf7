#pragma once
// Lengths as the pages show them: the document's display unit (0 centimetres, 1 inches),
// conversions through the document, and the unit labels.

#include "platform/com/ComBase.h"

#include <string>

struct IFileComponent;

int16_t DocumentUnit(IFileComponent* document);
// value in internal units as display units with decimals places (0 without a document).
double ToDisplay(IFileComponent* document, LONG value, int16_t decimals = 3);
// A display length back in internal units, rounded to a whole unit.
LONG FromDisplay(IFileComponent* document, double value);
// "cm" or "inch".
std::string UnitLabel(int16_t unit);
