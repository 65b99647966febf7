#pragma once
// The bar code page's fill step for the object property sheet.

#include "common/api/VlxLists.h"
#include "platform/com/ComBase.h"

namespace plat {
class CPropertyPage;
}

// Fills the page from a selection of exactly one bar code; S_FALSE (no page) for any other
// count, E_FAIL for an object that is no bar code or has no document.
HRESULT FillBarCodePage(plat::CPropertyPage& page, const VlxPtrList& selection);
