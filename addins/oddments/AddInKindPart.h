/*
 * Implements the whole shared block for one kind interface, so that a kind's class overrides only
 * what it does itself. The part has no life of its own: identity and reference counting go to the
 * outer object, while the document and host links are kept here. Answers that differ between kinds
 * without needing code, such as fill-in support or the accepted command, are read from the kind's
 * row in the table. The remaining defaults either report success without touching their output or
 * refuse the call.
 */
#pragma once
// One kind's interface part of the server object: its document and host links and the
// shared block's neutral answers, which a kind overrides where it has its own behaviour.
// AddRef, Release and QueryInterface go to the object that carries every part.

#include "addins/api/IAddInObject.h"
#include "addins/oddments/AddInKinds.h"
#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Object.h"

// Slots that Itf adds after the shared block are not implemented here and are left to the derived
// class. The part holds plain references to the outer object, so it must not outlive it.
template <class Itf>
class CAddInKindPart : public Itf {
public:
    // sharedDocument: the object's second document reference when the kind keeps one there.
    CAddInKindPart(plat::com::ObjectBase& outer, AddInKind kind, plat::ComPtr<IFileComponent>* sharedDocument = nullptr)
        : m_outer(outer), m_kind(KindInfo(kind)), m_sharedDocument(sharedDocument)
    {
    }
    CAddInKindPart(const CAddInKindPart&) = delete;
    CAddInKindPart& operator=(const CAddInKindPart&) = delete;

    // With all three calls sent to the outer object, its parts share one reference count, and a
    // query made through any part gets the same answer.
    HRESULT QueryInterface(REFIID iid, void** out) override { return m_outer.QueryInterfaceImpl(iid, out); }
    ULONG AddRef() override { return m_outer.AddRefImpl(); }
    ULONG Release() override { return m_outer.ReleaseImpl(); }

    HRESULT SetDocument(IUnknown* document) override
    {
        // The old document goes first, so a failed query leaves the part with none rather than
        // with the previous one.
        m_document.Reset();
        const HRESULT result =
            document ? document->QueryInterface(IID_IFileComponent, m_document.PutVoid()) : E_POINTER;
        // Copied after a failure too, which empties the shared reference and keeps the two in
        // step.
        if (m_sharedDocument) *m_sharedDocument = m_document;
        return result;
    }
    IUnknown* GetDocument() override { return m_document.Get(); }
    HRESULT SetHostObject(IUnknown* host) override
    {
        m_host = host;
        return S_OK;
    }
    // Kinds not built yet take no records, so the host keeps the bytes it holds.
    HRESULT InitNew(LONG, LONG, LONG, LONG, plat::HGLOBAL) override { return E_NOTIMPL; }
    HRESULT Serialize(plat::Archive*) override { return E_NOTIMPL; }
    HRESULT Draw(plat::DeviceContext*, const plat::Rect*, LONG, LONG) override { return E_NOTIMPL; }
    HRESULT DrawShadow(plat::DeviceContext*, const plat::Rect*, LONG, LONG) override
    {
        // Form info and date are the kinds whose rows ask for the failure.
        return m_kind.shadowFails ? E_FAIL : S_OK;
    }
    HRESULT CopyFrom(IUnknown*) override { return E_NOTIMPL; }
    // Success here does not mean that the rectangle was written. Callers must preset it, and a
    // kind with an extent has to override this and GetBoundingRect.
    HRESULT GetInvalidateRect(plat::Rect*) override { return S_OK; }
    HRESULT MoveBy(LONG, LONG) override { return S_OK; }
    HRESULT GetBoundingRect(plat::Rect*) override { return S_OK; }
    HRESULT DrawMoveImage(plat::DeviceContext*, LONG, LONG, BOOL, plat::Rect*, RulerMark**, LONG*) override
    {
        return S_OK;
    }
    BOOL HitTest(LONG, LONG) override { return FALSE; }
    BOOL SetHandleCursor(LONG) override { return FALSE; }
    HRESULT BeginTrack(LONG, uint8_t*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*) override { return S_OK; }
    BOOL TrackTo(LONG, LONG, LONG, LONG, LONG, uint8_t*, LONG*, LONG*) override { return TRUE; }
    HRESULT AdjustTrackPoint(LONG, LONG*, LONG*, LONG, LONG) override { return S_OK; }
    HRESULT SetHandlePoint(LONG, LONG, LONG) override { return S_OK; }
    HRESULT DrawTrackImage(plat::DeviceContext*, LONG, LONG, LONG, plat::Rect*, RulerMark**, LONG*) override
    {
        return S_OK;
    }
    LONG Reserved22() override { return 0; }
    HRESULT ApplyPropertyPages(CPropertySheet*) override { return E_FAIL; }
    LONG GetHandleCount() override { return 0; }
    HRESULT GetHandle(LONG, LONG*, LONG*, LONG*, LONG*) override { return S_OK; }
    BOOL DrawHandles(plat::DeviceContext*, LONG) override { return FALSE; }
    // TRUE means that no fill-in window was opened, the reverse of the right button's FALSE below.
    BOOL OnFillInLButtonDown(LONG, LONG, UINT) override { return TRUE; }
    BOOL OnFillInRButtonDown(LONG, LONG, UINT) override { return FALSE; }
    BOOL IsFillInField() override { return FALSE; }
    // In the table each kind sets either this flag or supportsFillIn, not both.
    BOOL OnFillInActivate(BOOL) override { return m_kind.activatesFillIn ? TRUE : FALSE; }
    BOOL CreateFillInWindow(UINT) override { return FALSE; }
    BOOL SupportsFillIn() override { return m_kind.supportsFillIn ? TRUE : FALSE; }
    BOOL IsCommandSupported(LONG command) override { return command == m_kind.kindNumber ? TRUE : FALSE; }
    HRESULT DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override
    {
        // The call is virtual, so a kind that overrides Draw prints the same way without
        // overriding this; otherwise the answer is E_NOTIMPL.
        return this->Draw(dc, clip, dx, dy);
    }
    BOOL SnapTrackPoint(LONG, plat::Point*) override { return FALSE; }
    BOOL SnapRotatePoint(LONG, plat::Point*) override { return FALSE; }
    LONG GetRotateHandleCount() override { return 0; }
    HRESULT GetRotateHandle(LONG, LONG*, LONG*, LONG*, LONG*) override { return E_FAIL; }
    HRESULT GetRotateCenter(LONG*, LONG*) override { return E_FAIL; }
    HRESULT DrawRotateImage(plat::DeviceContext*, LONG, LONG, LONG, plat::Rect*) override { return E_FAIL; }
    HRESULT Rotate(LONG, LONG, LONG) override { return E_FAIL; }
    HRESULT InitFromObject(IUnknown*) override { return E_FAIL; }
    // Nothing is exported here; only a missing data object counts as an error.
    HRESULT FillExportData(IDispatch* exportData, LONG, LONG, LONG) override { return exportData ? S_OK : E_FAIL; }

    // The kept file component (no reference added); null before SetDocument.
    IFileComponent* Document() const { return m_document.Get(); }

protected:
    plat::com::ObjectBase& m_outer;
    // A row of the constant table, which outlives the parts made while the program runs.
    const AddInKindInfo& m_kind;
    plat::ComPtr<IFileComponent> m_document;
    IUnknown* m_host = nullptr; // the host owns the add-in: no reference
    // Points at a reference owned elsewhere, or is null when the kind has no second one; the
    // target must stay alive as long as SetDocument can be called.
    plat::ComPtr<IFileComponent>* m_sharedDocument;
};
