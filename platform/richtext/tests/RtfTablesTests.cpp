#include "platform/richtext/RtfKeywords.h"
#include "platform/richtext/RtfTables.h"

#include <gtest/gtest.h>

#include <string>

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
    EXPECT_EQ(RtfFontNameUtf8(ReadRtfTables(utf8, 200, true).fonts.at(0), 1252), "\xC3\xA9 \xE3\x81\x82");
    const std::string bytes = "{\\rtf1{\\fonttbl{\\f0\\fcharset128 \x82\\'a0 \\'82\\'a0;}}}";
    EXPECT_EQ(RtfFontNameUtf8(ReadRtfTables(bytes, 200, false).fonts.at(0), 1252), "\xE3\x81\x82 \xE3\x81\x82");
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
