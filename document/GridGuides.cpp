/*
 * Moves points to guides, grid lines or fixed angles and keeps the document's guide lists.
 * Spacings, guides and paper size come from the document state, while the snap distance is shared
 * by all documents. For a whole point a guide wins over the grid on each axis separately, and the
 * result is then kept on the page. Coordinates are changed in place through pointers, and a null
 * pointer leaves that axis out.
 */
#include "document/GridGuides.h"

#include "common/RoundingAndAngles.h"
#include "document/FormDocumentState.h"
#include "document/SaturatingCast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// One value for every document of the process; the designer sets it from its options.
int32_t g_snapDistance = GridGuides::kDefaultSnapDistance;

constexpr double kDegreesPerRadian = 57.29577951471995;
// The program's own pi of the angle steps.
constexpr double kStepPi = 3.1415926535;

// The grid point nearest to value; a spacing that is not a positive number does not snap.
void SnapAxis(int32_t* value, BOOL snaps, double spacing)
{
    // Written as !(spacing > 0) so that NaN is refused too. Example for the step below: value 12
    // with spacing 2.54 is 4.72 steps, rounded to 5, which is 12.7 and ends as 13.
    if (!value || !snaps || !(spacing > 0) || !std::isfinite(spacing)) return;
    *value = SaturatingInt32(RoundTo(RoundTo(*value / spacing, 0) * spacing, 0));
}

bool SnapToGuide(int32_t* value, const std::vector<int32_t>& guides)
{
    const int32_t distance = g_snapDistance;
    // A distance outside the limits turns guide snapping off altogether.
    if (distance < GridGuides::kMinSnapDistance || distance > GridGuides::kMaxSnapDistance) return false;
    if (!value || guides.empty()) return false;
    const int32_t* nearest = nullptr;
    // Starting at the snap distance with a strict comparison means a guide must be nearer than
    // that: with a distance of 5, a guide 4 away attracts and one 5 away does not. Of two equally
    // near guides the first in the list wins.
    int64_t nearestDistance = distance;
    for (const int32_t& guide : guides) {
        // Widened to 64 bits, since the difference of two 32-bit positions can overflow.
        const int64_t d = std::llabs(int64_t{*value} - guide);
        if (d < nearestDistance) {
            nearest = &guide;
            nearestDistance = d;
        }
    }
    if (!nearest) return false;
    *value = *nearest;
    return true;
}

int32_t IntoPage(int32_t value, int32_t pageExtent) { return std::max(0, std::min(value, pageExtent)); }

} // namespace

GridGuides::GridGuides(FormDocumentState& document) : m_document(document) {}

std::vector<int32_t>& GridGuides::Guides(bool vertical) const
{
    return vertical ? m_document.verticalGuides : m_document.horizontalGuides;
}

void GridGuides::SetGridSettings(double spacingX, double spacingY, BOOL snapX, BOOL snapY, COLORREF colour,
                                 BOOL visible, double unitFactor)
{
    // unitFactor must not be zero. Three decimals are kept because the file stores spacings in
    // whole thousandths.
    m_document.gridSpacingX = RoundTo(spacingX * 1000 / unitFactor, 3);
    m_document.gridSpacingY = RoundTo(spacingY * 1000 / unitFactor, 3);
    m_document.snapX = snapX;
    m_document.snapY = snapY;
    m_document.gridColour = colour;
    m_document.gridVisible = visible;
}

void GridGuides::SnapToGrid(int32_t* x, int32_t* y) const
{
    SnapAxis(x, m_document.snapX, m_document.gridSpacingX);
    SnapAxis(y, m_document.snapY, m_document.gridSpacingY);
}

bool GridGuides::SnapToGuideX(int32_t* x) const { return SnapToGuide(x, m_document.verticalGuides); }

bool GridGuides::SnapToGuideY(int32_t* y) const { return SnapToGuide(y, m_document.horizontalGuides); }

void GridGuides::SnapPoint(int32_t* x, int32_t* y) const
{
    // A null pointer counts as taken, so the grid step below skips that axis as well.
    const bool guideTookX = !x || SnapToGuideX(x);
    const bool guideTookY = !y || SnapToGuideY(y);
    // The clamp comes after this because rounding can leave the page: on paper 2100 wide with
    // spacing 800, x = 2100 snaps to 2400 and is brought back to 2100.
    SnapToGrid(guideTookX ? nullptr : x, guideTookY ? nullptr : y);
    if (x) *x = IntoPage(*x, m_document.paperWidth);
    if (y) *y = IntoPage(*y, m_document.paperHeight);
}

// Turns the line from (x0, y0) to the point onto a multiple of step degrees, keeping its length
// apart from rounding. From (0, 0) to (100, 10) with step 45 the angle is 5 degrees, which goes to
// 0, and the point becomes (100, 0).
bool GridGuides::ConstrainAngle(int32_t* x, int32_t* y, unsigned step, int32_t x0, int32_t y0)
{
    if (!x || !y || step < kMinAngleStep || step > kMaxAngleStep) return false;
    // Converted to double before subtracting, so far apart points cannot overflow.
    const double dx = static_cast<double>(*x) - x0;
    const double dy = static_cast<double>(*y) - y0;
    const double r = std::sqrt(dx * dx + dy * dy);
    // Both points coincide, so there is no direction to correct.
    if (r == 0) return false;

    // The angle to the x axis within the quadrant, in whole degrees, to the nearest step.
    const double sine = std::min(std::fabs(dy) / r, 1.0);
    unsigned t = static_cast<unsigned>(std::asin(sine) * kDegreesPerRadian);
    // With step 15, 22 degrees leaves a remainder of 7 and goes down to 15, while 23 leaves 8 and
    // goes up to 30.
    t = (t % step > step / 2) ? (t / step + 1) * step : (t / step) * step;
    const double angle = t == 0 ? 0 : kStepPi / (180.0 / t);
    // At 90 degrees the cosine comes out tiny but not zero; cutting off the fraction keeps the
    // line exactly vertical.
    const double w = std::trunc(std::fabs(std::cos(angle) * r));
    const double v = std::trunc(std::fabs(std::sin(angle) * r));

    // Back into the quadrant the drag points to (y grows downwards).
    *x = SaturatingInt32(dx >= 0 ? x0 + w : x0 - w);
    *y = SaturatingInt32(dy <= 0 ? y0 - v : y0 + v);
    return true;
}

bool GridGuides::AddGuide(int32_t position, bool vertical)
{
    const int32_t pageExtent = vertical ? m_document.paperWidth : m_document.paperHeight;
    // Both page edges are allowed as positions.
    if (position < 0 || position > pageExtent) return false;
    std::vector<int32_t>& guides = Guides(vertical);
    if (std::find(guides.begin(), guides.end(), position) != guides.end()) return false;
    guides.push_back(position);
    // Sorting can shift the index of guides already there, so an index held by a caller is stale
    // after an add.
    std::sort(guides.begin(), guides.end());
    return true;
}

bool GridGuides::DeleteGuide(int32_t index, bool vertical)
{
    std::vector<int32_t>& guides = Guides(vertical);
    // The negative test comes first, as the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= guides.size()) return false;
    guides.erase(guides.begin() + index);
    return true;
}

int32_t GridGuides::FindGuide(int32_t position, bool vertical) const
{
    const std::vector<int32_t>& guides = Guides(vertical);
    // Only an exact position matches; the snap distance plays no part.
    const auto found = std::find(guides.begin(), guides.end(), position);
    return found == guides.end() ? -1 : static_cast<int32_t>(found - guides.begin());
}

int32_t GridGuides::SnapDistance() { return g_snapDistance; }

// Stored unchecked; SnapToGuide tests the range each time it is used.
void GridGuides::SetSnapDistance(int32_t distance) { g_snapDistance = distance; }
