#pragma once
// Shared by every test program.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QByteArray;
class QImage;

namespace vlxtest {

// Points the user's registry keys, data folder and scanner list at new temporary folders
// (before anything reads them).
void IsolateUserSettings();
// Message boxes answer with their default button and modal dialogs are cancelled, each
// recorded so tests can check what was shown.
void InstallDefaultAnswers();
// Restores the default answers however a test ends.
struct HookGuard {
    HookGuard() = default;
    ~HookGuard() { InstallDefaultAnswers(); }
    HookGuard(const HookGuard&) = delete;
    HookGuard& operator=(const HookGuard&) = delete;
};

struct ShownMessage {
    std::string text;
    std::string caption;
    unsigned style = 0;
};
// Message boxes shown since the last call, oldest first; clears the record.
std::vector<ShownMessage> TakeShownMessages();

// Test programs run as on an en-US system (locale 1033: inches, Letter, code page 1252)
// whatever the machine's environment says. A test that needs another locale holds one of
// these for its duration; nullopt lets the environment and settings decide.
class ScopedLocale {
public:
    explicit ScopedLocale(std::optional<uint32_t> lcid);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    std::optional<uint32_t> m_previous;
};

// Gives the C library's numeric conversions the form a locale writes them in ("0,05" under
// de_DE.UTF-8), as the user's environment would before the program restores the C form, and
// puts the previous form back. Taken() is false where the machine lacks the locale.
class ScopedNumericLocale {
public:
    explicit ScopedNumericLocale(const char* name);
    ~ScopedNumericLocale();
    ScopedNumericLocale(const ScopedNumericLocale&) = delete;
    ScopedNumericLocale& operator=(const ScopedNumericLocale&) = delete;
    bool Taken() const { return m_taken; }

private:
    std::string m_previous;
    bool m_taken = false;
};

// Points the class keys at a new file in a temporary folder for its duration, so no
// component is registered but those a test registers (in-process or into File()).
class ScopedEmptyClassKeys {
public:
    ScopedEmptyClassKeys();
    ~ScopedEmptyClassKeys();
    ScopedEmptyClassKeys(const ScopedEmptyClassKeys&) = delete;
    ScopedEmptyClassKeys& operator=(const ScopedEmptyClassKeys&) = delete;

    const std::string& File() const { return m_file; }

private:
    std::optional<std::string> m_previous;
    std::string m_file;
};

// A folder of the test data beside the test sources: VLX_TEST_DATA, which each test program
// sets to its own data before it starts unless the environment names other data.
std::string TestDataPath(const std::string& name);
// A fresh temporary folder, removed when the test program ends.
std::string MakeTempDir();

// The whole file; empty when it cannot be read.
std::string ReadFileText(const std::string& path);
std::vector<uint8_t> ReadFileBytes(const std::string& path);
// Writes the file anew; one that cannot be written wholly fails the test.
void WriteFileBytes(const std::string& path, std::string_view bytes);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// The bytes of a picture saved in format ("PNG", "BMP"...).
QByteArray EncodePicture(const QImage& picture, const char* format);

// DejaVu Sans renamed to a family no machine has, for tests that add it as an application
// font; empty when DejaVu Sans is not installed.
inline constexpr char kUnlistedFamily[] = "Vellum Xans";
QByteArray UnlistedFamilyFont();

} // namespace vlxtest
