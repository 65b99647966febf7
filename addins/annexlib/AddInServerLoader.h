#pragma once
// Finding and loading add-in servers. A library file loads only when it lies directly in
// the add-in folder (a link may not lead out of it), belongs to the user or root, cannot be
// written by group or others, exports GetADProgID and GetADVersion with the protocol version
// this system speaks, and its ProgID's class keys name that same file.

#include "addins/api/IAddInLibrary.h"
#include "platform/com/ComPtr.h"

#include <memory>
#include <string>
#include <vector>

// Keeps a library file loaded for as long as its server is in use.
class LibraryHandle {
public:
    explicit LibraryHandle(void* handle) : m_handle(handle) {}
    ~LibraryHandle();
    LibraryHandle(const LibraryHandle&) = delete;
    LibraryHandle& operator=(const LibraryHandle&) = delete;
    void* Get() const { return m_handle; }

private:
    void* m_handle;
};

struct LoadedAddInServer {
    CLSID id = {};
    std::string file; // links resolved
    std::unique_ptr<LibraryHandle> handle;
    // Declared after the handle, so it is released before the library is closed.
    plat::ComPtr<IAddInLibrary> library;
};

// The library files pattern names ("<folder>/<wildcard>") that end in ".so" and sit in
// the add-in folder; empty when pattern's folder is not the add-in folder (reason says why).
std::vector<std::string> AddInServerCandidates(const std::string& pattern, std::string* reason);

// Loads the server in file; null with reason set when the file is refused.
std::unique_ptr<LoadedAddInServer> LoadAddInServer(const std::string& file, std::string* reason);
