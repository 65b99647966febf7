#pragma once
// RTF between a rich-edit control and memory: a memory file that grows in 1,024-byte steps,
// read or written by the control's stream callback, and movable blocks made from it.

#include "platform/core/GlobalMemory.h"
#include "platform/richedit/RichEditFormats.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace plat {
class RichEditCtrl;
}

class RichTextMemoryFile {
public:
    static constexpr size_t kGrowBytes = 1024;

    RichTextMemoryFile() = default;
    // A file holding a copy of the block's bytes (empty for a null block).
    static RichTextMemoryFile FromBlock(plat::HGLOBAL block);

    // Appends at the position; false when the file cannot grow.
    bool Write(const uint8_t* data, size_t size);
    // Reads up to size bytes from the position; the count read.
    size_t Read(uint8_t* data, size_t size);
    void SeekToStart() { m_position = 0; }

    size_t Length() const { return m_length; }
    // Bytes the file has room for: always a whole number of growth steps.
    size_t Capacity() const { return m_buffer.size(); }
    const uint8_t* Data() const { return m_buffer.data(); }

    // A new movable zero-initialised block of exactly Length() bytes; null when empty or
    // out of memory.
    plat::HGLOBAL ToBlock() const;

private:
    std::vector<uint8_t> m_buffer;
    size_t m_length = 0;
    size_t m_position = 0;
};

// Streams the file into the control (format SF_RTF, optionally | SFF_SELECTION) from its
// start. False when the stream reports an error.
bool StreamIn(plat::RichEditCtrl& control, RichTextMemoryFile& file, UINT format = plat::SF_RTF);
// Copies the block into a memory file and streams it in.
bool StreamInBlock(plat::RichEditCtrl& control, plat::HGLOBAL block, UINT format = plat::SF_RTF);
// The control's text (or selection) as a memory file; nothing when the stream erred.
std::optional<RichTextMemoryFile> StreamOut(plat::RichEditCtrl& control, UINT format = plat::SF_RTF);
// The same as a new block; null when the stream erred or produced no bytes.
plat::HGLOBAL StreamOutBlock(plat::RichEditCtrl& control, UINT format = plat::SF_RTF);
