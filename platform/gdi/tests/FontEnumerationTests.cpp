// Which faces are installed, answered from the font database's names without measuring a
// family, agrees with what a listing reports and follows fonts added and removed.
#include "platform/gdi/FontEnumeration.h"
#include "platform/gdi/FontResolver.h"
#include "platform/gdi/GdiContext.h"
#include "platform/tests/TestSupport.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plat {
namespace {

// The font type a listing of the face reports, 0 when it reports nothing.
int ListedType(const char* face)
{
    int listed = 0;
    EnumFontFamilies(nullptr, face, [&](const LogFont& lf, const NewTextMetric&, int type) {
        EXPECT_STREQ(lf.lfFaceName, face); // reported under the name as asked
        listed = type;
        return false;
    });
    return listed;
}

TEST(FontEnumeration, InstalledTypesAgreeWithTheListing)
{
    const struct {
        const char* face;
        int type;
    } cases[] = {
        {"Arial", TRUETYPE_FONTTYPE},        // a compatible name of an installed family
        {"courier new", TRUETYPE_FONTTYPE},  // names compare without regard to case
        {"DejaVu Sans", TRUETYPE_FONTTYPE},  // a family
        {"dejavu serif", TRUETYPE_FONTTYPE}, //
        {"No Such Face 123", 0},
        {"Arial [Some Foundry]", 0}, // a compatible name is one name, never a family with a foundry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        const uint64_t measured = MeasuredFontRecords();
        EXPECT_EQ(InstalledFontType(c.face), c.type);
        EXPECT_EQ(MeasuredFontRecords(), measured);
        EXPECT_EQ(ListedType(c.face), c.type);
        if (!c.type) {
            EXPECT_EQ(MeasuredFontRecords(), measured);
        }
    }
    EXPECT_EQ(InstalledFontType(""), 0);
    EXPECT_EQ(InstalledFontType(nullptr), 0);
}

TEST(FontEnumeration, ListingOneTypeReportsTheListingsFamiliesOfThatType)
{
    // The first families of the full listing that are scalable, in its order.
    std::vector<std::string> listed;
    EnumFontFamilies(nullptr, nullptr, [&](const LogFont& lf, const NewTextMetric&, int type) {
        if (type == TRUETYPE_FONTTYPE) listed.emplace_back(lf.lfFaceName);
        return listed.size() < 5;
    });
    ASSERT_EQ(listed.size(), 5u);
    EXPECT_EQ(listed[0], "Arial");

    std::vector<std::string> ofType;
    const uint64_t measured = MeasuredFontRecords();
    EnumFontFamiliesOfType(nullptr, TRUETYPE_FONTTYPE, [&](const LogFont& lf, const NewTextMetric&, int type) {
        EXPECT_EQ(type, TRUETYPE_FONTTYPE);
        ofType.emplace_back(lf.lfFaceName);
        return ofType.size() < 5;
    });
    EXPECT_EQ(ofType, listed);
    EXPECT_EQ(MeasuredFontRecords() - measured, 5u); // only what it reported

    // A type no family has: nothing reported, nothing measured.
    const uint64_t before = MeasuredFontRecords();
    EXPECT_FALSE(EnumFontFamiliesOfType(nullptr, DEVICE_FONTTYPE, [](auto&&...) { return true; }));
    EXPECT_EQ(MeasuredFontRecords(), before);
}

// A face the resolver draws with a compatible family is installed for the listing too, and
// the reverse; neither finds a face the other does not.
TEST(FontEnumeration, AFaceFoundByTheResolverIsFoundByTheListing)
{
    const char* faces[] = {
        "Arial", "Helvetica", "tahoma", "MS Shell Dlg 2", "System", "Times", "MS Serif", "Fixedsys", "Courier",
        "DejaVu Sans", "No Such Face 123",
    };
    for (const char* face : faces) {
        SCOPED_TRACE(face);
        EXPECT_EQ(IsAvailableFace(face), InstalledFontType(face) != 0);
        EXPECT_EQ(ListedType(face), InstalledFontType(face));
    }
    EXPECT_EQ(InstalledFontType("Helvetica"), TRUETYPE_FONTTYPE);
    // A name that only stands in is found when asked for but not offered in a listing.
    bool offered = false;
    EnumFontFamilies(nullptr, nullptr, [&](const LogFont& lf, const NewTextMetric&, int) {
        offered = offered || std::string(lf.lfFaceName) == "Helvetica";
        return true;
    });
    EXPECT_FALSE(offered);
}

// The full listing is measured once for a font database: the property pages' font lists ask
// for it every time a sheet opens.
TEST(FontEnumeration, TheFullListingIsMeasuredOncePerFontDatabase)
{
    const auto list = [] {
        std::vector<std::string> faces;
        EnumFontFamilies(nullptr, nullptr, [&](const LogFont& lf, const NewTextMetric& tm, int) {
            faces.push_back(std::string(lf.lfFaceName) + " " + std::to_string(tm.tmHeight));
            return true;
        });
        return faces;
    };
    const std::vector<std::string> first = list();
    ASSERT_FALSE(first.empty());
    const uint64_t measured = MeasuredFontRecords();
    EXPECT_EQ(list(), first);
    EXPECT_EQ(MeasuredFontRecords(), measured);
}

TEST(FontEnumeration, InstalledFacesFollowApplicationFontsAddedAndRemoved)
{
    const QByteArray font = vlxtest::UnlistedFamilyFont();
    if (font.isEmpty()) GTEST_SKIP() << "DejaVu Sans is not installed";
    const char* face = vlxtest::kUnlistedFamily;
    ASSERT_EQ(InstalledFontType(face), 0);
    const uint64_t before = FontDatabaseGeneration();

    const int id = QFontDatabase::addApplicationFontFromData(font);
    ASSERT_NE(id, -1);
    EXPECT_NE(FontDatabaseGeneration(), before);
    EXPECT_EQ(InstalledFontType(face), TRUETYPE_FONTTYPE);
    EXPECT_EQ(ListedType(face), TRUETYPE_FONTTYPE);

    ASSERT_TRUE(QFontDatabase::removeApplicationFont(id));
    EXPECT_EQ(InstalledFontType(face), 0);
    EXPECT_EQ(ListedType(face), 0);
}

} // namespace
} // namespace plat
