#pragma once
// The external object tests' add-in folder: the test add-in copied into a temporary
// "Objects" folder, registered there by its own registration entry point in a temporary
// class-key file, and the user's "Objects" setting pointing at the folder.

#include "objects/api/testing/TestAddInClasses.h"
#include "platform/com/Runtime.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

inline constexpr const char* kProductKey = "SOFTWARE\\Karvatek Inc\\Vellumix";

// Points the user's "Objects" setting at folder for its lifetime.
class ScopedAddInFolderSetting {
public:
    explicit ScopedAddInFolderSetting(const std::string& folder)
    {
        plat::RegistryKey::Create(plat::Hive::CurrentUser, kProductKey)->SetString("Objects", folder);
    }
    ~ScopedAddInFolderSetting()
    {
        if (auto key = plat::RegistryKey::Open(plat::Hive::CurrentUser, kProductKey)) key->DeleteValue("Objects");
    }
    ScopedAddInFolderSetting(const ScopedAddInFolderSetting&) = delete;
    ScopedAddInFolderSetting& operator=(const ScopedAddInFolderSetting&) = delete;
};

// Whether the library at path is loaded in this process (nothing is loaded by asking).
inline bool LibraryLoaded(const std::string& path)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// Registers the library file at path through its own registration entry point.
inline void RegisterLibrary(const std::string& path)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    using RegisterFn = HRESULT (*)(const char*);
    auto entry = reinterpret_cast<RegisterFn>(dlsym(handle, "VlxRegisterServer"));
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry(path.c_str()), S_OK);
    dlclose(handle);
    plat::com::ClassKeysChanged();
}

class TestAddInFolder {
public:
    TestAddInFolder() : m_folder(vlxtest::MakeTempDir() + "/Objects"), m_setting(m_folder)
    {
        QDir().mkpath(QString::fromStdString(m_folder));
        m_library = m_folder + "/VlxTestAddIn.so";
        QFile::copy(QStringLiteral(VLX_TEST_ADDIN_LIBRARY), QString::fromStdString(m_library));
        RegisterLibrary(m_library);
    }
    ~TestAddInFolder() { plat::com::ClassKeysChanged(); }
    TestAddInFolder(const TestAddInFolder&) = delete;
    TestAddInFolder& operator=(const TestAddInFolder&) = delete;

    const std::string& Folder() const { return m_folder; }
    const std::string& Library() const { return m_library; }

private:
    vlxtest::ScopedEmptyClassKeys m_keys;
    std::string m_folder;
    ScopedAddInFolderSetting m_setting;
    std::string m_library;
};
