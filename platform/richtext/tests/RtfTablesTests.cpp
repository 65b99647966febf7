#include "platform/richtext/RtfKeywords.h"
#include "platform/richtext/RtfTables.h"
#include "platform/richtext/RtfTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace plat;

namespace {

// A font as "number/family/pitch/charset:name", its name decoded with the Windows Latin 1
// page as the document's.
std::string Describe(const RtfFontEntry& font)
{
    return std::to_string(font.number) + "/" + std::to_string(font.family) + "/" + std::to_string(font.pitch) + "/" +
           std::to_string(font.charset) + ":" + RtfFontNameUtf8(font, 1252);
}

std::string Describe(const RtfColourEntry& colour)
{
    if (colour.automatic) return "auto";
    return std::to_string(colour.red) + "," + std::to_string(colour.green) + "," + std::to_string(colour.blue);
}

template <class Entries>
std::string List(const Entries& entries)
{
    std::string out;
    for (const auto& entry : entries) out += (out.empty() ? "" : " ") + Describe(entry);
    return out;
}

} // namespace

TEST(RtfTables, ReadsTheFontAndColourTables)
{
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff2{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Arial;}\r\n"
        "{\\f2\\froman{\\*\\panose 0202}Times \\'e9;}{\\f5\\fcharset204 \\'c0\\'c1}"
        "\\f7 Bare;}{\\colortbl ;\\red255\\green0\\blue0;\\red300\\blue-4;;}"
        "{\\fonttbl{\\f9 Second;}}\\f2 text\\par}";
    const RtfTables tables = ReadRtfTables(rtf, 200);
    // An entry's bytes decode in its own character set: 204 is Cyrillic, whatever the page.
    EXPECT_EQ(List(tables.fonts),
              "0/32/2/0:Arial 2/16/-1/-1:Times \xC3\xA9 5/-1/-1/204:\xD0\x90\xD0\x91 7/-1/-1/-1:Bare");
    EXPECT_EQ(List(tables.colours), "auto 255,0,0 255,0,0 auto");
    EXPECT_EQ(tables.codePage, 1251u);
    EXPECT_EQ(tables.defaultFont, 2);
    EXPECT_TRUE(tables.fontTableOwnsGroup);
    EXPECT_EQ(rtf.substr(tables.fontTable.open, tables.fontTable.end - tables.fontTable.open).back(), '}');
    ASSERT_EQ(tables.fontGroups.size(), 3u);
    EXPECT_EQ(rtf.substr(tables.fontGroups[2].open, tables.fontGroups[2].end - tables.fontGroups[2].open),
              "{\\f5\\fcharset204 \\'c0\\'c1}");
    EXPECT_EQ(tables.fontTableStray, rtf.find("\\f7"));
}

TEST(RtfTables, MissingOrOpenTablesAreSaid)
{
    const struct {
        const char* rtf;
        bool fontTable, fontClosed, colourTable, colourClosed;
    } cases[] = {
        {"{\\rtf1 text}", false, false, false, false},
        {"{\\rtf1{\\fonttbl{\\f0 A;}", true, false, false, false},
        {"{\\rtf1{\\fonttbl{\\f0 A;}}{\\colortbl;\\red1;", true, true, true, false},
        // Damage ends reading where it stands.
        {"{\\rtf1{\\fonttbl{\\f0 A\\'zz;}}{\\colortbl;}}", true, false, false, false},
    };
    for (const auto& c : cases) {
        const RtfTables tables = ReadRtfTables(c.rtf, 200);
        EXPECT_EQ(tables.fontTable.open != RtfTables::npos, c.fontTable) << c.rtf;
        EXPECT_EQ(tables.fontTable.end != RtfTables::npos, c.fontClosed) << c.rtf;
        EXPECT_EQ(tables.colourTable.open != RtfTables::npos, c.colourTable) << c.rtf;
        EXPECT_EQ(tables.colourTable.end != RtfTables::npos, c.colourClosed) << c.rtf;
    }
}

// Plain bytes outside ASCII are UTF-8 in a UTF-8 text and code-page bytes otherwise, where
// they decode together with the escaped bytes that follow them.
TEST(RtfTables, PlainBytesOfANameFollowTheText)
{
    const std::string utf8 = "{\\rtf1{\\fonttbl{\\f0\\fcharset128 \xC3\xA9 \\'82\\'a0;}}}";
    EXPECT_EQ(RtfFontNameUtf8(ReadRtfTables(utf8, 200, {.plainIsUtf8 = true}).fonts.at(0), 1252),
              "\xC3\xA9 \xE3\x81\x82");
    const std::string bytes = "{\\rtf1{\\fonttbl{\\f0\\fcharset128 \x82\\'a0 \\'82\\'a0;}}}";
    EXPECT_EQ(RtfFontNameUtf8(ReadRtfTables(bytes, 200, {.plainIsUtf8 = false}).fonts.at(0), 1252),
              "\xE3\x81\x82 \xE3\x81\x82");
}

TEST(RtfKeywords, NamesHaveOneIdAndKind)
{
    const struct {
        const char* name;
        RtfWord id;
        RtfWordKind kind;
    } cases[] = {
        {"b", RtfWord::Bold, RtfWordKind::Flag},
        {"fs", RtfWord::FontSize, RtfWordKind::Value},
        {"fonttbl", RtfWord::FontTable, RtfWordKind::Destination},
        {"emdash", RtfWord::EmDash, RtfWordKind::Symbol},
        {"{", RtfWord::OpenBrace, RtfWordKind::Symbol},
        {"\n", RtfWord::EscapedLineEnd, RtfWordKind::Flag},
        {"\r", RtfWord::EscapedLineEnd, RtfWordKind::Flag},
        {"*", RtfWord::OptionalDestination, RtfWordKind::Destination},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindRtfWord(c.name).id, c.id) << c.name;
        EXPECT_EQ(FindRtfWord(c.name).kind, c.kind) << c.name;
    }
    for (const char* unknown : {"", "bx", "B", "fonttb", "colortbls"})
        EXPECT_EQ(FindRtfWord(unknown).id, RtfWord::Unknown) << unknown;
}

namespace {

// Feeds the tables as a reader of text does: \uN comes as a character, its fallback skipped.
RtfTables ReadAsText(std::string_view rtf, RtfTableOptions options)
{
    RtfTokenizer tokens(rtf);
    RtfTableReader reader(options);
    for (RtfToken token = tokens.Next(); token.kind != RtfToken::End && token.kind != RtfToken::Error;
         token = tokens.Next())
        reader.Take(token);
    return reader.TakeTables();
}

// Each entry as "number:name", "-:name" for one without \f; the font type when it has one.
std::string Fonts(const RtfTables& tables, const RtfFontNameRules& rules)
{
    std::string out;
    for (const RtfFontEntry& font : tables.fonts) {
        out += (out.empty() ? "" : " ") + (font.numbered ? std::to_string(font.number) : std::string("-")) + ":" +
               RtfFontNameUtf8(font, rules);
        if (font.trueType >= 0) out += "/t" + std::to_string(font.trueType);
    }
    return out;
}

} // namespace

// The rich-text control and the paragraph model read the same tables by different rules:
// the control reads names in the document's code page and keeps them whole; the model reads
// them in the system's page, which the ANSI set also means, and cuts them to a run's face.
// Both read every table and take \uN in names; the model's colours count from \red.
TEST(RtfTables, EachReadersRulesForTheSameTables)
{
    const RtfTableOptions control{.plainIsUtf8 = false, .everyTable = true};
    const RtfTableOptions model{.plainIsUtf8 = false, .everyTable = true, .coloursFromRed = true};
    const RtfFontNameRules controlNames{.documentCodePage = 1251};
    const RtfFontNameRules modelNames{.documentCodePage = 1251, .ansiIsDocumentPage = true, .maxBytes = 31};
    const struct {
        const char* name;
        std::string rtf;
        std::string controlFonts, modelFonts, controlColours, modelColours;
    } cases[] = {
        {"a later table follows the earlier one",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}x"
         "{\\fonttbl{\\f0 Times New Roman;}}{\\colortbl;\\red0\\green128\\blue0;}}",
         "0:Arial 1:Courier New 0:Times New Roman", "0:Arial 1:Courier New 0:Times New Roman",
         "auto 255,0,0 auto 0,128,0", "255,0,0 0,128,0"},
        {"\\u in names, a surrogate pair and a lone half",
         "{\\rtf1{\\fonttbl{\\f0\\fcharset134 \\uc1\\u23435?\\u20307?;}{\\f1 a\\u-10179?\\u-8704?b;}"
         "{\\f2 \\u-10179?c;}}}",
         "0:\xE5\xAE\x8B\xE4\xBD\x93 1:a\xF0\x9F\x98\x80"
         "b 2:\xEF\xBF\xBD"
         "c",
         "0:\xE5\xAE\x8B\xE4\xBD\x93 1:a\xF0\x9F\x98\x80"
         "b 2:\xEF\xBF\xBD"
         "c",
         "", ""},
        {"long names cut where no character splits",
         "{\\rtf1{\\fonttbl{\\f0 " + std::string(40, 'N') + ";}{\\f1\\fcharset0 " + std::string(30, 'N') + "\\'e9;}}}",
         "0:" + std::string(40, 'N') + " 1:" + std::string(30, 'N') + "\xC3\xA9",
         "0:" + std::string(31, 'N') + " 1:" + std::string(30, 'N'), "", ""},
        {"character sets 0 and 1",
         "{\\rtf1{\\fonttbl{\\f0\\fcharset0 \\'c0;}{\\f1\\fcharset1 \\'c0;}{\\f2 \\'c0;}{\\f3\\fcharset238 \\'c0;}}}",
         "0:\xC3\x80 1:\xD0\x90 2:\xD0\x90 3:\xC5\x94", "0:\xD0\x90 1:\xD0\x90 2:\xD0\x90 3:\xC5\x94", "", ""},
        {"colours without red, red without a number",
         "{\\rtf1{\\colortbl;\\green255;\\red10\\green20\\blue30;\\red\\blue5;}}", "", "",
         "auto 0,255,0 10,20,30 0,0,5", "10,20,30 0,0,5"},
        {"font types, also in the embedding group",
         "{\\rtf1{\\fonttbl{\\f0{\\*\\fontemb\\ftnil}System;}{\\f1\\fttruetype Arial;}{\\f2 Plain;}}}",
         "0:System/t0 1:Arial/t1 2:Plain", "0:System/t0 1:Arial/t1 2:Plain", "", ""},
        // A double-byte character's second byte may be plain or escaped ASCII.
        {"escaped characters and plain second bytes",
         "{\\rtf1{\\fonttbl{\\f0 a\\{b\\}c\\\\;}{\\f1\\fcharset128 \\'83\\\\\\'82l;}{\\fswiss Unnumbered;}}}",
         "0:a{b}c\\ 1:\xE3\x82\xBD\xEF\xBC\xAD -:Unnumbered", "0:a{b}c\\ 1:\xE3\x82\xBD\xEF\xBC\xAD -:Unnumbered", "",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RtfTables read = ReadAsText(c.rtf, control);
        EXPECT_EQ(Fonts(read, controlNames), c.controlFonts);
        EXPECT_EQ(List(read.colours), c.controlColours);
        const RtfTables modelRead = ReadAsText(c.rtf, model);
        EXPECT_EQ(Fonts(modelRead, modelNames), c.modelFonts);
        EXPECT_EQ(List(modelRead.colours), c.modelColours);
    }
    // Without everyTable only the first table of each kind counts.
    const RtfTables first = ReadAsText(cases[0].rtf, {.plainIsUtf8 = false});
    EXPECT_EQ(Fonts(first, controlNames), "0:Arial 1:Courier New");
    EXPECT_EQ(List(first.colours), "auto 255,0,0");
}
