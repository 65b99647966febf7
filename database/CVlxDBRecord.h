#pragma once
// One row of a record set: one value per value slot of the column set. Texts live packed
// in one buffer with a table of slot offsets whose bit 31 is the slot's change mark;
// binary values are blocks of their own. Rows address values by column index.
//
// Texts are appended to the buffer when they grow and overwritten in place when they do
// not, and the buffer is compacted once its dead bytes outweigh the live ones, so filling
// a row costs time in proportion to what is written, not to the slots that follow. The
// stream still sees the classic packed layout (slot after slot, see Serialize).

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
    void Compact();

    CColInfo* m_pColInfo;
    CVlxDB* m_pOwner;
    // Text slots: offset of the zero-terminated text in m_buffer (kEmptyText for "");
    // binary slots: index into m_blocks. Bit 31 is the change mark either way.
    std::vector<uint32_t> m_slotOffsets;
    std::vector<char> m_buffer;
    std::vector<std::vector<uint8_t>> m_blocks; // one per binary slot; empty means no block
    int64_t m_textBytes = 0;                    // sum of the text lengths (without zero bytes)
    bool m_hasStorage = false;
    int32_t m_changedCount = 0;
};
