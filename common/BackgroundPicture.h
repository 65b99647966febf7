#pragma once
// A background record together with the picture it shows: the embedded picture file's
// bytes, when the record embeds one, and the image component that holds the decoded
// picture. The document and every page keep one.

#include "common/api/BackgroundBlock.h"
#include "platform/com/ComPtr.h"

#include <cstdint>
#include <vector>

struct IQorImage;

class BackgroundPicture {
public:
    BackgroundPicture();
    ~BackgroundPicture();
    BackgroundPicture(const BackgroundPicture&) = delete;
    BackgroundPicture& operator=(const BackgroundPicture&) = delete;

    BackgroundBlock& Block() { return m_block; }
    const BackgroundBlock& Block() const { return m_block; }
    // The embedded picture file's bytes (empty when none is held).
    const std::vector<uint8_t>& PictureBytes() const { return m_bytes; }
    // The decoded picture, or null.
    IQorImage* Image() const { return m_image.Get(); }

    // Takes a block set by a caller and loads its picture: an embedded picture is read
    // from the block's path into the held bytes (none when it is not a regular file within
    // the size cap).
    void SetFromCaller(const BackgroundBlock& block);
    // Takes a block and the picture bytes stored with it in a document; the stored bytes
    // stand for the file when the block embeds its picture.
    void SetFromStored(const BackgroundBlock& block, std::vector<uint8_t> storedBytes);
    // Back to the state of a new page: reset block, no bytes, no image.
    void Reset();

private:
    // Kind 1: creates the image component if needed, loads the picture and applies the
    // colour mode, contrast and brightness. Other kinds release the image component.
    // Without an image component (none can be created) nothing is drawn.
    void LoadPicture(bool fromStoredBytes);

    BackgroundBlock m_block;
    std::vector<uint8_t> m_bytes;
    plat::ComPtr<IQorImage> m_image;
};
