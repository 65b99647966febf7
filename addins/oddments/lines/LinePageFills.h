#pragma once
// The fill steps of the line kinds' shared pages: each fills its page from the selected
// objects' kind interfaces (the first object's values, markers where a further object
// differs). S_OK adds the page; E_FAIL when the first object is not of the kind or has no
// document to convert lengths with.

#include "common/VlxLists.h"
#include "platform/com/ComBase.h"

namespace plat {
class CPropertyPage;
}

HRESULT FillArrowLinePage(plat::CPropertyPage& page, const VlxPtrList& selection);
HRESULT FillAnnotationLinePage(plat::CPropertyPage& page, const VlxPtrList& selection);
HRESULT FillCirclePage(plat::CPropertyPage& page, const VlxPtrList& selection);
HRESULT FillCurvePage(plat::CPropertyPage& page, const VlxPtrList& selection);
