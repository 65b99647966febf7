/*
 * Gives test programs private settings, canned dialog answers and small file, locale and picture
 * helpers. Temporary folders and the record of message boxes live in function-local statics, so
 * they last across tests until the program ends. The scoped types save the earlier setting in
 * their constructor and put it back in their destructor, so nested ones unwind in reverse order.
 * Code that redirects the registry changes the environment variable first and resets the registry
 * locations afterwards.
 */
#include "platform/tests/TestSupport.h"

#include "platform/core/DialogHook.h"
#include "platform/core/Locale.h"
#include "platform/registry/Registry.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <utility>

namespace vlxtest {
namespace {

// QTemporaryDir deletes its folder when it is destroyed, so the objects are held here to keep the
// folders on disk.
std::vector<std::unique_ptr<QTemporaryDir>>& tempDirs()
{
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    return dirs;
}

std::vector<ShownMessage>& shownMessages()
{
    static std::vector<ShownMessage> messages;
    return messages;
}

// The button a message box of this style has by default.
int defaultAnswer(uint32_t style)
{
    // The low four bits of the style index a table and bits 8 and 9 pick which one. Style 0x104
    // gives set 4 in the second table, so the answer is IDNO. Sets with fewer than three buttons
    // repeat their last one.
    static const int first[] = {plat::IDOK, plat::IDOK, plat::IDABORT, plat::IDYES, plat::IDYES, plat::IDRETRY};
    static const int second[] = {plat::IDOK, plat::IDCANCEL, plat::IDRETRY, plat::IDNO, plat::IDNO, plat::IDCANCEL};
    static const int third[] = {plat::IDOK, plat::IDCANCEL, plat::IDIGNORE, plat::IDCANCEL, plat::IDNO, plat::IDCANCEL};
    // Clamped to 5 because each table has six entries.
    const unsigned set = std::min(style & 0xFu, 5u);
    switch ((style >> 8) & 0x3) {
    case 1: return second[set];
    case 2: return third[set];
    default: return first[set];
    }
}

} // namespace

std::string MakeTempDir()
{
    auto dir = std::make_unique<QTemporaryDir>();
    std::string path = dir->path().toStdString();
    tempDirs().push_back(std::move(dir));
    return path;
}

// An unreadable file and an empty one give the same result, so a caller cannot tell them apart.
std::string ReadFileText(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    const std::string bytes = ReadFileText(path);
    return {bytes.begin(), bytes.end()};
}

// A short write counts as a failure too. ADD_FAILURE marks the test failed but lets it run on.
void WriteFileBytes(const std::string& path, std::string_view bytes)
{
    QFile file(QString::fromStdString(path));
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes.data(), size) != size)
        ADD_FAILURE() << "could not write " << path;
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    WriteFileBytes(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void IsolateUserSettings()
{
    setenv("VLX_USER_CONFIG_DIR", MakeTempDir().c_str(), 1);
    // The user's data folder holds the default template and scrapbook folders.
    setenv("XDG_DATA_HOME", MakeTempDir().c_str(), 1);
    // Qt's own settings (a file dialog's last folder and column widths) stay out of the
    // user's configuration too.
    setenv("XDG_CONFIG_HOME", MakeTempDir().c_str(), 1);
    // No scanner of the machine reaches a test: SANE loads no backend unless a test names
    // one (scanning tests write their own list before SANE first starts).
    setenv("SANE_CONFIG_DIR", MakeTempDir().c_str(), 1);
    // Must follow the setenv calls, so that locations are looked up again with the new folders in
    // place.
    plat::ResetRegistryLocations();
}

// Installing again replaces both hooks but keeps the messages recorded so far; TakeShownMessages
// clears them.
void InstallDefaultAnswers()
{
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest& request) {
        shownMessages().push_back({request.text, request.caption, request.style});
        return defaultAnswer(request.style);
    });
    plat::SetModalHook([](const plat::ModalRequest&) { return plat::IDCANCEL; });
}

std::vector<ShownMessage> TakeShownMessages() { return std::exchange(shownMessages(), {}); }

ScopedLocale::ScopedLocale(std::optional<uint32_t> lcid) : m_previous(plat::LocaleOverride())
{
    plat::SetLocaleOverride(lcid);
}

ScopedLocale::~ScopedLocale() { plat::SetLocaleOverride(m_previous); }

// Passing nullptr only queries the locale. The name is copied into a string because a later
// setlocale call may overwrite the C library's buffer.
ScopedNumericLocale::ScopedNumericLocale(const char* name) : m_previous(std::setlocale(LC_NUMERIC, nullptr))
{
    // A null result means the locale was refused and the previous one is still in force.
    m_taken = std::setlocale(LC_NUMERIC, name) != nullptr;
}

ScopedNumericLocale::~ScopedNumericLocale() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }

ScopedEmptyClassKeys::ScopedEmptyClassKeys()
{
    // Stays nullopt when the variable was unset, which lets the destructor unset it again instead
    // of setting it to an empty value.
    if (const char* current = std::getenv("VLX_CLASS_KEYS_FILE")) m_previous = current;
    m_file = MakeTempDir() + "/classes.ini";
    setenv("VLX_CLASS_KEYS_FILE", m_file.c_str(), 1);
    plat::ResetRegistryLocations();
}

ScopedEmptyClassKeys::~ScopedEmptyClassKeys()
{
    if (m_previous) setenv("VLX_CLASS_KEYS_FILE", m_previous->c_str(), 1);
    else unsetenv("VLX_CLASS_KEYS_FILE");
    plat::ResetRegistryLocations();
}

std::string TestDataPath(const std::string& name)
{
    const char* base = std::getenv("VLX_TEST_DATA");
    return std::string(base ? base : ".") + "/" + name;
}

QByteArray EncodePicture(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// Patches the font in memory; the installed file is only read.
QByteArray UnlistedFamilyFont()
{
    QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The name table holds the family in single-byte and in UTF-16 records; the new name has
    // the same length, so no offset moves.
    static_assert(sizeof kUnlistedFamily == sizeof "DejaVu Sans");
    QByteArray data = file.readAll();
    data.replace(QByteArray("DejaVu Sans"), QByteArray(kUnlistedFamily));
    // Puts a zero byte before each character, which is big-endian UTF-16 for ASCII text: "De"
    // becomes 00 44 00 65.
    const auto wide = [](const char* name) {
        QByteArray utf16;
        for (const char* c = name; *c; ++c) utf16.append('\0').append(*c);
        return utf16;
    };
    data.replace(wide("DejaVu Sans"), wide(kUnlistedFamily));
    return data;
}

} // namespace vlxtest
