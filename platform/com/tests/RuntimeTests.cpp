/*
 * Tests how the runtime turns a ProgID or CLSID into an object: through the class keys to a
 * library file, its entry point and a class factory. The first tests use the probe as the build
 * registered it; the later ones switch to an empty set of class keys and write made-up classes
 * there. Two concerns run through them: when a library may be unloaded, and how soon the cached
 * class keys notice a change. Anything needed from the build's own keys, such as the probe's
 * library path, must be read before the switch.
 */
#include "platform/com/ClassKeyCache.h"
#include "platform/com/ClassLibrary.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/com/TaskMemory.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"
#include "platform/com/tests/TestObjects.h"
#include "platform/com/tests/component/IProbe.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <gtest/gtest.h>

using plat::ComPtr;
using plat::Hive;
using plat::RegistryKey;
namespace com = plat::com;

namespace {

// The probe library file the build registered.
std::string ProbeLibrary()
{
    // The path is the key's default value, hence the empty name. A missing key or value gives
    // empty text.
    auto server = RegistryKey::Open(Hive::Classes, "CLSID\\" + CLSID_Probe.ToString() + "\\InprocServer32");
    return server ? server->GetString("").value_or("") : "";
}

bool IsLoaded(const std::string& path)
{
    // With RTLD_NOLOAD, dlopen returns a handle only if the library is already in the process. A
    // successful call still adds a reference, so without the dlclose this check would itself keep
    // the library loaded.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// Writes the class keys of a made-up class served by libraryPath.
void RegisterFakeClass(const char* progId, const CLSID& clsid, const std::string& libraryPath)
{
    // Writes the two links a lookup follows, ProgID to CLSID and CLSID to file; the file need not
    // exist. A failed ASSERT leaves this helper only, and the calling test goes on.
    ASSERT_TRUE(RegistryKey::Create(Hive::Classes, std::string(progId) + "\\CLSID")->SetString("", clsid.ToString()));
    ASSERT_TRUE(RegistryKey::Create(Hive::Classes, "CLSID\\" + clsid.ToString() + "\\InprocServer32")
                    ->SetString("", libraryPath));
}

} // namespace

TEST(Runtime, TheBuildRegisteredTheProbe)
{
    const std::string library = ProbeLibrary();
    EXPECT_TRUE(QFileInfo(QString::fromStdString(library)).isAbsolute()) << library;
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(library))) << library;
    auto server = RegistryKey::Open(Hive::Classes, "CLSID\\" + CLSID_Probe.ToString() + "\\InprocServer32");
    ASSERT_TRUE(server);
    EXPECT_EQ(server->GetString("ThreadingModel"), "Apartment");
    // The version-independent ProgID names the current versioned one through CurVer.
    EXPECT_EQ(RegistryKey::Open(Hive::Classes, std::string(kProbeVersionIndependentProgId) + "\\CurVer")->GetString(""),
              kProbeProgId);
}

TEST(Runtime, CreatesTheProbeByProgIdAndAnswersItsInterfaces)
{
    ComPtr<IProbe> probe;
    ASSERT_EQ(com::CreateInstanceByProgId(kProbeProgId, IID_IProbe, probe.PutVoid()), S_OK);
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->SetValue(41), S_OK);
    LONG value = 0;
    EXPECT_EQ(probe->GetValue(&value), S_OK);
    EXPECT_EQ(value, 41);
    char* text = nullptr;
    ASSERT_EQ(probe->Describe("v=", &text), S_OK);
    EXPECT_STREQ(text, "v=41");
    plat::TaskMemFree(text);

    // Every interface of the object, and IUnknown, leads to the same object.
    ComPtr<IUnknown> identity = probe.As<IUnknown>(IID_IUnknown);
    for (const IID* iid : {&IID_IDispatch, &IID_IProbe, &IID_IConnectionPointContainer, &IID_IProvideClassInfo}) {
        ComPtr<IUnknown> other = probe.As<IUnknown>(*iid);
        ASSERT_TRUE(other) << iid->ToString();
        // COM defines identity by the IUnknown pointer alone; pointers to other interfaces of one
        // object may differ, so each is first asked for IUnknown.
        EXPECT_EQ(other.As<IUnknown>(IID_IUnknown).Get(), identity.Get());
    }
    // A non-null start shows that a failed query clears the caller's pointer.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(probe->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(probe->QueryInterface(IID_IProbe, nullptr), E_POINTER);

    // The version-independent ProgID names the same class, in any case.
    CLSID clsid;
    EXPECT_EQ(com::ClsidFromProgId("VLXPROBE.probe", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_Probe);
    std::string progId;
    EXPECT_EQ(com::ProgIdFromClsid(CLSID_Probe, &progId), S_OK);
    // The way back from the CLSID gives the versioned ProgID, not the version-independent one.
    EXPECT_EQ(progId, kProbeProgId);
}

TEST(Runtime, UnloadsALibraryOnlyWhenNothingOfItIsAlive)
{
    const std::string library = ProbeLibrary();
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(com::GetClassObject(CLSID_Probe, IID_IClassFactory, factory.PutVoid()), S_OK);
    ComPtr<IUnknown> probe;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, probe.PutVoid()), S_OK);
    CountingUnknown outer;
    void* aggregated = nullptr;
    // The probe cannot be aggregated, so passing an outer object fails and clears the output.
    EXPECT_EQ(factory->CreateInstance(&outer, IID_IUnknown, &aggregated), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(aggregated, nullptr);

    // With the factory gone, the probe object is the only thing left here that keeps the library
    // in use.
    factory.Reset();
    com::FreeUnusedLibraries();
    EXPECT_TRUE(IsLoaded(library)); // the object keeps it
    probe.Reset();

    ASSERT_EQ(com::GetClassObject(CLSID_Probe, IID_IClassFactory, factory.PutVoid()), S_OK);
    ASSERT_EQ(factory->LockServer(TRUE), S_OK);
    com::FreeUnusedLibraries();
    EXPECT_TRUE(IsLoaded(library)); // the factory and its lock keep it
    ASSERT_EQ(factory->LockServer(FALSE), S_OK);
    factory.Reset();
    com::FreeUnusedLibraries();
    // Unloading needs the last object, factory and lock gone, and then a call to
    // FreeUnusedLibraries. A probe object left alive anywhere in the process would make this fail.
    EXPECT_FALSE(IsLoaded(library));

    // It loads again on demand.
    ASSERT_EQ(com::CreateInstanceByProgId(kProbeProgId, IID_IUnknown, probe.PutVoid()), S_OK);
    EXPECT_TRUE(IsLoaded(library));
}

TEST(Runtime, MissingClassLibraryOrEntryPointGivesErrorCodes)
{
    // Read now, because the next line hides the build's class keys.
    const std::string probeLibrary = ProbeLibrary();
    vlxtest::ScopedEmptyClassKeys classes;
    const CLSID missingFile = GuidFromString("{0D1E2F30-0000-4000-8000-000000000001}");
    const CLSID noEntry = GuidFromString("{0D1E2F30-0000-4000-8000-000000000002}");
    const CLSID notALibrary = GuidFromString("{0D1E2F30-0000-4000-8000-000000000003}");
    const CLSID unregistered = GuidFromString("{0D1E2F30-0000-4000-8000-000000000004}");
    RegisterFakeClass("Test.MissingFile", missingFile, vlxtest::MakeTempDir() + "/gone.so");
    RegisterFakeClass("Test.NoEntry", noEntry, VLX_NOENTRY_LIBRARY);
    const std::string textFile = vlxtest::MakeTempDir() + "/text.so";
    QFile file(QString::fromStdString(textFile));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists but cannot be loaded, which is reported with the same code as a file that is
    // missing.
    file.write("not a library");
    file.close();
    RegisterFakeClass("Test.NotALibrary", notALibrary, textFile);
    // The ProgID leads to a CLSID that has no key of its own, so the lookup breaks at its second
    // link.
    ASSERT_TRUE(RegistryKey::Create(Hive::Classes, "Test.Dangling\\CLSID")->SetString("", unregistered.ToString()));
    // CLSID text that cannot be parsed is reported as an unregistered class, not as an unknown
    // ProgID.
    ASSERT_TRUE(RegistryKey::Create(Hive::Classes, "Test.Garbled\\CLSID")->SetString("", "{not-a-clsid}"));

    // The code tells how far creation got: no usable ProgID, no class behind it, no loadable file,
    // or a file without the entry point.
    const std::pair<const char*, HRESULT> cases[] = {
        {nullptr, CO_E_CLASSSTRING},
        {"", CO_E_CLASSSTRING},
        {"No.Such.Class", CO_E_CLASSSTRING},
        {kProbeProgId, CO_E_CLASSSTRING}, // not in these class keys
        {"Test.Dangling", REGDB_E_CLASSNOTREG},
        {"Test.Garbled", REGDB_E_CLASSNOTREG},
        {"Test.MissingFile", CO_E_DLLNOTFOUND},
        {"Test.NoEntry", CO_E_ERRORINDLL},
        {"Test.NotALibrary", CO_E_DLLNOTFOUND},
    };
    for (const auto& [progId, expected] : cases) {
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(com::CreateInstanceByProgId(progId, IID_IUnknown, &out), expected) << (progId ? progId : "null");
        EXPECT_EQ(out, nullptr);
    }
    void* out = nullptr;
    EXPECT_EQ(com::CreateInstance(unregistered, nullptr, com::CLSCTX_ALL, IID_IUnknown, &out), REGDB_E_CLASSNOTREG);
    // Test.NoEntry would otherwise give CO_E_ERRORINDLL, so the null output pointer takes
    // precedence.
    EXPECT_EQ(com::CreateInstanceByProgId("Test.NoEntry", IID_IUnknown, nullptr), E_POINTER);
    CountingUnknown outer;
    // The probe is not in these class keys, yet the answer is not "unregistered": the outer object
    // is refused before the class is looked up.
    EXPECT_EQ(com::CreateInstance(CLSID_Probe, &outer, com::CLSCTX_ALL, IID_IUnknown, &out), CLASS_E_NOAGGREGATION);
    std::string progId;
    EXPECT_EQ(com::ProgIdFromClsid(unregistered, &progId), REGDB_E_CLASSNOTREG);
    // A library without the entry point is not kept loaded.
    EXPECT_FALSE(IsLoaded(VLX_NOENTRY_LIBRARY));
    EXPECT_FALSE(probeLibrary.empty());
}

// The class keys are read once and answer every lookup after; a write through the registry
// is seen at once, a change by another process within a second.
TEST(Runtime, ClassKeysAreReadOnceAndFollowTheRegistry)
{
    vlxtest::ScopedEmptyClassKeys classes;
    const CLSID kept = GuidFromString("{0D1E2F30-0000-4000-8000-000000000011}");
    RegisterFakeClass("Test.Kept", kept, "kept.so");
    com::ClassKeyCache::Clock::time_point now{};
    // The clock reads a local variable, so the test decides when time passes.
    com::ClassKeyCache cache([&] { return now; });
    const std::string keptKey = "Test.Kept\\CLSID";

    // A thousand lookups, in a different case from the stored key, cost one load and one status
    // read while the clock stands still.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(cache.Lookup("test.KEPT\\clsid").text, kept.ToString());
    // An absent key is also answered from what was loaded.
    EXPECT_FALSE(cache.Lookup("Test.Missing\\CLSID").exists);
    EXPECT_EQ(cache.Loads(), 1u);
    EXPECT_EQ(cache.StatusReads(), 1u);

    // Written through the registry: seen by the next lookup, the clock standing still.
    const CLSID later = GuidFromString("{0D1E2F30-0000-4000-8000-000000000012}");
    RegisterFakeClass("Test.Later", later, "later.so");
    EXPECT_EQ(cache.Lookup("Test.Later\\CLSID").text, later.ToString());
    ASSERT_TRUE(RegistryKey::DeleteTree(Hive::Classes, "Test.Kept"));
    EXPECT_FALSE(cache.Lookup(keptKey).exists);
    // One load at first, one after the registration and one after the deletion. The registration
    // writes two keys but costs one load, since no lookup comes between them.
    EXPECT_EQ(cache.Loads(), 3u);

    // Written by another process: seen on the first look a second later.
    const std::string before = vlxtest::ReadFileText(classes.File());
    // Writing the file directly bypasses the registry, so the cache gets no notice and can only
    // find out by checking the file.
    vlxtest::WriteFileBytes(classes.File(),
                            before + "\n[Test.Kept]\n.=\nCLSID\\.=\nCLSID\\%40=sz:" + kept.ToString() + "\n");
    EXPECT_FALSE(cache.Lookup(keptKey).exists);
    // Moving the clock by exactly the interval is enough to trigger the check.
    now += com::ClassKeyCache::kRecheckInterval;
    EXPECT_EQ(cache.Lookup(keptKey).text, kept.ToString());
    EXPECT_EQ(cache.Loads(), 4u);

    // Invalidated, or another class-key file: read again at once.
    cache.Invalidate();
    // The file has not changed and the clock has not moved; the invalidation alone causes this
    // load.
    EXPECT_TRUE(cache.Lookup(keptKey).exists);
    EXPECT_EQ(cache.Loads(), 5u);
    {
        // The inner scope switches to another empty file and back again, and the cache must follow
        // both times without the clock moving.
        vlxtest::ScopedEmptyClassKeys other;
        EXPECT_FALSE(cache.Lookup(keptKey).exists);
    }
    EXPECT_TRUE(cache.Lookup(keptKey).exists);
}

// A class registered after a first lookup is found, and one unregistered is no longer found,
// by the runtime's own lookups straight away.
TEST(Runtime, LookupsFollowRegistrationAndUnregistration)
{
    vlxtest::ScopedEmptyClassKeys classes;
    const CLSID clsid = GuidFromString("{0D1E2F30-0000-4000-8000-000000000013}");
    CLSID found;
    // Both names are looked up before they exist, so a miss that was wrongly remembered would show
    // below.
    EXPECT_EQ(com::ClsidFromProgId("Test.Coming", &found), CO_E_CLASSSTRING);
    EXPECT_EQ(com::ClsidFromProgId("Test.Going", &found), CO_E_CLASSSTRING);
    RegisterFakeClass("Test.Going", clsid, "/opt/going.so");
    // The reverse lookup reads this subkey, which the helper does not write.
    ASSERT_TRUE(RegistryKey::Create(Hive::Classes, "CLSID\\" + clsid.ToString() + "\\ProgID")->SetString("", "Test.Going"));
    EXPECT_EQ(com::ClsidFromProgId("Test.Going", &found), S_OK);
    EXPECT_EQ(found, clsid);
    // This only reports the registered path; nothing is loaded, so the file need not exist.
    EXPECT_EQ(com::ClassLibraryFile(clsid), "/opt/going.so");
    std::string progId;
    EXPECT_EQ(com::ProgIdFromClsid(clsid, &progId), S_OK);
    EXPECT_EQ(progId, "Test.Going");

    // The same CLSID is registered again, which replaces its library path while the second ProgID
    // is added.
    RegisterFakeClass("Test.Coming", clsid, "/opt/coming.so");
    ASSERT_TRUE(RegistryKey::DeleteTree(Hive::Classes, "Test.Going"));
    ASSERT_TRUE(RegistryKey::DeleteTree(Hive::Classes, "CLSID\\" + clsid.ToString() + "\\ProgID"));
    EXPECT_EQ(com::ClsidFromProgId("Test.Coming", &found), S_OK);
    EXPECT_EQ(found, clsid);
    EXPECT_EQ(com::ClassLibraryFile(clsid), "/opt/coming.so");
    EXPECT_EQ(com::ClsidFromProgId("Test.Going", &found), CO_E_CLASSSTRING);
    // The class still has a library, but without its ProgID subkey the reverse lookup calls it
    // unregistered.
    EXPECT_EQ(com::ProgIdFromClsid(clsid, &progId), REGDB_E_CLASSNOTREG);
}

// Registration and unregistration are seen by the very next creation, and creating many
// objects reads the class-key file's status at most a few times.
TEST(Runtime, CreationSeesRegistrationAtOnce)
{
    const std::string probeLibrary = ProbeLibrary();
    vlxtest::ScopedEmptyClassKeys classes;
    // The create function is null because this module only writes the keys; the objects come from
    // the probe library whose path is given to Register.
    const com::ServerModule renamed("Vlxprobe", {{CLSID_Probe, "Test.Renamed.1", "", "Renamed probe", "", nullptr}});
    ComPtr<IUnknown> probe;
    EXPECT_EQ(com::CreateInstanceByProgId("Test.Renamed.1", IID_IUnknown, probe.PutVoid()), CO_E_CLASSSTRING);

    ASSERT_EQ(renamed.Register(probeLibrary), S_OK);
    EXPECT_EQ(com::CreateInstanceByProgId("Test.Renamed.1", IID_IUnknown, probe.PutVoid()), S_OK);
    // The cache is shared by the whole process and earlier tests have used it, so only the
    // difference counts.
    const uint64_t reads = com::ProcessClassKeyCache().StatusReads();
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(com::CreateInstanceByProgId("Test.Renamed.1", IID_IUnknown, probe.PutVoid()), S_OK);
    // A limit rather than an exact number, as time may pass and bring rechecks during the loop.
    EXPECT_LT(com::ProcessClassKeyCache().StatusReads() - reads, 10u);

    ASSERT_EQ(renamed.Unregister(), S_OK);
    probe.Reset();
    // It fails even if the library is still in memory, because the ProgID has to be found first.
    EXPECT_EQ(com::CreateInstanceByProgId("Test.Renamed.1", IID_IUnknown, probe.PutVoid()), CO_E_CLASSSTRING);
}
