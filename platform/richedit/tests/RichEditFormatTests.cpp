/*
 * Applies character and paragraph formats to ranges and reads them back through the selection. The
 * mask of a read is the main subject: a bit is set when the whole selection agrees on that
 * attribute and clear when it is mixed. Reads depend on the current selection, so each test
 * selects a range before asking. Default formats are checked through text streamed in afterwards.
 */
#include "platform/richedit/tests/RichEditTestSupport.h"

#include <cstring>

using namespace plat;
using namespace richedittest;

namespace {

// Fills in only the mask and effects; for a face, size or colour the caller must set the matching
// field as well.
CharFormat2 Char(DWORD mask, DWORD effects = 0)
{
    CharFormat2 format;
    format.dwMask = mask;
    format.dwEffects = effects;
    return format;
}

// Leaves the range selected, so a caller must select again before reading another one.
void SetChars(RichEditCtrl& control, long start, long end, const CharFormat2& format)
{
    control.SetSel(start, end);
    control.SetSelectionCharFormat(format);
}

using RichEditFormats = RichEditFixture;

} // namespace

TEST_F(RichEditFormats, MixedCharacterAttributesClearTheirMaskBits)
{
    auto control = MakeControl();
    control->SetText("plain bold");
    SetChars(*control, 6, 10, Char(CFM_BOLD, CFE_BOLD));
    CharFormat2 face = Char(CFM_FACE | CFM_CHARSET);
    std::strcpy(face.szFaceName, "Times New Roman");
    face.bCharSet = 1;
    SetChars(*control, 0, 2, face);
    CharFormat2 red = Char(CFM_COLOR | CFM_SIZE);
    red.crTextColor = 0x0000FF;
    red.yHeight = 240;
    // The ranges overlap on purpose: 0 to 2 is red in Times New Roman, 2 to 5 red in Arial, 5 to 6
    // untouched and 6 to 10 bold. The height of 240 twips is 12 points, and the colour has red in
    // its lowest byte.
    SetChars(*control, 0, 5, red);

    struct Case {
        long start, end;
        DWORD uniform; // bits that must be set
        DWORD mixed;   // bits that must be clear
    };
    // A set bit means agreement, not that the effect is on: 1 to 3 reports CFM_BOLD because none
    // of it is bold. That range crosses the change of face at 2, so face and charset are mixed,
    // yet it stays inside the red part, so colour and size are uniform.
    const Case cases[] = {
        {0, 10, CFM_ITALIC | CFM_UNDERLINE, CFM_BOLD | CFM_COLOR | CFM_SIZE | CFM_FACE | CFM_CHARSET},
        {6, 10, CFM_BOLD | CFM_COLOR | CFM_SIZE | CFM_FACE | CFM_CHARSET, 0},
        {1, 3, CFM_BOLD | CFM_COLOR | CFM_SIZE, CFM_FACE | CFM_CHARSET},
    };
    for (const Case& c : cases) {
        control->SetSel(c.start, c.end);
        CharFormat2 format;
        const DWORD mask = control->GetSelectionCharFormat(format);
        EXPECT_EQ(mask & c.uniform, c.uniform) << c.start << ".." << c.end;
        EXPECT_EQ(mask & c.mixed, 0u) << c.start << ".." << c.end;
    }

    CharFormat2 format;
    control->SetSel(6, 10);
    control->GetSelectionCharFormat(format);
    EXPECT_TRUE(format.dwEffects & CFE_BOLD);
    // Colour was never set on this range, so it reports the automatic colour.
    EXPECT_TRUE(format.dwEffects & CFE_AUTOCOLOR);
    EXPECT_STREQ(format.szFaceName, "Arial");
    control->SetSel(0, 2);
    control->GetSelectionCharFormat(format);
    EXPECT_STREQ(format.szFaceName, "Times New Roman");
    EXPECT_EQ(format.bCharSet, 1);
    EXPECT_EQ(format.crTextColor, 0x0000FFu);
    EXPECT_FALSE(format.dwEffects & CFE_AUTOCOLOR);
    EXPECT_EQ(format.yHeight, 240);

    // The automatic colour clears the colour again; the text is uniform once more.
    SetChars(*control, 0, 5, Char(CFM_COLOR, CFE_AUTOCOLOR));
    control->SetSel(0, 10);
    EXPECT_TRUE(control->GetSelectionCharFormat(format) & CFM_COLOR);
    EXPECT_TRUE(format.dwEffects & CFE_AUTOCOLOR);

    // An empty selection answers the format typing would use.
    control->SetSel(8, 8);
    control->GetSelectionCharFormat(format);
    EXPECT_TRUE(format.dwEffects & CFE_BOLD);
}

TEST_F(RichEditFormats, DefaultFormatIsTheFormatOfNewText)
{
    auto control = MakeControl();
    CharFormat2 format = Char(CFM_FACE | CFM_SIZE | CFM_BOLD, CFE_BOLD);
    std::strcpy(format.szFaceName, "Courier New");
    format.yHeight = 320;
    control->SetDefaultCharFormat(format);
    CharFormat2 read;
    control->GetDefaultCharFormat(read);
    EXPECT_STREQ(read.szFaceName, "Courier New");
    EXPECT_EQ(read.yHeight, 320);

    // The default is set before the text is loaded, so the new text must take it: 320 twips, or 16
    // points.
    StreamIn(*control, SF_TEXT, "new text");
    control->SetSel(0, -1);
    control->GetSelectionCharFormat(read);
    EXPECT_STREQ(read.szFaceName, "Courier New");
    EXPECT_EQ(read.yHeight, 320);
    EXPECT_TRUE(read.dwEffects & CFE_BOLD);
}

TEST_F(RichEditFormats, ParagraphFormatsApplyToTouchedParagraphsAndReportMixing)
{
    auto control = MakeControl();
    control->SetText("one\r\ntwo\r\nthree");
    ParaFormat2 set;
    set.dwMask = PFM_ALIGNMENT | PFM_LINESPACING | PFM_NUMBERING | PFM_STARTINDENT | PFM_SPACEBEFORE;
    set.wAlignment = PFA_CENTER;
    set.bLineSpacingRule = 4;
    set.dyLineSpacing = 300;
    set.wNumbering = PFN_BULLET;
    set.dxStartIndent = 360;
    set.dySpaceBefore = 120;
    control->SetSel(1, 5); // touches "one" and "two"
    control->SetParaFormat(set);

    ParaFormat2 read;
    control->SetSel(0, 0);
    const DWORD mask = control->GetParaFormat(read);
    EXPECT_EQ(mask & set.dwMask, set.dwMask);
    EXPECT_EQ(read.wAlignment, PFA_CENTER);
    EXPECT_EQ(read.bLineSpacingRule, 4);
    EXPECT_EQ(read.dyLineSpacing, 300);
    EXPECT_EQ(read.wNumbering, PFN_BULLET);
    EXPECT_EQ(read.dxStartIndent, 360);
    EXPECT_EQ(read.dySpaceBefore, 120);

    // The third paragraph was not touched, so each of the five attributes differs somewhere in the
    // text and loses its bit.
    control->SetSel(0, -1);
    EXPECT_EQ(control->GetParaFormat(read) & set.dwMask, 0u);

    // Proportional rules and removing the bullets.
    ParaFormat2 spacing;
    spacing.dwMask = PFM_LINESPACING | PFM_NUMBERING;
    spacing.bLineSpacingRule = 5;
    spacing.dyLineSpacing = 30; // one and a half lines in twentieths
    // The whole text is still selected, so all three paragraphs get the same numbering and its bit
    // comes back. A set mask bit with a numbering of 0 is what removes the bullets.
    control->SetParaFormat(spacing);
    EXPECT_TRUE(control->GetParaFormat(read) & PFM_NUMBERING);
    EXPECT_EQ(read.wNumbering, 0);
    // Spacing of 30 twentieths is 30 / 20 = 1.5 lines, which reads back as rule 1, the one for one
    // and a half lines, and not as the rule 5 that was set.
    EXPECT_EQ(read.bLineSpacingRule, 1);
}
