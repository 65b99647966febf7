#pragma once
// The fill steps of the line kinds' shared pages: each fills its page from the selected
// objects' kind interfaces (the first object's values, markers where a further object
// differs). S_OK adds the page; E_FAIL when the first object is not of the kind or has no
// document to convert lengths with.

#include "addins/api/IAddInObject.h"
#include "common/RoundingAndAngles.h"
#include "common/api/VlxLists.h"
#include "platform/com/ComBase.h"
#include "platform/com/ComPtr.h"

namespace plat {
class CPropertyPage;
}

HRESULT FillArrowLinePage(plat::CPropertyPage& page, const VlxPtrList& selection);
HRESULT FillAnnotationLinePage(plat::CPropertyPage& page, const VlxPtrList& selection);
HRESULT FillCirclePage(plat::CPropertyPage& page, const VlxPtrList& selection);
HRESULT FillCurvePage(plat::CPropertyPage& page, const VlxPtrList& selection);

// A selected object's kind part: the selection's objects are this server's own, so the
// interface found on one is its kind part. Null for an object of another kind.
template <class Kind, class Itf, const IID& iid>
Kind* SelectedKind(void* element)
{
    auto* object = static_cast<IAddInObject*>(element);
    plat::ComPtr<Itf> kind;
    if (!object || FAILED(object->QueryInterface(iid, kind.PutVoid())) || !kind) return nullptr;
    return static_cast<Kind*>(kind.Get());
}

// A page's line weight into a record or style: the index and the width it stands for; a
// negative index (the selection differs) leaves both.
template <class Look>
void TakeLineWeight(Look& look, int32_t weightIndex)
{
    if (weightIndex < 0) return;
    look.weightIndex = weightIndex;
    look.lineWidth = LineWidthFromIndex(static_cast<unsigned>(weightIndex));
}
