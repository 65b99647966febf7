#pragma once
// Tells whether bytes are a readable form file, without reading the body: the length,
// the signature, the generation 1 version and the trailer of generations 2 and 3.

#include "platform/com/ComBase.h"

#include <cstdint>
#include <string>

namespace plat {
class ByteStream;
}

struct FormFileCheckResult {
    bool valid = false;
    // The message to show when the caller reports failures; 0 for none.
    unsigned messageId = 0;
    // Why the bytes were refused, and the offset of the refused part (-1 for none).
    std::string reason;
    int64_t offset = -1;
};

class FormFileCheck {
public:
    static FormFileCheckResult Check(plat::ByteStream& stream);
    static FormFileCheckResult CheckFile(const char* path);
    static FormFileCheckResult CheckBuffer(const void* data, int64_t size);
};
