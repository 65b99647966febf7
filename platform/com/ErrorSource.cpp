/*
 * Keeps the latest failure as a message and an offset, and copies it out on request. SetFrom turns
 * an exception into those two values and passes them to Set, which stores and logs them.
 */
#include "platform/com/ErrorSource.h"

#include "platform/archive/Exceptions.h"
#include "platform/com/TaskMemory.h"

#include <QLoggingCategory>

const IID IID_IErrorSource = GuidFromString("{5DA0D7FB-95A7-42FC-8C7E-893A873A4EC2}");

namespace plat::com {

void LastError::Set(const QLoggingCategory& category, std::string message, int64_t offset)
{
    m_message = std::move(message);
    m_offset = offset;
    // Archive exceptions already name their offset; other messages get it added to the log.
    const std::string where = " (at offset " + std::to_string(m_offset) + ")";
    // The suffix goes to the log only, and only once: at offset 16, "Bad tag" is logged with " (at
    // offset 16)" added, while a message already ending that way is logged unchanged.
    if (m_offset >= 0 && !m_message.ends_with(where)) qCWarning(category, "%s%s", m_message.c_str(), where.c_str());
    else qCWarning(category, "%s", m_message.c_str());
}

void LastError::SetFrom(const QLoggingCategory& category, const std::exception& error, const std::string& context)
{
    int64_t offset = -1;
    // Other exception types leave the offset at -1.
    if (const auto* archive = dynamic_cast<const ArchiveException*>(&error))
        offset = static_cast<int64_t>(archive->Offset());
    std::string message = context.empty() ? std::string(error.what()) : context + ": " + error.what();
    Set(category, std::move(message), offset);
}

void LastError::Clear()
{
    m_message.clear();
    m_offset = -1;
}

HRESULT LastError::Get(char** message, int64_t* offset) const
{
    if (message) {
        *message = TaskStrDup(m_message);
        // Returning here leaves *offset unwritten.
        if (!*message) return E_OUTOFMEMORY;
    }
    if (offset) *offset = m_offset;
    return S_OK;
}

} // namespace plat::com
