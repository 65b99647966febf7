#pragma once
// Range messages of dialog fields: while a dialog saves its fields, a value outside its
// range is reported with the allowed limits in the field's unit and the exchange fails.

#include "platform/com/ComBase.h"
#include "platform/ui/DataExchange.h"

// promptId names a text of the calling library's string table with %1 (minimum) and %2
// (maximum); each limit is formatted with the caller's printf format.
void FailRangeValidation(plat::DataExchange* dx, double min, double max, const char* format, UINT promptId,
                         plat::HWND owner = nullptr);
void FailRangeValidationInt(plat::DataExchange* dx, long min, long max, const char* format, UINT promptId,
                            plat::HWND owner = nullptr);

// Replaces %1 and %2 in text by the two arguments.
std::string FormatString2(const std::string& text, const std::string& first, const std::string& second);
