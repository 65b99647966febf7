/*
 * Packs names into fixed 65-byte fields and moves fixed-size records through an archive behind a
 * length word. CTemplItem and CTemplGroup both build on these helpers. The stored length, not the
 * size of the struct, decides how far a read advances.
 */
#include "common/CTemplItem.h"

#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"
#include "platform/core/CodePage.h"

#include <algorithm>
#include <cstring>

VLX_IMPLEMENT_SERIAL(CTemplItem, nullptr, 0x80000001)

void SetTemplName(char (&field)[65], const std::string& text)
{
    // The cut text has at most 64 bytes, so the zeroed field always keeps a terminator.
    std::memset(field, 0, sizeof field);
    const std::string cut = plat::TruncateUtf8(text, kTemplNameBytes);
    std::memcpy(field, cut.data(), cut.size());
}

std::string TemplName(const char (&field)[65]) { return std::string(field, strnlen(field, sizeof field)); }

void ReadTemplRecord(plat::Archive& archive, void* record, size_t size)
{
    std::memset(record, 0, size);
    const uint64_t at = archive.Position();
    const int32_t stored = archive.ReadInt32();
    if (stored < 0 || uint64_t(stored) > archive.Remaining())
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, at,
                                     "record length " + std::to_string(stored) + " beyond the bytes left");
    // For a 328-byte record, a stored length of 100 leaves the other 228 bytes zero, and one of
    // 400 skips 72.
    const size_t kept = std::min(size, size_t(stored));
    archive.ReadExact(record, kept);
    archive.Skip(uint64_t(stored) - kept);
}

void WriteTemplRecord(plat::Archive& archive, const void* record, size_t size)
{
    archive << int32_t(size);
    archive.Write(record, size);
}

CTemplItem::CTemplItem(const std::string& title) { SetTemplName(m_record.title, title); }

std::string CTemplItem::Title() const { return TemplName(m_record.title); }

void CTemplItem::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) WriteTemplRecord(archive, &m_record, sizeof m_record);
    else ReadTemplRecord(archive, &m_record, sizeof m_record);
}
