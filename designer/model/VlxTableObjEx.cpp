#include "designer/model/VlxTableObjEx.h"

VLX_IMPLEMENT_SERIAL(CVlxTableObjEx, &CVlxRectObjEx::ClassRecord(), 1)
