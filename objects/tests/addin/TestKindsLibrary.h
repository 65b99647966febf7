#pragma once
// The test add-in's library object: answers IAddInLibrary for the three test kinds and
// drives a small two-point creation, so a host can see every slot forwarded.

#include "addins/api/IAddInLibrary.h"
#include "objects/api/testing/TestAddInKinds.h"
#include "platform/com/Object.h"

#include <vector>

class CTestKindsLibrary : public plat::com::ObjectBase, public IAddInLibrary {
public:
    VLX_IUNKNOWN_METHODS

    const char* GetLibraryName() override { return kTestKindsLibraryName; }
    LONG GetObjectTypeCount() override { return kTestKindCount; }
    HRESULT GetObjectTypeIID(LONG index, IID* out) override;
    HRESULT GetObjectDefaults(IID kind, AddInObjectDefaults* out) override;
    HRESULT GetObjectTypeName(IID kind, char** name) override;
    HRESULT GetSubTypeName(IID kind, LONG subType, char** name) override;
    HRESULT DrawObjectTypeIcon(IID kind, plat::DeviceContext* dc, const plat::Rect* rect, LONG subType) override;
    LONG GetToolCount() override { return kTestKindCount; }
    LONG GetToolNumber(LONG index) override;
    // Page sets 5 and 7 accept the call; any other number is refused.
    HRESULT AddPropertyPages(LONG kindNumber, CPropertySheet* sheet, VlxPtrList* selection) override;
    HRESULT SetCreateSubType(IID kind, LONG subType) override;
    LONG GetCreateSubType(IID kind) override;
    HRESULT BeginCreate(IID kind, IUnknown* document, LONG* mode) override;
    HRESULT EndCreate() override;
    LONG CreateButtonDown(LONG x, LONG y, CreationFeedback* feedback) override;
    HRESULT CreateMouseMove(LONG x, LONG y, CreationFeedback* feedback) override;
    // Four longs: the first point, then the last.
    plat::HGLOBAL CreateFinish() override;
    HRESULT DrawObjectTypeIconState(IID kind, plat::DeviceContext* dc, const plat::Rect* rect, LONG subType,
                                    COLORREF background) override;

protected:
    void* FindInterface(REFIID iid) override;

private:
    LONG m_markerVariant = 0;
    IID m_creating = {};
    LONG m_mode = 0;
    std::vector<plat::Point> m_points;
};
