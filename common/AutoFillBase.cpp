#include "common/AutoFillBase.h"

#include "platform/archive/Archive.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "auto-fill records are stored as memory images");

VLX_IMPLEMENT_SERIAL(CAutoFillBase, nullptr, 0xFFFF)

CAutoFillBase::CAutoFillBase() : table_(std::make_unique<CAutoFillTable>()) {}
CAutoFillBase::~CAutoFillBase() = default;

int CAutoFillBase::FindFieldIndex(int32_t key1, int32_t key2) const
{
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].key1 == key1 && fields_[i].key2 == key2) return static_cast<int>(i);
    return -1;
}

AutoFillField* CAutoFillBase::FindField(int32_t key1, int32_t key2)
{
    const int index = FindFieldIndex(key1, key2);
    return index < 0 ? nullptr : &fields_[static_cast<size_t>(index)];
}

void CAutoFillBase::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        AutoFillHeader stored = header_;
        stored.reserved = 0;
        archive.Write(&stored, sizeof stored);
        archive << static_cast<uint32_t>(fields_.size());
        if (!fields_.empty()) archive.Write(fields_.data(), fields_.size() * sizeof(AutoFillField));
        table_->Serialize(archive);
        return;
    }
    AutoFillHeader header;
    archive.ReadExact(&header, sizeof header);
    // The text fields stay terminated whatever the file holds.
    header.name[sizeof header.name - 1] = 0;
    header.queryPath[sizeof header.queryPath - 1] = 0;
    header.databasePath[sizeof header.databasePath - 1] = 0;
    const uint32_t count = archive.ReadUInt32();
    archive.Require(uint64_t{count} * sizeof(AutoFillField));
    std::vector<AutoFillField> fields(count);
    if (count) archive.ReadExact(fields.data(), fields.size() * sizeof(AutoFillField));
    auto table = std::make_unique<CAutoFillTable>();
    table->Serialize(archive);
    header_ = header;
    fields_ = std::move(fields);
    table_ = std::move(table);
}
