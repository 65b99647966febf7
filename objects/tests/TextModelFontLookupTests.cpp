// The paragraph model's font lookup: a face no family has falls back exactly as a search
// through the family listings finds, and finding it measures no family it does not use.
#include "objects/text/CZeltEdit.h"
#include "objects/text/TextModelLayout.h"
#include "platform/gdi/FontEnumeration.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace formtest {
namespace {

// Builds a 10 point format that differs from the defaults just in face and type. A name too long
// for the face field is cut.
RunFormat FormatOf(const char* face, int32_t fontType)
{
    RunFormat format;
    std::strncpy(format.face, face, sizeof format.face - 1);
    format.fontType = fontType;
    format.points = 10;
    return format;
}

// What a search ends with: the font record, and the face and type it settled on, which can differ
// from those asked for.
struct Lookup {
    textmodel::InstalledFont font;
    std::string face;
    int32_t fontType = 0;
};

// The search done literally with the family listings: the face with the wanted type, then
// with 4, 1 and 2, then the fallback's face and type.
Lookup ListedSearch(const RunFormat& fallback, std::string face, int32_t fontType)
{
    // Takes the first listed record of the wanted type; returning false from the callback ends the
    // listing there. When no record matches, found is left as it was, so the same variable can go
    // through several attempts.
    const auto enumerate = [](const std::string& name, int32_t type, textmodel::InstalledFont& found) {
        plat::EnumFontFamilies(nullptr, name.c_str(),
                               [&](const plat::LogFont& lf, const plat::NewTextMetric& tm, int t) {
                                   if (t != type) return true;
                                   found = {lf, tm, true};
                                   return false;
                               });
        return found.found;
    };
    textmodel::InstalledFont found;
    if (enumerate(face, fontType, found)) return {found, face, fontType};
    // The wanted type is skipped because it has just been tried. Asking for "arial" as raster
    // fails there and succeeds here as scalable; the answer keeps the spelling "arial" and changes
    // just the type.
    for (const int32_t type : {kFontTypeScalable, kFontTypeRaster, kFontTypeDevice})
        if (type != fontType && enumerate(face, type, found)) return {found, face, type};
    // The fallback is tried with its own type alone, without going through the other types. Its
    // face and type are reported even when that fails too, with the font marked as not found.
    face = fallback.face;
    enumerate(face, fallback.fontType, found);
    return {found, face, fallback.fontType};
}

// FindInstalledFont writes the face and type it settled on back into its arguments, so the
// question is first copied into the result and overwritten there.
Lookup Find(const RunFormat& fallback, const char* face, int32_t fontType)
{
    Lookup result{{}, face, fontType};
    result.font = textmodel::FindInstalledFont(fallback, result.face, result.fontType);
    return result;
}

// A face and type to look for, and the fallback to use when no type of that face is installed.
struct Question {
    const char* face;
    int32_t fontType;
    const char* fallbackFace;
    int32_t fallbackType;
};

TEST(TextModelFontLookup, FacesFallBackAsTheListingsFind)
{
    // "Missing Face A" comes back with several fallbacks on purpose: an answer remembered by face
    // and type alone would return Arial again where the fallback is "Missing Face B".
    const Question questions[] = {
        {"Arial", kFontTypeScalable, "Arial", kFontTypeScalable},
        {"arial", kFontTypeRaster, "Arial", kFontTypeScalable}, // installed with another type
        {"DejaVu Serif", kFontTypeScalable, "Arial", kFontTypeScalable},
        {"Missing Face A", kFontTypeScalable, "Arial", kFontTypeScalable},
        {"Missing Face A", kFontTypeDevice, "Times New Roman", kFontTypeRaster}, // fallback lacks the type
        {"Missing Face A", kFontTypeScalable, "", kFontTypeRaster},
        {"Missing Face A", kFontTypeScalable, "Missing Face B", kFontTypeScalable},
        {"", kFontTypeScalable, "Arial", kFontTypeScalable}, // no name: the first family listed
        {"", kFontTypeRaster, "Arial", kFontTypeScalable},
        {"", 0, "", 0},
    };
    for (const Question& q : questions) {
        SCOPED_TRACE(std::string(q.face) + "/" + std::to_string(q.fontType) + " -> " + q.fallbackFace + "/" +
                     std::to_string(q.fallbackType));
        const RunFormat fallback = FormatOf(q.fallbackFace, q.fallbackType);
        const Lookup expected = ListedSearch(fallback, q.face, q.fontType);
        for (int ask = 0; ask < 2; ++ask) { // the second answer is the remembered one
            const Lookup found = Find(fallback, q.face, q.fontType);
            EXPECT_EQ(found.face, expected.face);
            EXPECT_EQ(found.fontType, expected.fontType);
            // Stops the test on a mismatch, as comparing the records makes sense only when both
            // searches agree on whether there is a font.
            ASSERT_EQ(found.font.found, expected.font.found);
            // Without a font there are no records to compare; the face and type have been checked
            // by now.
            if (!expected.font.found) continue;
            // The records are compared byte for byte, so a difference in any field fails, not just
            // one in the name or size.
            EXPECT_EQ(std::memcmp(&found.font.font, &expected.font.font, sizeof found.font.font), 0);
            EXPECT_EQ(std::memcmp(&found.font.metrics, &expected.font.metrics, sizeof found.font.metrics), 0);
        }
    }
}

TEST(TextModelFontLookup, FindingAFaceMeasuresNoFamilyItDoesNotUse)
{
    // Questions not asked before in this program: no remembered answer hides the search.
    const struct {
        Question question;
        uint64_t measured; // font records the search may measure
    } cases[] = {
        {{"Unlisted Face 1", kFontTypeScalable, "Unlisted Face 2", kFontTypeScalable}, 0},
        {{"Unlisted Face 3", kFontTypeScalable, "Unlisted Face 4", kFontTypeDevice}, 0},
        {{"Unlisted Face 5", kFontTypeScalable, "", kFontTypeRaster}, 0}, // no family is raster
        {{"Unlisted Face 6", kFontTypeDevice, "Arial", kFontTypeScalable}, 1},
        {{"", kFontTypeDevice, "Unlisted Face 7", kFontTypeScalable}, 1}, // the first scalable family
    };
    for (const auto& c : cases) {
        const Question& q = c.question;
        SCOPED_TRACE(std::string(q.face) + " -> " + q.fallbackFace);
        // The counter runs on through the whole program, so the cost of one search is the
        // difference around it. The limit is an upper bound: a search that measures nothing passes
        // where 1 is allowed.
        const uint64_t before = plat::MeasuredFontRecords();
        Find(FormatOf(q.fallbackFace, q.fallbackType), q.face, q.fontType);
        EXPECT_LE(plat::MeasuredFontRecords() - before, c.measured);
    }
}

TEST(TextModelFontLookup, ARunInAMissingFaceMeasuresAsItsFallback)
{
    // Character formatting has to be on for a run to be measured in its own face. The default
    // format serves as the fallback, so the missing face should come out as Times New Roman.
    TextLayoutSettings settings;
    settings.characterFormatting = 1;
    settings.defaultFormat = FormatOf("Times New Roman", kFontTypeScalable);
    const auto measured = [&](const char* face) {
        TextParagraph* paragraph = textmodel::NewParagraph();
        paragraph->text = "Wide and narrow: WiW";
        paragraph->firstRun->end = static_cast<int32_t>(paragraph->text.size());
        paragraph->firstRun->format = FormatOf(face, kFontTypeScalable);
        textmodel::MeasureRun(*paragraph, *paragraph->firstRun, settings);
        // The run is copied before the model is freed. The copy's widths and sizes stay usable,
        // but its links to other runs must not be followed.
        const TextRun run = *paragraph->firstRun;
        CZeltEdit::FreeModel(&paragraph);
        return run;
    };
    const TextRun missing = measured("Missing Face Q");
    const TextRun fallback = measured("Times New Roman");
    // Widths are compared as a whole map, so both the set of characters measured and their ratios
    // must agree.
    EXPECT_EQ(missing.widths, fallback.widths);
    EXPECT_EQ(missing.averageWidthRatio, fallback.averageWidthRatio);
    EXPECT_EQ(missing.overhangRatio, fallback.overhangRatio);
    EXPECT_EQ(missing.lineHeight, fallback.lineHeight);
    EXPECT_EQ(missing.ascent, fallback.ascent);
    EXPECT_NE(measured("Courier New").widths, fallback.widths); // the comparison can tell faces apart
}

} // namespace
} // namespace formtest
