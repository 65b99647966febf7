#include "common/VlxPageBase.h"

#include "common/ArchiveBlocks.h"
#include "common/ResourceStrings.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "document/IFileComponent.h"
#include "objects/IDrawObject.h"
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

CVlxPageBase::CVlxPageBase()
{
    LoadResourceString(kPageNameString, record_.name, sizeof record_.name);
}

CVlxPageBase::~CVlxPageBase()
{
    RemoveAllLayers();
}

void CVlxPageBase::SetOwner(IFileComponent* owner)
{
    owner_ = plat::ComPtr<IFileComponent>(owner);
}

void CVlxPageBase::RemoveAllLayers()
{
    for (CVlxLayerBase* layer : layers_) delete layer;
    layers_.clear();
}

VlxLayerList* CVlxPageBase::GetLayerList() { return &layers_; }
PageRecord* CVlxPageBase::GetRecord() { return &record_; }
BackgroundBlock* CVlxPageBase::GetBackground() { return &background_.Block(); }

void CVlxPageBase::SetBackground(const BackgroundBlock* block)
{
    if (block) {
        record_.usesDocBackground = 0;
        background_.SetFromCaller(*block);
    } else {
        record_.usesDocBackground = 1;
        background_.Reset();
    }
}

LONG CVlxPageBase::GetCurrentLayerIndex() { return currentLayerIndex_; }
LONG* CVlxPageBase::GetCurrentLayerIndexPtr() { return &currentLayerIndex_; }
LONG CVlxPageBase::GetExtraRepeats() { return extraRepeats_; }
LONG CVlxPageBase::GetDataRepeats() { return dataRepeats_; }
LONG CVlxPageBase::GetRepeatCount() { return extraRepeats_ + dataRepeats_; }
void CVlxPageBase::ResetExtraRepeats() { extraRepeats_ = 0; }

void CVlxPageBase::UpdateDataRepeats()
{
    // A data field needs one repeat. Tables, which would give their row count, are not
    // objects of the object server yet.
    LONG repeats = 0;
    for (CVlxLayerBase* layer : layers_)
        for (CVlxObjectBase* object : *layer->GetObjectList())
            if (IDrawObject* draw = object ? object->DrawObject() : nullptr; draw && draw->IsDataField())
                repeats = std::max<LONG>(repeats, 1);
    dataRepeats_ = repeats;
}

CVlxObjectBase* CVlxPageBase::FindObject(LONG id, LONG subId)
{
    for (CVlxLayerBase* layer : layers_)
        if (CVlxObjectBase* found = layer->FindObject(id, subId)) return found;
    return nullptr;
}

void CVlxPageBase::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        WriteArchiveBlock(&archive, &record_, sizeof record_);
        WriteArchiveBlock(&archive, &background_.Block(), sizeof(BackgroundBlock));
        const std::vector<uint8_t>& picture = background_.PictureBytes();
        archive << static_cast<int32_t>(picture.size());
        if (!picture.empty()) archive.Write(picture.data(), picture.size());
        archive << static_cast<int32_t>(layers_.size());
        for (CVlxLayerBase* layer : layers_) layer->Serialize(archive);
        return;
    }

    RemoveAllLayers();
    PageRecord record = record_;
    ReadArchiveBlock(&archive, &record, sizeof record);
    record.name[sizeof record.name - 1] = 0;
    BackgroundBlock background = background_.Block();
    ReadArchiveBlock(&archive, &background, sizeof background);
    background.picturePath[sizeof background.picturePath - 1] = 0;

    const uint64_t pictureOffset = archive.Position();
    const int32_t pictureSize = archive.ReadInt32();
    if (pictureSize < 0) FailFormat(pictureOffset, "negative picture size");
    archive.Require(static_cast<uint64_t>(pictureSize));
    std::vector<uint8_t> picture(static_cast<size_t>(pictureSize));
    if (pictureSize) archive.ReadExact(picture.data(), picture.size());

    const uint64_t countOffset = archive.Position();
    const int32_t count = archive.ReadInt32();
    if (count < 0) FailFormat(countOffset, "negative layer count");
    // Every layer takes at least its record's length and its object count.
    archive.Require(uint64_t(count) * 8);
    if (!owner_) FailFormat(countOffset, "page without document");

    VlxLayerList layers;
    layers.reserve(static_cast<size_t>(count));
    try {
        for (int32_t i = 0; i < count; ++i) {
            CVlxLayerBase* created = nullptr;
            if (FAILED(owner_->CreateLayer(&created)) || !created) FailFormat(archive.Position(), "layer cannot be created");
            std::unique_ptr<CVlxLayerBase> layer(created);
            layer->Serialize(archive);
            layers.push_back(layer.release());
        }
    } catch (...) {
        for (CVlxLayerBase* layer : layers) delete layer;
        throw;
    }
    record_ = record;
    layers_ = std::move(layers);
    background_.SetFromStored(background, std::move(picture));
}
