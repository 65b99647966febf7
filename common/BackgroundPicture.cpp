#include "common/BackgroundPicture.h"

#include "common/ComponentCreation.h"
#include "platform/core/RegularFile.h"
#include "services/image/IQorImage.h"

#include <algorithm>
#include <cstring>

namespace {

// The path field as a string; a field without terminator ends at its last byte.
std::string PathOf(const BackgroundBlock& block)
{
    return std::string(block.picturePath, strnlen(block.picturePath, sizeof block.picturePath));
}

// A contrast or brightness setting (0..100, 50 unchanged) as the image component's
// adjustment (-1000..1000). A damaged file may hold any value: it is kept as stored but
// applied as the nearest end of the range.
long AdjustmentOf(int32_t setting)
{
    return std::clamp(setting, 0, 100) * 20 - 1000;
}

} // namespace

BackgroundPicture::BackgroundPicture() = default;
BackgroundPicture::~BackgroundPicture() = default;

void BackgroundPicture::SetFromCaller(const BackgroundBlock& block)
{
    block_ = block;
    LoadPicture(false);
}

void BackgroundPicture::SetFromStored(const BackgroundBlock& block, std::vector<uint8_t> storedBytes)
{
    block_ = block;
    bytes_ = std::move(storedBytes);
    LoadPicture(true);
}

void BackgroundPicture::Reset()
{
    block_ = NewBackgroundBlock();
    bytes_.clear();
    image_.Reset();
}

void BackgroundPicture::LoadPicture(bool fromStoredBytes)
{
    if (!fromStoredBytes) bytes_.clear();
    if (block_.kind != BackgroundBlock::kPicture) {
        image_.Reset();
        return;
    }
    if (!image_) {
        IQorImage* created = nullptr;
        if (FAILED(CreateImageComponent(&created)) || !created) return;
        image_ = plat::ComPtr<IQorImage>::Attach(created);
    }
    const std::string path = PathOf(block_);
    if (block_.embedded) {
        if (!fromStoredBytes) bytes_ = plat::ReadRegularFile(path).bytes.value_or(std::vector<uint8_t>{});
        image_->LoadImageMemory(bytes_.empty() ? nullptr : bytes_.data(), static_cast<long>(bytes_.size()));
    } else {
        image_->LoadImageFile(path.c_str());
    }
    if (block_.colourMode == 1) image_->ConvertToGrayscale();
    else if (block_.colourMode == 2) image_->ChangeColorDepth(1);
    if (block_.contrast != 50) image_->ChangeContrast(AdjustmentOf(block_.contrast));
    if (block_.brightness != 50) image_->ChangeBrightness(AdjustmentOf(block_.brightness));
}
