#pragma once
// What the RTF filter writes for each kind of drawing object, appended to the body: Word
// drawing shapes for lines, polylines, polygons, rectangles and ellipses, a text box with
// the object's own rich text, and a framed picture.

#include "export/rtf/RtfObjectMerge.h"

#include <cstdint>
#include <string>

namespace richlet {

class RtfDocumentTables;
class RtfObjectData;

// The shape box in twips: the object's rectangle.
struct ShapeBox {
    int32_t left, top, right, bottom;
};
ShapeBox BoxOf(const RtfObjectData& data);

// The shape's shadow from ShadowStyle and ShadowOffset: whether it has one (styles 1-4)
// and its offsets in English Metric Units.
struct ShapeShadow {
    int32_t x = 0, y = 0;
    bool shown = false;
};
ShapeShadow ShadowOf(const RtfObjectData& data);
// The shadow's shape properties: its offsets and fShadow, 1 only where it is shown (a shadow
// on every shape would outline every borderless label).
std::string ShadowProperties(ShapeShadow shadow);
int32_t LineDashing(int32_t borderStyle);

void WriteLineShape(std::string& body, const RtfObjectData& data);
// A line shape between two points (units), with the border's colour, width and dashing.
void WriteLineSegment(std::string& body, const RtfObjectData& data, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                      bool behindDocument, ShapeShadow shadow);
void WritePolyShape(std::string& body, const RtfObjectData& data, bool closed);
// kind 3 rectangle, 5 ellipse.
void WriteRectShape(std::string& body, const RtfObjectData& data, int32_t kind);
// The text box and its separate border lines; the merge's outcome tells whether the
// object's RTF was damaged.
RtfMergeResult WriteTextBox(std::string& body, RtfDocumentTables& tables, const RtfObjectData& data);

struct RtfPictureResult {
    std::string error; // why no picture data was written; empty when it was
};
// The framed picture from the BMP at picturePath, which is deleted afterwards.
RtfPictureResult WritePicture(std::string& body, const RtfObjectData& data, const std::string& picturePath);

} // namespace richlet
