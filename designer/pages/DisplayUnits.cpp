/*
 * Each call goes through the document, and results start at zero, so a null document yields unit 0
 * or length 0.
 */
#include "designer/pages/DisplayUnits.h"

#include "document/api/IFileComponent.h"

int16_t DocumentUnit(IFileComponent* document)
{
    int16_t unit = 0;
    if (document) document->GetUnit(&unit);
    return unit;
}

double ToDisplay(IFileComponent* document, LONG value, int16_t decimals)
{
    double out = 0;
    if (document) document->ToDisplayUnits(value, &out, decimals);
    return out;
}

LONG FromDisplay(IFileComponent* document, double value)
{
    LONG out = 0;
    if (document) document->FromDisplayUnits(value, &out);
    return out;
}

// Here any non-zero unit reads as inch; LengthUnitName accepts only 1.
std::string UnitLabel(int16_t unit) { return unit ? "inch" : "cm"; }
