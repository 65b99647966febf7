/*
 * Moves rich-edit content to and from global memory blocks by way of a growable byte buffer.
 * Loading copies the block into a file, rewinds it and lets the control pull chunks through
 * ReadFromFile; saving lets the control push chunks through WriteToFile and copies the bytes
 * written into a new block. The file's address travels as the stream cookie, so the file has to
 * outlive the control's call. One position serves both reading and writing, which is why a load
 * starts with a rewind.
 */
#include "common/RichTextStream.h"

#include "platform/richedit/RichEditCtrl.h"

#include <algorithm>
#include <cstring>
#include <new>

RichTextMemoryFile RichTextMemoryFile::FromBlock(plat::HGLOBAL block)
{
    RichTextMemoryFile file;
    if (const auto* bytes = static_cast<const uint8_t*>(plat::GlobalLock(block))) {
        file.Write(bytes, plat::GlobalSize(block));
        plat::GlobalUnlock(block);
        file.SeekToStart();
    }
    return file;
}

bool RichTextMemoryFile::Write(const uint8_t* data, size_t size)
{
    const size_t needed = m_position + size;
    if (needed > m_buffer.size()) {
        try {
            // Rounds up to a whole growth step: 100 bytes at position 1000 need 1100, which gives
            // 2048. If the growth fails, position and length stay as they were.
            m_buffer.resize((needed + kGrowBytes - 1) / kGrowBytes * kGrowBytes);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    if (size) std::memcpy(m_buffer.data() + m_position, data, size);
    m_position = needed;
    // Writing over earlier bytes after a rewind does not shorten the file.
    m_length = std::max(m_length, m_position);
    return true;
}

size_t RichTextMemoryFile::Read(uint8_t* data, size_t size)
{
    // The position never passes the length, because Write raises the length to it and Read stops
    // there, so this subtraction cannot wrap.
    const size_t count = std::min(size, m_length - m_position);
    if (count) std::memcpy(data, m_buffer.data() + m_position, count);
    m_position += count;
    return count;
}

plat::HGLOBAL RichTextMemoryFile::ToBlock() const
{
    if (m_length == 0) return nullptr;
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, m_length);
    if (auto* bytes = static_cast<uint8_t*>(plat::GlobalLock(block))) {
        std::memcpy(bytes, m_buffer.data(), m_length);
        plat::GlobalUnlock(block);
    }
    return block;
}

namespace {

// Stream callbacks: a non-zero result tells the control the file operation failed.
DWORD ReadFromFile(uintptr_t cookie, uint8_t* buffer, LONG cb, LONG* done)
{
    auto* file = reinterpret_cast<RichTextMemoryFile*>(cookie);
    *done = cb > 0 ? static_cast<LONG>(file->Read(buffer, static_cast<size_t>(cb))) : 0;
    return 0;
}

DWORD WriteToFile(uintptr_t cookie, uint8_t* buffer, LONG cb, LONG* done)
{
    auto* file = reinterpret_cast<RichTextMemoryFile*>(cookie);
    *done = 0;
    // A chunk goes in whole or not at all, so a failure reports zero bytes done.
    if (cb < 0 || !file->Write(buffer, static_cast<size_t>(cb))) return 1;
    *done = cb;
    return 0;
}

} // namespace

bool StreamIn(plat::RichEditCtrl& control, RichTextMemoryFile& file, UINT format)
{
    file.SeekToStart();
    plat::EditStream stream;
    stream.dwCookie = reinterpret_cast<uintptr_t>(&file);
    stream.pfnCallback = ReadFromFile;
    control.StreamIn(format, stream);
    return stream.dwError == 0;
}

bool StreamInBlock(plat::RichEditCtrl& control, plat::HGLOBAL block, UINT format)
{
    RichTextMemoryFile file = RichTextMemoryFile::FromBlock(block);
    return StreamIn(control, file, format);
}

std::optional<RichTextMemoryFile> StreamOut(plat::RichEditCtrl& control, UINT format)
{
    RichTextMemoryFile file;
    plat::EditStream stream;
    stream.dwCookie = reinterpret_cast<uintptr_t>(&file);
    stream.pfnCallback = WriteToFile;
    control.StreamOut(format, stream);
    // Bytes received before the error are dropped with the local file.
    if (stream.dwError != 0) return std::nullopt;
    return file;
}

plat::HGLOBAL StreamOutBlock(plat::RichEditCtrl& control, UINT format)
{
    const std::optional<RichTextMemoryFile> file = StreamOut(control, format);
    return file ? file->ToBlock() : nullptr;
}
