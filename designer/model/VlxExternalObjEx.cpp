#include "designer/model/VlxExternalObjEx.h"

#include "designer/model/ObjectInterface.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CVlxExternalObjEx, &CVlxObjBaseEx::ClassRecord(), 1)
VLX_IMPLEMENT_SERIAL(CVlxExternalRectObjEx, &CVlxExternalObjEx::ClassRecord(), 1)
VLX_IMPLEMENT_SERIAL(CVlxExternalTextObjEx, &CVlxExternalRectObjEx::ClassRecord(), 1)

void CVlxExternalObjEx::InitExternalObject(plat::Point start, plat::Point end, plat::HGLOBAL points)
{
    if (const auto external = QueryObjectInterface<IExternalObject>(m_object, IID_IExternalObject))
        external->InitNew(&start, &end, points);
}
