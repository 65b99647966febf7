#pragma once
// The external rectangle and text object tests' helpers: hosts of the test add-in's frame
// kinds, records made without the add-in folder, and a document that records the
// highlight it is asked to fill.

#include "objects/CVlxExternalRectObjCo.h"
#include "objects/CVlxExternalTextObjCo.h"
#include "objects/api/testing/ExternalObjectTestSupport.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/ShapeTestCanvas.h"
#include "objects/tests/addin/TestFrameAddIn.h"

#include <cstring>
#include <vector>

class ExternalRectDocument : public ShapeTestDocument {
public:
    HRESULT AddMissingAddIn(GUID id, const char*) override
    {
        missing.push_back(id);
        return S_OK;
    }
    BOOL GetHighlightFillAreas() override { return highlight; }
    HRESULT FillHighlightRect(plat::DeviceContext*, const plat::Rect* objectRect, int left, int top, int right,
                              int bottom, const plat::Rect*) override
    {
        highlighted.push_back({objectRect ? *objectRect : plat::Rect{}, {left, top, right, bottom}});
        return S_OK;
    }

    std::vector<GUID> missing;
    BOOL highlight = FALSE;
    // Each highlight: the object's rectangle and the four insets.
    std::vector<std::pair<plat::Rect, plat::Rect>> highlighted;
};

inline AddInIdentityBlock FrameIdentity(const IID& kind)
{
    AddInIdentityBlock identity;
    identity.server = CLSID_TestFrameAddIn;
    identity.kind = kind;
    std::memcpy(identity.extra, "EXTRA-8!", 8);
    return identity;
}

// A host of Kind naming the frame server and kind, in a document, with the add-in created
// when the add-in folder is there.
template <class Kind>
plat::ComPtr<Kind> NewFrameHost(const IID& kind, IUnknown* document)
{
    auto host = NewObject<Kind>();
    host->SetDocument(document);
    const AddInIdentityBlock identity = FrameIdentity(kind);
    host->SetAddInIdentity(&identity);
    host->SetLibraryName(kTestAddInLibraryName);
    host->CreateAddIn();
    return host;
}

inline ITestFrameAddIn* FrameOf(CVlxExternalObjCo* host) { return static_cast<ITestFrameAddIn*>(host->AddIn()); }

inline plat::Rect RectOf(IRectStyle* style)
{
    plat::Rect r;
    style->GetRect(&r);
    return r;
}

inline plat::Rect PositionOf(IObjComponent* object)
{
    plat::Rect r;
    object->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
    return r;
}
