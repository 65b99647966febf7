/*
 * Declares one object that plays two parts: a drawable box inside a document and the library that
 * describes that kind of box. A host can ask the library side for the name, the single object kind
 * and its defaults, and use the object side to initialise, store, move and draw the box.
 * Interactive features such as handles, tracking, rotation and fill-in are answered with fixed
 * refusals or zero counts. The box interface adds queries through which a caller can see what the
 * object was given and what it read.
 */
#pragma once
// The test add-in's box: a rectangle that stores itself as a tagged record, moves, bounds
// and draws itself, and answers the library slots the hosts use (name and defaults).

#include "addins/api/IAddInLibrary.h"
#include "objects/api/testing/TestAddInClasses.h"
#include "platform/com/Object.h"

// Both interfaces share one object and one lifetime, so a pointer to either keeps the whole object
// alive. FindInterface decides which of them a request gets.
class CTestBoxAddIn : public plat::com::ObjectBase, public ITestBoxAddIn, public IAddInLibrary {
public:
    VLX_IUNKNOWN_METHODS

    // IAddInObject
    HRESULT SetDocument(IUnknown* document) override;
    // Gives null even after SetDocument. The stored pointer can be read through GetLinks instead.
    IUnknown* GetDocument() override { return nullptr; }
    HRESULT SetHostObject(IUnknown* host) override;
    HRESULT InitNew(LONG x1, LONG y1, LONG x2, LONG y2, plat::HGLOBAL points) override;
    HRESULT Serialize(plat::Archive* ar) override;
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    // Reports success without drawing, so a missing shadow does not count as a failure.
    HRESULT DrawShadow(plat::DeviceContext*, const plat::Rect*, LONG, LONG) override { return S_OK; }
    HRESULT CopyFrom(IUnknown* other) override;
    HRESULT GetInvalidateRect(plat::Rect* out) override;
    HRESULT MoveBy(LONG dx, LONG dy) override;
    HRESULT GetBoundingRect(plat::Rect* out) override;
    HRESULT DrawMoveImage(plat::DeviceContext*, LONG, LONG, BOOL, plat::Rect*, RulerMark**, LONG*) override
    {
        return E_FAIL;
    }
    // The whole box area counts as a hit, not just its outline.
    BOOL HitTest(LONG x, LONG y) override { return m_box.PtInRect({x, y}); }
    BOOL SetHandleCursor(LONG) override { return FALSE; }
    HRESULT BeginTrack(LONG, uint8_t*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*) override { return E_NOTIMPL; }
    BOOL TrackTo(LONG, LONG, LONG, LONG, LONG, uint8_t*, LONG*, LONG*) override { return FALSE; }
    HRESULT AdjustTrackPoint(LONG, LONG*, LONG*, LONG, LONG) override { return E_NOTIMPL; }
    HRESULT SetHandlePoint(LONG, LONG, LONG) override { return E_NOTIMPL; }
    HRESULT DrawTrackImage(plat::DeviceContext*, LONG, LONG, LONG, plat::Rect*, RulerMark**, LONG*) override
    {
        return E_NOTIMPL;
    }
    LONG Reserved22() override { return 0; }
    HRESULT ApplyPropertyPages(CPropertySheet*) override { return E_FAIL; }
    // No handles are offered, which fits GetHandle failing and DrawHandles returning FALSE for
    // whatever number is passed.
    LONG GetHandleCount() override { return 0; }
    HRESULT GetHandle(LONG, LONG*, LONG*, LONG*, LONG*) override { return E_FAIL; }
    BOOL DrawHandles(plat::DeviceContext*, LONG) override { return FALSE; }
    BOOL OnFillInLButtonDown(LONG, LONG, UINT) override { return TRUE; }
    BOOL OnFillInRButtonDown(LONG, LONG, UINT) override { return FALSE; }
    BOOL IsFillInField() override { return FALSE; }
    BOOL OnFillInActivate(BOOL) override { return FALSE; }
    BOOL CreateFillInWindow(UINT) override { return FALSE; }
    BOOL SupportsFillIn() override { return FALSE; }
    BOOL IsCommandSupported(LONG) override { return FALSE; }
    // Drawing at an offset is the same as Draw, which already shifts the box by dx and dy, so both
    // give the same picture.
    HRESULT DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override
    {
        return Draw(dc, clip, dx, dy);
    }
    BOOL SnapTrackPoint(LONG, plat::Point*) override { return FALSE; }
    BOOL SnapRotatePoint(LONG, plat::Point*) override { return FALSE; }
    // Zero here matches the rotation methods below, which all fail.
    LONG GetRotateHandleCount() override { return 0; }
    HRESULT GetRotateHandle(LONG, LONG*, LONG*, LONG*, LONG*) override { return E_FAIL; }
    HRESULT GetRotateCenter(LONG*, LONG*) override { return E_FAIL; }
    HRESULT DrawRotateImage(plat::DeviceContext*, LONG, LONG, LONG, plat::Rect*) override { return E_FAIL; }
    HRESULT Rotate(LONG, LONG, LONG) override { return E_FAIL; }
    HRESULT InitFromObject(IUnknown*) override { return E_NOTIMPL; }
    HRESULT FillExportData(IDispatch*, LONG, LONG, LONG) override { return E_NOTIMPL; }

    // ITestBoxAddIn
    HRESULT GetBox(plat::Rect* out) override;
    LONG BytesRead() override { return m_bytesRead; }
    HRESULT GetLinks(IUnknown** document, IUnknown** host) override;

    // IAddInLibrary: the name and the defaults; the rest is not needed by the hosts.
    const char* GetLibraryName() override { return kTestAddInLibraryName; }
    // Has to agree with GetObjectTypeIID, which fills in an id for index 0 alone.
    LONG GetObjectTypeCount() override { return 1; }
    HRESULT GetObjectTypeIID(LONG index, IID* out) override;
    HRESULT GetObjectDefaults(IID kind, AddInObjectDefaults* out) override;
    HRESULT GetObjectTypeName(IID, char**) override { return E_NOTIMPL; }
    HRESULT GetSubTypeName(IID, LONG, char**) override { return E_NOTIMPL; }
    HRESULT DrawObjectTypeIcon(IID, plat::DeviceContext*, const plat::Rect*, LONG) override { return E_NOTIMPL; }
    LONG GetToolCount() override { return 0; }
    LONG GetToolNumber(LONG) override { return 0; }
    HRESULT AddPropertyPages(LONG, CPropertySheet*, VlxPtrList*) override { return E_NOTIMPL; }
    HRESULT SetCreateSubType(IID, LONG) override { return S_OK; }
    LONG GetCreateSubType(IID) override { return 0; }
    HRESULT BeginCreate(IID, IUnknown*, LONG*) override { return E_NOTIMPL; }
    HRESULT EndCreate() override { return S_OK; }
    LONG CreateButtonDown(LONG, LONG, CreationFeedback*) override { return 1; }
    HRESULT CreateMouseMove(LONG, LONG, CreationFeedback*) override { return E_FAIL; }
    plat::HGLOBAL CreateFinish() override { return nullptr; }
    HRESULT DrawObjectTypeIconState(IID, plat::DeviceContext*, const plat::Rect*, LONG, COLORREF) override
    {
        return E_NOTIMPL;
    }

protected:
    void* FindInterface(REFIID iid) override;

private:
    // Holds the position in the same units the host passes in. InitNew normalizes it, while
    // loading takes the four stored sides as they are.
    plat::Rect m_box;
    // Stays -1 until a record has been loaded completely, so a caller can tell "not loaded" from a
    // byte count. Storing does not change it.
    LONG m_bytesRead = -1;
    IUnknown* m_document = nullptr; // not counted: the tests keep both alive
    IUnknown* m_host = nullptr;
};
