#pragma once
// The records of the line kinds (arrow line, annotation line, circle, curve): the buffers
// of their kind interfaces' own slots and the blocks stored in documents, byte for byte.

#include <cstddef>
#include <cstdint>

// Lengths and coordinates in document units (1270 per inch).
struct ArrowLineRecord {
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t endX = 0;
    int32_t endY = 0;
    int32_t lineStyle = 0;   // pen style 0-4
    int32_t weightIndex = 3; // index of the line-width table
    int32_t lineWidth = 13;
    uint32_t lineColour = 0;
    int32_t arrowEnds = 3;   // bit 0 a head at the start, bit 1 at the end
    int32_t arrowType = 0;   // 0 solid, 1 hollow, 2 two strokes
    int32_t arrowAngle = 30; // full opening angle in degrees
    int32_t arrowLength = 150;
};
static_assert(sizeof(ArrowLineRecord) == 48);
static_assert(offsetof(ArrowLineRecord, lineStyle) == 16);
static_assert(offsetof(ArrowLineRecord, arrowLength) == 44);

inline constexpr int32_t kArrowHeadAtStart = 1;
inline constexpr int32_t kArrowHeadAtEnd = 2;

struct AnnotationLineRecord {
    int32_t lineStyle = 0; // pen style 0-4, 5 no line
    int32_t weightIndex = 3;
    int32_t lineWidth = 13;
    uint32_t lineColour = 0;
    int32_t roundCorners = 1;
    int32_t cornerSize = 250; // the most cut from each segment at a rounded corner
    int32_t arrowType = 0;
    int32_t arrowAngle = 30;
    int32_t arrowLength = 150;
};
static_assert(sizeof(AnnotationLineRecord) == 36);
static_assert(offsetof(AnnotationLineRecord, roundCorners) == 16);

// The circle's frame (P0-P3, sides parallel to the axes), the side midpoints (P4-P7) and
// the arc's start and end (P8, P9).
struct CircleGeometry {
    struct Point {
        int32_t x = 0;
        int32_t y = 0;
        friend constexpr bool operator==(const Point&, const Point&) = default;
    };
    Point p[10];
};
static_assert(sizeof(CircleGeometry) == 80);

// Sub-types of the circle kind.
inline constexpr int32_t kCircleFull = 0;
inline constexpr int32_t kCircleArc = 1;
inline constexpr int32_t kCirclePie = 2;
inline constexpr int32_t kCircleChord = 3;

struct CircleStyle {
    int32_t radius1 = 0;
    int32_t radius2 = 0;
    uint32_t fillForeground = 0xFFFFFF;
    int32_t fillBackground = 0xFFFFFF; // -2 no fill
    int32_t pattern = 16;
    int32_t lineWidth = 13;
    int32_t lineStyle = 0;
    uint32_t lineColour = 0;
    int32_t weightIndex = 3;
};
static_assert(sizeof(CircleStyle) == 36);
static_assert(offsetof(CircleStyle, lineWidth) == 20);

struct CurveStyle {
    int32_t lineStyle = 0; // pen style 0-4, 5 draws nothing
    int32_t weightIndex = 3;
    int32_t lineWidth = 13;
    uint32_t lineColour = 0;
    int32_t curveType = 0; // 0 through the points, 1 along them
    int32_t closed = 0;
    // The pattern's pixels are black on the white fill: white on white would hide any
    // pattern the user chooses until the pattern colour is changed too.
    uint32_t fillForeground = 0;
    int32_t fillBackground = 0xFFFFFF; // -2 no fill
    int32_t pattern = 16;
};
static_assert(sizeof(CurveStyle) == 36);
static_assert(offsetof(CurveStyle, pattern) == 32);
