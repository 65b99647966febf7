#pragma once
// The test add-in's frame kinds, for the rectangle and text hosts and for lending: one
// class answering three kind interfaces whose library defaults differ only in the host
// kind and the mask of property interfaces the host may lend. The frame keeps no geometry
// of its own: it moves and bounds itself through the rectangle it borrows from its host,
// and draws a block larger than that rectangle so tests see the host's clip.

#include "addins/api/IAddInLibrary.h"
#include "objects/tests/addin/TestBoxAddIn.h"
#include "platform/com/Object.h"

// {5A1D0B03-3C2E-4F6A-9B7D-1E2F3A4B5C6D}
inline const CLSID CLSID_TestFrameAddIn = {
    0x5A1D0B03, 0x3C2E, 0x4F6A, {0x9B, 0x7D, 0x1E, 0x2F, 0x3A, 0x4B, 0x5C, 0x6D}};
inline constexpr const char* ProgId_TestFrameAddIn = "VlxTestAddIn.Frame";
// A frame on a rectangle host, lending like a bar code (mask 98).
// {5A1D0B04-3C2E-4F6A-9B7D-1E2F3A4B5C6D}
inline const IID IID_ITestFrameAddIn = {0x5A1D0B04, 0x3C2E, 0x4F6A, {0x9B, 0x7D, 0x1E, 0x2F, 0x3A, 0x4B, 0x5C, 0x6D}};
// A frame on a text host, lending rectangle, line, fill and text (mask 0x77).
// {5A1D0B05-3C2E-4F6A-9B7D-1E2F3A4B5C6D}
inline const IID IID_ITestCaptionAddIn = {0x5A1D0B05, 0x3C2E, 0x4F6A, {0x9B, 0x7D, 0x1E, 0x2F, 0x3A, 0x4B, 0x5C, 0x6D}};
// A frame lending like an arrow line (mask 128).
// {5A1D0B06-3C2E-4F6A-9B7D-1E2F3A4B5C6D}
inline const IID IID_ITestArrowAddIn = {0x5A1D0B06, 0x3C2E, 0x4F6A, {0x9B, 0x7D, 0x1E, 0x2F, 0x3A, 0x4B, 0x5C, 0x6D}};

inline constexpr int32_t kTestFrameMask = 98;
inline constexpr int32_t kTestCaptionMask = 0x77;
inline constexpr int32_t kTestArrowMask = 128;
// The frame record: this tag, then the export id (int32).
inline constexpr uint32_t kTestFrameTag = 0x4D524654;
// How far the frame's drawing reaches beyond the borrowed rectangle.
inline constexpr LONG kTestFrameOverdraw = 50;
inline constexpr COLORREF kTestFrameColour = 0x0000FF;

struct ITestFrameAddIn : IAddInObject {
    // 44: the AddinsObjectID the frame puts into export data (0: nothing for PDF).
    virtual HRESULT SetExportId(LONG id) = 0;
    // 45: whether the frame is a fill-in field.
    virtual HRESULT SetFillInField(BOOL on) = 0;
    // 46: the rectangle borrowed from the host; E_FAIL when the host lends none.
    virtual HRESULT GetBorrowedRect(plat::Rect* out) = 0;
};

class CTestFrameAddIn : public plat::com::ObjectBase, public ITestFrameAddIn, public IAddInLibrary {
public:
    VLX_IUNKNOWN_METHODS

    // IAddInObject
    HRESULT SetDocument(IUnknown*) override { return S_OK; }
    IUnknown* GetDocument() override { return nullptr; }
    HRESULT SetHostObject(IUnknown* host) override;
    HRESULT InitNew(LONG, LONG, LONG, LONG, plat::HGLOBAL) override { return S_OK; }
    HRESULT Serialize(plat::Archive* ar) override;
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT DrawShadow(plat::DeviceContext*, const plat::Rect*, LONG, LONG) override { return S_OK; }
    HRESULT CopyFrom(IUnknown* other) override;
    HRESULT GetInvalidateRect(plat::Rect* out) override;
    HRESULT MoveBy(LONG dx, LONG dy) override;
    HRESULT GetBoundingRect(plat::Rect* out) override { return GetBorrowedRect(out); }
    HRESULT DrawMoveImage(plat::DeviceContext*, LONG, LONG, BOOL, plat::Rect*, RulerMark**, LONG*) override
    {
        return S_OK;
    }
    BOOL HitTest(LONG, LONG) override { return FALSE; }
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
    LONG GetHandleCount() override { return 0; }
    HRESULT GetHandle(LONG, LONG*, LONG*, LONG*, LONG*) override { return E_FAIL; }
    BOOL DrawHandles(plat::DeviceContext*, LONG) override { return TRUE; }
    BOOL OnFillInLButtonDown(LONG, LONG, UINT) override { return TRUE; }
    BOOL OnFillInRButtonDown(LONG, LONG, UINT) override { return FALSE; }
    BOOL IsFillInField() override { return m_fillInField; }
    BOOL OnFillInActivate(BOOL) override { return FALSE; }
    BOOL CreateFillInWindow(UINT) override { return FALSE; }
    BOOL SupportsFillIn() override { return m_fillInField; }
    BOOL IsCommandSupported(LONG) override { return FALSE; }
    HRESULT DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override
    {
        return Draw(dc, clip, dx, dy);
    }
    BOOL SnapTrackPoint(LONG, plat::Point*) override { return FALSE; }
    BOOL SnapRotatePoint(LONG, plat::Point*) override { return FALSE; }
    LONG GetRotateHandleCount() override { return 0; }
    HRESULT GetRotateHandle(LONG, LONG*, LONG*, LONG*, LONG*) override { return E_FAIL; }
    HRESULT GetRotateCenter(LONG*, LONG*) override { return E_FAIL; }
    HRESULT DrawRotateImage(plat::DeviceContext*, LONG, LONG, LONG, plat::Rect*) override { return E_FAIL; }
    HRESULT Rotate(LONG, LONG, LONG) override { return E_FAIL; }
    HRESULT InitFromObject(IUnknown*) override { return E_NOTIMPL; }
    HRESULT FillExportData(IDispatch* data, LONG dx, LONG dy, LONG phase) override;

    // ITestFrameAddIn
    HRESULT SetExportId(LONG id) override;
    HRESULT SetFillInField(BOOL on) override;
    HRESULT GetBorrowedRect(plat::Rect* out) override;

    // IAddInLibrary: the name and the defaults of the three kinds.
    const char* GetLibraryName() override { return kTestAddInLibraryName; }
    LONG GetObjectTypeCount() override { return 3; }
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
    IUnknown* m_host = nullptr; // the host's IObjComponent, not counted: the host owns the frame
    LONG m_exportId = 0;
    BOOL m_fillInField = FALSE;
};
