// The server library: its entry points, its registration and its one class.
#include "addins/oddments/tests/OddmentsTestSupport.h"

#include "addins/annexlib/api/IAnnexlib.h"
#include "addins/api/AddInServerExports.h"
#include "platform/com/TaskMemory.h"
#include "platform/tests/TestSupport.h"

#include <dlfcn.h>

#include <filesystem>

namespace {

// Checks the server library from outside, first through its exported entry points and then through
// class registration, creation by ProgId and the designer's add-in library. LoadedOddments opens
// the library file and closes it again when destroyed, so entry pointers taken from it are valid
// only while it lives. If the file cannot be opened, Entry returns null, and a test has to check
// its pointers before calling them.
class LoadedOddments {
public:
    // RTLD_NOW makes a missing symbol fail here and not at some later call. RTLD_LOCAL keeps the
    // library's symbols from being used by libraries loaded afterwards.
    LoadedOddments() : m_handle(dlopen(VLX_ODDMENTS_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedOddments()
    {
        if (m_handle) dlclose(m_handle);
    }
    // The handle has one owner. A copy would close it a second time.
    LoadedOddments(const LoadedOddments&) = delete;
    LoadedOddments& operator=(const LoadedOddments&) = delete;

    template <class Fn>
    Fn Entry(const char* name) const
    {
        // dlsym knows nothing of the function's type, so Fn must match the exported signature
        // exactly. The compiler cannot check it.
        return m_handle ? reinterpret_cast<Fn>(dlsym(m_handle, name)) : nullptr;
    }

private:
    void* m_handle;
};

} // namespace

TEST(OddmentsModule, IntroducesItselfWithNoObjectAlive)
{
    LoadedOddments library;
    auto progId = library.Entry<GetADProgIDFn>(VLX_ADDIN_ENTRY_PROGID);
    auto version = library.Entry<GetADVersionFn>(VLX_ADDIN_ENTRY_VERSION);
    auto canUnload = library.Entry<HRESULT (*)()>(VLX_ENTRY_CAN_UNLOAD_NOW);
    ASSERT_TRUE(progId && version && canUnload);
    EXPECT_STREQ(progId(), "Oddments.1");
    EXPECT_EQ(version(), 0x20001);
    // The library may be unloaded only while none of its objects is alive, so this test creates
    // none before asking.
    EXPECT_EQ(canUnload(), S_OK);
}

TEST(OddmentsModule, RegistersItsClassAndIsCreatedByProgId)
{
    // Has to stay alive for the whole test, since the ProgId lookups below depend on the
    // registration it sets up.
    OddmentsInAddInFolder folder;
    CLSID clsid{};
    ASSERT_EQ(plat::com::ClsidFromProgId("Oddments.1", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_ZavuAddIns);
    plat::ComPtr<IAddInLibrary> library;
    ASSERT_EQ(plat::com::CreateInstanceByProgId("Oddments.1", IID_IAddInLibrary, library.PutVoid()), S_OK);
    EXPECT_STREQ(library->GetLibraryName(), "Miscellaneous Objects");
}

TEST(OddmentsModule, RegistrationIntoAnUnwritableKeyFileFails)
{
    vlxtest::ScopedEmptyClassKeys keys;
    // A key file whose folder is a plain file cannot be written, whoever runs the test.
    const std::string blocker = vlxtest::MakeTempDir() + "/plain";
    // Opening for writing creates the empty file, and the temporary QFile closes it again at the
    // end of the statement.
    QFile(QString::fromStdString(blocker)).open(QIODevice::WriteOnly);
    setenv("VLX_CLASS_KEYS_FILE", (blocker + "/classes.ini").c_str(), 1);
    // The registry locations have to be reset after the variable changes, so that the registration
    // below uses the new path.
    plat::ResetRegistryLocations();
    EXPECT_EQ(VlxServerModule().Register("/tmp/Oddments.so"), SELFREG_E_CLASS);
}

TEST(OddmentsModule, TheDesignersAddInLibraryLoadsItFromTheAddInFolder)
{
    OddmentsInAddInFolder folder;
    plat::ComPtr<IAnnexlib> annexlib;
    ASSERT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxAnnexlib, IID_IAnnexlib, annexlib.PutVoid()), S_OK);
    // The pattern takes every library in the folder, so the count of 1 also shows that the folder
    // holds just this add-in.
    const std::string pattern = std::filesystem::path(folder.Library()).parent_path().string() + "/*.so";
    LONG count = 0;
    ASSERT_EQ(annexlib->LoadLibraries(pattern.c_str(), &count), S_OK);
    ASSERT_EQ(count, 1);
    GUID library{};
    char* name = nullptr;
    ASSERT_EQ(annexlib->GetLibraryId(0, &library, &name), S_OK);
    EXPECT_EQ(library, CLSID_ZavuAddIns);
    EXPECT_STREQ(name, "Miscellaneous Objects");
    // The name was allocated for the caller, unlike the one from GetLibraryName above, which is
    // only compared.
    plat::TaskMemFree(name);
    EXPECT_EQ(annexlib->GetObjectTypeCount(library), 10);
    GUID first{};
    // Type indexes start at 0, so with 10 types the last one is 9.
    ASSERT_EQ(annexlib->GetObjectTypeId(library, 0, &first), S_OK);
    EXPECT_EQ(first, IID_IBarCodeAddIn);
}
