// Creating the add-in object: only servers whose library lies in the add-in folder are
// loaded, so a document cannot make the program load a library of its choosing.
#include "objects/CVlxExternalObjCo.h"

#include "addins/api/IAddInLibrary.h"
#include "addins/api/IAddInObject.h"
#include "document/api/IFileComponent.h"
#include "platform/com/ClassLibrary.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/registry/Registry.h"

#include <QFileInfo>
#include <QString>

namespace {

constexpr const char* kProductKey = "SOFTWARE\\Karvatek Inc\\Vellumix";
constexpr const char* kAddInFolderValue = "Objects";

// Whether the class keys name a library for server that, links resolved, lies inside the
// folder the user's "Objects" setting names.
bool ServerInAddInFolder(const CLSID& server)
{
    const std::string library = plat::com::ClassLibraryFile(server);
    if (library.empty()) return false;
    const auto key = plat::RegistryKey::Open(plat::Hive::CurrentUser, kProductKey);
    const std::optional<std::string> folder = key ? key->GetString(kAddInFolderValue) : std::nullopt;
    if (!folder || folder->empty()) return false;
    const QFileInfo folderInfo(QString::fromStdString(*folder));
    if (!folderInfo.isAbsolute()) return false;
    const QString folderPath = folderInfo.canonicalFilePath();
    const QString libraryPath = QFileInfo(QString::fromStdString(library)).canonicalFilePath();
    if (folderPath.isEmpty() || libraryPath.isEmpty()) return false;
    const QString prefix = folderPath.endsWith(QLatin1Char('/')) ? folderPath : folderPath + QLatin1Char('/');
    return libraryPath.startsWith(prefix);
}

} // namespace

HRESULT CVlxExternalObjCo::CreateAddIn()
{
    if (!ServerInAddInFolder(m_identity.server)) return m_addIn ? S_OK : E_FAIL;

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
