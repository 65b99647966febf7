#pragma once
// Exchanging page fields with their controls, and the refusals of values a page cannot take:
// text that is not a number ("Please enter a number."), a number outside its limits (the
// limits in the display unit, or as integers), each in a warning box, after which the
// exchange fails with the focus on the field.

#include "platform/ui/DataExchange.h"

#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;

void ExchangeText(plat::DataExchange* dx, QLineEdit* edit, std::string& value);
// 0 unchecked, 1 checked, 2 the third state.
void ExchangeCheck(plat::DataExchange* dx, QCheckBox* box, int& value);
// The selected index, -1 for none.
void ExchangeComboIndex(plat::DataExchange* dx, QComboBox* combo, int& value);
// Shows the value with 15 significant digits; reads it back, refusing text that is not a
// number.
void ExchangeDouble(plat::DataExchange* dx, QLineEdit* edit, double& value);

// Reads text as a whole number (surrounding blanks allowed); false when it is not one.
bool ParseNumber(const std::string& text, double* value);
// Refuses the exchange with "Please enter a number.".
[[noreturn]] void FailNotANumber(plat::DataExchange* dx);
// Refuses value when it lies outside [min, max]; unit 0 formats the limits in centimetres,
// any other in inches.
void ValidateLength(plat::DataExchange* dx, double value, double min, double max, int unit);
// Refuses the exchange with the integer range message for min and max.
[[noreturn]] void FailIntegerRange(plat::DataExchange* dx, long min, long max);
