// Creating the add-in object: only servers whose library lies in the add-in folder are
// loaded, so a document cannot make the program load a library of its choosing.
#include "objects/CVlxExternalObjCo.h"

#include "addins/api/IAddInLibrary.h"
#include "addins/api/IAddInObject.h"
#include "document/api/IFileComponent.h"
#include "platform/com/AddInFolder.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"

HRESULT CVlxExternalObjCo::CreateAddIn()
{
    if (!plat::com::ServerInAddInFolder(m_identity.server)) return m_addIn ? S_OK : E_FAIL;

    plat::ComPtr<IClassFactory> factory;
    if (FAILED(plat::com::GetClassObject(m_identity.server, IID_IClassFactory, factory.PutVoid())) || !factory)
        return m_addIn ? S_OK : E_FAIL;
    plat::ComPtr<IUnknown> instance;
    if (FAILED(factory->CreateInstance(nullptr, IID_IUnknown, instance.PutVoid())) || !instance)
        return m_addIn ? S_OK : E_FAIL;

    m_addIn.reset();
    void* kind = nullptr;
    if (FAILED(instance->QueryInterface(m_identity.kind, &kind)) || !kind) return E_FAIL;
    m_addIn.reset(static_cast<IAddInObject*>(kind));

    m_addIn->SetDocument(Document());
    // The add-in keeps the host without a reference of its own: it lives inside the host.
    m_addIn->SetHostObject(static_cast<IObjComponent*>(this));

    plat::ComPtr<IAddInLibrary> library;
    if (SUCCEEDED(m_addIn->QueryInterface(IID_IAddInLibrary, library.PutVoid())) && library) {
        const char* name = library->GetLibraryName();
        if (name) m_libraryName = name;
    }
    return S_OK;
}
