#pragma once
// The Oddments tests' helpers: server objects made in the test program, and the real hosts:
// the build's class keys with Oddments registered from a temporary "Objects" folder, a form
// document and Shapewell's external rectangle object holding a bar code.

#include "addins/oddments/CZavuAddIns.h"
#include "addins/oddments/api/IBarCodeAddIn.h"
#include "addins/oddments/api/OddmentsClasses.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A new server object of this test program, asked for iid.
template <class T>
plat::ComPtr<T> NewAddIn(const IID& iid)
{
    plat::ComPtr<T> out;
    EXPECT_EQ(plat::com::CreateObject<CZavuAddIns>(CLSID_ZavuAddIns, iid, out.PutVoid()), S_OK);
    return out;
}

inline constexpr const char* kOddmentsProductKey = "SOFTWARE\\Karvatek Inc\\Vellumix";

// Registers the library file at path through its own registration entry point.
inline void RegisterOddments(const std::string& path)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    using RegisterFn = HRESULT (*)(const char*);
    auto entry = reinterpret_cast<RegisterFn>(dlsym(handle, "VlxRegisterServer"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(path.c_str()), S_OK);
    dlclose(handle);
    plat::com::ClassKeysChanged();
}

// The build's class keys with the built Oddments library registered from a temporary
// "Objects" folder, which the user's setting names.
class OddmentsInAddInFolder {
public:
    OddmentsInAddInFolder() : m_folder(vlxtest::MakeTempDir() + "/Objects")
    {
        const std::string keys = vlxtest::MakeTempDir() + "/classes.ini";
        EXPECT_TRUE(QFile::copy(QString::fromStdString(plat::ClassKeysFile()), QString::fromStdString(keys)));
        QFile::setPermissions(QString::fromStdString(keys), QFile::ReadOwner | QFile::WriteOwner);
        setenv("VLX_CLASS_KEYS_FILE", keys.c_str(), 1);
        plat::ResetRegistryLocations();
        QDir().mkpath(QString::fromStdString(m_folder));
        m_library = m_folder + "/Oddments.so";
        EXPECT_TRUE(QFile::copy(QStringLiteral(VLX_ODDMENTS_LIBRARY), QString::fromStdString(m_library)));
        RegisterOddments(m_library);
        plat::RegistryKey::Create(plat::Hive::CurrentUser, kOddmentsProductKey)->SetString("Objects", m_folder);
    }
    ~OddmentsInAddInFolder()
    {
        if (auto key = plat::RegistryKey::Open(plat::Hive::CurrentUser, kOddmentsProductKey))
            key->DeleteValue("Objects");
        unsetenv("VLX_CLASS_KEYS_FILE");
        plat::ResetRegistryLocations();
        plat::com::ClassKeysChanged();
    }
    OddmentsInAddInFolder(const OddmentsInAddInFolder&) = delete;
    OddmentsInAddInFolder& operator=(const OddmentsInAddInFolder&) = delete;

    const std::string& Library() const { return m_library; }

private:
    std::string m_folder;
    std::string m_library;
};

inline plat::ComPtr<IFileComponent> NewFormDocument()
{
    plat::ComPtr<IFileComponent> document;
    EXPECT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, document.PutVoid()), S_OK);
    return document;
}

// Shapewell's external object of hostProgId holding a new add-in of kind, made from start to
// end with the creation block when one is given (and the host's identifier when id is not 0).
struct AddInHost {
    plat::ComPtr<IObjComponent> object;
    plat::ComPtr<IExternalObject> external;
    IUnknown* addIn = nullptr; // owned by the host
};

inline AddInHost NewAddInHost(IFileComponent* document, const char* hostProgId, const IID& kind, plat::Point start,
                              plat::Point end, plat::HGLOBAL block = nullptr, LONG id = 0)
{
    AddInHost host;
    EXPECT_EQ(plat::com::CreateInstanceByProgId(hostProgId, IID_IObjComponent, host.object.PutVoid()), S_OK);
    if (!host.object) return host;
    host.object->SetDocument(document);
    if (id != 0) host.object->SetId(id);
    host.external = host.object.As<IExternalObject>(IID_IExternalObject);
    AddInIdentityBlock identity;
    identity.server = CLSID_ZavuAddIns;
    identity.kind = kind;
    host.external->SetAddInIdentity(&identity);
    EXPECT_EQ(host.external->CreateAddIn(), S_OK);
    host.external->InitNew(&start, &end, block);
    host.external->GetAddIn(&host.addIn);
    return host;
}

inline AddInHost NewAddInHost(IFileComponent* document, const char* hostProgId, const IID& kind, const plat::Rect& area)
{
    return NewAddInHost(document, hostProgId, kind, {area.left, area.top}, {area.right, area.bottom});
}

// Shapewell's external rectangle object holding a new bar code in area.
struct BarCodeHost {
    plat::ComPtr<IObjComponent> object;
    plat::ComPtr<IExternalObject> external;
    IBarCodeAddIn* barCode = nullptr; // owned by the host
};

inline BarCodeHost NewBarCodeHost(IFileComponent* document, const plat::Rect& area)
{
    const AddInHost made = NewAddInHost(document, ProgId_VlxExternalRectObjCo, IID_IBarCodeAddIn, area);
    return {made.object, made.external, static_cast<IBarCodeAddIn*>(made.addIn)};
}

// What a host object saves of itself, as a form file holds it.
inline std::vector<uint8_t> StoreHostRecord(IObjComponent* object)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    plat::ComPtr<IDrawObject> drawObject;
    object->QueryInterface(IID_IDrawObject, drawObject.PutVoid());
    EXPECT_EQ(drawObject->Serialize(&ar), S_OK);
    ar.Flush();
    return stream.Bytes();
}

// A new host of hostProgId in document with the saved record loaded; null where it failed.
inline plat::ComPtr<IObjComponent> LoadHostRecord(IFileComponent* document, const char* hostProgId,
                                                  const std::vector<uint8_t>& record)
{
    plat::ComPtr<IObjComponent> loaded;
    EXPECT_EQ(plat::com::CreateInstanceByProgId(hostProgId, IID_IObjComponent, loaded.PutVoid()), S_OK);
    if (!loaded) return loaded;
    loaded->SetDocument(document);
    plat::MemoryStream stream(record);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    ar.SetDocument(document);
    plat::ComPtr<IDrawObject> drawObject;
    loaded->QueryInterface(IID_IDrawObject, drawObject.PutVoid());
    if (drawObject->Serialize(&ar) != S_OK) {
        ADD_FAILURE() << "the host record did not load";
        return {};
    }
    return loaded;
}

// Dark pixels in the image's rectangle: ink drawn there.
inline int DarkPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}
