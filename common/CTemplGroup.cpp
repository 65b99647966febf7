/*
 * Stores a group as its record, a template count and then the templates, each of which serializes
 * itself. Storing and loading share one method that branches on the archive's direction, so both
 * halves must keep the same order of fields. A load gathers everything in locals and touches the
 * members last, so an exception on the way leaves the group as it was.
 */
#include "common/CTemplGroup.h"

#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"

#include <QString>

VLX_IMPLEMENT_SERIAL(CTemplGroup, nullptr, 0x80000001)

bool SameTemplName(const std::string& a, const std::string& b)
{
    return QString::fromUtf8(a.data(), qsizetype(a.size()))
               .compare(QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

CTemplGroup::CTemplGroup(const std::string& name) { SetTemplName(m_record.name, name); }

CTemplItem& CTemplGroup::AddItem(const std::string& title)
{
    // Each template has its own heap block, so the returned reference stays valid when the vector
    // grows.
    return *m_items.emplace_back(std::make_unique<CTemplItem>(title));
}

BOOL CTemplGroup::ItemNameExists(const std::string& title, int except) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (int(i) != except && SameTemplName(m_items[i]->Title(), title)) return TRUE;
    return FALSE;
}

void CTemplGroup::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        WriteTemplRecord(archive, &m_record, sizeof m_record);
        archive << int32_t(m_items.size());
        for (const auto& item : m_items) item->Serialize(archive);
        return;
    }
    TemplGroupRecord record;
    ReadTemplRecord(archive, &record, sizeof record);
    const uint64_t at = archive.Position();
    // With 100 bytes left a count of 25 passes and 26 is refused, before any template is made.
    const int32_t count = archive.ReadInt32();
    // Every template takes at least its length word and nothing else.
    if (count < 0 || uint64_t(count) * 4 > archive.Remaining())
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, at,
                                     "template count " + std::to_string(count) + " beyond the bytes left");
    std::vector<std::unique_ptr<CTemplItem>> items;
    for (int32_t i = 0; i < count; ++i) items.emplace_back(std::make_unique<CTemplItem>())->Serialize(archive);
    m_record = record;
    m_items = std::move(items);
}
