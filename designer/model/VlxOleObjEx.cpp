#include "designer/model/VlxOleObjEx.h"

VLX_IMPLEMENT_SERIAL(CVlxOleObjEx, &CVlxRectObjEx::ClassRecord(), 1)
