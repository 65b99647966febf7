#pragma once
// The data and options handed to libzint for one symbol.

#include "addins/oddments/barcode/BarCodeEncoding.h"

#include <optional>
#include <string>

struct PreparedBarCode {
    int zint = 0;
    int option1 = -1;
    int option2 = 0;
    std::string primary; // MaxiCode modes 2 and 3
    std::string data;
};

std::optional<PreparedBarCode> PrepareBarCodeData(const BarCodeEncodeInput& input, std::string* error);
// A structured carrier message ("[)>" RS "01" GS "yy" postal GS country GS class GS ...)
// gives its primary message to modes 2 (numeric postal code) and 3; other data is mode 4.
std::optional<PreparedBarCode> PrepareMaxicode(const std::string& data, std::string* error);
