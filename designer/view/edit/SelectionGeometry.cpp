#include "designer/view/edit/SelectionGeometry.h"

#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"

plat::Rect ObjectPositionOf(CVlxObjectBase* object)
{
    plat::Rect r;
    object->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
    return r;
}

plat::Rect ObjectRectOf(CVlxObjectBase* object)
{
    if (const auto style = QueryObjectInterface<IRectStyle>(object, IID_IRectStyle)) {
        plat::Rect r;
        if (SUCCEEDED(style->GetRect(&r))) return r;
    }
    return ObjectPositionOf(object);
}

bool HasRectStyle(CVlxObjectBase* object)
{
    return static_cast<bool>(QueryObjectInterface<IRectStyle>(object, IID_IRectStyle));
}
