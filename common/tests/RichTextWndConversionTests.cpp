/*
 * Checks the conversions that work on blocks of RTF without an editor on screen: text to RTF and
 * back, new text in an old text's format, and one attribute changed across a whole block. Results
 * are read back through a hidden control or compared with what the rich edit control's own
 * conversion writes for the same input. That second way matters for values set one after another,
 * because a window keeps what it learnt from earlier conversions and may splice a value in instead
 * of converting it. One test covers the case where an editor is open, when the text goes to its
 * control.
 */
#include "common/RichTextStream.h"
#include "common/api/testing/RichTextWndTestSupport.h"

#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace rtftest;

namespace {

// A hidden control holding the block's text, to read its formats back.
struct Reader {
    explicit Reader(plat::HGLOBAL block)
    {
        // Line mode 1 keeps several paragraphs apart, and no zoom is applied, so the sizes read
        // back are those of the block.
        control.Create(false, false, 1, plat::Rect(0, 0, 300, 100), plat::GetDesktopWindow(), 1);
        StreamInBlock(control, block);
    }
    plat::CharFormat2 At(long first, long last, DWORD* mask = nullptr) { return FormatAt(control, first, last, mask); }
    CRichTextCtrl control;
};

std::string TextOf(plat::HGLOBAL block)
{
    // The string copies the bytes up to the terminator while the block is still locked; the
    // pointer must not be used after the unlock.
    std::string text = static_cast<const char*>(plat::GlobalLock(block));
    plat::GlobalUnlock(block);
    return text;
}

// What the conversion itself writes for value over source, in a window's line mode: the
// reference for windows that splice plain values instead.
std::string Converted(const std::string& source, const char* value, const plat::CharFormat2& format, int multiLine)
{
    // A multiLine of 0 is looked up as line mode 2, any other value as itself, so that the
    // reference cuts its text as the window does.
    const bool singleLine = !CRichTextCtrl::IsMultiLineMode(multiLine ? multiLine : 2);
    return plat::RichEditCtrl::RtfWithText(source, value, format, singleLine);
}

// Whether a window's result reads as the conversion's own: the same bytes, or, where the
// window spliced a text with escapes of its own, the same characters in the same formats
// (converting one more text over each gives the same bytes).
::testing::AssertionResult ReadsAsConverted(const std::string& result, const std::string& fresh,
                                            const plat::CharFormat2& format, int multiLine)
{
    if (result == fresh) return ::testing::AssertionSuccess();
    const auto text = plat::RichEditCtrl::PlainTextOfRtf(result);
    if (text != plat::RichEditCtrl::PlainTextOfRtf(fresh))
        return ::testing::AssertionFailure() << "another text: " << text.value_or("(none)");
    // With the same probe over both, differences in how the first texts were escaped drop out and
    // only the formats around them are compared.
    if (Converted(result, "probe", format, multiLine) != Converted(fresh, "probe", format, multiLine))
        return ::testing::AssertionFailure() << "other formats:\n" << result << "\n" << fresh;
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(RichTextConversions, TextToRtfUsesTheDefaultFormatUnzoomedAndRtfToTextReadsItBack)
{
    CRichTextWnd window;
    // The zoom must not reach the RTF: the 240 twips set below have to come back as 240, not 720.
    window.SetZoom(3.0);
    plat::CharFormat2 format;
    window.GetDefaultFormat(&format);
    format.yHeight = 240;
    format.dwEffects = plat::CFE_ITALIC;
    window.SetDefaultFormat(&format);
    Block rtf;
    rtf.handle = window.TextToRtf("Line one\r\nLine two", nullptr);
    ASSERT_NE(rtf.handle, nullptr);
    EXPECT_EQ(plat::GlobalSize(rtf.handle), BytesOf(rtf.handle).size());
    Reader reader(rtf.handle);
    EXPECT_EQ(reader.At(0, 4).yHeight, 240);
    EXPECT_TRUE(reader.At(0, 4).dwEffects & plat::CFE_ITALIC);

    Block text;
    text.handle = window.RtfToText(rtf.handle);
    ASSERT_NE(text.handle, nullptr);
    EXPECT_EQ(TextOf(text.handle), "Line one\r\nLine two");
    // Eight characters, a line break of two and eight more make 18, and the terminator makes 19.
    EXPECT_EQ(plat::GlobalSize(text.handle), 19u);
    EXPECT_EQ(window.RtfToText(nullptr), nullptr);
}

TEST(RichTextConversions, SetTextKeepFormatKeepsParagraphsAndCutsOneLineTexts)
{
    CRichTextWnd window;
    Block centred(Rtf("old", 20, "\\qc"));
    for (int multiLine : {1, 0}) {
        Block result;
        result.handle = window.SetTextKeepFormat(centred.handle, "new\r\nlines", multiLine);
        ASSERT_NE(result.handle, nullptr);
        Reader reader(result.handle);
        // Without multiLine the text ends at its first line break.
        EXPECT_EQ(reader.control.GetText(), multiLine ? "new\r\nlines" : "new");
        plat::ParaFormat2 paragraph;
        reader.control.SetSel(0, 0);
        reader.control.GetParaFormat(paragraph);
        EXPECT_EQ(paragraph.wAlignment, plat::PFA_CENTER);
        // The paragraph stays centred as in the source, but the characters take the window's
        // default format: 160 twips, not the 200 of the old text.
        EXPECT_EQ(reader.At(0, 3).yHeight, 160);
    }
}

// Printing a field converts each new value over the RTF it wrote last, and the window keeps
// its last conversion. The result must be what the conversion writes.
TEST(RichTextConversions, SetTextKeepFormatOverItsOwnResultMatchesAFreshConversion)
{
    for (int multiLine : {1, 0}) {
        CRichTextWnd chained;
        plat::CharFormat2 format;
        chained.GetDefaultFormat(&format);
        Block current(Rtf("old", 20, "\\qc"));
        // The empty value and the one with a line break stand among plain ones, so the window has
        // to change between its ways of writing a value.
        for (const char* value : {"first", "second value", "", "third\r\nline"}) {
            // The reference is made from the same source bytes as the window's result, so it must
            // be taken before the swap below replaces them.
            const std::string fresh = Converted(BytesOf(current.handle), value, format, multiLine);
            Block next;
            next.handle = chained.SetTextKeepFormat(current.handle, value, multiLine);
            ASSERT_NE(next.handle, nullptr);
            EXPECT_EQ(BytesOf(next.handle), fresh) << multiLine << " " << value;
            // The result becomes the source of the next value, and the block it replaces goes out
            // of scope with this pass.
            std::swap(current.handle, next.handle);
        }
    }
}

// Record after record of plain values is written without converting, over RTF of several
// formats, by three fields that start from the same RTF: the second with the first's
// settings (it splices its first value with what the first learnt), the third with another
// default format; all change their default format on the way. Every result must be what the
// conversion writes over the same RTF.
TEST(RichTextConversions, SetTextKeepFormatOfValueAfterValueMatchesAFreshConversion)
{
    // Between them the sources have centred and right-aligned paragraphs, several effects, a
    // colour, an exact line spacing, and two runs over two paragraphs.
    const std::vector<std::string> sources = {Rtf("old", 20, "\\qc"), Rtf("old", 24, "\\b\\i\\ul\\cf1"),
                                              Rtf("old", 36, "\\qr\\sl-400\\slmult0"),
                                              "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\froman Times New "
                                              "Roman;}}\\pard\\f1 {\\b two} runs\\par second\\par}"};
    // "par", "0" and "1" also occur in the RTF around the text, where a careless search would find
    // them first. Others need escapes, and the empty text, the tab and the line break are not
    // plain, so splicing has to stop and start again between them.
    const std::vector<const char*> values = {
        "Record 1, column 1",
        "Record 2, column 1",
        "par",
        "0",
        "1",
        "  spaced  ",
        "a\\b{c}",
        "Record 3",
        "",
        "x",
        "caf\xc3\xa9",
        "\\first",
        "M\xc3\xbcller \xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd\xd0\xbe\xd0\xb2 \xe4\xb8\xad\xe6\x96\x87",
        "\xd9\x85\xd8\xad\xd9\x85\xd8\xaf \xd8\xb9\xd9\x84\xd9\x8a",
        "\xf0\x9f\x98\x80 smile",
        "tab\there",
        "two\r\nlines",
        "~!@#$%^&*()_+|:\"<>?",
        "last"};
    // The present default is read first, so that only the height and the added effect differ from
    // it.
    const auto changeFormat = [](CRichTextWnd& field, LONG height, DWORD effect) {
        plat::CharFormat2 format;
        field.GetDefaultFormat(&format);
        format.yHeight = height;
        format.dwEffects |= effect;
        field.SetDefaultFormat(&format);
    };
    for (int multiLine : {1, 0})
        for (const std::string& source : sources) {
            CRichTextWnd fields[3];
            changeFormat(fields[2], 280, plat::CFE_ITALIC);
            Block current[3];
            for (Block& block : current) block.handle = BlockOf(source);
            for (size_t i = 0; i < values.size(); ++i)
                for (size_t f = 0; f < 3; ++f) {
                    CRichTextWnd& field = fields[f];
                    // All three fields change format halfway through, before the format for the
                    // reference is read. What a field learnt under the old format must not be used
                    // for the new one.
                    if (i == 8) changeFormat(field, 240, plat::CFE_BOLD);
                    plat::CharFormat2 format;
                    field.GetDefaultFormat(&format);
                    // Only the second field has f % 2 equal to 1, so it runs one value ahead: in
                    // the first pass it writes "Record 2, column 1" where the others write "Record
                    // 1, column 1". In the last pass the remainder takes it back to the first
                    // value.
                    const char* value = values[(i + f % 2) % values.size()];
                    const std::string fresh = Converted(BytesOf(current[f].handle), value, format, multiLine);
                    Block next;
                    next.handle = field.SetTextKeepFormat(current[f].handle, value, multiLine);
                    ASSERT_NE(next.handle, nullptr);
                    // Equal bytes are not asked for here, since a spliced text may be escaped
                    // differently from a converted one.
                    EXPECT_TRUE(ReadsAsConverted(BytesOf(next.handle), fresh, format, multiLine))
                        << multiLine << " " << f << " " << source << " " << value;
                    std::swap(current[f].handle, next.handle);
                }
        }
}

TEST(RichTextConversions, SetTextKeepFormatGoesToAnOpenEditorAndKeepsItsParagraphs)
{
    Host host;
    Block block(Rtf("old", 20, "\\qr"));
    CRichTextWnd editor;
    editor.SetPlainTextMode(false);
    RichTextCreateInfo info = EditorInfo(host, &block.handle, nullptr);
    // Alignment and bullet come from the create info, and replacing the text must not reset either
    // of them.
    info.hAlign = 2;
    info.bullet = 1;
    ASSERT_TRUE(editor.CreateFromRtf(info));
    // The same handle comes back because the text went into the open control and no new block was
    // made.
    EXPECT_EQ(editor.SetTextKeepFormat(block.handle, "replaced", 1), block.handle);
    EXPECT_EQ(editor.GetControl()->GetText(), "replaced");
    plat::ParaFormat2 paragraph;
    editor.GetControl()->SetSel(0, -1);
    editor.GetControl()->GetParaFormat(paragraph);
    EXPECT_EQ(paragraph.wAlignment, plat::PFA_RIGHT);
    EXPECT_EQ(paragraph.wNumbering, plat::PFN_BULLET);
}

TEST(RichTextConversions, ApplyFormatToRtfChangesOneAttributeAndRefreshesItsSummaryField)
{
    FaceRecord times;
    std::strcpy(times.faceName, "Times New Roman");
    times.charSet = 0;
    times.pitchAndFamily = 0x12;
    struct Case {
        int attribute;
        intptr_t value;
        std::string controls; // of the text before
        std::function<void(Reader&, const FontSummary&)> check;
    };
    // The value's meaning depends on the attribute: 0x1 takes the address of a face record, 0x2
    // half points (14 gives 140 twips), the effects take 1 for on, and 0x40 takes a colour, where
    // -1 leaves the text its own colour and still reports it.
    const Case cases[] = {
        {0x1, reinterpret_cast<intptr_t>(&times), "",
         [](Reader& r, const FontSummary& s) {
             EXPECT_STREQ(r.At(0, 4).szFaceName, "Times New Roman");
             EXPECT_STREQ(s.face.faceName, "Times New Roman");
             EXPECT_EQ(s.face.pitchAndFamily, 0x12);
         }},
        {0x2, 14, "",
         [](Reader& r, const FontSummary& s) {
             EXPECT_EQ(r.At(0, 4).yHeight, 140);
             EXPECT_EQ(s.halfPoints, 14);
         }},
        {0x4, 1, "",
         [](Reader& r, const FontSummary& s) {
             EXPECT_TRUE(r.At(0, 4).dwEffects & plat::CFE_BOLD);
             EXPECT_EQ(s.bold, 1);
         }},
        {0x4, 0, "\\b",
         [](Reader& r, const FontSummary& s) {
             EXPECT_FALSE(r.At(0, 4).dwEffects & plat::CFE_BOLD);
             EXPECT_EQ(s.bold, 0);
         }},
        {0x8, 1, "",
         [](Reader& r, const FontSummary& s) {
             EXPECT_TRUE(r.At(0, 4).dwEffects & plat::CFE_ITALIC);
             EXPECT_EQ(s.italic, 1);
         }},
        {0x10, 1, "",
         [](Reader& r, const FontSummary& s) {
             EXPECT_TRUE(r.At(0, 4).dwEffects & plat::CFE_UNDERLINE);
             EXPECT_EQ(s.underline, 1);
         }},
        {0x20, 7, "\\strike",
         [](Reader& r, const FontSummary& s) { // any value but 1 is off
             EXPECT_FALSE(r.At(0, 4).dwEffects & plat::CFE_STRIKEOUT);
             EXPECT_EQ(s.strikeout, 0);
         }},
        {0x40, 0x0000FF, "",
         [](Reader& r, const FontSummary& s) {
             EXPECT_EQ(r.At(0, 4).crTextColor, 0x0000FFu);
             EXPECT_EQ(s.colour, 0x0000FFu);
         }},
        {0x40, -1, "\\cf2",
         [](Reader& r, const FontSummary& s) {
             EXPECT_EQ(r.At(0, 4).crTextColor, 0x008000u);
             EXPECT_EQ(s.colour, 0x008000u);
         }},
        {0x400, 1, "",
         [](Reader& r, const FontSummary& s) { // unknown: nothing changes
             EXPECT_EQ(r.At(0, 4).dwEffects & plat::CFE_BOLD, 0u);
             EXPECT_EQ(s.halfPoints, 77);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        Block block(Rtf("Text", 20, c.controls));
        FontSummary summary;
        // 77 is a mark that no case asks for: where the attribute is unknown it must still be
        // there afterwards.
        summary.halfPoints = 77;
        // The handle goes in by address, so the caller has to read the block through block.handle
        // again after the call.
        CRichTextWnd::ApplyFormatToRtf(&block.handle, &summary, c.attribute, c.value);
        Reader reader(block.handle);
        EXPECT_EQ(reader.control.GetText(), "Text");
        c.check(reader, summary);
    }
}

TEST(RichTextConversions, ApplyFormatToRtfStepsEveryRunOfMixedSizesAndReportsMixedStates)
{
    // "ab" is bold 10 point Arial in the automatic colour, "cd" regular 20 point Courier New in
    // red: everything but italic is mixed.
    const std::string mixed =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "\\f0\\fs20\\b ab\\f1\\fs40\\b0\\cf1 cd\\par}";
    struct Case {
        int attribute;
        LONG first, second; // twips of the two runs after
    };
    // 0x80 steps up and 0x100 down, one point or 20 twips for each run from its own size: 200 and
    // 400 become 220 and 420, or 180 and 380.
    for (const Case& c : {Case{0x80, 220, 420}, Case{0x100, 180, 380}}) {
        SCOPED_TRACE(c.attribute);
        Block block(mixed);
        FontSummary summary;
        summary.halfPoints = 77;
        CRichTextWnd::ApplyFormatToRtf(&block.handle, &summary, c.attribute, 0);
        Reader reader(block.handle);
        EXPECT_EQ(reader.At(0, 2).yHeight, c.first);
        EXPECT_EQ(reader.At(2, 4).yHeight, c.second);
        // The two sizes still differ after the step, so the summary gets 0 for mixed in place of
        // the 77.
        EXPECT_EQ(summary.halfPoints, 0);
    }

    // -1 refreshes every field and leaves the block alone.
    Block block(mixed);
    const plat::HGLOBAL before = block.handle;
    FontSummary summary;
    std::strcpy(summary.face.faceName, "stale");
    summary.halfPoints = 77;
    CRichTextWnd::ApplyFormatToRtf(&block.handle, &summary, -1, 0);
    EXPECT_EQ(block.handle, before);
    EXPECT_EQ(BytesOf(block.handle), mixed);
    // Mixed attributes read as an empty face, size 0, 2 for an effect and 0xFFFFFFFF for the
    // colour. Italic is off in both runs, so it reads as a plain 0.
    EXPECT_EQ(summary.face.faceName[0], '\0');
    EXPECT_EQ(summary.halfPoints, 0);
    EXPECT_EQ(summary.bold, 2);
    EXPECT_EQ(summary.italic, 0);
    EXPECT_EQ(summary.colour, 0xFFFFFFFFu);

    // A uniform automatic colour reads as the system's window-text colour.
    Block plain("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ab\\par}");
    // The summary still holds the mixed values from above, so each field checked below must have
    // been written anew.
    CRichTextWnd::ApplyFormatToRtf(&plain.handle, &summary, -1, 0);
    EXPECT_EQ(summary.colour, plat::GetSysColor(plat::COLOR_WINDOWTEXT));
    EXPECT_EQ(summary.halfPoints, 20);
    EXPECT_STREQ(summary.face.faceName, "Arial");
}

TEST(RichTextConversions, ApplyFormatToRtfLeavesANullTargetOrBlockOrBytesThatAreNotRtfAlone)
{
    Block notRtf("plain words");
    const plat::HGLOBAL before = notRtf.handle;
    // With bytes that are not RTF, both the handle and the text stay as they were, and a null
    // summary is accepted.
    CRichTextWnd::ApplyFormatToRtf(&notRtf.handle, nullptr, 0x4, 1);
    EXPECT_EQ(notRtf.handle, before);
    EXPECT_EQ(BytesOf(notRtf.handle).substr(0, 11), "plain words");

    CRichTextWnd::ApplyFormatToRtf(nullptr, nullptr, 0x4, 1);
    plat::HGLOBAL none = nullptr;
    FontSummary summary;
    summary.bold = 5;
    // With no block to read, the summary is not touched either: bold keeps its 5 although
    // attribute 0x4 was asked for.
    CRichTextWnd::ApplyFormatToRtf(&none, &summary, 0x4, 1);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(summary.bold, 5);
}
