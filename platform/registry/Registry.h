#pragma once
// The registry: keys by their Windows paths ("SOFTWARE\Karvatek Inc\Vellumix") holding
// DWORD, string and binary values, kept in INI files. Two hives:
//  - CurrentUser: the user's keys, in the user's config folder (VLX_USER_CONFIG_DIR overrides);
//  - Classes: the class keys (ProgID, CLSID, library file) in a file beside the built
//    libraries (VLX_CLASS_KEYS_FILE overrides).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

enum class Hive { CurrentUser, Classes };

// The key of the product's own settings in the user's hive.
inline constexpr const char* kProductKey = "SOFTWARE\\Karvatek Inc\\Vellumix";
// The key of the program's options (views, pictures, downloads, formula bounds).
inline constexpr const char* kOptionsKey = "SOFTWARE\\Karvatek Inc\\Vellumix\\Options";

class RegistryKey {
public:
    // Key paths are backslash-separated; names compare without regard to case, as the
    // registry's do, and keep the case they were created with.
    // Opens an existing key; empty when it does not exist.
    static std::unique_ptr<RegistryKey> Open(Hive hive, const std::string& path);
    // Opens the key, creating it (and its parents) when needed.
    static std::unique_ptr<RegistryKey> Create(Hive hive, const std::string& path);
    // Deletes a key with its values and subkeys; false when it did not exist.
    static bool DeleteTree(Hive hive, const std::string& path);

    ~RegistryKey();

    const std::string& Path() const { return m_path; }
    std::unique_ptr<RegistryKey> OpenSubKey(const std::string& name) const;
    std::unique_ptr<RegistryKey> CreateSubKey(const std::string& name) const;

    std::optional<uint32_t> GetDword(const std::string& name) const;
    std::optional<std::string> GetString(const std::string& name) const;
    std::optional<std::vector<uint8_t>> GetBinary(const std::string& name) const;
    bool HasValue(const std::string& name) const;

    // Each write is stored before it returns; false when the hive file could not be written.
    bool SetDword(const std::string& name, uint32_t value);
    bool SetString(const std::string& name, const std::string& value);
    bool SetBinary(const std::string& name, const std::vector<uint8_t>& value);
    bool DeleteValue(const std::string& name);

    std::vector<std::string> ValueNames() const;
    std::vector<std::string> SubKeyNames() const;

private:
    RegistryKey(Hive hive, std::string path);
    Hive m_hive;
    std::string m_path;
};

// Where the hives live (for tests and diagnostics).
std::string UserConfigFolder();
std::string ClassKeysFile();
// The file holding the user's keys, inside UserConfigFolder().
std::string UserKeysFile();
// Re-reads the locations from the environment (tests change them at run time).
void ResetRegistryLocations();
// Counts the writes and relocations made by this process, so a reader that caches a value
// knows when to read it again.
uint64_t RegistryGeneration();

} // namespace plat
