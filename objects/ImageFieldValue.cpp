/*
 * Converts an image field's stored bytes to a path and a picture and back. Parse tells the two
 * layouts apart by the signature alone and consults the flag only for untagged bytes, while
 * Compose picks the layout by the flag. Truncated input yields shorter or empty parts, not an
 * error.
 */
#include "objects/ImageFieldValue.h"

#include <algorithm>
#include <cstring>

namespace {

bool StartsWithSignature(const uint8_t* bytes, size_t size)
{
    const auto& sig = ImageFieldValue::kSignature;
    // The size test comes first because std::equal reads as many bytes as the signature has.
    return size >= sig.size() && std::equal(sig.begin(), sig.end(), bytes);
}

// The longest prefix of text within limit bytes that does not end inside a UTF-8 sequence.
size_t CutAtCharacter(const std::string& text, size_t limit)
{
    if (text.size() <= limit) return text.size();
    // text[cut] is the first byte dropped. With limit 255 and a two-byte character at 254 and 255,
    // byte 255 is a continuation byte, so the cut moves back to 254.
    size_t cut = limit;
    while (cut > 0 && (static_cast<uint8_t>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

} // namespace

ImageFieldValue ImageFieldValue::Parse(const void* data, size_t size, bool storePicture)
{
    ImageFieldValue value;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!bytes || size == 0) return value;
    if (StartsWithSignature(bytes, size)) {
        size_t at = kSignature.size();
        if (at >= size) return value;
        const size_t declared = bytes[at++];
        // The length byte may claim more than is there: 200 declared with 50 bytes left gives a
        // 50-byte path and an empty picture.
        const size_t pathLength = std::min(declared, size - at);
        value.path.assign(reinterpret_cast<const char*>(bytes + at), pathLength);
        at += pathLength;
        value.picture.assign(bytes + at, bytes + size);
        return value;
    }
    if (storePicture) {
        value.picture.assign(bytes, bytes + size);
    } else {
        const auto* end = static_cast<const uint8_t*>(std::memchr(bytes, 0, size));
        // Without a terminating zero the whole value is the path, so nothing past size is read.
        value.path.assign(reinterpret_cast<const char*>(bytes), end ? static_cast<size_t>(end - bytes) : size);
    }
    return value;
}

std::vector<uint8_t> ImageFieldValue::Compose(bool storePicture) const
{
    std::vector<uint8_t> out;
    if (!storePicture) {
        out.assign(path.begin(), path.end());
        out.push_back(0);
        return out;
    }
    // Sized once and filled by copies: the signature, the path's length byte, the path, the picture.
    const size_t pathLength = CutAtCharacter(path, kMaxTaggedPath);
    out.resize(kSignature.size() + 1 + pathLength + picture.size());
    auto at = std::copy(kSignature.begin(), kSignature.end(), out.begin());
    *at++ = static_cast<uint8_t>(pathLength);
    at = std::copy_n(path.begin(), pathLength, at);
    std::copy(picture.begin(), picture.end(), at);
    return out;
}
