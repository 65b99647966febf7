/*
 * Works out once where the two hive files live, from the environment or from defaults, and holds
 * the process's change counter. The getters take the lock, fill the shared Locations on first use
 * and return copies; ResetRegistryLocations empties it, so the next getter reads the environment
 * again.
 */
#include "platform/registry/Registry.h"
#include "platform/registry/HiveFile.h"

#include <atomic>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>

namespace plat {
namespace {

struct Locations {
    bool loaded = false;
    std::string userFolder;
    std::string classesFile;
};

std::mutex& LocationMutex()
{
    static std::mutex m;
    return m;
}

Locations& CurrentLocations()
{
    static Locations locations;
    return locations;
}

// The folder holding this platform library: the class keys live beside the built libraries.
std::string PlatformLibraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&PlatformLibraryFolder), &info) && info.dli_fname)
        return QFileInfo(QString::fromUtf8(info.dli_fname)).absolutePath().toStdString();
    return QDir::currentPath().toStdString();
}

// Callers must hold LocationMutex while they use the returned reference, since
// ResetRegistryLocations overwrites the same object.
const Locations& LoadedLocations()
{
    Locations& loc = CurrentLocations();
    if (!loc.loaded) {
        const char* user = std::getenv("VLX_USER_CONFIG_DIR");
        // A variable set to empty text counts as unset and gives the default.
        loc.userFolder =
            (user && *user)
                ? std::string(user)
                : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() + "/Vellumix";
        const char* classes = std::getenv("VLX_CLASS_KEYS_FILE");
        loc.classesFile =
            (classes && *classes) ? std::string(classes) : PlatformLibraryFolder() + "/vellumix-classes.ini";
        loc.loaded = true;
    }
    return loc;
}

} // namespace

std::string UserConfigFolder()
{
    std::lock_guard lock(LocationMutex());
    return LoadedLocations().userFolder;
}

// The lock is taken inside UserConfigFolder; std::mutex is not recursive, so do not call this
// while holding it.
std::string UserKeysFile() { return UserConfigFolder() + "/registry.ini"; }

std::string ClassKeysFile()
{
    std::lock_guard lock(LocationMutex());
    return LoadedLocations().classesFile;
}

namespace {
std::atomic<uint64_t> generation{0};
}

void ResetRegistryLocations()
{
    {
        std::lock_guard lock(LocationMutex());
        CurrentLocations() = Locations{};
    }
    // Bumped after the clearing: otherwise a reader could note the new count, still read the old
    // location and never refresh.
    registry::BumpRegistryGeneration();
}

uint64_t RegistryGeneration() { return generation.load(); }

void registry::BumpRegistryGeneration() { ++generation; }

} // namespace plat
