// A value turned into RTF without a control must come out byte for byte as a hidden control
// turns it: load the RTF, take the format as default, replace everything by the text, give
// the whole text the format, stream it out.
#include "platform/gdi/GdiTypes.h"
#include "platform/richedit/tests/RichEditTestSupport.h"

#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace plat;
using namespace richedittest;

namespace {

class RichEditRtfWithText : public RichEditFixture {
protected:
    std::string ThroughAControl(const std::string& rtf, const std::string& text, const CharFormat2& format,
                                bool singleLine)
    {
        auto control = MakeControl(Rect(0, 0, 200, 290), !singleLine);
        control->SetTargetDevice(nullptr, 0);
        if (!rtf.empty()) StreamIn(*control, SF_RTF, rtf);
        control->SetDefaultCharFormat(format);
        control->SetSel(0, -1);
        control->ReplaceSel(text.c_str());
        control->SetSel(0, -1);
        control->SetSelectionCharFormat(format);
        return StreamOut(*control, SF_RTF);
    }
};

CharFormat2 Format(DWORD mask, DWORD effects, LONG twips, const char* face, COLORREF colour = 0, BYTE charSet = 0)
{
    CharFormat2 format;
    format.dwMask = mask;
    format.dwEffects = effects;
    format.yHeight = twips;
    format.crTextColor = colour;
    format.bCharSet = charSet;
    std::strncpy(format.szFaceName, face, sizeof format.szFaceName - 1);
    return format;
}

} // namespace

TEST_F(RichEditRtfWithText, WritesWhatAControlWrites)
{
    const std::string sources[] = {
        "",
        "plain text, not RTF",
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 Label\\par}",
        // Centred, bold red in a second font, then a bulleted right-aligned paragraph.
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset238 Times New Roman;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\qc\\sb120\\sl360\\slmult1\\f1\\b\\cf1\\fs28 first\\par"
        "\\pard\\qr\\li720\\fi-360{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\b0\\cf0 second\\par}",
        // Indents and an exact line height on the only paragraph, italic underlined text.
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fmodern Courier New;}}\\pard\\qj\\li200\\ri300\\sl-300\\slmult0\\i\\ul\\fs18 "
        "x\\par}",
        // An empty paragraph before the text, and the zero bytes old blocks carry.
        std::string("{\\rtf1\\ansi\\pard\\fs32\\par\\pard\\qc text\\par}\0\0\0", 39),
        // Damaged: the group never closes.
        "{\\rtf1\\ansi\\pard\\qc\\b damaged",
    };
    const std::string texts[] = {"",
                                 "value",
                                 "two\r\nlines",
                                 "a\rb\nc",
                                 "\r\n",
                                 "tab\there {braces} back\\slash",
                                 "Gr\xc3\xbc\xc3\x9f"
                                 "e \xe2\x82\xac \xf0\x9f\x98\x80"};
    const CharFormat2 formats[] = {
        Format(0, 0, 0, ""),
        Format(CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_CHARSET, CFE_BOLD, 240, "Times New Roman"),
        Format(CFM_COLOR | CFM_ITALIC | CFM_SIZE, CFE_ITALIC, 170, "", plat::RGB(0, 0, 255)),
        Format(CFM_EFFECTS | CFM_SIZE | CFM_FACE | CFM_CHARSET, 0, 200, "Courier New", plat::RGB(0, 128, 0), 238),
    };
    // Each conversion starts from what the one before left: backwards, a text that is not RTF
    // follows damaged and formatted ones.
    std::vector<std::string> order(std::begin(sources), std::end(sources));
    order.insert(order.end(), std::rbegin(sources), std::rend(sources));
    for (const std::string& source : order)
        for (const std::string& text : texts)
            for (const CharFormat2& format : formats)
                for (bool singleLine : {false, true}) {
                    const std::string direct = RichEditCtrl::RtfWithText(source, text, format, singleLine);
                    ASSERT_FALSE(direct.empty());
                    EXPECT_EQ(direct, ThroughAControl(source, text, format, singleLine))
                        << "source " << source << "\ntext " << text << "\nface " << format.szFaceName << " single "
                        << singleLine;
                }
}

TEST_F(RichEditRtfWithText, KeepsTheParagraphAndCutsOneLineTexts)
{
    const std::string source = "{\\rtf1\\ansi\\pard\\qc old\\par}";
    const CharFormat2 format = Format(CFM_SIZE, 0, 300, "");
    for (bool singleLine : {false, true}) {
        auto control = MakeControl();
        StreamIn(*control, SF_RTF, RichEditCtrl::RtfWithText(source, "new\r\nlines", format, singleLine));
        EXPECT_EQ(control->GetText(), singleLine ? "new" : "new\r\nlines");
        ParaFormat2 paragraph;
        control->SetSel(0, -1);
        control->GetParaFormat(paragraph);
        EXPECT_EQ(paragraph.wAlignment, PFA_CENTER);
        CharFormat2 read;
        EXPECT_TRUE(control->GetSelectionCharFormat(read) & CFM_SIZE);
        EXPECT_EQ(read.yHeight, 300);
    }
}

TEST_F(RichEditRtfWithText, PlainTextIsWhatAControlReads)
{
    const std::string sources[] = {
        "",
        "plain text, not RTF",
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 Label line 1\\par Label line 2\\par}",
        // A line break inside a paragraph, a tab, escaped and Unicode characters, no final \par.
        "{\\rtf1\\ansi\\pard one\\line two\\tab three \\{x\\} Gr\\'fc\\u8364?e}",
        // A bulleted paragraph: the bullet's text is not the paragraph's.
        "{\\rtf1\\ansi\\pard{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}item\\par\\pard\\par}",
        std::string("{\\rtf1\\ansi\\pard\\fs32\\par\\pard\\qc text\\par}\0\0\0", 39),
        "{\\rtf1\\ansi\\pard\\qc\\b damaged",
    };
    // Each read starts from what the conversion before it left in the shared document.
    for (const std::string& source : sources) {
        RichEditCtrl::RtfWithText(sources[2], "left over", CharFormat2(), false);
        auto control = MakeControl(Rect(), true);
        if (!source.empty()) StreamIn(*control, SF_RTF, source);
        EXPECT_EQ(RichEditCtrl::PlainTextOfRtf(source), control->GetText()) << source;
    }
}

TEST_F(RichEditRtfWithText, NothingWithoutTheClass)
{
    UnregisterRichEditClass();
    const std::string rtf = RichEditCtrl::RtfWithText("{\\rtf1 x\\par}", "value", CharFormat2(), false);
    const std::optional<std::string> text = RichEditCtrl::PlainTextOfRtf("{\\rtf1 x\\par}");
    RegisterRichEditClass();
    EXPECT_TRUE(rtf.empty());
    EXPECT_FALSE(text.has_value());
}
