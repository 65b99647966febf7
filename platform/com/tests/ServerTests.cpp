/*
 * Tests the server side of a component: a module that describes its classes, writes and removes
 * their class keys, and hands out class factories. Two small classes defined here share one
 * module, and the tests register them in a temporary set of class keys or directly in the process.
 * The registration tool is also run as a separate program against the probe library. The last test
 * makes the store refuse writes, to see that failures are reported and leave the earlier
 * registration as it was.
 */
#include "platform/com/ComPtr.h"
#include "platform/com/Server.h"
#include "platform/registry/Registry.h"
#include "platform/tests/FileSizeLimit.h"
#include "platform/tests/TestSupport.h"
#include "platform/com/tests/component/IProbe.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using plat::ComPtr;
using plat::Hive;
using plat::RegistryKey;
namespace com = plat::com;

namespace {

const CLSID kFilterClsid = GuidFromString("{131D7C2E-903A-11D5-A465-00034742B09C}");
const GUID kFilterLibrary = GuidFromString("{131D7C20-903A-11D5-A465-00034742B09C}");
const CLSID kPlainClsid = GuidFromString("{42CFB0A8-9758-11D3-9239-0080C846FE20}");

class Gadget : public com::ObjectBase, public IUnknown {
public:
    VLX_IUNKNOWN_METHODS

protected:
    void* FindInterface(REFIID iid) override { return iid == IID_IUnknown ? static_cast<IUnknown*>(this) : nullptr; }
};

com::ServerModule& GadgetModule()
{
    // One instance serves all the tests. The first class fills in every field; the second leaves
    // out the version-independent ProgID, threading model and type library, so the optional keys
    // can be checked both ways.
    static com::ServerModule module("Gadgets",
                                    {{kFilterClsid, "Test.Filter.1", "Test.Filter", "Filter Class", "Apartment",
                                      &com::CreateObject<Gadget>, kFilterLibrary},
                                     {kPlainClsid, "Test.Plain.1", "", "Plain Class", "", &com::CreateObject<Gadget>}});
    return module;
}

// Reads a key's default value. A missing key and a key without that value both give nullopt, so
// tests of absence open the key instead.
std::optional<std::string> StringAt(const std::string& path)
{
    auto key = RegistryKey::Open(Hive::Classes, path);
    return key ? key->GetString("") : std::nullopt;
}

} // namespace

TEST(Server, RegisterWritesAndUnregisterRemovesTheClassKeys)
{
    vlxtest::ScopedEmptyClassKeys classes;
    const std::string filter = "CLSID\\" + kFilterClsid.ToString();
    // This leftover value shows that registering clears the class's old key rather than writing
    // over it.
    ASSERT_TRUE(RegistryKey::Create(Hive::Classes, filter)->SetString("Stale", "from an older version"));
    ASSERT_EQ(GadgetModule().Register("/opt/vellumix/Gadgets.so"), S_OK);
    EXPECT_FALSE(RegistryKey::Open(Hive::Classes, filter)->HasValue("Stale"));
    EXPECT_EQ(StringAt(filter + "\\TypeLib"), kFilterLibrary.ToString());
    EXPECT_TRUE(RegistryKey::Open(Hive::Classes, filter + "\\Programmable"));
    EXPECT_EQ(StringAt(filter), "Filter Class");
    EXPECT_EQ(StringAt(filter + "\\ProgID"), "Test.Filter.1");
    EXPECT_EQ(StringAt(filter + "\\VersionIndependentProgID"), "Test.Filter");
    EXPECT_EQ(StringAt(filter + "\\InprocServer32"), "/opt/vellumix/Gadgets.so");
    EXPECT_EQ(RegistryKey::Open(Hive::Classes, filter + "\\InprocServer32")->GetString("ThreadingModel"), "Apartment");
    EXPECT_EQ(StringAt("Test.Filter.1\\CLSID"), kFilterClsid.ToString());
    EXPECT_EQ(StringAt("Test.Filter\\CLSID"), kFilterClsid.ToString());
    EXPECT_EQ(StringAt("Test.Filter\\CurVer"), "Test.Filter.1");
    const std::string plain = "CLSID\\" + kPlainClsid.ToString();
    // Fields left empty produce no value or key at all, not an empty one.
    EXPECT_FALSE(RegistryKey::Open(Hive::Classes, plain + "\\InprocServer32")->HasValue("ThreadingModel"));
    EXPECT_FALSE(RegistryKey::Open(Hive::Classes, plain + "\\VersionIndependentProgID"));
    EXPECT_FALSE(RegistryKey::Open(Hive::Classes, plain + "\\TypeLib"));

    // A ProgID another class has taken over since stays with that class.
    ASSERT_TRUE(RegistryKey::Create(Hive::Classes, "Test.Plain.1\\CLSID")->SetString("", CLSID_Probe.ToString()));
    ASSERT_EQ(GadgetModule().Unregister(), S_OK);
    // The plain class loses its CLSID key even though its former ProgID now belongs to another
    // class and stays.
    for (const std::string& gone : {filter, plain, std::string("Test.Filter.1"), std::string("Test.Filter")})
        EXPECT_FALSE(RegistryKey::Open(Hive::Classes, gone)) << gone;
    EXPECT_EQ(StringAt("Test.Plain.1\\CLSID"), CLSID_Probe.ToString());
    EXPECT_TRUE(RegistryKey::Open(Hive::Classes, "CLSID")); // the parent key stays
}

TEST(Server, ClassFactoriesHoldTheModuleLock)
{
    // Counts are compared with this starting point, because the lock count is not particular to
    // this test.
    const long before = com::ModuleLockCount();
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(GadgetModule().GetClassObject(kPlainClsid, IID_IClassFactory, factory.PutVoid()), S_OK);
    const long withFactory = com::ModuleLockCount();
    EXPECT_GT(withFactory, before);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    // LockServer adds exactly one on top of what the factory itself holds.
    EXPECT_EQ(com::ModuleLockCount(), withFactory + 1);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    ComPtr<IUnknown> gadget;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, gadget.PutVoid()), S_OK);
    factory.Reset();
    gadget.Reset();
    // Factory and object are both released, so nothing of the module is in use and the count is
    // back where it began.
    EXPECT_EQ(com::ModuleLockCount(), before);

    void* out = reinterpret_cast<void*>(1);
    // The module does not serve the probe's class, so it refuses and clears the output pointer.
    EXPECT_EQ(GadgetModule().GetClassObject(CLSID_Probe, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
}

TEST(Server, InProcessClassesNeedNoLibrary)
{
    vlxtest::ScopedEmptyClassKeys classes; // nothing registered in the class keys
    GadgetModule().RegisterInProcess();
    ComPtr<IUnknown> gadget;
    // In-process classes are found by the version-independent ProgID too, and in any case.
    EXPECT_EQ(com::CreateInstanceByProgId("test.filter", IID_IUnknown, gadget.PutVoid()), S_OK);
    EXPECT_EQ(com::CreateInstanceByProgId("Test.Plain.1", IID_IUnknown, gadget.PutVoid()), S_OK);
    std::string progId;
    EXPECT_EQ(com::ProgIdFromClsid(kFilterClsid, &progId), S_OK);
    EXPECT_EQ(progId, "Test.Filter.1");
    // These classes are not in the class keys, so restoring those would not remove them, and later
    // tests could still create them.
    com::UnregisterInProcessClass(kFilterClsid);
    com::UnregisterInProcessClass(kPlainClsid);
    EXPECT_EQ(com::CreateInstanceByProgId("Test.Plain.1", IID_IUnknown, gadget.PutVoid()), CO_E_CLASSSTRING);
    EXPECT_EQ(com::CreateInstance(kPlainClsid, nullptr, com::CLSCTX_ALL, IID_IUnknown, gadget.PutVoid()),
              REGDB_E_CLASSNOTREG);
}

TEST(Server, RegistrationToolCallsTheLibrarysEntryPoints)
{
    // The tool and the probe library lie beside the build's class-key file, so the path must be
    // taken before the scope below replaces that file.
    const QString bin = QFileInfo(QString::fromStdString(plat::ClassKeysFile())).absolutePath();
    const QString tool = bin + "/vlxregsvr";
    const QString probe = bin + "/Vlxprobe.so";
    ASSERT_TRUE(QFileInfo::exists(tool));
    vlxtest::ScopedEmptyClassKeys classes;
    // The tool is a separate process, so the checks below hold only if it writes to the same
    // temporary class keys that this process reads.
    auto run = [&](const QStringList& args) { return QProcess::execute(tool, args); };

    EXPECT_EQ(run({probe}), 0);
    EXPECT_EQ(StringAt("CLSID\\" + CLSID_Probe.ToString() + "\\InprocServer32"), probe.toStdString());
    EXPECT_EQ(StringAt(std::string(kProbeProgId) + "\\CLSID"), CLSID_Probe.ToString());
    EXPECT_EQ(run({probe, "-u"}), 0);
    EXPECT_FALSE(RegistryKey::Open(Hive::Classes, kProbeProgId));

    // A missing library, a library without the entry points and an empty command line must each
    // give a non-zero exit code.
    EXPECT_NE(run({bin + "/no-such-library.so"}), 0);
    EXPECT_NE(run({VLX_NOENTRY_LIBRARY}), 0);
    EXPECT_NE(run({}), 0);
}

TEST(Server, AClassKeyTheStoreRefusesToRemoveFailsUnregistration)
{
    vlxtest::ScopedEmptyClassKeys classes;
    // Nothing registered: nothing can remain, whatever the store allows.
    {
        // While this object lives, files cannot grow past the limit, which makes rewriting the
        // hive file fail.
        const vlxtest::ScopedFileSizeLimit full(1);
        EXPECT_EQ(GadgetModule().Unregister(), S_OK);
    }
    ASSERT_EQ(GadgetModule().Register("/opt/vellumix/Gadgets.so"), S_OK);
    const std::string filter = "CLSID\\" + kFilterClsid.ToString();
    {
        // A full disk: the hive file cannot be rewritten, so every key stays.
        const vlxtest::ScopedFileSizeLimit full(1);
        EXPECT_EQ(GadgetModule().Unregister(), SELFREG_E_CLASS);
        // A failed registration must not leave the class half moved: the checks after this scope
        // still find the old path.
        EXPECT_EQ(GadgetModule().Register("/opt/vellumix/Moved.so"), SELFREG_E_CLASS);
    }
    EXPECT_EQ(StringAt(filter + "\\InprocServer32"), "/opt/vellumix/Gadgets.so");
    EXPECT_EQ(StringAt("Test.Filter.1\\CLSID"), kFilterClsid.ToString());

    // With the limit gone the same call succeeds, so a failed unregistration can simply be
    // repeated.
    EXPECT_EQ(GadgetModule().Unregister(), S_OK);
    for (const std::string& gone : {filter, std::string("Test.Filter.1"), std::string("Test.Plain.1")})
        EXPECT_FALSE(RegistryKey::Open(Hive::Classes, gone)) << gone;
}
