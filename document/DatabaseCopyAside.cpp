/*
 * Moves a document's records into a separate database component for the lifetime of an object and
 * merges them back at the end. The constructor makes the copy, and MergeBack, called directly or
 * by the destructor, returns it. A held m_copy is the sign that a merge is still due.
 */
#include "document/DatabaseCopyAside.h"

#include "common/ComponentCreation.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/api/IFileComponent.h"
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
        // Storing leaves the position at the end, so loading must start again from 0.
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
    document.GetDBComponent(&m_structure);
    document.GetDBRecordSet(&m_recordSet);
    if (!m_structure || !m_recordSet || m_structure->IsOpen() != 1) return;
    m_copy = CopyRecordSets(*m_recordSet);
    // Without a copy the structure is left as it was, and MergeBack then does nothing.
    if (m_copy) m_structure->Open(FALSE);
}

DatabaseCopyAside::~DatabaseCopyAside() { MergeBack(); }

void DatabaseCopyAside::MergeBack()
{
    if (!m_copy) return;
    m_recordSet->Open(TRUE);
    m_recordSet->MergeFrom(m_copy.Get());
    m_structure->Open(TRUE);
    // Dropping the copy keeps the destructor from merging a second time after a direct call.
    m_copy.Reset();
}
