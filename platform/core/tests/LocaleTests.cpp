/*
 * Checks how locale names map to numeric ids and how SystemLocale and SystemCodePage find the
 * current one. The expected order is a ScopedLocale override, the LocaleOverride registry value,
 * LC_ALL, LANG and at last 1033. The fixture saves the two variables, clears the registry key on
 * both sides of a test and suspends the test programs' fixed locale, so that the environment can
 * decide.
 */
#include "platform/core/Locale.h"
#include "platform/core/CodePage.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace plat;

namespace {

const char* const kVellumixKey = "SOFTWARE\\Karvatek Inc\\Vellumix";

// Sets the locale variables for one test and puts the old values back afterwards.
class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"LC_ALL", "LANG"}) {
            const char* value = std::getenv(name);
            // The value is copied because a later setenv may invalidate what getenv returned.
            // Unset is kept apart from empty so that TearDown can restore either.
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        // A LocaleOverride left in the key would outrank the variables under test.
        RegistryKey::DeleteTree(Hive::CurrentUser, kVellumixKey);
    }
    void TearDown() override
    {
        for (const auto& [name, value] : m_saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        RegistryKey::DeleteTree(Hive::CurrentUser, kVellumixKey);
    }
    // Null removes a variable, while "" sets it to an empty value.
    static void Set(const char* allValue, const char* langValue)
    {
        allValue ? setenv("LC_ALL", allValue, 1) : unsetenv("LC_ALL");
        langValue ? setenv("LANG", langValue, 1) : unsetenv("LANG");
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
    // As a member it is in force before SetUp runs and until after TearDown.
    vlxtest::ScopedLocale m_environmentDecides{std::nullopt};
};

} // namespace

TEST(LocaleFromName, CommonNamesAndFallbacks)
{
    // Case and the choice of hyphen or underscore do not matter. An unlisted region falls back to
    // its language, as de_BE to 1031, and an unknown language to 1033. The suffix @latin changes
    // the answer, @euro does not.
    const std::pair<const char*, uint32_t> cases[] = {
        {"en_US.UTF-8", 1033}, {"en_GB.UTF-8", 2057}, {"de_DE.UTF-8", 1031},   {"de_DE@euro", 1031},
        {"fr_FR", 1036},       {"ja_JP.eucJP", 1041}, {"zh_CN.GB18030", 2052}, {"zh_TW.UTF-8", 1028},
        {"ko_KR.UTF-8", 1042}, {"pt_BR", 1046},       {"sr_RS", 10266},        {"sr_RS@latin", 9242},
        {"en-AU", 3081},       {"DE_at", 3079},       {"de_BE", 1031},         {"de", 1031},
        {"C", 1033},           {"POSIX", 1033},       {"C.UTF-8", 1033},       {"", 1033},
        {"xx_YY", 1033},
    };
    for (const auto& [name, lcid] : cases) EXPECT_EQ(LocaleFromName(name), lcid) << name;
}

TEST_F(LocaleEnvironment, LcAllWinsOverLang)
{
    Set(nullptr, "de_DE.UTF-8");
    EXPECT_EQ(SystemLocale(), 1031u);
    Set("ja_JP.UTF-8", "de_DE.UTF-8");
    EXPECT_EQ(SystemLocale(), 1041u);
    Set("", "fr_FR.UTF-8"); // an empty variable counts as unset
    EXPECT_EQ(SystemLocale(), 1036u);
    Set(nullptr, nullptr);
    EXPECT_EQ(SystemLocale(), 1033u);
}

TEST_F(LocaleEnvironment, EveryChangeOfTheVariablesIsSeenByTheNextCall)
{
    // Names of one length, and a return to an earlier name, so that a remembered answer
    // cannot pass for a fresh one.
    const std::pair<const char*, uint32_t> steps[] = {
        {"ja_JP", 932}, {"ru_RU", 1251}, {"ja_JP", 932}, {"de_DE", 1252}, {"el_GR", 1253}, {"", 1252},
    };
    for (const auto& [name, codePage] : steps) {
        Set(nullptr, name);
        EXPECT_EQ(SystemCodePage(), codePage) << name;
        // The repeated call must agree with the first, also when its answer was remembered.
        EXPECT_EQ(SystemCodePage(), codePage) << name;
    }
    Set("ko_KR.UTF-8", "ja_JP");
    EXPECT_EQ(SystemCodePage(), 949u);
    // Removing LC_ALL must bring LANG back, although LANG itself has not changed.
    Set(nullptr, "ja_JP");
    EXPECT_EQ(SystemCodePage(), 932u);
}

TEST_F(LocaleEnvironment, SettingAndTestOverride)
{
    // The environment says 1033, so the differing answers below come from the setting or the
    // override.
    Set(nullptr, "en_US.UTF-8");
    const auto key = RegistryKey::Create(Hive::CurrentUser, kVellumixKey);
    key->SetDword("LocaleOverride", 1041);
    EXPECT_EQ(SystemLocale(), 1041u);
    key->SetString("LocaleOverride", "fr_FR");
    EXPECT_EQ(SystemLocale(), 1036u);
    // A string of digits is taken as the id itself, not as a locale name.
    key->SetString("LocaleOverride", "2052");
    EXPECT_EQ(SystemLocale(), 2052u);

    {
        // The override wins although the registry still says 2052.
        vlxtest::ScopedLocale fixed(1031);
        EXPECT_EQ(SystemLocale(), 1031u);
    }
    key->DeleteValue("LocaleOverride");
    // With the value gone, LANG decides again.
    EXPECT_EQ(SystemLocale(), 1033u);
}
