#pragma once
// One row of a record set: one value per value slot of the column set. Texts live packed
// in one buffer with a table of slot offsets whose bit 31 is the slot's change mark;
// binary values are blocks of their own. Rows address values by column index.
//
// Texts are appended to the buffer when they grow and overwritten in place when they do
// not, so a write costs time in proportion to its text, not to the slots that follow:
// keeping the buffer in slot order would move every later slot on each change of length,
// which measured slower for importing and typing into rows and makes filling a wide row
// quadratic. A buffer that is full, or that holds more than twice the bytes the row stores,
// is rebuilt without its dead bytes, so a row never holds more than about twice what it
// stores. Only the stream sees the packed layout (slot after slot, see Store).

#include <cstdint>
#include <string>
#include <vector>

namespace plat {
class Archive;
}

class CColInfo;
class CVlxDB;

struct ChangedCell {
    int32_t row;
    int32_t column; // column index
};

class CVlxDBRecord {
public:
    CVlxDBRecord(CColInfo* colInfo, CVlxDB* owner) : m_pColInfo(colInfo), m_pOwner(owner) {}

    bool HasStorage() const { return m_hasStorage; }
    int32_t ChangedCount() const { return m_changedCount; }

    bool AllocateStorage();
    bool SetText(int column, const char* text);
    bool GetText(int column, std::string* out) const;
    bool SetBinary(int column, const void* data, int64_t size);
    int32_t GetBinarySize(int column) const;
    bool GetBinary(int column, void* buffer, int32_t maxSize, int32_t* copied) const;
    const void* GetBinaryData(int column) const;
    void ResetChangeMarks();
    int CollectChanges(std::vector<ChangedCell>& list, int row);
    void CopyFrom(const CVlxDBRecord& source);
    void ApplyDefaultTexts();
    void FreeStorage();

    // Byte size of the packed buffer as the stream stores it.
    int64_t PackedSize() const;
    // Bytes the row's text buffer holds, its dead and spare bytes included.
    int64_t BufferBytes() const { return static_cast<int64_t>(m_buffer.capacity()); }
    // The least a buffer is given, so that short texts do not move it at every key.
    static constexpr int64_t kMinBufferBytes = 16;
    void Store(plat::Archive& ar) const;
    // Reads a row; throws ArchiveException when it is malformed (the row is then empty).
    void Load(plat::Archive& ar);

private:
    static constexpr uint32_t kMark = 0x80000000u;
    static constexpr uint32_t kOffsetMask = 0x7FFFFFFFu;
    static constexpr uint32_t kEmptyText = kOffsetMask; // a text slot holding ""

    // The slot of a column when the column may hold a value of the given kind, else -1.
    int SlotFor(int column, bool binary) const;
    size_t TextLength(uint32_t offset) const;
    void Mark(int slot);
    // Rebuilds the buffer without its dead bytes (and without the text of dropSlot, which
    // becomes empty), with room for capacity bytes.
    void Repack(int64_t capacity, int dropSlot = -1);
    // The capacity a rebuilt buffer gets: half again what the row stores.
    static int64_t RoomyCapacity(int64_t packedSize);

    CColInfo* m_pColInfo;
    CVlxDB* m_pOwner;
    // Text slots: offset of the zero-terminated text in m_buffer (kEmptyText for "");
    // binary slots: index into m_blocks. Bit 31 is the change mark either way.
    std::vector<uint32_t> m_slotOffsets;
    std::vector<char> m_buffer;
    std::vector<std::vector<uint8_t>> m_blocks; // one per binary slot; empty means no block
    int64_t m_textBytes = 0;                    // sum of the text lengths (without zero bytes)
    int64_t m_deadBytes = 0;                    // bytes of m_buffer that no slot uses
    bool m_hasStorage = false;
    int32_t m_changedCount = 0;
};
