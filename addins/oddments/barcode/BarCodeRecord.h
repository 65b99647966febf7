#pragma once
// The bar code's stored record and the rules around it: the older 84-byte layout, the
// values a file may hold, the bar height a new or converted bar code gets, and the field
// value that joins the data and the human-readable text.

#include "addins/oddments/api/IBarCodeAddIn.h"

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int32_t kOldBarCodeRecordSize = 84;
inline constexpr const char* kInitialBarCodeText = "123456";

// Maps the 84-byte record of files before the current data version.
BarCodeParams BarCodeParamsFromOldRecord(const uint8_t (&old)[kOldBarCodeRecordSize]);

// Whether a symbol can be made from these values: symbology 1-27, rotation 0-3, sizes >= 1.
bool BarCodeValuesDrawable(int32_t symbology, int32_t rotation, int32_t barWidth, int32_t barHeight);
inline bool BarCodeParamsDrawable(const BarCodeParams& params)
{
    return BarCodeValuesDrawable(params.symbology, params.rotation, params.barWidth, params.barHeight);
}

// The bar height of a new bar code in an area of that height whose human-readable text is
// textHeight high (0 without text): the initial height where it leaves the text its room,
// else what the area leaves after that room, at least 1.
int32_t BarHeightForNewArea(int32_t areaHeight, int32_t textHeight);
// The bar height of a bar code replacing an object of that height.
int32_t BarHeightForReplacedObject(int32_t sourceHeight);

struct BarCodeTexts {
    std::string data;
    std::string humanReadable;
};

// Trimmed, then split at the first ";"; without one both texts are the whole value.
BarCodeTexts SplitBarCodeFieldValue(std::string_view value);
std::string JoinBarCodeFieldValue(const BarCodeTexts& texts);
