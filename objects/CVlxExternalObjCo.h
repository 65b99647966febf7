#pragma once
// The external object host (kind 0x80000000): a drawing object whose geometry, drawing,
// editing, fill-in and data belong to an add-in object of an add-in server, created from
// the server class and kind interface named in the host's identity block. The host
// forwards IExternalObject and most of IDrawObject to the add-in.
//
// Add-ins come only from the folder the user's "Objects" setting names: any other class
// (a built-in server, another component, an unknown class) is treated as a missing
// add-in. While the add-in is missing the host keeps the add-in's stored bytes unchanged,
// draws a grey placeholder, follows the user's moves with its position and remembers them
// as a pending offset, which the add-in receives the next time it is loaded.

#include "objects/CVlxObjComponent.h"
#include "objects/api/IExternalObject.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/TaskMemory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct IAddInObject;
struct AddInObjectDefaults;
class CInnerInterfaceCo;

class CVlxExternalObjCo : public CVlxObjComponent, public IExternalObject, public IErrorSource {
public:
    CVlxExternalObjCo();

    VLX_IUNKNOWN_METHODS

    // IExternalObject
    HRESULT GetAddInIdentity(void* out40) override;
    HRESULT SetAddInIdentity(const void* in40) override;
    HRESULT GetObjectRect(plat::Rect* out) override;
    HRESULT SetAddInName(const char* name) override;
    HRESULT InitNew(const plat::Point* start, const plat::Point* end, plat::HGLOBAL points) override;
    // Creates the add-in object from the identity block when its server lies in the add-in
    // folder; a failure leaves the add-in as it was (null after a failed kind query). The
    // external kinds inherit it. S_OK when an add-in object exists afterwards.
    HRESULT CreateAddIn() override;
    HRESULT GetAddIn(IUnknown** out) override;
    HRESULT MoveBy(LONG dx, LONG dy) override;
    HRESULT GetBoundingRect() override;
    HRESULT DrawMoveImage(plat::DeviceContext* dc, LONG dx, LONG dy, BOOL xorMode, LONG reserved,
                          plat::Rect* updateRect, RulerMark** marks, LONG* markCount) override;
    BOOL HitTest(const plat::Point* pt) override;
    BOOL SetHandleCursor(LONG handle) override;
    HRESULT BeginTrack(LONG handle, uint8_t* flags, LONG* cx, LONG* cy, LONG* x1, LONG* y1, LONG* x2,
                       LONG* y2) override;
    BOOL TrackTo(LONG handle, LONG x0, LONG y0, LONG x, LONG y, uint8_t* flags, LONG* cx, LONG* cy) override;
    HRESULT AdjustTrackPoint(LONG handle, LONG* xOut, LONG* yOut, LONG x, LONG y) override;
    HRESULT SetHandlePoint(LONG handle, LONG x, LONG y) override;
    HRESULT DrawTrackImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect,
                           RulerMark** marks, LONG* markCount) override;
    LONG Reserved22() override;
    HRESULT ApplyPropertyPages(CPropertySheet* sheet) override;
    LONG GetHandleCount() override;
    HRESULT GetHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved) override;
    HRESULT DrawHandles(plat::DeviceContext* dc, LONG state) override;
    BOOL OnFillInLButtonDown(LONG x, LONG y) override;
    LONG OnFillInRButtonDown(LONG x, LONG y) override;
    HRESULT GetPendingOffset(LONG* dx, LONG* dy) override;
    BOOL IsCommandSupported(LONG command) override;
    const void* GetAddInInfo(LONG* byteCount) override;
    HRESULT SetLibraryName(const char* name) override;
    const char* GetLibraryName() override { return m_libraryName.c_str(); }
    BOOL SnapTrackPoint(LONG handle, plat::Point* pt) override;
    BOOL SnapRotatePoint(LONG handle, plat::Point* pt) override;
    BOOL IsLineShape() override;
    LONG GetRotateHandleCount() override;
    HRESULT GetRotateHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved) override;
    HRESULT GetRotateCenter(LONG* x, LONG* y) override;
    HRESULT DrawRotateImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect) override;
    HRESULT Rotate(LONG handle, LONG x, LONG y) override;
    HRESULT InitFromObject(IUnknown* source) override;

    // IDrawObject
    HRESULT Serialize(plat::Archive* ar) override;
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT PrintContent(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* source, BOOL copyId) override;
    HRESULT GetBoundingRect(plat::Rect* out) override;
    HRESULT ToggleFillIn(BOOL forward) override;
    LONG GetFillWindow() override;
    BOOL OpenFillWindow() override;
    HRESULT RegisterField() override;
    HRESULT UnregisterField() override;
    BOOL IsDataField() override;
    HRESULT AddToRegion(plat::Region* region) override;
    HRESULT Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG phase) override;

    // IErrorSource: why the add-in's data could not be read.
    HRESULT GetLastErrorInfo(char** message, int64_t* offset) override { return m_lastError.Get(message, offset); }

    // The add-in's kind interface (null while missing) and the type name.
    IAddInObject* AddIn() const { return m_addIn.get(); }
    const std::string& AddInName() const { return m_addInName; }
    // The inner interface object: the rectangle, line, fill, points and text the add-in
    // borrows. Lives as long as the host (and longer while an interface of it is lent).
    CInnerInterfaceCo* Inner() const { return m_inner.Get(); }

protected:
    ~CVlxExternalObjCo() override;
    void* FindInterface(REFIID iid) override;
    void SerializeRecord(plat::Archive& ar) override;
    // Lends the inner object's interfaces the add-in library's defaults for the kind allow.
    HRESULT LendAddInInterface(REFIID iid, void** out) override;

    // The blocks a derived host stores after the pending offset, and whether the library
    // name is stored twice (the plain host) or once.
    virtual void StoreKindBlocks(plat::Archive&) {}
    // Reads those blocks without changing the host; the function returned commits them.
    virtual std::function<void()> LoadKindBlocks(plat::Archive&)
    {
        return [] {};
    }
    virtual bool StoresLibraryNameTwice() const { return true; }
    // The core position moved by (dx, dy) and the pending offset grown by it: how an
    // object whose add-in is missing follows the user.
    void MoveWhileMissing(LONG dx, LONG dy);
    // Hands a returning add-in the moves made while it was missing (the pending offset).
    virtual void CatchUpAddIn(LONG dx, LONG dy);

private:
    struct AddInRelease {
        void operator()(IAddInObject* addIn) const;
    };
    struct TaskMemRelease {
        void operator()(void* data) const { plat::TaskMemFree(data); }
    };

    void StoreRecord(plat::Archive& ar);
    void LoadRecord(plat::Archive& ar);
    // Hands the add-in its stored bytes through an archive over exactly them, then moves it
    // by the pending offset. An add-in that fails while reading is dropped; false then.
    // offset: where the bytes start in the document, for the error message.
    bool LoadAddIn(const std::vector<uint8_t>& bytes, void* archiveDocument, uint64_t offset);
    // Creates a missing add-in when its server is there now, handing it the kept bytes.
    void ReviveAddIn(void* archiveDocument);
    void KeepBytes(const void* data, uint32_t count);
    void ReportMissing();
    // The add-in library's defaults for the kind; false when the add-in answers no library.
    bool FetchDefaults(AddInObjectDefaults& out);
    // The id the add-in's fill-in windows get: the table's for an object in a cell.
    UINT FillInControlId();
    void EndOpenEditing();
    void DrawPlaceholder(plat::DeviceContext* dc, LONG dx, LONG dy, COLORREF colour);

    plat::ComPtr<CInnerInterfaceCo> m_inner;
    AddInIdentityBlock m_identity;
    std::unique_ptr<IAddInObject, AddInRelease> m_addIn;
    std::unique_ptr<void, TaskMemRelease> m_keptData;
    uint32_t m_keptCount = 0;
    LONG m_pendingDx = 0;
    LONG m_pendingDy = 0;
    std::string m_addInName = "Add-In Object";
    std::string m_libraryName;
    plat::com::LastError m_lastError;
};
