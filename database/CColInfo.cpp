/*
 * Keeps an ordered list of columns, each found by a pair of integer keys, by name or by index, and
 * sorts them into numbered groups. Deleting leaves an empty slot behind, so an index counts live
 * columns while a slot counts the emptied ones too. The key map and the counts per object and
 * group follow each edit; the sorted indexes and group slots come from BuildIndexes and do not
 * follow later edits. FindColumn uses the map while the owner is closed and the sorted index
 * otherwise, so BuildIndexes must run before lookups in any other state.
 */
#include "database/CColInfo.h"

#include "database/CVlxDB.h"
#include "database/DBText.h"
#include "platform/archive/Archive.h"

#include <algorithm>

namespace {

// Limits the keys of the name index: names that agree in their first 127 bytes count as equal
// there.
constexpr size_t kNameKeyBytes = 127;
// type, name length byte, six int32 fields, text flag, multiRow, groupAttr3.
constexpr uint64_t kMinColumnRecordBytes = 4 + 1 + 6 * 4 + 4 + 4 + 4;

// The second cut keeps the key within the limit even where upper-casing makes the text longer.
// Names must be cut the same way when searching, or a long name would never match its key.
std::string NameKey(std::string_view name)
{
    return dbtext::CutToBytes(dbtext::UpperCase(dbtext::CutToBytes(name, kNameKeyBytes)), kNameKeyBytes);
}

} // namespace

// Refuses a key pair that FindColumn already finds. The caller's group number, multiRow,
// groupAttr3 and text are not taken over: a new column starts in a group of its own.
bool CColInfo::AddColumn(const DBColumn& column)
{
    if (FindColumn(column.key1, column.key2) >= 0) return false;
    auto entry = std::make_unique<Entry>();
    DBColumn& r = entry->record;
    r.type = column.type;
    r.name = column.name;
    r.key1 = column.key1;
    r.key2 = column.key2;
    r.groupAttr1 = column.groupAttr1;
    r.groupAttr2 = column.groupAttr2;
    r.option = column.option;
    // The new number must be counted before the next one is asked for, since NextGroupNumber looks
    // only at the counted groups.
    r.group = NextGroupNumber();
    CountGroup(r.group);
    m_columns.push_back(std::move(entry));
    // The map stores the slot, emptied ones included, and keeps the first column of a repeated
    // pair. Repeats can arise because FindColumn may be searching an index that does not hold
    // recent columns; the flag makes later deletes rebuild the map.
    if (!m_positionOfKey.emplace(PositionKey(r.key1, r.key2), static_cast<int>(m_columns.size()) - 1).second)
        m_repeatsKeys = true;
    ++m_columnsOfObject[r.key1];
    return true;
}

bool CColInfo::DeleteColumn(int32_t key1, int32_t key2)
{
    const int index = FindColumn(key1, key2);
    if (index < 0) return false;
    const int slot = SlotOf(index);
    // This refers into the entry that is destroyed a few lines down, so the key is copied and both
    // counts are lowered first.
    const DBColumn& gone = m_columns[slot]->record;
    const uint64_t key = PositionKey(gone.key1, gone.key2);
    ForgetObjectColumn(gone.key1);
    ForgetGroup(gone.group);
    m_columns[slot].reset();
    // A list that repeats keys maps them to their first column: renumber it whole.
    if (m_repeatsKeys) {
        RebuildPositions();
        return true;
    }
    // Deleting a page's objects removes their columns one by one, so rather than moving every
    // later column down per delete the column's slot is left empty and its position noted;
    // indexes subtract the freed positions below theirs. The list is closed up and renumbered
    // once those notes outnumber the columns, which keeps a delete's cost flat on average.
    m_freedPositions.insert(std::lower_bound(m_freedPositions.begin(), m_freedPositions.end(), slot), slot);
    // The key has to leave the map before any renumbering, which updates the remaining entries in
    // place and would not remove a stale one.
    m_positionOfKey.erase(key);
    // Starting from ten columns, the fifth delete leaves 5 freed against 5 live and nothing
    // happens; the sixth gives 6 against 4 and closes the list up.
    if (m_freedPositions.size() > static_cast<size_t>(ColumnCount())) RebuildPositions();
    return true;
}

bool CColInfo::RenameColumn(int32_t key1, int32_t key2, const char* name)
{
    const int index = FindColumn(key1, key2);
    if (index < 0) return false;
    At(index).record.name = name ? name : "";
    return true;
}

bool CColInfo::GetColumn(int32_t key1, int32_t key2, DBColumn* out) const
{
    if (!out) return false;
    const int index = FindColumn(key1, key2);
    if (index < 0) return false;
    CopyColumn(*out, At(index).record);
    // The record's text pointer is not handed out; default texts are read through GetText or
    // DefaultTextAt. When the column is not found, the caller's record is left untouched.
    out->text = nullptr;
    return true;
}

bool CColInfo::GetColumnByIndex(int index, DBColumn* out) const
{
    if (!out || index < 0 || index >= ColumnCount()) return false;
    CopyColumn(*out, At(index).record);
    out->text = nullptr;
    return true;
}

// Copies every field but text, so each caller has to set that one itself.
void CColInfo::CopyColumn(DBColumn& to, const DBColumn& from)
{
    to.type = from.type;
    to.name = from.name;
    to.key1 = from.key1;
    to.key2 = from.key2;
    to.group = from.group;
    to.groupAttr1 = from.groupAttr1;
    to.groupAttr2 = from.groupAttr2;
    to.option = from.option;
    to.multiRow = from.multiRow;
    to.groupAttr3 = from.groupAttr3;
}

// The group counts are ordered by number, so the last entry is the highest in use. Gaps are not
// filled: groups 1, 2 and 5 give 6. Once the last column of group 5 is gone, the next number is 3.
int32_t CColInfo::NextGroupNumber() const
{
    // Numbers below 1 (from a stored list) never lower the next one under 1.
    const int32_t highest = m_columnsOfGroup.empty() ? 0 : std::max(0, m_columnsOfGroup.rbegin()->first);
    return highest + 1;
}

// Moves the whole group of the first column, not just that column, into the group of the second.
// Only the types of the two named columns are compared.
bool CColInfo::JoinGroup(int32_t key1, int32_t key2, int32_t toKey1, int32_t toKey2)
{
    const int from = FindColumn(key1, key2);
    const int to = FindColumn(toKey1, toKey2);
    if (from < 0 || to < 0) return false;
    // Taken as a copy because the loop below may write over the target's own record when both
    // columns share a group.
    const DBColumn target = At(to).record;
    if (At(from).record.type != target.type) return false;
    const int32_t group = At(from).record.group;
    // Joining group 3 with 2 columns to group 1 with 4 leaves one count of 6 under group 1 and
    // none under 3. If both are already in one group the count stands, and the loop just gives all
    // members the target's attributes.
    if (group != target.group) {
        const auto joined = m_columnsOfGroup.extract(group);
        m_columnsOfGroup[target.group] += joined.mapped();
    }
    for (auto& e : m_columns) {
        if (!e || e->record.group != group) continue;
        DBColumn& c = e->record;
        c.group = target.group;
        c.groupAttr1 = target.groupAttr1;
        c.groupAttr2 = target.groupAttr2;
        c.option = target.option;
        c.multiRow = target.multiRow;
        c.groupAttr3 = target.groupAttr3;
    }
    return true;
}

// Takes one column out into a new group; it keeps the attributes it had. A column alone in its
// group is refused. With groups 1, 1 and 2, splitting off a column of group 1 gives it number 3.
bool CColInfo::SplitGroup(int32_t key1, int32_t key2)
{
    const int index = FindColumn(key1, key2);
    if (index < 0) return false;
    DBColumn& column = At(index).record;
    const int32_t group = column.group;
    const auto members = std::count_if(m_columns.begin(), m_columns.end(),
                                       [group](const auto& e) { return e && e->record.group == group; });
    if (members < 2) return false;
    ForgetGroup(group);
    column.group = NextGroupNumber();
    CountGroup(column.group);
    return true;
}

// An absent owner counts as not closed, so such a list is searched through the sorted index too.
int CColInfo::FindColumn(int32_t key1, int32_t key2) const
{
    if (m_pOwner && m_pOwner->OpenState() == kDBStateClosed) return FindColumnInAnyState(key1, key2);
    return FindByKeyIndex(key1, key2);
}

int CColInfo::FindByKeyIndex(int32_t key1, int32_t key2) const
{
    if (!m_indexesBuilt) return -1;
    // Finds the first entry not below the pair. Equal pairs stand in column order, so a repeated
    // pair yields its lowest index, as the key map does.
    const auto it = std::lower_bound(m_keyIndex.begin(), m_keyIndex.end(), std::pair{key1, key2},
                                     [](const KeyEntry& e, const std::pair<int32_t, int32_t>& k) {
                                         return std::pair{e.key1, e.key2} < k;
                                     });
    if (it == m_keyIndex.end() || it->key1 != key1 || it->key2 != key2) return -1;
    return it->index;
}

// The name searched for is trimmed and upper-cased, and null counts as empty; stored names are
// upper-cased but not trimmed. While the owner is closed, whole names are compared in a scan; the
// index compares only the cut keys, so two long names can be told apart in one state and not in
// the other.
int CColInfo::FindColumnByName(const char* name) const
{
    const std::string probe = dbtext::UpperCase(dbtext::Trim(name ? name : ""));
    if (m_pOwner && m_pOwner->OpenState() == kDBStateClosed) {
        int index = 0;
        for (const auto& e : m_columns) {
            if (!e) continue;
            if (dbtext::UpperCase(e->record.name) == probe) return index;
            ++index;
        }
        return -1;
    }
    if (!m_indexesBuilt) return -1;
    const std::string key = dbtext::CutToBytes(probe, kNameKeyBytes);
    const auto it = std::lower_bound(m_nameIndex.begin(), m_nameIndex.end(), key,
                                     [](const NameEntry& e, const std::string& k) { return e.name < k; });
    if (it == m_nameIndex.end() || it->name != key) return -1;
    return it->index;
}

// Goes through the key map whatever the owner's state, so default texts can be reached before any
// index is built. The map holds slots, so no conversion is needed.
CColInfo::Entry* CColInfo::FindEntry(int32_t key1, int32_t key2) const
{
    const auto it = m_positionOfKey.find(PositionKey(key1, key2));
    return it == m_positionOfKey.end() ? nullptr : m_columns[it->second].get();
}

int CColInfo::FindColumnInAnyState(int32_t key1, int32_t key2) const
{
    const auto it = m_positionOfKey.find(PositionKey(key1, key2));
    if (it == m_positionOfKey.end()) return -1;
    // Turns a slot into an index by taking off the freed slots before it. With slots 1 and 3
    // freed, slot 4 becomes 4 - 2 = index 2.
    const auto freedBelow = std::lower_bound(m_freedPositions.begin(), m_freedPositions.end(), it->second);
    return it->second - static_cast<int>(freedBelow - m_freedPositions.begin());
}

// The reverse of FindColumnInAnyState. With slots 1 and 3 freed and index 2, the middle entry
// gives 3 - 1 = 2, which is not above 2, so both freed slots count and the result is slot 4.
int CColInfo::SlotOf(int index) const
{
    // The slot is the index plus the freed positions at or below it: those j whose position
    // less the j freed before it is at most the index (a count that never falls as j grows).
    size_t low = 0;
    size_t high = m_freedPositions.size();
    while (low < high) {
        const size_t mid = (low + high) / 2;
        if (m_freedPositions[mid] - static_cast<int>(mid) <= index) low = mid + 1;
        else high = mid;
    }
    return index + static_cast<int>(low);
}

uint64_t CColInfo::PositionKey(int32_t key1, int32_t key2)
{
    // Both keys go through an unsigned type first; a negative key2 would otherwise spread its sign
    // over key1's half. The pair 1 and -1 gives 0x00000001FFFFFFFF.
    return (uint64_t{static_cast<uint32_t>(key1)} << 32) | static_cast<uint32_t>(key2);
}

// Closes up the emptied slots, which turns every index into its slot again. The freed list must be
// emptied along with them, since conversions depend on the two agreeing.
void CColInfo::RebuildPositions()
{
    std::erase(m_columns, nullptr);
    m_freedPositions.clear();
    if (!m_repeatsKeys) {
        // Each column still has its own entry: only the numbers change, in place.
        for (int i = 0; i < ColumnCount(); ++i)
            m_positionOfKey.find(PositionKey(m_columns[i]->record.key1, m_columns[i]->record.key2))->second = i;
        return;
    }
    m_positionOfKey.clear();
    m_positionOfKey.reserve(m_columns.size());
    for (int i = 0; i < ColumnCount(); ++i)
        m_positionOfKey.emplace(PositionKey(m_columns[i]->record.key1, m_columns[i]->record.key2), i);
    // The flag is worked out afresh, so deletes become cheap again once the last repeated pair is
    // gone.
    m_repeatsKeys = m_positionOfKey.size() != m_columns.size();
}

void CColInfo::ForgetObjectColumn(int32_t objectId)
{
    const auto it = m_columnsOfObject.find(objectId);
    // An entry is removed when its count reaches zero, because HasObject tests only whether the
    // object has one.
    if (it != m_columnsOfObject.end() && --it->second == 0) m_columnsOfObject.erase(it);
}

void CColInfo::ForgetGroup(int32_t group)
{
    const auto it = m_columnsOfGroup.find(group);
    // A group without columns must not stay in the map, or NextGroupNumber would go on counting
    // above it.
    if (it != m_columnsOfGroup.end() && --it->second == 0) m_columnsOfGroup.erase(it);
}

bool CColInfo::HasObject(int32_t objectId) const { return m_columnsOfObject.contains(objectId); }

bool CColInfo::SetOption(int32_t key1, int32_t key2, int32_t value)
{
    const int index = FindColumn(key1, key2);
    if (index < 0) return false;
    At(index).record.option = value;
    return true;
}

// An unknown column gives 0, the same as an option stored as 0; callers who must tell them apart
// have to look the column up first.
int32_t CColInfo::GetOption(int32_t key1, int32_t key2) const
{
    const int index = FindColumn(key1, key2);
    return index < 0 ? 0 : At(index).record.option;
}

int32_t CColInfo::GetOptionByIndex(int index) const
{
    return index < 0 || index >= ColumnCount() ? 0 : At(index).record.option;
}

bool CColInfo::SetText(int32_t key1, int32_t key2, const char* text)
{
    Entry* e = FindEntry(key1, key2);
    if (!e) return false;
    // Null stores an empty text, which is not the same as having none: GetText then succeeds with
    // an empty string.
    e->defaultText = text ? text : "";
    return true;
}

// The output is emptied first, so it never keeps an old value on failure. It may be null when the
// caller only wants to know whether a text exists.
bool CColInfo::GetText(int32_t key1, int32_t key2, std::string* out) const
{
    if (out) out->clear();
    const Entry* e = FindEntry(key1, key2);
    if (!e || !e->defaultText) return false;
    if (out) *out = *e->defaultText;
    return true;
}

// The pointer leads into the column's own entry. Adding columns does not move it, as entries are
// allocated singly, but deleting the column or replacing its text ends its use.
const std::string* CColInfo::DefaultTextAt(int index) const
{
    const auto& text = At(index).defaultText;
    return text ? &*text : nullptr;
}

void CColInfo::FreeIndexes()
{
    m_keyIndex.clear();
    m_nameIndex.clear();
    m_indexesBuilt = false;
    m_groupOfColumn.clear();
    m_groupColumnIndex.clear();
    m_slotIsBinary.clear();
    m_groupCount = 0;
    m_binaryGroupCount = 0;
}

void CColInfo::BuildIndexes()
{
    FreeIndexes();
    const int n = ColumnCount();
    // An empty list stays marked as not built; lookups then return -1, just as a search of empty
    // indexes would.
    if (n == 0) return;

    m_keyIndex.reserve(n);
    m_nameIndex.reserve(n);
    // Gathers the live records only, so that the position in this vector is the column's index,
    // whatever slots are empty.
    std::vector<const DBColumn*> columns;
    columns.reserve(n);
    for (const auto& e : m_columns)
        if (e) columns.push_back(&e->record);
    for (int i = 0; i < n; ++i) {
        const DBColumn& c = *columns[i];
        m_keyIndex.push_back({c.key1, c.key2, i});
        m_nameIndex.push_back({NameKey(c.name), i});
    }
    // The sort must be stable: repeated pairs or names stay in column order, and the searches
    // return the first of them.
    std::stable_sort(m_keyIndex.begin(), m_keyIndex.end(), [](const KeyEntry& a, const KeyEntry& b) {
        return std::pair{a.key1, a.key2} < std::pair{b.key1, b.key2};
    });
    std::stable_sort(m_nameIndex.begin(), m_nameIndex.end(),
                     [](const NameEntry& a, const NameEntry& b) { return a.name < b.name; });
    m_indexesBuilt = true;

    // Slots are numbered by the first appearance of each group number in column order.
    m_groupOfColumn.resize(n);
    std::vector<std::pair<int32_t, int>> slotOfGroup; // group number -> slot, sorted by group
    for (int i = 0; i < n; ++i) {
        const int32_t group = columns[i]->group;
        // Slots start at 0, so a pair with -1 sorts before any entry of the same group and the
        // search lands on that entry if there is one. Group numbers 5, 2, 5 get slots 0, 1, 0.
        auto it = std::lower_bound(slotOfGroup.begin(), slotOfGroup.end(), std::pair{group, -1});
        if (it != slotOfGroup.end() && it->first == group) {
            m_groupOfColumn[i] = it->second;
            continue;
        }
        slotOfGroup.insert(it, {group, m_groupCount});
        m_groupOfColumn[i] = m_groupCount++;
        if (columns[i]->type == 1) ++m_binaryGroupCount;
    }
    // The last column of each group in column order stands for its slot.
    m_groupColumnIndex.assign(m_groupCount, 0);
    // Later columns overwrite earlier ones, which leaves the last. For groups 5, 2, 5 slot 0
    // points to column 2 and slot 1 to column 1.
    for (int i = 0; i < n; ++i) m_groupColumnIndex[m_groupOfColumn[i]] = i;
    m_slotIsBinary.resize(m_groupCount);
    for (int s = 0; s < m_groupCount; ++s) m_slotIsBinary[s] = columns[m_groupColumnIndex[s]]->type == 1;
}

// Leaves the sorted indexes and group slots alone, so a caller who empties the list has to call
// FreeIndexes as well, as Load does.
void CColInfo::RemoveAll()
{
    m_columns.clear();
    m_positionOfKey.clear();
    m_freedPositions.clear();
    m_repeatsKeys = false;
    m_columnsOfObject.clear();
    m_columnsOfGroup.clear();
}

// Returns indexes in rising order. The counter moves on only for live columns, so the results fit
// functions that take an index and not a slot.
std::vector<int> CColInfo::ColumnsOfGroup(int32_t group) const
{
    std::vector<int> result;
    int index = 0;
    for (const auto& e : m_columns) {
        if (!e) continue;
        if (e->record.group == group) result.push_back(index);
        ++index;
    }
    return result;
}

// Lists the other members of a slot's group, leaving out the column that stands for it. If C
// stands for a group of A, B and C, the result is "(A,B)"; a column alone gives an empty string
// without brackets.
std::string CColInfo::GroupText(int slot) const
{
    const DBColumn& rep = Column(SlotColumnIndex(slot));
    std::string names;
    for (const int i : ColumnsOfGroup(rep.group)) {
        const DBColumn& c = Column(i);
        if (c.key1 == rep.key1 && c.key2 == rep.key2) continue;
        if (!names.empty()) names += ",";
        names += c.name;
    }
    return names.empty() ? names : "(" + names + ")";
}

// Writes the live count and skips emptied slots, so a loaded list starts closed up. The order of
// the fields is the stored format and must match Load exactly.
void CColInfo::Store(plat::Archive& ar) const
{
    ar << static_cast<int32_t>(ColumnCount());
    for (const auto& e : m_columns) {
        if (!e) continue;
        const DBColumn& c = e->record;
        ar << c.type << c.name << c.key1 << c.key2 << c.group << c.groupAttr1 << c.groupAttr2 << c.option;
        // The flag lets an empty default text be told from a missing one after loading.
        ar << static_cast<int32_t>(e->defaultText ? 1 : 0);
        if (e->defaultText) ar << *e->defaultText;
        ar << c.multiRow << c.groupAttr3;
    }
}

// Replaces the whole list; the old one is gone even if reading then throws. No indexes are built
// here, so BuildIndexes has to follow before lookups that need them.
void CColInfo::Load(plat::Archive& ar)
{
    RemoveAll();
    FreeIndexes();
    const uint64_t start = ar.Position();
    const int32_t count = ar.ReadInt32();
    if (count < 0)
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadLength, start, "negative column count");
    // Checks the count against the data before memory is reserved: 1000 columns need at least
    // 41,000 bytes. The product is taken in 64 bits, where no 32-bit count can overflow it.
    ar.Require(static_cast<uint64_t>(count) * kMinColumnRecordBytes);
    m_columns.reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        auto e = std::make_unique<Entry>();
        DBColumn& c = e->record;
        ar >> c.type >> c.name >> c.key1 >> c.key2 >> c.group >> c.groupAttr1 >> c.groupAttr2 >> c.option;
        if (ar.ReadInt32() == 1) e->defaultText = ar.ReadString();
        ar >> c.multiRow >> c.groupAttr3;
        // Stored lists may repeat a key pair. Every such column is kept, the map remembers the
        // first, and the group numbers are taken as they were stored.
        if (!m_positionOfKey.emplace(PositionKey(c.key1, c.key2), static_cast<int>(m_columns.size())).second)
            m_repeatsKeys = true;
        ++m_columnsOfObject[c.key1];
        CountGroup(c.group);
        m_columns.push_back(std::move(e));
    }
}
