/*
 * Checks which face and font type a run gets when RTF with font tables is parsed. RunFaces parses
 * a string into a model, lists the runs in order with a space between them, and frees the model
 * before it returns. The test compares that line with the expected one for each case.
 */
#include "objects/text/CZeltEdit.h"
#include "objects/text/TextModel.h"
#include "objects/text/TextModelRtfReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Each run as "text:face/type".
std::string RunFaces(const std::string& rtf)
{
    TextLayoutSettings settings;
    std::strcpy(settings.defaultFormat.face, "Arial");
    settings.frame = {0, 0, 20000, 20000};
    TextParagraph* model = nullptr;
    // An EXPECT macro, since gtest's ASSERT macros return without a value and would not compile in
    // a function that returns a string.
    EXPECT_EQ(ParseRtfText(rtf, &model, settings), kRtfParseOk) << rtf;
    std::string out;
    for (const TextParagraph* paragraph = model; paragraph; paragraph = paragraph->next)
        for (const TextRun* run = paragraph->firstRun; run; run = run->next)
            out += (out.empty() ? "" : " ") + paragraph->text.substr(run->start, run->end - run->start) + ":" +
                   run->format.face + "/" + std::to_string(run->format.fontType);
    CZeltEdit::FreeModel(&model);
    return out;
}

} // namespace

// A font number keeps its first entry, also against a later table; names take \u characters
// and are cut to the bytes a run's face holds, never inside a character.
TEST(TextModelRtfTables, RunsTakeTheirFacesFromTheTables)
{
    const std::string raster = std::to_string(kFontTypeRaster);
    const std::string scalable = std::to_string(kFontTypeScalable);
    const struct {
        const char* name;
        std::string rtf;
        std::string runs;
    } cases[] = {
        {"a later table",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 a{\\fonttbl{\\f0 Times New Roman;}{\\f1 Courier New;}}\\f0 b\\f1 c}",
         "ab:Arial/" + scalable + " c:Courier New/" + scalable},
        {"\\u in a name", "{\\rtf1{\\fonttbl{\\f0\\fcharset134 \\uc1\\u23435?\\u20307?;}}\\f0 a}",
         "a:\xE5\xAE\x8B\xE4\xBD\x93/" + scalable},
        {"a long name", "{\\rtf1{\\fonttbl{\\f0 " + std::string(30, 'N') + "\\u233?;}}\\f0 a}",
         "a:" + std::string(30, 'N') + "/" + scalable},
        {"font types", "{\\rtf1{\\fonttbl{\\f0{\\*\\fontemb\\ftnil}System;}{\\f1\\fttruetype Arial;}}\\f0 a\\f1 b}",
         "a:System/" + raster + " b:Arial/" + scalable},
    };
    for (const auto& c : cases) EXPECT_EQ(RunFaces(c.rtf), c.runs) << c.name;
}
