#include "document/DatabaseCopyAside.h"

#include "common/ComponentCreation.h"
#include "database/IDBRecordSet.h"
#include "database/IDBStructure.h"
#include "document/IFileComponent.h"
#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"

namespace {

// The record sets of source copied into a new database component; empty on any failure.
plat::ComPtr<IUnknown> CopyRecordSets(IDBRecordSet& source)
{
    IUnknown* created = nullptr;
    if (FAILED(CreateInternalDBComponent(&created)) || !created) return {};
    auto copy = plat::ComPtr<IUnknown>::Attach(created);
    auto copyRecordSet = copy.As<IDBRecordSet>(IID_IDBRecordSet);
    if (!copyRecordSet || FAILED(copyRecordSet->Open(TRUE))) return {};
    try {
        plat::MemoryStream memory;
        plat::Archive store(memory, plat::Archive::Mode::Store);
        if (FAILED(source.Serialize(&store))) return {};
        memory.Seek(0);
        plat::Archive load(memory, plat::Archive::Mode::Load);
        if (FAILED(copyRecordSet->Serialize(&load))) return {};
    } catch (const plat::ArchiveException&) {
        return {};
    }
    return copy;
}

} // namespace

DatabaseCopyAside::DatabaseCopyAside(IFileComponent& document)
{
    document.GetDBComponent(&structure_);
    document.GetDBRecordSet(&recordSet_);
    if (!structure_ || !recordSet_ || structure_->IsOpen() != 1) return;
    copy_ = CopyRecordSets(*recordSet_);
    if (copy_) structure_->Open(FALSE);
}

DatabaseCopyAside::~DatabaseCopyAside()
{
    MergeBack();
}

void DatabaseCopyAside::MergeBack()
{
    if (!copy_) return;
    recordSet_->Open(TRUE);
    recordSet_->MergeFrom(copy_.Get());
    structure_->Open(TRUE);
    copy_.Reset();
}
