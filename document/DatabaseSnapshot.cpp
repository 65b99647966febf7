#include "document/DatabaseSnapshot.h"

#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/api/IFileComponent.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"

#include <exception>

DatabaseSnapshot::DatabaseSnapshot(IFileComponent& document)
{
    document.GetDBComponent(&m_structure);
    document.GetDBRecordSet(&m_recordSet);
    if (!m_structure || !m_recordSet) return;
    m_openState = m_structure->IsOpen();
    m_currentRecordSet = m_recordSet->GetCurrentRecordSet();
    // The stream holds the record sets in every state but closed, which has none.
    plat::MemoryStream memory;
    plat::Archive store(memory, plat::Archive::Mode::Store);
    if (FAILED(m_structure->Serialize(&store))) return;
    store.Flush();
    m_stream = memory.TakeBytes();
    m_taken = true;
}

DatabaseSnapshot::~DatabaseSnapshot()
{
    if (!m_taken) return;
    // The state goes back first: the stream's record sets are taken only when not closed.
    if (m_structure->IsOpen() != m_openState) m_structure->Open(m_openState);
    try {
        plat::MemoryStream memory(std::move(m_stream));
        plat::Archive load(memory, plat::Archive::Mode::Load);
        m_structure->Serialize(&load);
    } catch (const std::exception&) {
        // The database's own stream reads back; nothing else can be done in a destructor.
    }
    if (m_currentRecordSet >= 0) m_recordSet->SetCurrentRecordSet(m_currentRecordSet);
}
