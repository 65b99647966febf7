#pragma once
// The column set of a database object: the column records in column order, the key and
// name indexes, and the value slots (one per distinct group number) that rows follow.

#include "database/api/IDBStructure.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat {
class Archive;
}

class CVlxDB;

class CColInfo {
public:
    explicit CColInfo(CVlxDB* owner) : m_pOwner(owner) {}
    CColInfo(const CColInfo&) = delete;
    CColInfo& operator=(const CColInfo&) = delete;

    int ColumnCount() const { return static_cast<int>(m_columns.size() - m_freedPositions.size()); }

    bool AddColumn(const DBColumn& column);
    bool DeleteColumn(int32_t key1, int32_t key2);
    bool RenameColumn(int32_t key1, int32_t key2, const char* name);
    bool GetColumn(int32_t key1, int32_t key2, DBColumn* out) const;
    bool GetColumnByIndex(int index, DBColumn* out) const;
    static void CopyColumn(DBColumn& to, const DBColumn& from);
    int32_t NextGroupNumber() const;
    bool JoinGroup(int32_t key1, int32_t key2, int32_t toKey1, int32_t toKey2);
    bool SplitGroup(int32_t key1, int32_t key2);
    // Index by key: linear while the owner is closed, else through the key index.
    int FindColumn(int32_t key1, int32_t key2) const;
    int FindColumnByName(const char* name) const;
    // Index by key in every state, through a key map kept in step with the column list;
    // -1 when absent. The first column with the keys when a loaded list repeats them.
    int FindColumnInAnyState(int32_t key1, int32_t key2) const;
    bool HasObject(int32_t objectId) const;
    bool SetOption(int32_t key1, int32_t key2, int32_t value);
    int32_t GetOption(int32_t key1, int32_t key2) const;
    int32_t GetOptionByIndex(int index) const;
    bool SetText(int32_t key1, int32_t key2, const char* text);
    bool GetText(int32_t key1, int32_t key2, std::string* out) const;
    // The default text of the column at index, null when it has none.
    const std::string* DefaultTextAt(int index) const;
    void BuildIndexes();
    void FreeIndexes();
    void RemoveAll();

    // Stored column record at index (its `text` is always null; see DefaultTextAt).
    const DBColumn& Column(int index) const { return At(index).record; }
    void SetMultiRow(int index, int32_t flag) { At(index).record.multiRow = flag; }

    // Value slots as of the last BuildIndexes.
    int GroupCount() const { return m_groupCount; }
    int BinaryGroupCount() const { return m_binaryGroupCount; }
    bool HasSlotTables() const { return static_cast<int>(m_groupOfColumn.size()) == ColumnCount(); }
    int SlotOfColumn(int column) const { return m_groupOfColumn[column]; }
    int SlotColumnIndex(int slot) const { return m_groupColumnIndex[slot]; }
    bool SlotIsBinary(int slot) const { return m_slotIsBinary[slot] != 0; }
    // Columns that share a slot with its representative, in column order.
    std::vector<int> ColumnsOfGroup(int32_t group) const;
    // "(Name1,Name2)" for the other columns of the slot's group, empty when none.
    std::string GroupText(int slot) const;

    // Column list as stored in the stream (count, then records).
    void Store(plat::Archive& ar) const;
    // Replaces the columns by those read from the archive; throws on malformed input.
    void Load(plat::Archive& ar);

private:
    struct Entry {
        DBColumn record;
        std::optional<std::string> defaultText;
    };
    struct KeyEntry {
        int32_t key1;
        int32_t key2;
        int index;
    };
    struct NameEntry {
        std::string name; // upper-cased, at most 127 bytes
        int index;
    };

    // The column at index, found past the empty slots below it.
    Entry& At(int index) const { return *m_columns[SlotOf(index)]; }
    int SlotOf(int index) const;
    Entry* FindEntry(int32_t key1, int32_t key2) const;
    int FindByKeyIndex(int32_t key1, int32_t key2) const;
    static uint64_t PositionKey(int32_t key1, int32_t key2);
    void RebuildPositions();
    void ForgetObjectColumn(int32_t objectId);
    void CountGroup(int32_t group) { ++m_columnsOfGroup[group]; }
    void ForgetGroup(int32_t group);

    CVlxDB* m_pOwner;
    int m_groupCount = 0;
    int m_binaryGroupCount = 0;
    // Column records by position: a deleted column leaves an empty slot behind until the
    // positions are renumbered (see DeleteColumn).
    std::vector<std::unique_ptr<Entry>> m_columns;
    // Keys -> position whatever the open state; fields ask for their column on every draw.
    // A column's index is its position less the freed positions below it.
    std::unordered_map<uint64_t, int> m_positionOfKey;
    std::vector<int> m_freedPositions; // ascending, the empty slots of m_columns
    bool m_repeatsKeys = false; // two columns share keys (a loaded list, or adds while open)
    // Object id (key1) -> how many columns it has, so a delete learns whether its object keeps
    // any without a walk over every column.
    std::unordered_map<int32_t, int> m_columnsOfObject;
    // Group number -> how many columns carry it, so a new group's number comes from the
    // largest key rather than a walk over every column per added field.
    std::map<int32_t, int> m_columnsOfGroup;
    std::vector<KeyEntry> m_keyIndex;
    std::vector<NameEntry> m_nameIndex;
    bool m_indexesBuilt = false;
    std::vector<int> m_groupOfColumn;
    std::vector<int> m_groupColumnIndex;
    std::vector<uint8_t> m_slotIsBinary; // the representative's type decides the slot's kind
};
