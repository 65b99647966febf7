/*
 * Keeps and owns a layer's drawing objects, finds them by identifier and moves them to and from an
 * archive. Loading builds each object through the owning document from its kind code, so an owner
 * must be set before Serialize reads. GetObjectList hands out the live list, not a copy: a pointer
 * put into it is deleted with the layer or by the next successful load.
 */
#include "common/VlxLayerBase.h"

#include "common/ArchiveBlocks.h"
#include "common/ResourceStrings.h"
#include "common/VlxObjectBase.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "platform/archive/Archive.h"

#include <memory>

VLX_IMPLEMENT_SERIAL(CVlxLayerBase, nullptr, 0x80000001)

namespace {
constexpr UINT kLayerNameString = 40001;

} // namespace

CVlxLayerBase::CVlxLayerBase() { LoadResourceString(kLayerNameString, m_record.name, sizeof m_record.name); }

CVlxLayerBase::~CVlxLayerBase()
{
    for (CVlxObjectBase* object : m_objects) delete object;
}

void CVlxLayerBase::SetOwner(IFileComponent* owner) { m_owner = plat::ComPtr<IFileComponent>(owner); }

LayerRecord* CVlxLayerBase::GetRecord() { return &m_record; }

VlxObjectList* CVlxLayerBase::GetObjectList() { return &m_objects; }

CVlxObjectBase* CVlxLayerBase::FindObject(LONG id, LONG subId)
{
    for (CVlxObjectBase* object : m_objects) {
        IObjComponent* core = object ? object->Core() : nullptr;
        if (!core || core->GetId() != id) continue;
        if (subId == 0) return object;
        // A sub identifier names a cell object of a table.
        plat::ComPtr<ITableObject> table;
        // The first match ends the search: if it is no table, a later object with the same
        // identifier is not tried.
        if (FAILED(core->QueryInterface(IID_ITableObject, table.PutVoid())) || !table) return nullptr;
        return table->GetCellObjectById(subId);
    }
    return nullptr;
}

void CVlxLayerBase::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        WriteArchiveBlock(&archive, &m_record, sizeof m_record);
        archive << static_cast<int32_t>(m_objects.size());
        for (CVlxObjectBase* object : m_objects) {
            archive << static_cast<int32_t>(object->Core()->GetKind());
            object->Serialize(archive);
        }
        return;
    }

    // Read into a copy, so a failure anywhere in the load leaves the layer's record and objects as
    // they were.
    LayerRecord record = m_record;
    ReadArchiveBlock(&archive, &record, sizeof record);
    record.name[sizeof record.name - 1] = 0;
    const uint64_t countOffset = archive.Position();
    const int32_t count = archive.ReadInt32();
    // Refused before the unsigned casts below, which would turn -1 into a huge count.
    if (count < 0)
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, countOffset, "negative object count");
    // Every object takes at least its kind code.
    archive.Require(uint64_t(count) * 4);
    if (!m_owner)
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, countOffset, "layer without document");

    VlxObjectList objects;
    // With the room reserved, push_back cannot throw after release() has given up the pointer,
    // which would leak the object.
    objects.reserve(static_cast<size_t>(count));
    try {
        for (int32_t i = 0; i < count; ++i) {
            const uint64_t kindOffset = archive.Position();
            const int32_t kind = archive.ReadInt32();
            CVlxObjectBase* created = nullptr;
            // Object records carry no length: after a kind that cannot be created nothing
            // that follows can be found, so the load stops here.
            if (FAILED(m_owner->CreateObject(&created, kind)) || !created)
                throw plat::ArchiveException(plat::ArchiveException::Cause::BadClass, kindOffset,
                                             "object kind " + std::to_string(kind) + " cannot be created");
            // Owns the object while its Serialize may throw; the catch block deletes only those
            // already in the list.
            std::unique_ptr<CVlxObjectBase> object(created);
            object->Core()->SetLayer(this);
            object->Serialize(archive);
            objects.push_back(object.release());
        }
    } catch (...) {
        for (CVlxObjectBase* object : objects) delete object;
        throw;
    }
    // Everything has been read by now, so the old objects can go.
    m_record = record;
    for (CVlxObjectBase* object : m_objects) delete object;
    m_objects = std::move(objects);
}
