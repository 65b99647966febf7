/*
 * Turns a wildcard pattern into candidate files and a candidate file into a running add-in server.
 * AddInServerCandidates lists names only; LoadAddInServer then resolves links and runs its checks
 * from cheapest to most committing: place, ownership, dlopen, exports, protocol version, ProgID,
 * class keys, and creation last. Each step that refuses writes its cause to reason and returns
 * null, and the handles taken so far close themselves.
 */
#include "addins/annexlib/AddInServerLoader.h"

#include "addins/api/AddInServerExports.h"
#include "platform/com/AddInFolder.h"
#include "platform/com/ClassLibrary.h"
#include "platform/com/Runtime.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A ProgID longer than this is not a ProgID.
constexpr size_t kMaxProgIdLength = 255;

// Resolves links and "..", and gives an empty string when the file does not exist, so callers must
// not take two empty results for a match.
QString Canonical(const std::string& path) { return QFileInfo(QString::fromStdString(path)).canonicalFilePath(); }

// Owned by the user or root and writable by nobody else.
bool SafelyOwned(const QString& file, std::string* reason)
{
    struct stat status {};
    if (::stat(QFile::encodeName(file).constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
        *reason = "not a regular file";
        return false;
    }
    if (status.st_uid != ::getuid() && status.st_uid != 0) {
        *reason = "owned by another user";
        return false;
    }
    // Mode 0755 passes; 0775 has the group write bit and is refused.
    if (status.st_mode & (S_IWGRP | S_IWOTH)) {
        *reason = "writable by group or others";
        return false;
    }
    return true;
}

} // namespace

LibraryHandle::~LibraryHandle()
{
    if (m_handle) dlclose(m_handle);
}

std::vector<std::string> AddInServerCandidates(const std::string& pattern, std::string* reason)
{
    const QString folder = QString::fromStdString(plat::com::AddInFolder());
    if (folder.isEmpty()) {
        *reason = "no add-in folder is set";
        return {};
    }
    const QFileInfo patternInfo(QString::fromStdString(pattern));
    if (!patternInfo.isAbsolute() || QFileInfo(patternInfo.absolutePath()).canonicalFilePath() != folder) {
        *reason = "the pattern " + pattern + " does not name the add-in folder";
        return {};
    }
    std::vector<std::string> files;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({patternInfo.fileName()}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    // Name order fixes the load order, and through it the library indexes. The suffix is tested
    // again because the caller's wildcard may be as wide as "*". No match gives an empty list with
    // reason untouched.
    for (const QString& name : names)
        if (name.endsWith(QLatin1String(".so"))) files.push_back(dir.absoluteFilePath(name).toStdString());
    return files;
}

std::unique_ptr<LoadedAddInServer> LoadAddInServer(const std::string& file, std::string* reason)
{
    const QString folder = QString::fromStdString(plat::com::AddInFolder());
    const QString path = Canonical(file);
    if (folder.isEmpty() || path.isEmpty() || QFileInfo(path).absolutePath() != folder) {
        *reason = "it is not a file directly in the add-in folder";
        return nullptr;
    }
    // Has to come before dlopen, which already runs the library's initializers.
    if (!SafelyOwned(path, reason)) return nullptr;

    // RTLD_NOW makes an unresolved symbol fail here and not in a later call; RTLD_LOCAL keeps the
    // entry names that every server exports from clashing.
    auto handle = std::make_unique<LibraryHandle>(dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL));
    if (!handle->Get()) {
        const char* error = dlerror();
        *reason = std::string("it does not load: ") + (error ? error : "unknown error");
        return nullptr;
    }
    const auto progIdEntry = reinterpret_cast<GetADProgIDFn>(dlsym(handle->Get(), VLX_ADDIN_ENTRY_PROGID));
    const auto versionEntry = reinterpret_cast<GetADVersionFn>(dlsym(handle->Get(), VLX_ADDIN_ENTRY_VERSION));
    if (!progIdEntry || !versionEntry) {
        *reason = "it exports no " VLX_ADDIN_ENTRY_PROGID " or " VLX_ADDIN_ENTRY_VERSION;
        return nullptr;
    }
    // The version is printed in hexadecimal, so 131074 would read as 20002.
    if (const int32_t version = versionEntry(); version != kAddInProtocolVersion) {
        *reason = "it speaks protocol version " + QString::number(version, 16).toStdString() + ", not 20001";
        return nullptr;
    }
    const char* progId = progIdEntry();
    // Reads at most 256 bytes: 255 characters pass, while 256 or an unterminated string is
    // refused.
    if (!progId || strnlen(progId, kMaxProgIdLength + 1) > kMaxProgIdLength) {
        *reason = "its ProgID is missing or too long";
        return nullptr;
    }
    auto server = std::make_unique<LoadedAddInServer>();
    if (FAILED(plat::com::ClsidFromProgId(progId, &server->id))) {
        *reason = std::string("its ProgID ") + progId + " is not registered";
        return nullptr;
    }
    // path is not empty here, so class keys that name a missing file cannot match it.
    if (Canonical(plat::com::ClassLibraryFile(server->id)) != path) {
        *reason = std::string("the class keys of ") + progId + " name another file";
        return nullptr;
    }
    server->file = path.toStdString();
    // The handle moves in before the object is created, so a failed creation also releases the
    // library pointer first and closes the file after.
    server->handle = std::move(handle);
    const HRESULT created = plat::com::CreateInstance(server->id, nullptr, plat::com::CLSCTX_INPROC_SERVER,
                                                      IID_IAddInLibrary, server->library.PutVoid());
    if (FAILED(created) || !server->library) {
        *reason = std::string("its class ") + progId + " gives no add-in library";
        return nullptr;
    }
    return server;
}
