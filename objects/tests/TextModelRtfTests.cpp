/*
 * Tests the writing of a text model as RTF and the reading of RTF into a model, each alone and as
 * a round trip. Model links paragraphs and runs and frees them, Write stores them through an
 * in-memory archive, and Parsed reads a string and keeps the model beside the error code. Runs
 * turns a model into plain values that compare and print, so a test can state a whole expected
 * model. The writer tests compare or search the produced text; the reader tests feed short RTF
 * strings, damaged ones among them.
 */
#include "objects/text/CZeltEdit.h"
#include "objects/text/TextModel.h"
#include "objects/text/TextModelRtf.h"
#include "objects/text/TextModelRtfReader.h"
#include "objects/text/TextModelRtfWriter.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace formtest {
namespace {

// Copies at most one byte less than face holds, so a longer name is cut and the zero a fresh
// RunFormat has in the last byte still ends it. Colours keep red in the low byte: 0x0000FF is
// written as \red255\green0\blue0.
RunFormat FaceFormat(const char* face, int32_t points, int32_t weight = 400, uint32_t colour = 0)
{
    RunFormat format;
    std::strncpy(format.face, face, sizeof format.face - 1);
    format.points = points;
    format.weight = weight;
    format.colour = colour;
    return format;
}

struct ModelRunSpec {
    std::string text;
    RunFormat format;
};

// Owns a model for one test.
struct Model {
    // Has to be asked for, because declaring the copy constructor below suppresses the implicit
    // default one.
    Model() = default;
    // Two holders of the same first pointer would free one list twice.
    Model(const Model&) = delete;
    ~Model() { CZeltEdit::FreeModel(&first); }

    // Appends a paragraph made of the given runs.
    Model& Add(const std::vector<ModelRunSpec>& runs)
    {
        // A new paragraph already owns one run. The first spec fills that run and only later specs
        // allocate and link another, so an empty list still leaves a paragraph with its default
        // run.
        TextParagraph* paragraph = textmodel::NewParagraph();
        TextRun* run = paragraph->firstRun;
        for (size_t i = 0; i < runs.size(); ++i) {
            if (i > 0) {
                TextRun* next = new TextRun;
                next->previous = run;
                run->next = next;
                run = next;
            }
            // Offsets count bytes in the paragraph's text, and each run starts where the one
            // before ended: "one" and "two" become 0 to 3 and 3 to 6.
            run->start = static_cast<int32_t>(paragraph->text.size());
            paragraph->text += runs[i].text;
            run->end = static_cast<int32_t>(paragraph->text.size());
            run->format = runs[i].format;
        }
        // LastParagraph gives null for an empty list; then the new paragraph becomes the head and
        // its previous pointer stays as it was made.
        if (TextParagraph* last = textmodel::LastParagraph(first)) {
            last->next = paragraph;
            paragraph->previous = last;
        } else {
            first = paragraph;
        }
        return *this;
    }

    TextParagraph* first = nullptr;
};

// The baseline for both directions. Alignment 1 comes out as \ql, and Arial at 8 points is what
// \plain goes back to, distinct from the 12 points of text that states no size.
TextLayoutSettings Settings()
{
    TextLayoutSettings settings;
    settings.defaultFormat = FaceFormat("Arial", 8);
    settings.horizontalAlignment = 1;
    settings.frame = {0, 0, 20000, 20000};
    return settings;
}

// Flag 1 gives the bare RTF, which the tests can compare as it stands; flag 0 would put a
// four-byte length in front of it. The result is built with an explicit size, so a zero byte would
// not cut it.
std::string Write(Model& model, const TextLayoutSettings& settings, int flag = 1)
{
    plat::MemoryStream stream;
    plat::Archive archive(stream, plat::Archive::Mode::Store);
    WriteModelAsRtf(archive, &model.first, settings, flag);
    return std::string(reinterpret_cast<const char*>(stream.Bytes().data()), stream.Bytes().size());
}

// Empties each panose group but keeps its braces, so expected text can leave the digits out. The
// search goes on one character further each time, because the group's opening stays in the string
// and would otherwise be found again for ever.
std::string WithoutPanoseDigits(std::string rtf)
{
    const std::string group = "{\\*\\panose ";
    for (size_t at = rtf.find(group); at != std::string::npos; at = rtf.find(group, at + 1)) {
        const size_t digits = at + group.size();
        rtf.erase(digits, rtf.find('}', digits) - digits);
    }
    return rtf;
}

// Copies text and face out of the model, so a view stays valid after the model is freed. The
// defaulted comparison covers all five members.
struct ModelRunView {
    std::string text;
    std::string face;
    int32_t points;
    int32_t weight;
    uint32_t colour;
    bool operator==(const ModelRunView&) const = default;
};

// gtest picks this up to print runs that differ. Colours are shown in hex, and std::dec at the end
// undoes the setting, which would otherwise stick to the stream and change later numbers.
std::ostream& operator<<(std::ostream& out, const ModelRunView& run)
{
    return out << '"' << run.text << "\" " << run.face << ' ' << run.points << "pt w" << run.weight << " #" << std::hex
               << run.colour << std::dec;
}

// Each paragraph's runs as (text, face, size, weight, colour).
std::vector<std::vector<ModelRunView>> Runs(const TextParagraph* model)
{
    // A null model gives an empty outer list, while a paragraph without text still gives an entry
    // holding its empty run.
    std::vector<std::vector<ModelRunView>> paragraphs;
    for (const TextParagraph* paragraph = model; paragraph; paragraph = paragraph->next) {
        auto& runs = paragraphs.emplace_back();
        for (const TextRun* run = paragraph->firstRun; run; run = run->next)
            runs.push_back({paragraph->text.substr(run->start, run->end - run->start), run->format.face,
                            run->format.points, run->format.weight, run->format.colour});
    }
    return paragraphs;
}

struct Parsed {
    Parsed(const std::string& rtf, TextLayoutSettings settings = Settings()) : settings(settings)
    {
        // The parameter hides the member of the same name, so this-> is needed to hand the parser
        // the copy that is kept. On an error the model member still owns whatever was built, and
        // frees it.
        error = ParseRtfText(rtf, &model.first, this->settings);
    }
    TextLayoutSettings settings;
    Model model;
    RtfParseError error;
};

constexpr char kHeader[] = "{\\rtf1\\ansi\\ansicpg936\\uc2 \\deff0\\deflang1033\\deflangfe2052";
// Fonts 0, 15 and 20 are written even for a model without text. The last closing brace ends the
// table, so a test that expects further fonts has to search for their entries instead of using
// this constant.
constexpr char kFixedFonts[] =
    "\n\n{\\fonttbl"
    "\n{\\f0\\fswiss\\fcharset0\\fprq2{\\*\\panose }{\\*\\fontemb\\fttruetype}Arial;}"
    "\n{\\f15\\fswiss\\fcharset0\\fprq2{\\*\\panose }{\\*\\fontemb\\fttruetype}\\'cb\\'ce\\'cc\\'e5;}"
    "\n{\\f20\\fswiss\\fcharset0\\fprq2{\\*\\panose }{\\*\\fontemb\\fttruetype}@\\'cb\\'ce\\'cc\\'e5;}}";
// The lone semicolon after \colortbl is entry 0, left empty, which makes black entry 1 and
// explains the \cf1 of black runs.
constexpr char kBlackOnly[] = "\n\n{\\colortbl;\n\\red0\\green0\\blue0;\n}\n";
constexpr char kParagraphOpening[] = "\\pard\\plain \\nowidctlpar\\aspalpha\\aspnum\\faauto\\adjustright";

TEST(TextModelRtfWriter, OneParagraphByteForByte)
{
    Model model;
    model.Add({{"abc", FaceFormat("Arial", 10)}});
    const std::string rtf = Write(model, Settings());
    // \fs counts half points, so the 10-point run is written as \fs20.
    EXPECT_EQ(WithoutPanoseDigits(rtf), std::string(kHeader) + kFixedFonts + kBlackOnly + "\n" + kParagraphOpening +
                                            "\\ql\n{\\fs20\\cf1\\kerning0\\f0 abc}\n}");
    // Liberation Sans carries the panose classification of Arial.
    EXPECT_NE(rtf.find("{\\f0\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}"), std::string::npos) << rtf;

    // The same model with flag 0: the stream grows by exactly the four bytes of the count, and the
    // count covers the RTF alone, not itself.
    plat::MemoryStream stream;
    plat::Archive archive(stream, plat::Archive::Mode::Store);
    WriteModelAsRtf(archive, &model.first, Settings(), 0);
    ASSERT_EQ(stream.Bytes().size(), rtf.size() + 4);
    int32_t count;
    std::memcpy(&count, stream.Bytes().data(), 4);
    EXPECT_EQ(count, static_cast<int32_t>(rtf.size()));
}

// With no paragraph to write, the closing brace follows the colour table directly and no \pard
// appears.
TEST(TextModelRtfWriter, EmptyModelWritesTablesOnly)
{
    Model model;
    EXPECT_EQ(WithoutPanoseDigits(Write(model, Settings())), std::string(kHeader) + kFixedFonts + kBlackOnly + "\n}");
}

TEST(TextModelRtfWriter, RunsText)
{
    struct Case {
        const char* name;
        std::string text;
        const char* face;
        std::string expected;
    } cases[] = {
        {"ascii escapes", "a\\{b}", "Arial", "\\f0 a\\\\\\{b\\}}"},
        {"unicode characters", "é€", "Arial", "\\loch\\af0\\hich\\af0\\dbch\\f15 \\uc1\\u233?\\u8364?}"},
        {"beyond the BMP", "\xF0\x9F\x98\x80", "Arial", "\\f0 \\uc1\\u-10179?\\u-8704?}"},
        {"double-byte in a western font", "a你", "Arial", "\\loch\\af0\\hich\\af0\\dbch\\f15 \\uc1a\\u20320?}"},
        {"euro is single-byte in 936", "€", "Arial", "\\f0 \\uc1\\u8364?}"},
        {"uninstalled face takes the default's entry", "x", "No Such Face 42", "\\f0 x}"},
    };
    for (const Case& c : cases) {
        Model model;
        model.Add({{c.text, FaceFormat(c.face, 10)}});
        const std::string rtf = Write(model, Settings());
        // Searching from \kerning0 to the closing brace pins both ends of the run, so a
        // superfluous font prefix or trailing text fails the case too.
        EXPECT_NE(rtf.find("\\kerning0" + c.expected), std::string::npos) << c.name << "\n" << rtf;
    }
}

TEST(TextModelRtfWriter, FontsColoursAndParagraphs)
{
    TextLayoutSettings settings = Settings();
    settings.defaultFormat = FaceFormat("Courier New", 8);
    settings.horizontalAlignment = 3;
    settings.leftMargin = 100;
    settings.rightMargin = 200;
    settings.paragraphSpacing = 30;
    settings.ruled = 1;
    settings.caption = {10, 0, 510, 100};
    Model model;
    // Red is used in both paragraphs but gets a single table entry, so "one" and "three" both say
    // \cf2. Weight 700 turns into \b. Arial needs no new entry, since the fixed font 0 serves it.
    model.Add(
        {{"one", FaceFormat("Times New Roman", 12, 700, 0x0000FF)}, {"two", FaceFormat("Arial", 9, 400, 0xFF0000)}});
    model.Add({{"three", FaceFormat("Courier New", 11, 400, 0x0000FF)}});
    const std::string rtf = WithoutPanoseDigits(Write(model, settings));

    // The default format's new face numbers 1, runs' new faces follow on.
    EXPECT_NE(rtf.find("\n{\\f1\\fmodern\\fcharset0\\fprq1{\\*\\panose }{\\*\\fontemb\\fttruetype}Courier New;}"),
              std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("\n{\\f2\\froman\\fcharset0\\fprq2{\\*\\panose }{\\*\\fontemb\\fttruetype}Times New Roman;}}"),
              std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("{\\colortbl;\n\\red0\\green0\\blue0;\n\\red255\\green0\\blue0;\n\\red0\\green0\\blue255;\n}\n"),
              std::string::npos)
        << rtf;
    // Both paragraphs repeat the alignment, margins and spacing, but only the first has the \fi530
    // indent, and \par stands between them, not after the last.
    const std::string paragraph = std::string(kParagraphOpening) + "\\qj\\li100\\ri200\\sa30";
    EXPECT_NE(rtf.find(paragraph +
                       "\\fi530\n{\\fs24\\cf2\\b\\kerning0\\f2 one}\n{\\fs18\\cf3\\kerning0\\f0 two}\n"
                       "\\par\n" +
                       paragraph + "\n{\\fs22\\cf2\\kerning0\\f1 three}\n}"),
              std::string::npos)
        << rtf;
}

// An outside reader sees the text the writer meant.
TEST(TextModelRtfWriter, PandocReadsTheText)
{
    if (std::system("command -v pandoc > /dev/null 2>&1") != 0) GTEST_SKIP() << "pandoc is not installed";
    // Removes the folder and the file in it when the test ends, also when an ASSERT leaves early.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Model model;
    model.Add({{"abc", FaceFormat("Arial", 10)}});
    model.Add({{"é€", FaceFormat("Arial", 10)}});
    const std::string path = folder.filePath("model.rtf").toStdString();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before pandoc opens it.
    std::ofstream(path, std::ios::binary) << Write(model, Settings());
    FILE* pipe = popen(("pandoc -f rtf -t plain " + path).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    // Reading runs to the end of the output first, so pandoc isn't cut off while writing; a
    // non-zero status here means it rejected the RTF.
    ASSERT_EQ(pclose(pipe), 0);
    EXPECT_EQ(text, "abc\n\né€\n");
}

TEST(TextModelRtfReader, RoundTripKeepsFormats)
{
    Model model;
    model.Add({{"a\\{", FaceFormat("Times New Roman", 14, 700, 0x00FF00)},
               {"b}", FaceFormat("Courier New", 9, 400, 0x123456)}});
    model.Add({{"é€", FaceFormat("Arial", 10, 400, 0x0000FF)}});
    TextLayoutSettings settings = Settings();
    plat::MemoryStream stream;
    {
        plat::Archive out(stream, plat::Archive::Mode::Store);
        SerializeModelAsRtf(out, &model.first, 0, settings);
    }
    // Storing leaves the stream at its end, so without this the load would find nothing to read.
    stream.Seek(0);
    plat::Archive in(stream, plat::Archive::Mode::Load);
    Model read;
    read.first = textmodel::NewParagraph(); // replaced, not leaked
    // Flag 0 on both sides: the count written in front of the RTF is read back as its length.
    EXPECT_EQ(SerializeModelAsRtf(in, &read.first, 0, settings), 0);
    EXPECT_EQ(Runs(read.first), Runs(model.first));
}

TEST(TextModelRtfReader, CharacterProperties)
{
    // The first colour entry has a green but no red before it and takes no number. \cf1 therefore
    // means the second one: red 10, green 20, blue 30, or 0x1E140A with red in the low byte.
    const std::string fonts =
        "{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset134 SimSun;}{\\f2 Courier New;}}"
        "{\\colortbl;\\green255;\\red10\\green20\\blue30;}";
    struct Case {
        const char* name;
        std::string body;
        ModelRunView expected;
    } cases[] = {
        {"fs without a parameter", "\\f0\\fs x}", {"x", "Arial", 7, 400, 0}},
        {"no size", "\\f0 x}", {"x", "Arial", 12, 400, 0}},
        {"b0 turns bold off", "\\f0\\fs20\\b\\b0 x}", {"x", "Arial", 10, 400, 0}},
        {"bold", "\\f0\\b x}", {"x", "Arial", 12, 700, 0}},
        {"green before the first red", "\\f0\\cf1 x}", {"x", "Arial", 12, 400, 0x1E140A}},
        {"index beyond the table", "\\f0\\cf5 x}", {"x", "Arial", 12, 400, 0}},
        {"undefined font number", "\\f9 x}", {"x", "Arial", 12, 400, 0}},
        {"text before a font", "x}", {"x", "Arial", 12, 400, 0}},
        {"plain takes the default format", "\\f2\\fs40\\plain x}", {"x", "Arial", 8, 400, 0}},
        {"hex in the font's character set", "\\f1 \\'c4\\'e3\\'ba\\'c3}", {"你好", "SimSun", 12, 400, 0}},
        {"hex in the system code page", "\\f0 \\'e9}", {"é", "Arial", 12, 400, 0}},
        {"unicode with its fallback",
         "\\f0 \\uc1\\u8364?\\u-10179?\\u-8704?}",
         {"€\xF0\x9F\x98\x80", "Arial", 12, 400, 0}},
        {"hex then unicode keep their order", "\\f0 \\'e9\\u8364?\\'e8}", {"é€è", "Arial", 12, 400, 0}},
        {"uc2 fallback of two hex bytes", "\\f0\\uc2\\u20320\\'c4\\'e3!}", {"你!", "Arial", 12, 400, 0}},
        {"escaped characters", "\\f0 a\\{b\\}c\\\\\\tab\\ldblquote}", {"a{b}c\\\t\"", "Arial", 12, 400, 0}},
        {"skipped destinations",
         "\\f0 a{\\*\\unknown b}{\\info c}{\\*\\panose d}e\\bin3 xyzf}",
         {"aef", "Arial", 12, 400, 0}},
    };
    for (const Case& c : cases) {
        Parsed parsed(fonts + c.body);
        EXPECT_EQ(parsed.error, kRtfParseOk) << c.name;
        // Compares the whole model, so a case also fails when its text is split into several runs
        // or an extra paragraph turns up.
        EXPECT_EQ(Runs(parsed.model.first), (std::vector<std::vector<ModelRunView>>{{c.expected}})) << c.name;
    }
}

TEST(TextModelRtfReader, Paragraphs)
{
    // In the first case the third \par leaves nothing behind y. A \par with no text around it
    // still gives one empty paragraph, as does a font selection, whereas a bare \rtf1 gives no
    // model at all.
    struct Case {
        const char* name;
        std::string rtf;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {"two trailing empty paragraphs dropped", "{\\rtf1\\f0 x\\par y\\par\\par}", {"x", "y"}},
        {"a lone empty paragraph kept", "{\\rtf1\\f0 \\par}", {""}},
        {"a font selection alone", "{\\rtf1{\\f0}}", {""}},
        {"nothing", "{\\rtf1}", {}},
    };
    for (const Case& c : cases) {
        Parsed parsed(c.rtf);
        std::vector<std::string> texts;
        for (const TextParagraph* p = parsed.model.first; p; p = p->next) texts.push_back(p->text);
        EXPECT_EQ(texts, c.paragraphs) << c.name;
    }
}

TEST(TextModelRtfReader, RunsFollowEachOther)
{
    // Bold ends with its group, so "ef" is back at weight 400. The group {\f0\i} holds no text: it
    // adds no run, and its font change ends with it, so "gh" and "ij" are one Courier New run.
    Parsed parsed("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f0 ab{\\b cd}ef\\f1 gh{\\f0\\i}ij}");
    EXPECT_EQ(Runs(parsed.model.first),
              (std::vector<std::vector<ModelRunView>>{{{"ab", "Arial", 12, 400, 0},
                                                       {"cd", "Arial", 12, 700, 0},
                                                       {"ef", "Arial", 12, 400, 0},
                                                       {"ghij", "Courier New", 12, 400, 0}}}));
}

TEST(TextModelRtfReader, DamagedInput)
{
    // An error doesn't discard the text read before it. The oversized \bin swallows the rest of
    // the input with the closing brace, hence the unmatched brace, while a negative one skips
    // nothing. An unknown 40-letter keyword is passed over.
    struct Case {
        const char* name;
        std::string rtf;
        RtfParseError error;
        std::string text; // of the first paragraph
    } cases[] = {
        {"unclosed group keeps what was built", "{\\rtf1\\f0 abc{\\b de", kRtfUnmatchedBrace, "abcde"},
        {"stack underflow", "{\\rtf1\\f0 ab}}cd", kRtfStackUnderflow, "ab"},
        {"deep nesting", "{\\rtf1\\f0 ab" + std::string(100000, '{') + "cd", kRtfStackOverflow, "ab"},
        {"bad hex digit", "{\\rtf1\\f0 a\\'4g}", kRtfInvalidHex, "a"},
        {"associated font in the font table", "{\\rtf1{\\fonttbl\\af1 X;}\\f0 a}", kRtfBadTable, ""},
        {"backslash at the end", "{\\rtf1\\f0 a\\", kRtfUnexpectedEnd, "a"},
        {"huge bin", "{\\rtf1\\f0 a\\bin99999999999 bcd}", kRtfUnmatchedBrace, "a"},
        {"negative bin", "{\\rtf1\\f0 a\\bin-5 b}", kRtfParseOk, "ab"},
        {"40-letter keyword", "{\\rtf1\\f0 a\\" + std::string(40, 'k') + " b}", kRtfParseOk, "ab"},
        {"25-digit parameter", "{\\rtf1\\f0\\fs1234567890123456789012345 a}", kRtfParseOk, "a"},
    };
    for (const Case& c : cases) {
        // The parser must print nothing, even on errors. gtest allows one capture at a time, so it
        // is ended before the checks that could leave the loop.
        testing::internal::CaptureStdout();
        Parsed parsed(c.rtf);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.name;
        EXPECT_EQ(parsed.error, c.error) << c.name;
        // An empty expected text stands for no model at all, which is how the damaged font table
        // ends.
        ASSERT_EQ(parsed.model.first != nullptr, !c.text.empty()) << c.name;
        if (parsed.model.first) {
            EXPECT_EQ(parsed.model.first->text, c.text) << c.name;
        }
    }
    // A size past any font's is cut to the largest a run takes; the parameter's extra
    // digits are read, not kept.
    Parsed huge("{\\rtf1\\f0\\fs1234567890123456789012345 a}");
    EXPECT_EQ(huge.model.first->firstRun->format.points, 1638);
}

TEST(TextModelRtfReader, FontNamesAreCutAt31Bytes)
{
    // A face has 32 bytes, one of them for the terminator, so 31 of the 40 letters remain.
    Parsed parsed("{\\rtf1{\\fonttbl{\\f0 " + std::string(40, 'N') + ";}}\\f0 a}");
    EXPECT_EQ(std::string(parsed.model.first->firstRun->format.face), std::string(31, 'N'));
}

TEST(TextModelRtfReader, ArchiveCounts)
{
    const std::string rtf = "{\\rtf1\\f0 abc}";
    TextLayoutSettings settings = Settings();
    // The counts are little-endian words. 0x0E is 14, the exact length of the RTF, so "trailing"
    // is left unread; 0xFF asks for 255 bytes and the parser makes do with the 14 present. A count
    // of -1 fails with result 1 and no model. The explicit length 4 is needed because a zero byte
    // would end the literal.
    struct Case {
        const char* name;
        int flag;
        std::string bytes;
        int result;
        const char* text;
    } cases[] = {
        {"bare", 1, rtf, 0, "abc"},
        {"counted", 0, std::string("\x0E\0\0\0", 4) + rtf + "trailing", 0, "abc"},
        {"count beyond the archive", 0, std::string("\xFF\0\0\0", 4) + rtf, 0, "abc"},
        {"negative count", 0, std::string("\xFF\xFF\xFF\xFF", 4) + rtf, 1, nullptr},
    };
    for (const Case& c : cases) {
        plat::MemoryStream stream(c.bytes.data(), c.bytes.size());
        plat::Archive archive(stream, plat::Archive::Mode::Load);
        Model model;
        EXPECT_EQ(ParseRtf(archive, &model.first, c.flag, settings), c.result) << c.name;
        if (c.text) {
            ASSERT_NE(model.first, nullptr) << c.name;
            EXPECT_EQ(model.first->text, c.text) << c.name;
        } else {
            EXPECT_EQ(model.first, nullptr) << c.name;
        }
    }
}

} // namespace
} // namespace formtest
