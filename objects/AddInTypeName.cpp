/*
 * Asks the host's add-in for its library interface and has the library name the kind from the
 * host's identity block, returning an empty string when a step fails.
 */
#include "objects/AddInTypeName.h"

#include "addins/api/IAddInLibrary.h"
#include "addins/api/IAddInObject.h"
#include "objects/CVlxExternalObjCo.h"
#include "platform/com/ComPtr.h"
#include "platform/com/TaskMemory.h"

std::string AddInTypeName(CVlxExternalObjCo& host)
{
    plat::ComPtr<IAddInLibrary> library;
    if (!host.AddIn() || FAILED(host.AddIn()->QueryInterface(IID_IAddInLibrary, library.PutVoid())) || !library)
        return {};
    AddInIdentityBlock identity;
    if (FAILED(host.GetAddInIdentity(&identity))) return {};
    char* name = nullptr;
    if (FAILED(library->GetObjectTypeName(identity.kind, &name)) || !name) return {};
    std::string text = name;
    // The library hands over a name the caller must free, so it is copied into the string before
    // the task memory goes back.
    plat::TaskMemFree(name);
    return text;
}
