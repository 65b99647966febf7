#pragma once
// The OLE object (kind 14): a rectangle that stands for an embedded or linked item of
// another program. The item's data lives in the host document's item list; the object
// keeps a pointer to the host's item and a one-word placeholder in its record.
//
// This platform has no OLE servers, so no item can draw, be activated or be cloned. The
// object draws a placeholder in the item's place (a grey cross inside its frame) and keeps
// its record unchanged, so documents that hold OLE items open and save without loss.

#include "objects/CVlxRectObjCo.h"
#include "objects/api/IOleItemObject.h"

class CVlxOleObjCo : public CVlxRectObjCo, public IOleItemObject {
public:
    CVlxOleObjCo();

    VLX_IUNKNOWN_METHODS

    // IOleItemObject
    HRESULT GetClientItem(CYmrCntrItem** out) override;
    HRESULT SetClientItem(CYmrCntrItem* item) override;

    // IDrawObject
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* source, BOOL copyId) override;
    HRESULT Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    BOOL IsDataField() override { return FALSE; }
    HRESULT RegisterField() override { return 1; }
    HRESULT UnregisterField() override { return 1; }
    HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG phase) override;

protected:
    void* FindInterface(REFIID iid) override;
    void SerializeRecord(plat::Archive& ar) override;

private:
    // Body, the placeholder clipped to the object's shape, then the frame.
    void DrawFramedPlaceholder(plat::DeviceContext* dc, const plat::Rect& clip, LONG dx, LONG dy);

    CYmrCntrItem* m_item = nullptr; // the host's; never deleted here
};
