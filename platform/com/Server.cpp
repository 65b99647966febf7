/*
 * Publishes a library's table of classes: it hands out their factories, writes and removes their
 * class keys, and can register them directly in the process. The same table drives all of these.
 * Register writes the links from CLSID to library and between CLSID and ProgID that the runtime
 * follows, and Unregister takes them away again. Both drop the cached keys at the end, so later
 * lookups see the change.
 */
#include "platform/com/Server.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/Runtime.h"
#include "platform/registry/Registry.h"

#include <QScopeGuard>

namespace plat::com {
namespace {

std::string ClsidKeyPath(REFCLSID clsid) { return "CLSID\\" + clsid.ToString(); }

// Writes "<progId>" = description and "<progId>\CLSID" = clsid.
bool WriteProgIdKeys(const std::string& progId, const ClassEntry& entry)
{
    auto key = RegistryKey::Create(Hive::Classes, progId);
    if (!key || !key->SetString("", entry.description)) return false;
    auto clsidKey = key->CreateSubKey("CLSID");
    return clsidKey && clsidKey->SetString("", entry.clsid.ToString());
}

// Deletes a key with everything under it; false when the key is still there afterwards (the
// store refused the change), which the deletion itself does not tell apart.
bool RemoveKey(const std::string& path)
{
    RegistryKey::DeleteTree(Hive::Classes, path);
    return !RegistryKey::Open(Hive::Classes, path);
}

// Removes a ProgID's keys only while they still name this class, so another class that
// took the ProgID over keeps it; false when they remain.
bool RemoveProgIdKeys(const std::string& progId, REFCLSID clsid)
{
    if (progId.empty()) return true;
    auto clsidKey = RegistryKey::Open(Hive::Classes, progId + "\\CLSID");
    // Without a CLSID subkey nothing ties the ProgID to this class, so it is left alone and counts
    // as done.
    if (!clsidKey) return true;
    const std::optional<std::string> named = clsidKey->GetString("");
    // The tests run left to right, and RemoveKey is reached only when the stored text parses to
    // this very clsid. Missing or unreadable text leaves the key in place and still gives true.
    return !named || GUID::Parse(*named) != clsid || RemoveKey(progId);
}

} // namespace

ServerModule::ServerModule(std::string libraryName, std::vector<ClassEntry> classes, std::atomic<long>& moduleLocks)
    : m_libraryName(std::move(libraryName)), m_classes(std::move(classes)), m_moduleLocks(&moduleLocks)
{
}

HRESULT ServerModule::GetClassObject(REFCLSID clsid, REFIID iid, void** out) const
{
    if (!out) return E_POINTER;
    *out = nullptr;
    for (const ClassEntry& entry : m_classes) {
        if (entry.clsid != clsid) continue;
        // The factory receives this library's lock counter, whereas the runtime passes null for
        // classes registered in process.
        ClassFactory* factory = ClassFactory::New(entry.clsid, entry.create, m_moduleLocks);
        const HRESULT hr = factory->QueryInterface(iid, out);
        factory->Release();
        return hr;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ServerModule::Register(const std::string& libraryPath) const
{
    if (libraryPath.empty()) return E_INVALIDARG;
    // The guard runs on each return below, because a failure partway through may come after some
    // keys have already changed.
    const auto changed = qScopeGuard(&ClassKeysChanged);
    for (const ClassEntry& entry : m_classes) {
        // The old tree goes first so that optional subkeys of an earlier registration, such as
        // TypeLib or ProgID, do not outlive an entry that no longer has them.
        RegistryKey::DeleteTree(Hive::Classes, ClsidKeyPath(entry.clsid));
        auto classKey = RegistryKey::Create(Hive::Classes, ClsidKeyPath(entry.clsid));
        if (!classKey || !classKey->SetString("", entry.description)) return SELFREG_E_CLASS;
        auto server = classKey->CreateSubKey("InprocServer32");
        if (!server || !server->SetString("", libraryPath)) return SELFREG_E_CLASS;
        if (!entry.threadingModel.empty() && !server->SetString("ThreadingModel", entry.threadingModel))
            return SELFREG_E_CLASS;
        // The type library keys are written only for a class that names one.
        if (!entry.typeLib.IsNull()) {
            auto typeLib = classKey->CreateSubKey("TypeLib");
            if (!classKey->CreateSubKey("Programmable") || !typeLib ||
                !typeLib->SetString("", entry.typeLib.ToString()))
                return SELFREG_E_CLASS;
        }
        if (!entry.progId.empty()) {
            auto progIdKey = classKey->CreateSubKey("ProgID");
            if (!progIdKey || !progIdKey->SetString("", entry.progId)) return SELFREG_E_CLASS;
            // The link is needed both ways: the subkey above leads from CLSID to ProgID, and this
            // one leads from ProgID to CLSID.
            if (!WriteProgIdKeys(entry.progId, entry)) return SELFREG_E_CLASS;
        }
        if (!entry.versionIndependent.empty()) {
            auto viKey = classKey->CreateSubKey("VersionIndependentProgID");
            if (!viKey || !viKey->SetString("", entry.versionIndependent)) return SELFREG_E_CLASS;
            if (!WriteProgIdKeys(entry.versionIndependent, entry)) return SELFREG_E_CLASS;
            // CurVer points from the general name to the versioned one: with "Lib.Thing" and
            // "Lib.Thing.2", the key "Lib.Thing\CurVer" holds "Lib.Thing.2". If both names are
            // equal or there is no versioned one, there is nothing to point to.
            if (!entry.progId.empty() && entry.progId != entry.versionIndependent) {
                auto curVer = RegistryKey::Create(Hive::Classes, entry.versionIndependent + "\\CurVer");
                if (!curVer || !curVer->SetString("", entry.progId)) return SELFREG_E_CLASS;
            }
        }
    }
    return S_OK;
}

HRESULT ServerModule::Unregister() const
{
    // Every class is tried even after one failed, so as little as possible is left behind.
    bool removed = true;
    for (const ClassEntry& entry : m_classes) {
        // The removal stands to the left of && so that it runs even when removed is already false;
        // the other way round, one failure would skip everything after it.
        removed = RemoveProgIdKeys(entry.progId, entry.clsid) && removed;
        removed = RemoveProgIdKeys(entry.versionIndependent, entry.clsid) && removed;
        removed = RemoveKey(ClsidKeyPath(entry.clsid)) && removed;
    }
    // This comes after the removals, as lookups made while they ran could have cached keys that
    // are now gone.
    ClassKeysChanged();
    return removed ? S_OK : SELFREG_E_CLASS;
}

void ServerModule::RegisterInProcess() const
{
    for (const ClassEntry& entry : m_classes) {
        // The versioned name goes first because ProgIdFromClsid reports the first one recorded.
        // The second call only adds a name to the same entry, and an empty name adds none.
        RegisterInProcessClass(entry.clsid, entry.progId.c_str(), entry.create);
        RegisterInProcessClass(entry.clsid, entry.versionIndependent.c_str(), entry.create);
    }
}

} // namespace plat::com
