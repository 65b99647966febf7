#pragma once
// What the RTF writers read of an export data object: property gets by dispatch identifier.
// The filter answers them from the object's IDispatch; tests answer them from a table.

#include <cstdint>
#include <string>

namespace richlet {

// Dispatch identifiers of the export data object's properties that the RTF filter reads.
enum RtfDataId : int32_t {
    kRectLeft = 1,
    kRectTop = 2,
    kRectWidth = 3,
    kRectHeight = 4,
    kRectBorderStyle = 5,
    kRectBorderWidth = 6,
    kRectBorderColor = 7,
    kRectBorderDraw = 8,
    kRectBackgroundColor = 9,
    kShadowOffset = 10,
    kShadowStyle = 11,
    kTextMarginLeft = 18,
    kTextMarginRight = 19,
    kTextMarginTop = 20,
    kTextMarginBottom = 21,
    kTextRtfString = 23,
    kTextHAlign = 24,
    kTextVAlign = 25,
    kTextLineSpacing = 26,
    kImageHeight = 33,
    kImageWidth = 34,
    kImageStyle = 35,
    kPolyPointCount = 37,
    kRectForegroundColor = 38,
    kRectForegroundPattern = 39,
    kRectRounded = 40,
    kPolyPointX = 57,
    kPolyPointY = 58,
    kAddInsTypeName = 59,
};

class RtfObjectData {
public:
    virtual ~RtfObjectData() = default;
    // A property the object did not fill reads as 0 or "".
    virtual int32_t Long(int32_t id) const = 0;
    virtual std::string String(int32_t id) const = 0;
    virtual int32_t IndexedLong(int32_t id, int32_t index) const = 0;
};

} // namespace richlet
