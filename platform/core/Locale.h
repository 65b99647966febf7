#pragma once
// The system default locale id (LCID): from the environment (LC_ALL, then LANG),
// overridden by the registry value "LocaleOverride" under
// "SOFTWARE\Karvatek Inc\Vellumix", or by a test.

#include <cstdint>
#include <optional>
#include <string_view>

namespace plat {

constexpr uint32_t LOCALE_EN_US = 1033;
constexpr uint32_t LOCALE_JA_JP = 1041;

// The system default locale id (what the Parts call the system default LCID).
uint32_t SystemLocale();
// The locale id of a POSIX locale name ("de_DE.UTF-8", "ja_JP", "C"); 1033 for C, POSIX,
// empty and unknown names.
uint32_t LocaleFromName(std::string_view posixName);
// The POSIX name of a locale id ("de_DE" for 1031); "en_US" for an id it does not know.
std::string_view LocaleName(uint32_t lcid);
// Fixes the system locale for tests (nullopt returns to the environment and settings).
void SetLocaleOverride(std::optional<uint32_t> lcid);
std::optional<uint32_t> LocaleOverride();

// Puts the C library's numeric conversions (strtod, printf's %f, streams) back to the C
// form after Qt's application object took them from the environment: files, exports and
// stored texts are written and read with ".", whatever the user's language. Dialogs show
// numbers the user's way through QLocale. Call right after the application object is made.
void UseCNumericConversions();

} // namespace plat
