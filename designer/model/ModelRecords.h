#pragma once
// The records the object extensions exchange with the view and the property sheet.

#include "platform/com/ComBase.h"

#include <vector>

// A selection handle: its hit code, place (document units) and a flag; a handle with a
// non-zero flag gets no handle square.
struct VlxHandle {
    LONG code = 0;
    LONG x = 0;
    LONG y = 0;
    LONG flag = 0;
};
struct VlxHandleList {
    std::vector<VlxHandle> items;
};

// A measure line shown while tracking: kind 0 a horizontal line ending at the point, 1 a
// vertical line starting at it (document units).
enum : LONG { kMeasureHorizontal = 0, kMeasureVertical = 1 };
struct VlxMeasureLine {
    LONG kind = 0;
    LONG x = 0;
    LONG y = 0;
    friend bool operator==(const VlxMeasureLine&, const VlxMeasureLine&) = default;
};
struct VlxMeasureLineList {
    std::vector<VlxMeasureLine> items;
};

// A page of the property sheet: group 0 the built-in pages, 1 a page of an add-in library
// (whose class identifier follows).
struct VlxPageEntry {
    LONG group = 0;
    LONG page = 0;
    GUID library{};
};

// Built-in page numbers.
enum : LONG {
    kPageCommon = 1,
    kPageLinePosition = 2,
    kPagePolyPosition = 3,
    kPageLineAttr = 4,
    kPageRectPosition = 6,
    kPageBackground = 7,
    kPageBorderPattern = 8,
    kPageDataFormat = 9,
    kPageFontAttr = 10,
    kPageTextGeneral = 11,
    kPageFieldData = 12,
    kPageImage = 13,
    kPageTable = 14,
    kPageComboBox = 15,
    kPageCheckBox = 16,
    kPageAddInInfo = 17,
    kPageImageField = 18,
};
