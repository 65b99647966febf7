/*
 * Registers the class for serialization with the rectangle extension as its base.
 */
#include "designer/model/VlxComboObjEx.h"

VLX_IMPLEMENT_SERIAL(CVlxComboObjEx, &CVlxRectObjEx::ClassRecord(), 1)
