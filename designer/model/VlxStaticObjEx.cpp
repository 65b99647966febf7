/*
 * Ties the class's run-time record to that of the rectangle extension.
 */
#include "designer/model/VlxStaticObjEx.h"

VLX_IMPLEMENT_SERIAL(CVlxStaticObjEx, &CVlxRectObjEx::ClassRecord(), 1)
