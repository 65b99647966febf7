/*
 * Records a creation's progress in the caller's feedback and turns view positions into snapped
 * document points.
 */
#include "addins/oddments/lines/LineCreateFeedback.h"

#include "common/KeyState.h"
#include "document/api/IFileComponent.h"

void SetCreationState(CreationFeedback* feedback, uint32_t state)
{
    // Flags 0x00020001 with state 3 become 0x00020003; a state above 0xFFFF would spill into the
    // high half.
    if (feedback) feedback->flags = (feedback->flags & 0xFFFF0000u) | state;
}

void ReportCreationPoint(CreationFeedback* feedback, plat::Point p)
{
    SetCreationState(feedback, kLineCreationGoesOn);
    if (feedback) {
        feedback->x = p.x;
        feedback->y = p.y;
    }
}

plat::Point SnappedCreationPoint(IFileComponent& document, LONG x, LONG y, const plat::Point* about)
{
    document.ClientToDoc(&x, &y);
    plat::Point p{x, y};
    if (about && IsKeyDown(kLineCreationSnapKey))
        document.ConstrainAngle(&p.x, &p.y, kLineCreationSnapStep, about->x, about->y);
    else document.SnapPoint(&p.x, &p.y);
    return p;
}
