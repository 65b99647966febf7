#pragma once
// The container item of an embedded OLE object: the link between the embedded server
// object and the OLE drawing object that hosts it, with the item's rectangle. There is no
// OLE on this platform, so an item never activates; it keeps the class library's part of
// its record as opaque bytes so that documents keep it, followed by its host identifier.
//
// The document's item list owns the items; OLE drawing objects only point at them, and a
// clone of such an object shares its item. The item holds its host's rectangle interface
// with a reference, so neither the source's nor the clone's deletion leaves it dangling.

#include "platform/com/ComPtr.h"
#include "platform/core/SerialObject.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <vector>

class COleDocument;
struct IRectStyle;

class CYmrCntrItem : public plat::SerialObject {
    VLX_DECLARE_SERIAL(CYmrCntrItem)
public:
    explicit CYmrCntrItem(COleDocument* document = nullptr);
    ~CYmrCntrItem() override;
    CYmrCntrItem(const CYmrCntrItem&) = delete;
    CYmrCntrItem& operator=(const CYmrCntrItem&) = delete;

    // The class library's part (kept as it was loaded, or as set), then the host identifier
    // as one little-endian 32-bit integer. Loading reads as many opaque bytes as the item
    // was given with SetClientData (none for a new item).
    void Serialize(plat::Archive& archive) override;

    COleDocument* GetDocument() const { return m_document; }
    // The item's rectangle in document units.
    plat::Rect GetItemRect() const { return m_itemRect; }
    void SetItemRect(const plat::Rect& rect) { m_itemRect = rect; }
    // The hosting object's rectangle interface (a reference is held) and identifier.
    IRectStyle* GetHost() const { return m_host.Get(); }
    void SetHost(IRectStyle* host);
    LONG GetHostId() const { return m_hostId; }
    void SetHostId(LONG id) { m_hostId = id; }
    const std::vector<uint8_t>& GetClientData() const { return m_clientData; }
    void SetClientData(std::vector<uint8_t> bytes) { m_clientData = std::move(bytes); }

private:
    COleDocument* m_document = nullptr;
    plat::Rect m_itemRect{250, 250, 4250, 3250};
    plat::ComPtr<IRectStyle> m_host;
    LONG m_hostId = 0;
    std::vector<uint8_t> m_clientData;
};

// The designer's item factory: a new item for the document.
CYmrCntrItem* CreateContainerItem(COleDocument* document);
