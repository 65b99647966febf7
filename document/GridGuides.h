#pragma once
// Grid, guide lines and snapping of a document while it is designed: points dragged with
// the mouse snap to the nearest guide within the process-wide snap distance, else to the
// grid, and stay on the page; drag directions can be held to steps of an angle. The grid
// settings and the two sorted guide lists live in the document's state (they are saved
// with it); the snap distance is one value for every document of the process.

#include "platform/com/ComBase.h"

#include <cstdint>
#include <vector>

struct FormDocumentState;

class GridGuides {
public:
    // Guide snapping works only while the snap distance lies within these bounds.
    static constexpr int32_t kMinSnapDistance = 10;
    static constexpr int32_t kMaxSnapDistance = 500;
    static constexpr int32_t kDefaultSnapDistance = 50;
    // ConstrainAngle accepts steps of these many degrees.
    static constexpr unsigned kMinAngleStep = 15;
    static constexpr unsigned kMaxAngleStep = 90;

    explicit GridGuides(FormDocumentState& document);

    // Spacings given in display units (unit factor: display units per 1000 units) are
    // stored in units rounded to three decimals.
    void SetGridSettings(double spacingX, double spacingY, BOOL snapX, BOOL snapY, COLORREF colour, BOOL visible,
                         double unitFactor);

    // Snaps each given coordinate whose axis snaps to the nearest grid point.
    void SnapToGrid(int32_t* x, int32_t* y) const;
    // Moves the position onto the nearest guide strictly closer than the snap distance
    // (of two equally near, the smaller); false when none is, or guide snapping is off.
    bool SnapToGuideX(int32_t* x) const;
    bool SnapToGuideY(int32_t* y) const;
    // Guides first, the grid for what no guide took, then into the page.
    void SnapPoint(int32_t* x, int32_t* y) const;
    // Moves (x, y) onto the nearest multiple of step degrees seen from (x0, y0), keeping
    // its distance; false for a null pointer, a step outside 15..90 or no distance.
    static bool ConstrainAngle(int32_t* x, int32_t* y, unsigned step, int32_t x0, int32_t y0);

    // Inserts a guide within 0..the page's width (vertical) or height; false outside it
    // or where a guide already is.
    bool AddGuide(int32_t position, bool vertical);
    bool DeleteGuide(int32_t index, bool vertical);
    // The index of the first guide at exactly position, or -1.
    int32_t FindGuide(int32_t position, bool vertical) const;

    static int32_t SnapDistance();
    static void SetSnapDistance(int32_t distance);

private:
    std::vector<int32_t>& Guides(bool vertical) const;

    FormDocumentState& m_document;
};
