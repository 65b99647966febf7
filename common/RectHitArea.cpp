/*
 * Turns an object's stored rectangle and border width into the area that answers hits.
 */
#include "common/RectHitArea.h"

#include "document/api/IFileComponent.h"
#include "objects/api/IRectStyle.h"

#include <algorithm>

plat::Rect RectHitArea(IRectStyle* style, IFileComponent* owner, bool marginInBothModes)
{
    RectData data;
    style->GetRectData(&data);
    LONG margin = data.line.width / 2;
    // Without an owner the mode stays 0, so a 30-unit border's margin of 15 becomes 40.
    int16_t mode = 0;
    if (owner) owner->GetWorkingMode(&mode);
    if (marginInBothModes || mode == 0) margin = std::max<LONG>(margin, 40);
    plat::Rect r = plat::Rect(data.rect.left, data.rect.top, data.rect.right, data.rect.bottom).Normalized();
    r.Inflate(margin, margin);
    return r;
}
