#include "platform/core/Locale.h"

#include "platform/registry/Registry.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <mutex>
#include <string>

namespace plat {
namespace {

struct NamedLocale {
    const char* name; // language_TERRITORY; the first entry of a language is its default
    uint32_t lcid;
};

constexpr NamedLocale kLocales[] = {
    {"en_US", 1033},  {"en_GB", 2057},       {"en_AU", 3081},  {"en_CA", 4105}, {"en_NZ", 5129}, {"en_IE", 6153},
    {"en_ZA", 7177},  {"en_IN", 16393},      {"en_SG", 18441}, {"de_DE", 1031}, {"de_CH", 2055}, {"de_AT", 3079},
    {"de_LU", 4103},  {"de_LI", 5127},       {"fr_FR", 1036},  {"fr_BE", 2060}, {"fr_CA", 3084}, {"fr_CH", 4108},
    {"fr_LU", 5132},  {"it_IT", 1040},       {"it_CH", 2064},  {"es_ES", 3082}, {"es_MX", 2058}, {"es_AR", 11274},
    {"es_CO", 9226},  {"es_CL", 13322},      {"es_US", 21514}, {"pt_BR", 1046}, {"pt_PT", 2070}, {"nl_NL", 1043},
    {"nl_BE", 2067},  {"da_DK", 1030},       {"nb_NO", 1044},  {"no_NO", 1044}, {"nn_NO", 2068}, {"sv_SE", 1053},
    {"sv_FI", 2077},  {"fi_FI", 1035},       {"is_IS", 1039},  {"ca_ES", 1027}, {"eu_ES", 1069}, {"gl_ES", 1110},
    {"af_ZA", 1078},  {"id_ID", 1057},       {"ms_MY", 1086},  {"pl_PL", 1045}, {"cs_CZ", 1029}, {"sk_SK", 1051},
    {"hu_HU", 1038},  {"sl_SI", 1060},       {"hr_HR", 1050},  {"ro_RO", 1048}, {"sq_AL", 1052}, {"bs_BA", 5146},
    {"sr_RS", 10266}, {"sr_RS@latin", 9242}, {"ru_RU", 1049},  {"uk_UA", 1058}, {"bg_BG", 1026}, {"be_BY", 1059},
    {"mk_MK", 1071},  {"kk_KZ", 1087},       {"el_GR", 1032},  {"tr_TR", 1055}, {"he_IL", 1037}, {"ar_SA", 1025},
    {"ar_EG", 3073},  {"fa_IR", 1065},       {"ur_PK", 1056},  {"et_EE", 1061}, {"lv_LV", 1062}, {"lt_LT", 1063},
    {"vi_VN", 1066},  {"th_TH", 1054},       {"ja_JP", 1041},  {"ko_KR", 1042}, {"zh_CN", 2052}, {"zh_SG", 4100},
    {"zh_TW", 1028},  {"zh_HK", 3076},       {"zh_MO", 5124},
};

// 0 when no override is set.
std::atomic<uint32_t> testOverride{0};

std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The locale id the user's settings name, if any: a number, or a locale name.
std::optional<uint32_t> settingOverride()
{
    const auto key = RegistryKey::Open(Hive::CurrentUser, kProductKey);
    if (!key) return std::nullopt;
    if (const auto value = key->GetDword("LocaleOverride"); value && *value != 0) return *value;
    if (const auto text = key->GetString("LocaleOverride"); text && !text->empty()) {
        char* end = nullptr;
        const unsigned long number = std::strtoul(text->c_str(), &end, 0);
        if (end && *end == '\0' && number != 0 && number <= 0xFFFFFFFFul) return static_cast<uint32_t>(number);
        return LocaleFromName(*text);
    }
    return std::nullopt;
}

const char* environmentLocale()
{
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

// The locale the environment names. Parsing the name walks the locale table, so it is
// parsed again only when the variables name another locale than last time (tests and
// hosts may change them at any moment).
uint32_t parsedEnvironmentLocale()
{
    static std::mutex mutex;
    static std::string parsedName;
    static uint32_t parsedLocale = LOCALE_EN_US; // what the empty name means
    const std::string_view name = environmentLocale();
    std::lock_guard lock(mutex);
    if (name != parsedName) {
        parsedLocale = LocaleFromName(name);
        parsedName = name;
    }
    return parsedLocale;
}

} // namespace

uint32_t LocaleFromName(std::string_view posixName)
{
    // "de_DE.UTF-8@euro": language, territory, code set, modifier.
    const size_t modifierAt = posixName.find('@');
    const std::string modifier = modifierAt == std::string_view::npos ? "" : lower(posixName.substr(modifierAt));
    std::string name = lower(posixName.substr(0, std::min(posixName.find('.'), modifierAt)));
    std::replace(name.begin(), name.end(), '-', '_');
    if (name.empty() || name == "c" || name == "posix") return LOCALE_EN_US;

    for (const bool withModifier : {true, false}) {
        for (const NamedLocale& entry : kLocales)
            if (lower(entry.name) == (withModifier ? name + modifier : name)) return entry.lcid;
    }
    // An unknown territory (or none): the language's first locale.
    const std::string language = name.substr(0, name.find('_'));
    for (const NamedLocale& entry : kLocales) {
        const std::string_view entryName(entry.name);
        if (lower(entryName.substr(0, entryName.find('_'))) == language) return entry.lcid;
    }
    return LOCALE_EN_US;
}

std::string_view LocaleName(uint32_t lcid)
{
    for (const NamedLocale& entry : kLocales)
        if (entry.lcid == lcid) return entry.name;
    return "en_US";
}

uint32_t SystemLocale()
{
    if (const uint32_t fixed = testOverride.load()) return fixed;
    // Text conversions ask for every string; the settings file is read again only after this
    // process wrote to the registry or a second has passed (another process's change).
    struct Cached {
        std::optional<uint32_t> setting;
        uint64_t generation = 0;
        std::chrono::steady_clock::time_point readAt;
        bool valid = false;
    };
    static std::mutex mutex;
    static Cached cached;
    std::optional<uint32_t> setting;
    {
        std::lock_guard lock(mutex);
        const auto now = std::chrono::steady_clock::now();
        const uint64_t generation = RegistryGeneration();
        if (!cached.valid || cached.generation != generation || now - cached.readAt >= std::chrono::seconds(1))
            cached = {settingOverride(), generation, now, true};
        setting = cached.setting;
    }
    if (setting) return *setting;
    return parsedEnvironmentLocale();
}

void SetLocaleOverride(std::optional<uint32_t> lcid) { testOverride.store(lcid.value_or(0)); }

std::optional<uint32_t> LocaleOverride()
{
    const uint32_t fixed = testOverride.load();
    return fixed ? std::optional<uint32_t>(fixed) : std::nullopt;
}

void UseCNumericConversions() { std::setlocale(LC_NUMERIC, "C"); }

} // namespace plat
