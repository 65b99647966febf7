#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace plat {

namespace {

RegularFileContent Failure(std::string error) { return {std::nullopt, std::move(error)}; }

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

RegularFileContent ReadRegularFile(const std::string& path, size_t maxBytes)
{
    if (path.empty()) return Failure("no file named");
    // Without O_NONBLOCK, opening a FIFO waits for a writer; the type is checked on what was
    // opened, so a path swapped in between cannot slip past.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) return Failure(std::strerror(errno));
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) return Failure(std::strerror(errno));
    if (!S_ISREG(status.st_mode)) return Failure("not a regular file");
    const std::string tooLarge = "file larger than " + std::to_string(maxBytes) + " bytes";
    if (status.st_size > 0 && static_cast<uint64_t>(status.st_size) > maxBytes) return Failure(tooLarge);

    // The size may change while reading; one byte past the cap tells a file that grew.
    std::vector<uint8_t> bytes(static_cast<size_t>(status.st_size) + 1);
    size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            if (filled > maxBytes) return Failure(tooLarge);
            bytes.resize(std::min(maxBytes + 1, std::max<size_t>(filled * 2, 4096)));
        }
        const ssize_t got = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Failure(std::strerror(errno));
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    if (filled > maxBytes) return Failure(tooLarge);
    bytes.resize(filled);
    return {std::move(bytes), {}};
}

} // namespace plat
