// What a field without a number format stores of the text typed into it: as typed, unless a
// formula computes with the field; then a number written the user's way is stored the way
// formulas read numbers everywhere, and other text stays as typed.
#include "objects/api/TextFormat.h"
#include "objects/text/FieldValue.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr uint32_t kGerman = 1031;
constexpr uint32_t kEnglish = 1033;
constexpr uint32_t kArabicEgypt = 3073;

TEST(TypedFieldValue, AFieldThatFormulasComputeWithStoresNumbersTheStoredWayAndOtherTextAsTyped)
{
    const struct {
        uint32_t lcid;
        const char* typed;
        bool readAsNumber;
        const char* stored;
    } cases[] = {
        {kArabicEgypt, "\u0663\u066B\u0661\u0664", true, "3.14"},
        {kArabicEgypt, "2.5", true, "2.5"},
        {kArabicEgypt, "\u0661\u0660", true, "10"},
        {kGerman, "3,14", true, "3.14"},
        {kGerman, "1.234,5", true, "1234.5"},
        {kGerman, "3.14", true, "3.14"}, // already the stored way, read so everywhere
        {kGerman, "007", true, "007"},
        {kGerman, "1.2.3", true, "1.2.3"},
        {kGerman, "Meier", true, "Meier"},
        {kGerman, "", true, ""},
        {kEnglish, "3,14", true, "3,14"}, // no English number: kept, and the user is told
        {kGerman, "3,14", false, "3,14"}, // no formula computes with it
        {kArabicEgypt, "\u0661\u0660", false, "\u0661\u0660"},
    };
    const NumberFormat plain{};
    for (const auto& c : cases) {
        const vlxtest::ScopedLocale language(c.lcid);
        EXPECT_EQ(TypedFieldValue(c.typed, plain, c.readAsNumber), std::optional<std::string>(c.stored))
            << c.lcid << " " << c.typed << " " << c.readAsNumber;
    }
}

TEST(TypedFieldValue, AStoredNumberIsOfferedAgainTheUsersWayOnlyWhereFormulasComputeWithIt)
{
    const vlxtest::ScopedLocale german(kGerman);
    const NumberFormat plain{};
    EXPECT_EQ(FieldEditText("3.14", plain, true), "3,14");
    EXPECT_EQ(FieldEditText("1.2.3", plain, true), "1.2.3");
    EXPECT_EQ(FieldEditText("3.14", plain, false), "3.14");
}

} // namespace
