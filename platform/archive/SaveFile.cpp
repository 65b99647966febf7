#include "platform/archive/SaveFile.h"

#include "platform/archive/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace plat {

namespace {

// Room left in a file name of 255 bytes for the prefix's dot and the suffix.
constexpr size_t kKeptNameBytes = 200;
constexpr const char* kSuffixMark = ".saving-";
constexpr size_t kRandomCharacters = 6;

FileException::Cause CauseOf(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST: return FileException::Cause::AccessDenied;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return FileException::Cause::BadPath;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileException::Cause::DiskFull;
    default: return FileException::Cause::Generic;
    }
}

[[noreturn]] void Fail(int error, const std::string& path, const char* action)
{
    throw FileException(CauseOf(error), path, std::string(action) + " failed (" + std::strerror(error) + ")");
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the descriptor still has the name path (a clean-up may have removed it).
bool StillNamed(int fd, const std::string& path)
{
    struct stat opened {};
    struct stat named {};
    return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 && SameFile(opened, named);
}

// Temporary files of earlier saves of target that no save holds any more.
void RemoveStaleTemporaries(const std::string& target)
{
    const fs::path prefix = SaveFile::TemporaryPrefix(target);
    const std::string start = prefix.filename().string();
    const fs::path folder = prefix.has_parent_path() ? prefix.parent_path() : fs::path(".");
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != start.size() + kRandomCharacters || name.compare(0, start.size(), start) != 0) continue;
        const std::string path = entry.path().string();
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // A save under way holds its file locked until it has renamed it.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, path)) unlink(path.c_str());
        close(fd);
    }
}

std::string RandomCharacters()
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 2);
    std::string out(kRandomCharacters, ' ');
    for (char& c : out) c = kAlphabet[pick(generator)];
    return out;
}

// The file a save of path replaces: the file a link there names when links are followed.
std::string ResolvedTarget(const std::string& path, SaveFile::Links links)
{
    std::error_code error;
    if (links == SaveFile::Links::Follow && fs::is_symlink(fs::symlink_status(path, error))) {
        const fs::path resolved = fs::canonical(path, error);
        if (!error) return resolved.string();
    }
    return path;
}

// The rename lives in the folder: until the folder reaches the disk, a power cut can bring
// the old file back. The new file is already in place, so a folder that cannot be synced
// (some file systems refuse) does not make the save fail.
void SyncFolderOf(const std::string& path)
{
    const fs::path parent = fs::path(path).parent_path();
    const int fd = open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

} // namespace

std::string SaveFile::TemporaryPrefix(const std::string& target)
{
    const fs::path path(target);
    std::string name = path.filename().string();
    name.resize(std::min(name.size(), kKeptNameBytes));
    return (path.parent_path() / ("." + name + kSuffixMark)).string();
}

SaveFile::SaveFile(const std::string& target, Links links) : m_path(target), m_target(ResolvedTarget(target, links))
{
    struct stat existing {};
    const bool exists =
        (links == Links::Follow ? stat(m_target.c_str(), &existing) : lstat(m_target.c_str(), &existing)) == 0;
    if (exists && S_ISREG(existing.st_mode) && access(m_target.c_str(), W_OK) != 0) Fail(errno, m_path, "Opening");
    RemoveStaleTemporaries(m_target);

    const std::string prefix = TemporaryPrefix(m_target);
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        m_temporary = prefix + RandomCharacters();
        // The mode before the umask, as for any new file; O_EXCL never follows a link.
        fd = open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST && attempt < 100) continue;
            Fail(errno, m_path, "Opening");
        }
        // Held until the rename, so that no other save takes this file for a stale one; a
        // clean-up that came between the creation and the lock removed it: take another.
        if (flock(fd, LOCK_EX) != 0 || !StillNamed(fd, m_temporary)) {
            close(fd);
            fd = -1;
        }
    }
    // The replaced file keeps its permissions.
    if (exists && S_ISREG(existing.st_mode)) fchmod(fd, existing.st_mode & 07777);
    if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        close(fd);
        unlink(m_temporary.c_str());
        throw FileException(FileException::Cause::Generic, m_path, "Opening failed");
    }
}

SaveFile::~SaveFile()
{
    if (m_committed) return;
    // Unlinked while still locked, so no clean-up of another save sees it half removed.
    unlink(m_temporary.c_str());
    m_file.close();
}

void SaveFile::Commit()
{
    if (m_committed || !m_file.isOpen())
        throw FileException(FileException::Cause::Generic, m_path, "File already committed");
    // Bytes that fail to reach the disk must not let a cut file replace the target.
    if (!m_file.flush()) {
        const auto cause = m_file.error() == QFileDevice::ResourceError ? FileException::Cause::DiskFull
                                                                        : FileException::Cause::Generic;
        throw FileException(cause, m_path, "Saving failed (" + m_file.errorString().toStdString() + ")");
    }
    if (fsync(m_file.handle()) != 0) Fail(errno, m_path, "Saving");
    // One step: the target is the old file or the new one, never a mix, and no other name
    // is left behind.
    if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0) Fail(errno, m_path, "Saving");
    m_committed = true;
    m_file.close();
    SyncFolderOf(m_target);
}

} // namespace plat
