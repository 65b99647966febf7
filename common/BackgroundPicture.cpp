#include "common/BackgroundPicture.h"

#include "common/ComponentCreation.h"
#include "platform/core/RegularFile.h"
#include "services/image/api/IQorImage.h"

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
long AdjustmentOf(int32_t setting) { return std::clamp(setting, 0, 100) * 20 - 1000; }

} // namespace

BackgroundPicture::BackgroundPicture() = default;
BackgroundPicture::~BackgroundPicture() = default;

void BackgroundPicture::SetFromCaller(const BackgroundBlock& block)
{
    m_block = block;
    LoadPicture(false);
}

void BackgroundPicture::SetFromStored(const BackgroundBlock& block, std::vector<uint8_t> storedBytes)
{
    m_block = block;
    m_bytes = std::move(storedBytes);
    LoadPicture(true);
}

void BackgroundPicture::Reset()
{
    m_block = NewBackgroundBlock();
    m_bytes.clear();
    m_image.Reset();
}

void BackgroundPicture::LoadPicture(bool fromStoredBytes)
{
    if (!fromStoredBytes) m_bytes.clear();
    if (m_block.kind != BackgroundBlock::kPicture) {
        m_image.Reset();
        return;
    }
    if (!m_image) {
        IQorImage* created = nullptr;
        if (FAILED(CreateImageComponent(&created)) || !created) return;
        m_image = plat::ComPtr<IQorImage>::Attach(created);
    }
    const std::string path = PathOf(m_block);
    if (m_block.embedded) {
        if (!fromStoredBytes) m_bytes = plat::ReadRegularFile(path).bytes.value_or(std::vector<uint8_t>{});
        m_image->LoadImageMemory(m_bytes.empty() ? nullptr : m_bytes.data(), static_cast<long>(m_bytes.size()));
    } else {
        m_image->LoadImageFile(path.c_str());
    }
    if (m_block.colourMode == 1) m_image->ConvertToGrayscale();
    else if (m_block.colourMode == 2) m_image->ChangeColorDepth(1);
    if (m_block.contrast != 50) m_image->ChangeContrast(AdjustmentOf(m_block.contrast));
    if (m_block.brightness != 50) m_image->ChangeBrightness(AdjustmentOf(m_block.brightness));
}
