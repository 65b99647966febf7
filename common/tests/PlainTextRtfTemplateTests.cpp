#include "common/PlainTextRtfTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A conversion that counts its calls; write makes its result from the source and the text.
struct CountingConvert {
    std::string (*write)(std::string_view source, const std::string& text);
    int calls = 0;
    PlainTextRtfTemplate::Convert Get()
    {
        return [this](std::string_view source, const std::string& text) {
            ++calls;
            return write(source, text);
        };
    }
};

// The text between fixed bytes, whatever the source: the shape the template relies on.
std::string Framed(std::string_view, const std::string& text) { return "{\\rtf1\\f0 " + text + "\\par}"; }

// The bytes after the text name its length: no template holds.
std::string Counted(std::string_view, const std::string& text)
{
    return "{\\rtf1 " + text + "\\len" + std::to_string(text.size()) + "}";
}

} // namespace

TEST(PlainTextRtfTemplate, PlainTexts)
{
    for (const char* text : {"a", "Record 1, column 2", " ", "~!@#$%^&*()_+|:\"<>?"})
        EXPECT_TRUE(PlainTextRtfTemplate::IsPlain(text)) << text;
    for (const char* text : {"", "a\\b", "{", "}", "tab\there", "line\r\nbreak", "caf\xc3\xa9", "\x7f"})
        EXPECT_FALSE(PlainTextRtfTemplate::IsPlain(text)) << text;
}

// Texts that share characters with the bytes around them, or begin or end like the probe.
TEST(PlainTextRtfTemplate, PlainTextsAfterTheFirstAreSplicedWithoutConverting)
{
    for (const char* first : {"par", "0", "01", "10", "f0", "rtf1"}) {
        CountingConvert convert{Framed};
        PlainTextRtfTemplate rtf;
        std::string current = "{\\rtf1\\b old\\par}";
        current = rtf.Build("s", current, first, convert.Get());
        EXPECT_EQ(current, Framed({}, first));
        EXPECT_EQ(convert.calls, 2) << first; // the text, then the probe over its result
        for (const char* next : {"second", "par", "0", "\\par}", "third"}) {
            const int before = convert.calls;
            current = rtf.Build("s", current, next, convert.Get());
            EXPECT_EQ(current, Framed({}, next)) << first << " " << next;
            // The non-plain text converts; the plain text after it learns its shape again.
            const bool spliced = convert.calls == before;
            EXPECT_EQ(spliced, PlainTextRtfTemplate::IsPlain(next) && std::string(next) != "third") << first << " " << next;
        }
    }
}

TEST(PlainTextRtfTemplate, OtherSourcesAndSettingsConvert)
{
    CountingConvert convert{Framed};
    PlainTextRtfTemplate rtf;
    const std::string learnt = rtf.Build("s", "{}", "value", convert.Get());
    convert.calls = 0;
    // Not of the learnt shape, or of it around a text that is not plain: converted, and the
    // plain text learns the shape of what it wrote (a second conversion).
    for (const std::string& source : std::vector<std::string>{"{\\rtf1\\b value\\par}", Framed({}, "a{b"), Framed({}, "")}) {
        EXPECT_EQ(rtf.Build("s", source, "next", convert.Get()), Framed({}, "next"));
        EXPECT_EQ(convert.calls, 2) << source;
        convert.calls = 0;
    }
    // Other settings: converted and learnt again.
    EXPECT_EQ(rtf.Build("t", learnt, "next", convert.Get()), Framed({}, "next"));
    EXPECT_EQ(convert.calls, 2);
}

TEST(PlainTextRtfTemplate, AShapeThatDoesNotHoldConvertsEveryTextOnce)
{
    CountingConvert convert{Counted};
    PlainTextRtfTemplate rtf;
    std::string current = "{}";
    for (const char* text : {"one", "two", "three", "four"}) {
        convert.calls = 0;
        current = rtf.Build("s", current, text, convert.Get());
        EXPECT_EQ(current, Counted({}, text));
        EXPECT_EQ(convert.calls, std::string(text) == "one" ? 2 : 1) << text;
    }
    // New settings try again.
    convert.calls = 0;
    rtf.Build("t", current, "five", convert.Get());
    EXPECT_EQ(convert.calls, 2);
}

TEST(PlainTextRtfTemplate, AFailedConversionGivesNothingAndLearnsNothing)
{
    int calls = 0;
    const PlainTextRtfTemplate::Convert fails = [&calls](std::string_view, const std::string&) {
        ++calls;
        return std::string();
    };
    PlainTextRtfTemplate rtf;
    EXPECT_EQ(rtf.Build("s", "{}", "value", fails), "");
    EXPECT_EQ(rtf.Build("s", "{}", "value", fails), "");
    EXPECT_EQ(calls, 2);
}
