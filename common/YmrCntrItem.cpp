/*
 * Stores an item's opaque bytes and host identifier, and holds the reference to its host's
 * rectangle interface.
 */
#include "common/YmrCntrItem.h"

#include "objects/api/IRectStyle.h"
#include "platform/archive/Archive.h"

VLX_IMPLEMENT_SERIAL(CYmrCntrItem, nullptr, 1)

CYmrCntrItem::CYmrCntrItem(COleDocument* document) : m_document(document) {}

CYmrCntrItem::~CYmrCntrItem() = default;

void CYmrCntrItem::SetHost(IRectStyle* host) { m_host = plat::ComPtr<IRectStyle>(host); }

void CYmrCntrItem::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        if (!m_clientData.empty()) archive.Write(m_clientData.data(), m_clientData.size());
        archive << static_cast<int32_t>(m_hostId);
        return;
    }
    // No length is stored, so the vector must already have the right size; otherwise the
    // identifier is read from the wrong place.
    if (!m_clientData.empty()) archive.ReadExact(m_clientData.data(), m_clientData.size());
    int32_t id = 0;
    archive >> id;
    m_hostId = id;
}

CYmrCntrItem* CreateContainerItem(COleDocument* document) { return new CYmrCntrItem(document); }
