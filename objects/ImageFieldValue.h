#pragma once
// The image field's value in the form data, in its two layouts: tagged (a 10-byte
// signature, a one-byte path length, the path, then the picture file's bytes) written when
// the field stores pictures, and plain (the path or address with a terminating zero).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ImageFieldValue {
    static constexpr std::array<uint8_t, 10> kSignature{0x1A, 0x92, 0xD8, 0x34, 0xC3, 0x1F, 0xB6, 0x03, 0xAB, 0x46};
    // The tagged layout keeps the path length in one byte.
    static constexpr size_t kMaxTaggedPath = 255;

    std::string path;             // a file path or an address
    std::vector<uint8_t> picture; // the picture file's bytes

    // Reads either layout whatever the flag: a value that starts with the signature is
    // tagged; otherwise it is the picture (storePicture) or the path (up to its zero).
    static ImageFieldValue Parse(const void* data, size_t size, bool storePicture);
    // The bytes to store: tagged with storePicture, else the path and its zero. A path
    // longer than the tagged layout holds is cut at a character boundary.
    std::vector<uint8_t> Compose(bool storePicture) const;
};
