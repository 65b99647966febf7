/*
 * Holds a page's layers, background and repeat counts, and stores or loads them through an
 * archive. The page owns its layers as raw pointers, so both the destructor and a load free them
 * through RemoveAllLayers. A load needs SetOwner first, because the owner creates each layer,
 * which then reads its own part of the archive. UpdateDataRepeats and FindObject walk the same
 * layer list, one to work out the data repeats and one to find an object.
 */
#include "common/VlxPageBase.h"

#include "common/ArchiveBlocks.h"
#include "common/ResourceStrings.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "platform/archive/Archive.h"

#include <algorithm>
#include <memory>

VLX_IMPLEMENT_SERIAL(CVlxPageBase, nullptr, 0x80000001)

namespace {
constexpr UINT kPageNameString = 40002;

[[noreturn]] void FailFormat(uint64_t offset, const char* what)
{
    throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, offset, what);
}
} // namespace

CVlxPageBase::CVlxPageBase() { LoadResourceString(kPageNameString, m_record.name, sizeof m_record.name); }

// Within a destructor a virtual call runs this class's version, so a subclass's RemoveAllLayers is
// not reached from here.
CVlxPageBase::~CVlxPageBase() { RemoveAllLayers(); }

void CVlxPageBase::SetOwner(IFileComponent* owner) { m_owner = plat::ComPtr<IFileComponent>(owner); }

void CVlxPageBase::RemoveAllLayers()
{
    for (CVlxLayerBase* layer : m_layers) delete layer;
    m_layers.clear();
}

VlxLayerList* CVlxPageBase::GetLayerList() { return &m_layers; }
PageRecord* CVlxPageBase::GetRecord() { return &m_record; }
BackgroundBlock* CVlxPageBase::GetBackground() { return &m_background.Block(); }

// The flag in the record and the background block change together, so the stored page tells
// whether its own block counts.
void CVlxPageBase::SetBackground(const BackgroundBlock* block)
{
    if (block) {
        m_record.usesDocBackground = 0;
        m_background.SetFromCaller(*block);
    } else {
        m_record.usesDocBackground = 1;
        m_background.Reset();
    }
}

LONG CVlxPageBase::GetCurrentLayerIndex() { return m_currentLayerIndex; }
LONG* CVlxPageBase::GetCurrentLayerIndexPtr() { return &m_currentLayerIndex; }
LONG CVlxPageBase::GetExtraRepeats() { return m_extraRepeats; }
LONG CVlxPageBase::GetDataRepeats() { return m_dataRepeats; }
// Both parts are kept values, so the sum is only as fresh as the last UpdateDataRepeats.
LONG CVlxPageBase::GetRepeatCount() { return m_extraRepeats + m_dataRepeats; }
void CVlxPageBase::ResetExtraRepeats() { m_extraRepeats = 0; }

void CVlxPageBase::UpdateDataRepeats()
{
    // A table needs one repeat per data row, any other data field one.
    LONG repeats = 0;
    for (CVlxLayerBase* layer : m_layers)
        for (CVlxObjectBase* object : *layer->GetObjectList()) {
            IObjComponent* core = object ? object->Core() : nullptr;
            if (!core) continue;
            // The table interface is tried first, so a table is not counted as a plain data field.
            // The result is the largest need and not the sum: tables with row values 3 and 12
            // beside a data field give 12, and a page with neither gives 0.
            plat::ComPtr<ITableObject> table;
            if (SUCCEEDED(core->QueryInterface(IID_ITableObject, table.PutVoid())) && table)
                repeats = std::max<LONG>(repeats, table->GetTableValue4());
            else if (IDrawObject* draw = object->DrawObject(); draw && draw->IsDataField())
                repeats = std::max<LONG>(repeats, 1);
        }
    m_dataRepeats = repeats;
}

CVlxObjectBase* CVlxPageBase::FindObject(LONG id, LONG subId)
{
    for (CVlxLayerBase* layer : m_layers)
        if (CVlxObjectBase* found = layer->FindObject(id, subId)) return found;
    return nullptr;
}

void CVlxPageBase::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        WriteArchiveBlock(&archive, &m_record, sizeof m_record);
        WriteArchiveBlock(&archive, &m_background.Block(), sizeof(BackgroundBlock));
        const std::vector<uint8_t>& picture = m_background.PictureBytes();
        // The size is written even when it is 0, since loading reads it in every case.
        archive << static_cast<int32_t>(picture.size());
        if (!picture.empty()) archive.Write(picture.data(), picture.size());
        archive << static_cast<int32_t>(m_layers.size());
        for (CVlxLayerBase* layer : m_layers) layer->Serialize(archive);
        return;
    }

    RemoveAllLayers();
    // Reading goes into a copy that starts from the current record: a stored block shorter than
    // the structure leaves the remaining bytes as they were, and a failed load leaves m_record
    // untouched.
    PageRecord record = m_record;
    ReadArchiveBlock(&archive, &record, sizeof record);
    // A stored name may fill all 68 bytes without a terminator; the last byte is forced to zero so
    // that it can be read as a string.
    record.name[sizeof record.name - 1] = 0;
    BackgroundBlock background = m_background.Block();
    ReadArchiveBlock(&archive, &background, sizeof background);
    background.picturePath[sizeof background.picturePath - 1] = 0;

    const uint64_t pictureOffset = archive.Position();
    const int32_t pictureSize = archive.ReadInt32();
    if (pictureSize < 0) FailFormat(pictureOffset, "negative picture size");
    // The size is checked against the archive before the buffer is allocated, so a damaged size
    // does not lead to a huge allocation.
    archive.Require(static_cast<uint64_t>(pictureSize));
    std::vector<uint8_t> picture(static_cast<size_t>(pictureSize));
    if (pictureSize) archive.ReadExact(picture.data(), picture.size());

    const uint64_t countOffset = archive.Position();
    const int32_t count = archive.ReadInt32();
    if (count < 0) FailFormat(countOffset, "negative layer count");
    // Every layer takes at least its record's length and its object count.
    archive.Require(uint64_t(count) * 8);
    // An owner is needed even when the count is 0.
    if (!m_owner) FailFormat(countOffset, "page without document");

    VlxLayerList layers;
    // With the room reserved, push_back below does not reallocate and so cannot throw after
    // release() has given up the layer.
    layers.reserve(static_cast<size_t>(count));
    try {
        for (int32_t i = 0; i < count; ++i) {
            CVlxLayerBase* created = nullptr;
            if (FAILED(m_owner->CreateLayer(&created)) || !created)
                FailFormat(archive.Position(), "layer cannot be created");
            // Owns the layer while it reads itself, so an exception from its Serialize frees it.
            std::unique_ptr<CVlxLayerBase> layer(created);
            layer->Serialize(archive);
            layers.push_back(layer.release());
        }
    } catch (...) {
        // The finished layers are plain pointers in a local list that would not free them, so they
        // are deleted before the exception goes on.
        for (CVlxLayerBase* layer : layers) delete layer;
        throw;
    }
    // The page takes over the new state only after every layer has been read.
    m_record = record;
    m_layers = std::move(layers);
    m_background.SetFromStored(background, std::move(picture));
}
