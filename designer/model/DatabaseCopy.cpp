#include "designer/model/DatabaseCopy.h"

#include "common/ComponentCreation.h"
#include "database/api/IDBRecordSet.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"

#include <exception>

plat::ComPtr<IDBRecordSet> CopyDatabase(IDBRecordSet* source)
{
    if (!source) return {};
    plat::ComPtr<IUnknown> unknown;
    if (FAILED(CreateInternalDBComponent(unknown.Put())) || !unknown) return {};
    plat::ComPtr<IDBRecordSet> copy = unknown.As<IDBRecordSet>(IID_IDBRecordSet);
    if (!copy) return {};
    // The copy goes through the database's own stream, so it holds exactly what a file would.
    try {
        plat::MemoryStream memory;
        {
            plat::Archive out(memory, plat::Archive::Mode::Store);
            const LONG state = source->IsOpen();
            source->Open(TRUE);
            const HRESULT stored = source->Serialize(&out);
            source->Open(state);
            if (FAILED(stored)) return {};
            out.Flush();
        }
        memory.Seek(0);
        copy->Open(TRUE);
        plat::Archive in(memory, plat::Archive::Mode::Load);
        if (FAILED(copy->Serialize(&in))) return {};
    } catch (const std::exception&) {
        return {};
    }
    return copy;
}
