#include "designer/pages/StoredRecordCheck.h"

#include "common/VlxObjectBase.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"

#include <QLoggingCategory>

#include <cstddef>
#include <cstring>
#include <exception>
#include <utility>

Q_LOGGING_CATEGORY(lcStoredRecords, "vellumix.pages.storedrecords")

namespace {

// Stores object's record into scratch, replacing what it held, and answers its length.
// Each record starts a stream of its own, as it would when stored alone; the stream works
// in scratch's storage, which only grows, so that storing many records reuses one
// allocation. Throws what storing throws (scratch is then left empty).
size_t Store(CVlxObjectBase* object, std::vector<uint8_t>& scratch)
{
    scratch.clear();
    plat::MemoryStream stream(std::move(scratch));
    plat::Archive archive(stream, plat::Archive::Mode::Store);
    object->Serialize(archive);
    archive.Flush();
    scratch = stream.TakeBytes();
    return scratch.size();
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
    } catch (const std::exception& error) {
        qCWarning(lcStoredRecords) << "Records not kept: an object could not be stored:" << error.what();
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
    } catch (const std::exception& error) {
        qCWarning(lcStoredRecords) << "Counted as changed: an object could not be stored:" << error.what();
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
