/*
 * Decides from the document's mode and the device how a line kind is shown, and supplies the
 * geometry that drawing needs: clip test, shadow origin, moved points and ruler marks. The
 * functions keep no state and work afresh from their arguments on each call.
 */
#include "addins/oddments/lines/LineKindDrawing.h"

#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"

namespace {

constexpr plat::Rect kPageReach{-30000, -30000, 30000, 30000};

} // namespace

DrawLook DrawLookOf(IFileComponent* document, plat::DeviceContext& dc)
{
    const int16_t mode = WorkingModeOf(document);
    const bool fillOut = document && document->GetFillOutMode();
    if (dc.IsPrinting() && fillOut && mode == 1) return DrawLook::Refused;
    // Mode 0 is settled before the fill-out test, so a fill-out form is neither lightened nor left
    // unpainted there.
    if (mode == 0) return document && document->GetQuickView() ? DrawLook::QuickView : DrawLook::AsStored;
    if (!fillOut) return DrawLook::AsStored;
    // Printing in mode 1 was refused above, so Unpainted is left for modes other than 0 and 1.
    return dc.IsPrinting() ? DrawLook::Unpainted : DrawLook::Lightened;
}

bool ShadowLightened(IFileComponent* document, plat::DeviceContext& dc)
{
    const bool fillOut = document && document->GetFillOutMode();
    return !dc.IsPrinting() && fillOut && WorkingModeOf(document) == 1;
}

bool QuickEditOn(IFileComponent* document) { return document && document->GetQuickEdit(); }

bool AreaMeetsClip(const plat::Rect& area, const plat::Rect* clip, LONG dx, LONG dy)
{
    return area.Offsetted(dx, dy).Intersects(clip ? *clip : kPageReach);
}

plat::Point ShadowOrigin(IObjComponent& component, LONG dx, LONG dy)
{
    const int16_t widthIndex = component.GetShadowOffset();
    // A negative index means no offset and must be caught before the cast, which would make it a
    // huge index.
    const LONG w = widthIndex < 0 ? 0 : LineWidthFromIndex(static_cast<unsigned>(widthIndex));
    const int16_t style = component.GetShadowStyle();
    // With w = 10, style 1 shifts by (-10, 10) and style 4 by (10, -10); styles outside 1 to 4
    // shift nothing.
    const LONG sx = style == 1 || style == 3 ? -w : style == 2 || style == 4 ? w : 0;
    const LONG sy = style == 1 || style == 2 ? w : style == 3 || style == 4 ? -w : 0;
    return {SaturateToInt(int64_t{dx} + sx), SaturateToInt(int64_t{dy} + sy)};
}

std::vector<plat::Point> OffsetPoints(std::vector<plat::Point> points, LONG dx, LONG dy)
{
    for (plat::Point& p : points) {
        p.x = SaturateToInt(int64_t{p.x} + dx);
        p.y = SaturateToInt(int64_t{p.y} + dy);
    }
    return points;
}

void HandOutBoxRulerMarks(const plat::Rect& box, RulerMark** marks, LONG* markCount)
{
    if (!marks || !markCount) return;
    auto* out = static_cast<RulerMark*>(plat::TaskMemAlloc(4 * sizeof(RulerMark)));
    if (!out) return;
    out[0] = {1, box.left, box.bottom};
    out[1] = {0, box.right, box.top};
    out[2] = {1, box.right, box.bottom};
    out[3] = {0, box.right, box.bottom};
    *marks = out;
    *markCount = 4;
}
