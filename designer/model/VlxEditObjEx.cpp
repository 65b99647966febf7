/*
 * Registers the class for serialization with the rectangle extension as its base.
 */
#include "designer/model/VlxEditObjEx.h"

VLX_IMPLEMENT_SERIAL(CVlxEditObjEx, &CVlxRectObjEx::ClassRecord(), 1)
