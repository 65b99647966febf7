/*
 * Checks the installed face look-up against a direct walk through the platform's family listing.
 * ListedFace works out the expected answer afresh, and SameFace compares it with what
 * LookUpInstalledFace returns, on the first call and on a repeated one. The last test changes the
 * process-wide Qt font database and expects both the answers and the generation number to follow.
 */
#include "objects/text/InstalledFaces.h"
#include "platform/gdi/FontEnumeration.h"
#include "platform/tests/TestSupport.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

constexpr int kScalable = plat::TRUETYPE_FONTTYPE;
constexpr int kRaster = plat::RASTER_FONTTYPE;

// The answer straight from the family listing: the regular style, else the first one.
std::optional<plat::LogFont> ListedFace(const char* face, int fontType)
{
    std::optional<plat::LogFont> chosen;
    // Returning true goes on to the next font and false ends the listing. For bold, regular,
    // italic of the wanted type, bold is kept first, regular replaces it and the walk stops before
    // italic.
    plat::EnumFontFamilies(nullptr, face, [&](const plat::LogFont& font, const plat::NewTextMetric&, int type) {
        if (type != fontType) return true;
        const bool regular = font.lfWeight == plat::FW_NORMAL && !font.lfItalic;
        if (!chosen || regular) chosen = font;
        return !regular;
    });
    return chosen;
}

// Two missing faces count as the same. Otherwise all bytes are compared, so what follows the end
// of the face name has to match as well.
bool SameFace(const std::optional<plat::LogFont>& a, const std::optional<plat::LogFont>& b)
{
    if (a.has_value() != b.has_value()) return false;
    return !a || std::memcmp(&*a, &*b, sizeof *a) == 0;
}

TEST(InstalledFaces, RepeatedLookUpsGiveTheListingsAnswer)
{
    const struct {
        const char* face;
        int fontType;
        bool installed;
    } cases[] = {
        {"Arial", kScalable, true},       // an alias of an installed family
        {"arial", kScalable, true},       // reported under the name as asked
        {"DejaVu Sans", kScalable, true}, // a family with several styles
        {"Arial", kRaster, false},        // installed, but not with that type
        {"No Such Face 123", kScalable, false},
        {"", kScalable, true}, // no name: the first family listed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        const std::optional<plat::LogFont> first = textfaces::LookUpInstalledFace(c.face, c.fontType);
        EXPECT_EQ(first.has_value(), c.installed);
        EXPECT_TRUE(SameFace(first, textfaces::LookUpInstalledFace(c.face, c.fontType)));
        EXPECT_TRUE(SameFace(first, ListedFace(c.face, c.fontType)));
        // With an empty name the answer is whichever family is listed first, so its name and style
        // cannot be foretold.
        if (first && *c.face) {
            EXPECT_STREQ(first->lfFaceName, c.face);
            EXPECT_EQ(first->lfWeight, plat::FW_NORMAL);
            EXPECT_EQ(first->lfItalic, 0);
        }
    }
}

TEST(InstalledFaces, AnswersFollowFontsAddedAndRemoved)
{
    const QByteArray font = vlxtest::UnlistedFamilyFont();
    if (font.isEmpty()) GTEST_SKIP() << "DejaVu Sans is not installed";
    const char* face = vlxtest::kUnlistedFamily;
    // Asked before the font is added, so that a remembered "not installed" would make the later
    // look-up fail.
    ASSERT_FALSE(textfaces::LookUpInstalledFace(face, kScalable));
    const uint64_t before = textfaces::FontDatabaseGeneration();

    const int id = QFontDatabase::addApplicationFontFromData(font);
    ASSERT_NE(id, -1);
    EXPECT_NE(textfaces::FontDatabaseGeneration(), before);
    const std::optional<plat::LogFont> added = textfaces::LookUpInstalledFace(face, kScalable);
    ASSERT_TRUE(added);
    EXPECT_STREQ(added->lfFaceName, face);
    EXPECT_TRUE(SameFace(added, ListedFace(face, kScalable)));

    ASSERT_TRUE(QFontDatabase::removeApplicationFont(id));
    EXPECT_FALSE(textfaces::LookUpInstalledFace(face, kScalable));
}

} // namespace
