#pragma once
// Whether objects still store what they stored when their records were kept. Every record
// is kept one after another in one buffer; a check stores each object again into a reused
// scratch buffer and compares it with its kept record, stopping at the first that differs.
// Neither keeping nor checking allocates per object, so a check costs about one store of
// the objects.

#include "common/api/VlxLists.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class StoredRecordCheck {
public:
    // Keeps what objects store now; keeps nothing and answers false when one refuses to be
    // stored.
    bool Keep(const VlxObjectList& objects);
    bool Kept() const { return m_kept; }
    // Whether objects store exactly what was kept: false when nothing is kept, when there
    // are more or fewer objects than were kept, or when one refuses to be stored.
    bool Unchanged(const VlxObjectList& objects);
    // Drops the kept records and their memory.
    void Forget();

private:
    std::vector<uint8_t> m_records;
    // Where each object's record ends in m_records.
    std::vector<size_t> m_ends;
    // Where each object is stored before it is kept or compared; its capacity only grows.
    std::vector<uint8_t> m_scratch;
    bool m_kept = false;
};
