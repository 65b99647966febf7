/*
 * Holds an auto-fill definition as a header, a vector of field records and a table, and moves all
 * three through an archive. Header and fields travel as memory images, so their struct layout is
 * the file format; the table writes itself.
 */
#include "common/AutoFillBase.h"

#include "platform/archive/Archive.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "auto-fill records are stored as memory images");

VLX_IMPLEMENT_SERIAL(CAutoFillBase, nullptr, 0xFFFF)

CAutoFillBase::CAutoFillBase() : m_table(std::make_unique<CAutoFillTable>()) {}
CAutoFillBase::~CAutoFillBase() = default;

// Linear search; among fields with equal key pairs the first one wins.
int CAutoFillBase::FindFieldIndex(int32_t key1, int32_t key2) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].key1 == key1 && m_fields[i].key2 == key2) return static_cast<int>(i);
    return -1;
}

AutoFillField* CAutoFillBase::FindField(int32_t key1, int32_t key2)
{
    const int index = FindFieldIndex(key1, key2);
    // Points into m_fields, so adding or removing fields can invalidate it.
    return index < 0 ? nullptr : &m_fields[static_cast<size_t>(index)];
}

void CAutoFillBase::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        // Works on a copy, so clearing the reserved byte for the file leaves m_header alone.
        AutoFillHeader stored = m_header;
        stored.reserved = 0;
        archive.Write(&stored, sizeof stored);
        archive << static_cast<uint32_t>(m_fields.size());
        if (!m_fields.empty()) archive.Write(m_fields.data(), m_fields.size() * sizeof(AutoFillField));
        m_table->Serialize(archive);
        return;
    }
    AutoFillHeader header;
    archive.ReadExact(&header, sizeof header);
    // The text fields stay terminated whatever the file holds.
    header.name[sizeof header.name - 1] = 0;
    header.queryPath[sizeof header.queryPath - 1] = 0;
    header.databasePath[sizeof header.databasePath - 1] = 0;
    const uint32_t count = archive.ReadUInt32();
    // Multiplied in 64 bits: 200000000 fields of 24 bytes would overflow a 32-bit product.
    archive.Require(uint64_t{count} * sizeof(AutoFillField));
    std::vector<AutoFillField> fields(count);
    if (count) archive.ReadExact(fields.data(), fields.size() * sizeof(AutoFillField));
    auto table = std::make_unique<CAutoFillTable>();
    table->Serialize(archive);
    // The members change only here, after the last read that can throw.
    m_header = header;
    m_fields = std::move(fields);
    m_table = std::move(table);
}
