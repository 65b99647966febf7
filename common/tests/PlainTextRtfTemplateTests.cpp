#include "common/PlainTextRtfTemplate.h"

#include "platform/richtext/RtfWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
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
    // The calls since the last Taken.
    int Taken() { return std::exchange(calls, 0); }
};

// The text between fixed bytes, whatever the source: the shape the template relies on.
std::string Framed(std::string_view, const std::string& text) { return "{\\rtf1\\f0 " + text + "\\par}"; }

// The bytes after the text name its length: no template holds.
std::string Counted(std::string_view, const std::string& text)
{
    return "{\\rtf1 " + text + "\\len" + std::to_string(text.size()) + "}";
}

// Fixed bytes around the text over a given source, but other bytes over its own result.
std::string Alternating(std::string_view source, const std::string& text)
{
    return std::string(source.starts_with("{A") ? "{B " : "{A ") + text + "}";
}

} // namespace

TEST(PlainTextRtfTemplate, PlainTextsAndTheirRuns)
{
    const std::vector<std::pair<const char*, const char*>> plain = {
        {"a", "a"},
        {"Record 1, column 2", "Record 1, column 2"},
        {" ", " "},
        {"~!@#$%^&*()_+|:\"<>?", "~!@#$%^&*()_+|:\"<>?"},
        {"a\\b{c}", "a\\\\b\\'7bc\\'7d"},
        {"M\xc3\xbcller", "M\\u252 ?ller"},
        {"\xd0\x98\xd0\xb2", "\\u1048 ?\\u1074 ?"},
        {"\xe4\xb8\xad", "\\u20013 ?"},
        // Right to left, and beyond the first plane (a surrogate pair, each half signed).
        {"\xd7\xa9\xd7\x9d", "\\u1513 ?\\u1501 ?"},
        {"\xf0\x9f\x98\x80", "\\u-10179 ?\\u-8704 ?"},
    };
    for (const auto& [text, run] : plain) {
        EXPECT_TRUE(PlainTextRtfTemplate::IsPlain(text)) << text;
        EXPECT_EQ(plat::WriteRtfRun(text), run) << text;
    }
    for (const char* text : {"", "tab\there", "line\r\nbreak", "\x7f", "caf\xc3", "line\xe2\x80\xa8separator",
                             "\xc2\x85", "object\xef\xbf\xbc"})
        EXPECT_FALSE(PlainTextRtfTemplate::IsPlain(text)) << text;
}

// Texts that share characters with the bytes around them, or begin or end like the probe.
TEST(PlainTextRtfTemplate, PlainTextsAfterTheFirstAreSplicedWithoutConverting)
{
    for (const char* first : {"par", "0", "01", "10", "f0", "rtf1", "1"}) {
        CountingConvert convert{Framed};
        PlainTextRtfTemplate rtf;
        const std::string source = "{\\rtf1\\b old\\par}";
        std::string current = rtf.Build("s", source, first, convert.Get());
        EXPECT_EQ(current, Framed({}, first));
        // The text, then the probe over the source and over the result.
        EXPECT_EQ(convert.Taken(), 3) << first;
        for (const char* next : {"second", "par", "0", "\\par}", "M\xc3\xbcller", "tab\there", "third"}) {
            const bool plain = PlainTextRtfTemplate::IsPlain(next);
            current = rtf.Build("s", current, next, convert.Get());
            EXPECT_EQ(current, Framed({}, plain ? plat::WriteRtfRun(next) : next)) << first << " " << next;
            // The text that is not plain converts; the plain text after it converts and
            // proves its source (the shape is known).
            const int expected = !plain ? 1 : std::string(next) == "third" ? 2 : 0;
            EXPECT_EQ(convert.Taken(), expected) << first << " " << next;
        }
        // Another field over the first source: spliced.
        EXPECT_EQ(rtf.Build("s", source, "other", convert.Get()), Framed({}, "other"));
        EXPECT_EQ(convert.Taken(), 0);
    }
}

// A first text that is not written byte for byte learns from a sample and is spliced itself.
TEST(PlainTextRtfTemplate, AnEscapedFirstTextLearnsFromASampleAndIsSpliced)
{
    CountingConvert convert{Framed};
    PlainTextRtfTemplate rtf;
    const std::string first = "\xd9\x85\xd8\xad\xd9\x85\xd8\xaf";
    std::string current = rtf.Build("s", "{}", first, convert.Get());
    EXPECT_EQ(current, Framed({}, plat::WriteRtfRun(first)));
    // The sample, then the probe over the source and over the sample's result.
    EXPECT_EQ(convert.Taken(), 3);
    for (const char* next : {"\xd7\x93\xd7\x95\xd7\x93", "plain", "\xe4\xb8\xad\xe6\x96\x87"}) {
        current = rtf.Build("s", current, next, convert.Get());
        EXPECT_EQ(current, Framed({}, plat::WriteRtfRun(next))) << next;
        EXPECT_EQ(convert.Taken(), 0) << next;
    }
    // Where no frame holds, the text itself converts.
    CountingConvert counted{Counted};
    PlainTextRtfTemplate other;
    EXPECT_EQ(other.Build("s", "{}", first, counted.Get()), Counted({}, first));
    EXPECT_EQ(counted.Taken(), 3);
    EXPECT_EQ(other.Build("s", "{}", first, counted.Get()), Counted({}, first));
    EXPECT_EQ(counted.Taken(), 1);
}

// Sources whose text is more than characters are not of the shape around a text.
TEST(PlainTextRtfTemplate, OnlySourcesOfCharactersBetweenTheFrameFitItsShape)
{
    CountingConvert convert{Framed};
    PlainTextRtfTemplate rtf;
    rtf.Build("s", "{}", "value", convert.Get());
    convert.Taken();
    for (const char* middle : {"\\b bold", "\\'0d", "\\u13 ?", "\\u252 \\", "\\u252", "\\'e", "\\", "\\u252?x",
                               "\\u123456 ?", "\\uc1 a", "\\u252 \\'e9", "\\{a", "{a}", "a\rb", "\\u-"}) {
        EXPECT_EQ(rtf.Build("s", Framed({}, middle), "next", convert.Get()), Framed({}, "next")) << middle;
        EXPECT_EQ(convert.Taken(), 2) << middle;
    }
    for (const char* middle : {"\\'e9t\\'e9", "\\u-10179 ?\\u-8704 ?", "a\\\\b"}) {
        EXPECT_EQ(rtf.Build("s", Framed({}, middle), "next", convert.Get()), Framed({}, "next")) << middle;
        EXPECT_EQ(convert.Taken(), 0) << middle;
    }
}

TEST(PlainTextRtfTemplate, OtherSourcesAndSettingsConvertAndProveThemselves)
{
    CountingConvert convert{Framed};
    PlainTextRtfTemplate rtf;
    const std::string learnt = rtf.Build("s", "{}", "value", convert.Get());
    convert.Taken();
    // Not of the learnt shape, or of it around a text that is not plain: converted, and the
    // source proved with a probe; the shape is already known.
    for (const std::string& source :
         std::vector<std::string>{"{\\rtf1\\b value\\par}", Framed({}, "a{b"), Framed({}, "")}) {
        EXPECT_EQ(rtf.Build("s", source, "next", convert.Get()), Framed({}, "next"));
        EXPECT_EQ(convert.Taken(), 2) << source;
        EXPECT_EQ(rtf.Build("s", source, "again", convert.Get()), Framed({}, "again"));
        EXPECT_EQ(convert.Taken(), 0) << source;
    }
    // Other settings: converted and learnt again, source and shape.
    EXPECT_EQ(rtf.Build("t", learnt, "next", convert.Get()), Framed({}, "next"));
    EXPECT_EQ(convert.Taken(), 3);
    EXPECT_EQ(rtf.Build("t", "{}", "next", convert.Get()), Framed({}, "next"));
    EXPECT_EQ(convert.Taken(), 2);
    // The same bytes split otherwise between settings and source are another source.
    EXPECT_EQ(rtf.Build("t{", "}", "next", convert.Get()), Framed({}, "next"));
    EXPECT_EQ(convert.Taken(), 3);
}

TEST(PlainTextRtfTemplate, WhereNoFrameHoldsEveryTextConvertsOnce)
{
    CountingConvert convert{Counted};
    PlainTextRtfTemplate rtf;
    std::string current = "{}";
    for (const char* text : {"one", "two", "three", "four", "a"}) {
        current = rtf.Build("s", current, text, convert.Get());
        EXPECT_EQ(current, Counted({}, text));
        EXPECT_EQ(convert.Taken(), std::string(text) == "one" ? 2 : 1) << text;
    }
    // The same source again: converted without a probe.
    EXPECT_EQ(rtf.Build("s", "{}", "five", convert.Get()), Counted({}, "five"));
    EXPECT_EQ(convert.Taken(), 1);
    // New settings try again.
    rtf.Build("t", current, "five", convert.Get());
    EXPECT_EQ(convert.Taken(), 2);
}

TEST(PlainTextRtfTemplate, ASourceWhoseResultIsOfAnotherShapeSplicesOnlyOverItself)
{
    CountingConvert convert{Alternating};
    PlainTextRtfTemplate rtf;
    std::string current = rtf.Build("s", "{}", "one", convert.Get());
    EXPECT_EQ(current, "{A one}");
    EXPECT_EQ(convert.Taken(), 3);
    for (const char* text : {"two", "three", "four"}) {
        const std::string expected = Alternating(current, text);
        current = rtf.Build("s", current, text, convert.Get());
        EXPECT_EQ(current, expected) << text;
        EXPECT_EQ(convert.Taken(), 1) << text;
    }
    EXPECT_EQ(rtf.Build("s", "{}", "five", convert.Get()), "{A five}");
    EXPECT_EQ(convert.Taken(), 0);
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
