#include "designer/pages/StoredRecordCheck.h"

#include "common/VlxObjectBase.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <exception>

namespace {

// A stream over storage the caller keeps between records, so that storing many records
// reuses one allocation: the storage only grows, and the stream's length says how much of
// it the record holds. A write behind the end (a record that goes back to fill in a
// count) overwrites in place; a gap left by seeking past the end reads as zeros, as in a
// memory stream.
class ScratchStream final : public plat::ByteStream {
public:
    explicit ScratchStream(std::vector<uint8_t>& storage) : m_storage(storage) {}

    size_t Read(void* buffer, size_t size) override
    {
        const size_t count = m_position < m_length ? std::min(size, m_length - m_position) : 0;
        if (count) std::memcpy(buffer, m_storage.data() + m_position, count);
        m_position += count;
        return count;
    }
    void Write(const void* data, size_t size) override
    {
        const size_t end = m_position + size;
        if (end > m_storage.size()) m_storage.resize(std::max(end, 2 * m_storage.size()));
        if (m_position > m_length)
            std::fill(m_storage.begin() + Offset(m_length), m_storage.begin() + Offset(m_position), 0);
        if (size) std::memcpy(m_storage.data() + m_position, data, size);
        m_position = end;
        m_length = std::max(m_length, end);
    }
    uint64_t Position() const override { return m_position; }
    void Seek(uint64_t position) override { m_position = static_cast<size_t>(position); }
    uint64_t Length() const override { return m_length; }

private:
    static ptrdiff_t Offset(size_t at) { return static_cast<ptrdiff_t>(at); }

    std::vector<uint8_t>& m_storage;
    size_t m_position = 0;
    size_t m_length = 0;
};

// Stores object's record into storage and answers its length. Each record starts a stream
// of its own, as it would when stored alone. Throws what storing throws.
size_t Store(CVlxObjectBase* object, std::vector<uint8_t>& storage)
{
    ScratchStream stream(storage);
    plat::Archive archive(stream, plat::Archive::Mode::Store);
    object->Serialize(archive);
    archive.Flush();
    return static_cast<size_t>(stream.Length());
}

} // namespace

bool StoredRecordCheck::Keep(const VlxObjectList& objects)
{
    Forget();
    m_ends.reserve(objects.size());
    try {
        for (CVlxObjectBase* object : objects) {
            const size_t length = Store(object, m_scratch);
            if (m_records.empty()) m_records.reserve(length * objects.size());
            m_records.insert(m_records.end(), m_scratch.begin(), m_scratch.begin() + static_cast<ptrdiff_t>(length));
            m_ends.push_back(m_records.size());
        }
    } catch (const std::exception&) {
        Forget();
        return false;
    }
    m_kept = true;
    return true;
}

bool StoredRecordCheck::Unchanged(const VlxObjectList& objects)
{
    if (!m_kept || objects.size() != m_ends.size()) return false;
    try {
        size_t begin = 0;
        for (size_t i = 0; i < objects.size(); ++i) {
            const size_t length = Store(objects[i], m_scratch);
            const size_t end = m_ends[i];
            if (length != end - begin || (length && std::memcmp(m_scratch.data(), m_records.data() + begin, length)))
                return false;
            begin = end;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void StoredRecordCheck::Forget()
{
    m_records = {};
    m_ends = {};
    m_kept = false;
}
