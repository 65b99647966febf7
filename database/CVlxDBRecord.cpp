/*
 * Reads, writes, copies and streams the values of one row. A column index is first turned into a
 * value slot, and the slot's entry then leads either to a zero-terminated text in the shared
 * buffer or to a binary block. Storage comes into being with the first write, so a row without it
 * is valid and reads as empty. Writes keep the byte counters in step with the buffer, because the
 * packed size and the decision to rebuild are computed from them. Change marks share the entries
 * with the offsets, so an entry is masked before it is used as a position.
 */
#include "database/CVlxDBRecord.h"

#include "database/CColInfo.h"
#include "database/CVlxDB.h"
#include "platform/archive/Archive.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The same value stands for an empty text in the slot table, so a text inside a buffer of at most
// this size has an offset below it and cannot be mistaken for empty.
constexpr int64_t kMaxPackedSize = 0x7FFFFFFF; // offsets use 31 bits

[[noreturn]] void Malformed(const plat::Archive& ar, const char* what)
{
    throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, ar.Position(), what);
}

} // namespace

// Two checks must agree: the column's type (1 for binary, 0 for text) and the kind of its slot.
// Callers take -1 as "no such value here", so a text call on a binary column fails instead of
// using a block index as a text offset.
int CVlxDBRecord::SlotFor(int column, bool binary) const
{
    const CColInfo& info = *m_pColInfo;
    if (column < 0 || column >= info.ColumnCount() || !info.HasSlotTables()) return -1;
    if (info.Column(column).type != (binary ? 1 : 0)) return -1;
    const int slot = info.SlotOfColumn(column);
    return info.SlotIsBinary(slot) == binary ? slot : -1;
}

// Text slots start as empty and binary slots get consecutive block indexes in slot order. For
// slots text, binary, text, binary the entries are empty, 0, empty, 1. Store and Load rely on the
// blocks having this order.
bool CVlxDBRecord::AllocateStorage()
{
    const CColInfo& info = *m_pColInfo;
    if (!info.HasSlotTables()) return false;
    const int slots = info.GroupCount();
    m_slotOffsets.assign(slots, kEmptyText);
    m_blocks.clear();
    for (int s = 0; s < slots; ++s) {
        if (!info.SlotIsBinary(s)) continue;
        m_slotOffsets[s] = static_cast<uint32_t>(m_blocks.size());
        m_blocks.emplace_back();
    }
    m_buffer.clear();
    m_textBytes = 0;
    m_deadBytes = 0;
    m_hasStorage = true;
    return true;
}

// Takes a raw entry too, since the mark is masked off here.
size_t CVlxDBRecord::TextLength(uint32_t offset) const
{
    offset &= kOffsetMask;
    return offset == kEmptyText ? 0 : std::strlen(m_buffer.data() + offset);
}

// Each text slot costs its length plus one zero byte, even when empty, and each binary slot costs
// four bytes; block contents are not counted. A row with the texts "ab" and "" and one binary slot
// gives 2 + 2 + 4 = 8.
int64_t CVlxDBRecord::PackedSize() const
{
    if (!m_hasStorage) return 0;
    const int64_t binarySlots = static_cast<int64_t>(m_blocks.size());
    const int64_t textSlots = static_cast<int64_t>(m_slotOffsets.size()) - binarySlots;
    return m_textBytes + textSlots + 4 * binarySlots;
}

// A slot is counted once however often it is written, and nothing is marked while the owner does
// not track changes or when there is no owner.
void CVlxDBRecord::Mark(int slot)
{
    if ((m_slotOffsets[slot] & kMark) || !m_pOwner || !m_pOwner->TrackChanges()) return;
    m_slotOffsets[slot] |= kMark;
    ++m_changedCount;
}

// The capacity must cover the texts that remain, plus whatever the caller appends afterwards.
// Marks survive the rebuild, the dropped slot's included.
void CVlxDBRecord::Repack(int64_t capacity, int dropSlot)
{
    std::vector<char> packed;
    packed.reserve(static_cast<size_t>(capacity)); // the one step that may fail; nothing has changed yet
    // With no dead bytes and no text to drop, the bytes are copied as they stand and all offsets
    // stay valid.
    if (m_deadBytes == 0 && (dropSlot < 0 || (m_slotOffsets[dropSlot] & kOffsetMask) == kEmptyText)) {
        packed.assign(m_buffer.begin(), m_buffer.end());
    } else {
        for (size_t s = 0; s < m_slotOffsets.size(); ++s) {
            if (m_pColInfo->SlotIsBinary(static_cast<int>(s))) continue;
            const uint32_t offset = m_slotOffsets[s] & kOffsetMask;
            if (offset == kEmptyText) continue;
            if (static_cast<int>(s) == dropSlot) {
                m_slotOffsets[s] = (m_slotOffsets[s] & kMark) | kEmptyText;
                continue;
            }
            const size_t length = std::strlen(m_buffer.data() + offset);
            m_slotOffsets[s] = (m_slotOffsets[s] & kMark) | static_cast<uint32_t>(packed.size());
            packed.insert(packed.end(), m_buffer.begin() + offset, m_buffer.begin() + offset + length + 1);
        }
    }
    m_buffer = std::move(packed);
    m_deadBytes = 0;
}

// Never below the packed size as long as that is within the limit: 100 gives 150, while 8 would
// give 12 and is raised to 16.
int64_t CVlxDBRecord::RoomyCapacity(int64_t packedSize)
{
    return std::min(std::max(kMinBufferBytes, packedSize + packedSize / 2), kMaxPackedSize);
}

// Null counts as an empty text. There are three ways to write: in place at the end of the buffer,
// over an older text that is at least as long, or appended. The slot is marked even when the new
// text equals the old one.
bool CVlxDBRecord::SetText(int column, const char* text)
{
    const int slot = SlotFor(column, false);
    if (slot < 0) return false;
    if (!text) text = "";
    if (!m_hasStorage && !AllocateStorage()) return false;

    const size_t newLength = std::strlen(text);
    const uint32_t entry = m_slotOffsets[slot];
    const uint32_t offset = entry & kOffsetMask;
    const size_t oldLength = TextLength(entry);
    // The size the row will have after the write, checked against the limit before any text is
    // touched.
    const int64_t packedSize = PackedSize() - static_cast<int64_t>(oldLength) + static_cast<int64_t>(newLength);
    if (packedSize > kMaxPackedSize) return false;

    // The text is last when its zero byte is the final byte of the buffer; resizing then moves no
    // other text and leaves no dead bytes.
    const bool last = offset != kEmptyText && offset + oldLength + 1 == m_buffer.size();
    if (last && offset + newLength + 1 <= m_buffer.capacity()) {
        // The text at the end of the buffer (the one being typed into) grows or shrinks where it is.
        m_buffer.resize(newLength > 0 ? offset + newLength + 1 : offset);
        if (newLength > 0) std::memcpy(m_buffer.data() + offset, text, newLength + 1);
        else m_slotOffsets[slot] = (entry & kMark) | kEmptyText;
    } else if (offset != kEmptyText && newLength > 0 && newLength <= oldLength) {
        // The text ends at its new zero byte and the rest becomes dead: "abc" over "hello" adds 2
        // dead bytes.
        std::memcpy(m_buffer.data() + offset, text, newLength + 1);
        m_deadBytes += static_cast<int64_t>(oldLength - newLength);
    } else {
        // A grown text goes to the end; a full buffer is first rebuilt without its dead bytes
        // and the old text, before anything changes, so a failed allocation leaves the row as it was.
        if (newLength > 0 && m_buffer.size() + newLength + 1 > m_buffer.capacity())
            Repack(RoomyCapacity(packedSize), slot);
        // After a rebuild the slot is already empty and its old bytes are gone, so they must not
        // be counted as dead; without one, the old text and its zero byte are.
        if ((m_slotOffsets[slot] & kOffsetMask) != kEmptyText) m_deadBytes += static_cast<int64_t>(oldLength) + 1;
        m_slotOffsets[slot] = (entry & kMark) | kEmptyText;
        if (newLength > 0) {
            const auto newOffset = static_cast<uint32_t>(m_buffer.size());
            m_buffer.insert(m_buffer.end(), text, text + newLength + 1); // within capacity
            m_slotOffsets[slot] = (entry & kMark) | newOffset;
        }
    }
    m_textBytes += static_cast<int64_t>(newLength) - static_cast<int64_t>(oldLength);
    // Only a shrinking write gives memory back. With two text slots, one empty and the other cut
    // from 100 characters to 10, the packed size is 12; a buffer of over 24 bytes is rebuilt with
    // room for 18.
    if (newLength < oldLength && BufferBytes() > std::max(2 * packedSize, kMinBufferBytes)) {
        try {
            Repack(RoomyCapacity(packedSize));
        } catch (const std::bad_alloc&) {
            // The text is written; the buffer is rebuilt by a later write.
        }
    }
    Mark(slot);
    return true;
}

// The output is cleared first, so it is empty on failure as well. A null output merely tests
// whether the column holds text.
bool CVlxDBRecord::GetText(int column, std::string* out) const
{
    if (out) out->clear();
    const int slot = SlotFor(column, false);
    if (slot < 0) return false;
    if (!m_hasStorage || !out) return true;
    const uint32_t offset = m_slotOffsets[slot] & kOffsetMask;
    if (offset != kEmptyText) out->assign(m_buffer.data() + offset);
    return true;
}

// Null data or a size of zero or less removes the block and releases its memory; this still counts
// as a change.
bool CVlxDBRecord::SetBinary(int column, const void* data, int64_t size)
{
    const int slot = SlotFor(column, true);
    if (slot < 0 || size > kMaxPackedSize) return false;
    if (!m_hasStorage && !AllocateStorage()) return false;
    std::vector<uint8_t>& block = m_blocks[m_slotOffsets[slot] & kOffsetMask];
    if (size > 0 && data) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        block.assign(bytes, bytes + size);
        block.shrink_to_fit();
    } else {
        std::vector<uint8_t>().swap(block);
    }
    Mark(slot);
    return true;
}

int32_t CVlxDBRecord::GetBinarySize(int column) const
{
    const int slot = SlotFor(column, true);
    if (slot < 0 || !m_hasStorage) return 0;
    return static_cast<int32_t>(m_blocks[m_slotOffsets[slot] & kOffsetMask].size());
}

// False means only that the column has no binary slot. A missing block or a null buffer returns
// true with a count of 0, and a block larger than maxSize is cut off without an error, so compare
// with GetBinarySize.
bool CVlxDBRecord::GetBinary(int column, void* buffer, int32_t maxSize, int32_t* copied) const
{
    if (copied) *copied = 0;
    const int slot = SlotFor(column, true);
    if (slot < 0) return false;
    if (!m_hasStorage) return true;
    const std::vector<uint8_t>& block = m_blocks[m_slotOffsets[slot] & kOffsetMask];
    if (block.empty() || !buffer) return true;
    const size_t count = std::min<size_t>(block.size(), static_cast<uint32_t>(maxSize));
    std::memcpy(buffer, block.data(), count);
    if (copied) *copied = static_cast<int32_t>(count);
    return true;
}

// The pointer leads into the row's own block and becomes invalid once that block is replaced or
// the storage is freed.
const void* CVlxDBRecord::GetBinaryData(int column) const
{
    const int slot = SlotFor(column, true);
    if (slot < 0 || !m_hasStorage) return nullptr;
    const std::vector<uint8_t>& block = m_blocks[m_slotOffsets[slot] & kOffsetMask];
    return block.empty() ? nullptr : block.data();
}

void CVlxDBRecord::ResetChangeMarks()
{
    if (!m_hasStorage) return;
    for (uint32_t& entry : m_slotOffsets) entry &= kOffsetMask;
    m_changedCount = 0;
}

// Appends to the list and leaves the marks set, so a second call without ResetChangeMarks reports
// the same cells again.
int CVlxDBRecord::CollectChanges(std::vector<ChangedCell>& list, int row)
{
    if (!m_hasStorage) return 0;
    const CColInfo& info = *m_pColInfo;
    int appended = 0;
    for (size_t s = 0; s < m_slotOffsets.size(); ++s) {
        if (!(m_slotOffsets[s] & kMark)) continue;
        const int rep = info.SlotColumnIndex(static_cast<int>(s));
        const DBColumn& repColumn = info.Column(rep);
        list.push_back({row, rep});
        ++appended;
        for (const int i : info.ColumnsOfGroup(repColumn.group)) {
            const DBColumn& c = info.Column(i);
            // Skips the representative, already listed, and any column with the same key pair. A
            // marked slot whose group has three columns with different keys yields three entries.
            if (c.key1 == repColumn.key1 && c.key2 == repColumn.key2) continue;
            list.push_back({row, i});
            ++appended;
        }
    }
    m_changedCount = appended;
    return appended;
}

// The source must be another row, because this row's storage is freed first. Column set and owner
// are not copied, so both rows need the same slot layout for the copied entries to fit.
void CVlxDBRecord::CopyFrom(const CVlxDBRecord& source)
{
    FreeStorage();
    if (!source.m_hasStorage) return;
    m_slotOffsets = source.m_slotOffsets;
    m_buffer = source.m_buffer;
    m_blocks = source.m_blocks;
    m_textBytes = source.m_textBytes;
    m_deadBytes = source.m_deadBytes;
    m_hasStorage = true;
}

// Goes through SetText, so defaults allocate storage and are marked while changes are tracked.
// Where columns share a slot, the later column's default wins.
void CVlxDBRecord::ApplyDefaultTexts()
{
    const CColInfo& info = *m_pColInfo;
    for (int i = 0; i < info.ColumnCount(); ++i)
        if (const std::string* text = info.DefaultTextAt(i)) SetText(i, text->c_str());
}

// Swapping with empty vectors returns the memory, which clear() would not promise.
void CVlxDBRecord::FreeStorage()
{
    std::vector<uint32_t>().swap(m_slotOffsets);
    std::vector<char>().swap(m_buffer);
    std::vector<std::vector<uint8_t>>().swap(m_blocks);
    m_textBytes = 0;
    m_deadBytes = 0;
    m_hasStorage = false;
    m_changedCount = 0;
}

// Writes the packed size, then the slots in order, then each block with its length. With the texts
// "ab" and "" around a 3-byte block, that is the number 8, the 8 slot bytes, the number 3 and the
// 3 block bytes. Dead bytes and change marks are not written.
void CVlxDBRecord::Store(plat::Archive& ar) const
{
    if (!m_hasStorage) {
        ar << int32_t{0};
        return;
    }
    const int64_t size = PackedSize();
    std::vector<char> out;
    out.reserve(static_cast<size_t>(size) + 4);
    const auto put32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put32(static_cast<uint32_t>(size));
    for (size_t s = 0; s < m_slotOffsets.size(); ++s) {
        if (m_pColInfo->SlotIsBinary(static_cast<int>(s))) {
            put32(0); // the in-memory reference means nothing in the stream
            continue;
        }
        const uint32_t offset = m_slotOffsets[s] & kOffsetMask;
        if (offset != kEmptyText) {
            const char* text = m_buffer.data() + offset;
            out.insert(out.end(), text, text + std::strlen(text));
        }
        out.push_back('\0');
    }
    // Blocks lie outside the size written at the front, which covers the slot bytes only.
    for (const auto& block : m_blocks) {
        put32(static_cast<uint32_t>(block.size()));
        out.insert(out.end(), block.begin(), block.end());
    }
    ar.Write(out.data(), out.size());
}

// Reverses Store. The buffer is taken over as read, and one pass over the slots finds where each
// text begins, so the column set must have the slot layout the row was stored with.
void CVlxDBRecord::Load(plat::Archive& ar)
{
    FreeStorage();
    const int32_t size = ar.ReadInt32();
    if (size == 0) return;
    if (size < 0) Malformed(ar, "negative row size");
    ar.Require(static_cast<uint64_t>(size));
    const CColInfo& info = *m_pColInfo;
    if (!info.HasSlotTables()) Malformed(ar, "row without value slots");
    try {
        AllocateStorage();
        m_buffer.resize(static_cast<size_t>(size));
        ar.ReadExact(m_buffer.data(), m_buffer.size());
        size_t running = 0;
        int64_t live = 0;
        for (size_t s = 0; s < m_slotOffsets.size(); ++s) {
            if (info.SlotIsBinary(static_cast<int>(s))) {
                // The position never passes the buffer's end, so this unsigned subtraction cannot
                // wrap.
                if (m_buffer.size() - running < 4) Malformed(ar, "row buffer too short for its binary slots");
                running += 4;
                // The whole slot buffer has been read by now, so the archive stands at the block
                // lengths, which follow in the same slot order.
                const int32_t length = ar.ReadInt32();
                if (length < 0) Malformed(ar, "negative block length");
                ar.Require(static_cast<uint64_t>(length));
                std::vector<uint8_t>& block = m_blocks[m_slotOffsets[s]];
                block.resize(static_cast<size_t>(length));
                ar.ReadExact(block.data(), block.size());
                continue;
            }
            const void* end = running < m_buffer.size()
                                  ? std::memchr(m_buffer.data() + running, 0, m_buffer.size() - running)
                                  : nullptr;
            if (!end) Malformed(ar, "row text without its zero byte");
            const size_t length = static_cast<const char*>(end) - (m_buffer.data() + running);
            if (length > 0) {
                m_slotOffsets[s] = static_cast<uint32_t>(running);
                live += static_cast<int64_t>(length) + 1;
            }
            m_textBytes += static_cast<int64_t>(length);
            running += length + 1;
        }
        // Leftover bytes mean that the row was written for a different set of slots.
        if (running != m_buffer.size()) Malformed(ar, "row buffer larger than its slots");
        // The zero bytes of empty texts and the binary slots' bytes are read but never used.
        m_deadBytes = size - live;
    } catch (...) {
        // Catches failed allocations as well as archive errors, so a half-read row is never left
        // behind.
        FreeStorage();
        throw;
    }
}
