/*
 * Checks how a context measures, places and enumerates text, and how fonts store their face names.
 * The tests that measure or draw select a font into a screen or image context first, since the
 * results depend on it. Results are then compared with each other, with known proportions of the
 * faces, or with the box of painted pixels. The figures therefore rely on the named faces, or
 * substitutes with the same metrics, being installed.
 */
#include "platform/core/CodePage.h"
#include "platform/gdi/FontEnumeration.h"
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/tests/GdiTestSupport.h"

#include <cstring>

#include <gtest/gtest.h>

using namespace plat;
using namespace gditest;

namespace {

// A negative height asks for the character height, a positive one for the whole cell including
// internal leading. At most LF_FACESIZE - 1 bytes of the name are copied, which leaves the last
// byte for the terminator.
Font MakeFont(int height, const char* face, int weight = FW_NORMAL)
{
    LogFont lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return Font(lf);
}

} // namespace

TEST(Text, NegativeHeightIsTheCharacterHeight)
{
    auto dc = GdiContext::ForScreen();
    Font font = MakeFont(-100, "Arial");
    dc->SelectFont(&font);
    TextMetric tm;
    ASSERT_TRUE(dc->GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 100);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH); // set for proportional faces
    EXPECT_EQ(dc->GetTextFace(), "Arial");

    // Asking for the measured cell height as a positive number should lead back to the same size,
    // give or take one unit of rounding.
    Font cell = MakeFont(tm.tmHeight, "Arial");
    dc->SelectFont(&cell);
    TextMetric same;
    dc->GetTextMetrics(&same);
    EXPECT_NEAR(same.tmHeight, tm.tmHeight, 1);
}

TEST(Text, MeasuresInLogicalUnitsWhateverTheZoom)
{
    QImage image = WhiteImage(10, 10);
    auto dc = GdiContext::ForImage(&image);
    Font font = MakeFont(-212, "Times New Roman");
    dc->SelectFont(&font);
    SetZoom(*dc, 1.0);
    const Size one = dc->GetTextExtent("Form layout", -1);
    SetZoom(*dc, 3.7);
    // Compared exactly: widths rounded to device pixels at zoom 3.7 would give a different extent
    // here.
    EXPECT_EQ(dc->GetTextExtent("Form layout", -1), one);
    // Twice the size is twice the width (give or take the rounding of each character).
    Font twice = MakeFont(-424, "Times New Roman");
    dc->SelectFont(&twice);
    // The text has 11 characters, so the tolerance allows one unit for each.
    EXPECT_NEAR(dc->GetTextExtent("Form layout", -1).cx, 2 * one.cx, 11);
}

TEST(Text, CharacterWidthsAndExtentsAgree)
{
    auto dc = GdiContext::ForScreen();
    Font font = MakeFont(-1000, "Courier New");
    dc->SelectFont(&font);
    int widths[256] = {};
    // Both ends of the range are included, so 0 to 255 fills all 256 entries.
    ASSERT_TRUE(dc->GetCharWidth(0, 255, widths));
    EXPECT_EQ(widths['i'], widths['W']); // a fixed-pitch face
    EXPECT_NEAR(widths['A'], 600, 1);    // Liberation Mono: 1229/2048 of the em
    EXPECT_EQ(dc->GetTextExtent("AAAA", 4).cx, 4 * widths['A']);
    // A range that goes past 255 is refused.
    EXPECT_FALSE(dc->GetCharWidth(10, 300, widths));

    Font arial = MakeFont(-1000, "Arial");
    dc->SelectFont(&arial);
    dc->GetCharWidth(0, 255, widths);
    EXPECT_LT(widths['i'], widths['W']);
    // Justification spreads extra units over the break characters.
    const int plain = dc->GetTextExtent("a b c", 5).cx;
    // The text has two spaces, and 11 does not divide evenly by 2; the odd unit must not get lost,
    // as the total has to grow by exactly 11.
    dc->SetTextJustification(11, 2);
    EXPECT_EQ(dc->GetTextExtent("a b c", 5).cx, plain + 11);
}

TEST(Text, DrawTextWrapsCentresAndMeasures)
{
    QImage image = WhiteImage(300, 100);
    auto dc = GdiContext::ForImage(&image);
    Font font = MakeFont(-16, "Arial");
    dc->SelectFont(&font);
    TextMetric tm;
    dc->GetTextMetrics(&tm);

    // Only the width of 60 matters on the way in; DT_CALCRECT sets the bottom to the height of the
    // wrapped lines.
    Rect calc(0, 0, 60, 0);
    const int height = dc->DrawText("one two three four", -1, &calc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GE(height, 2 * tm.tmHeight);
    EXPECT_EQ(calc.bottom, height);
    EXPECT_EQ(InkBox(image), QRect()); // measuring draws nothing

    Rect single(0, 0, 0, 0);
    // The ampersand marks the underlined letter and takes no room, so the width equals that of
    // "Save".
    dc->DrawText("&Save", -1, &single, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(single.Width(), dc->GetTextExtent("Save", 4).cx);

    Rect box(0, 0, 300, 100);
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText("Mid", -1, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const QRect ink = InkBox(image);
    EXPECT_NEAR(ink.center().x(), 150, 3);
    // The line's cell is centred, not its ink. "Mid" has no descender, so its ink sits above the
    // middle of the cell, hence the wide tolerance.
    EXPECT_NEAR(ink.center().y(), 50, tm.tmHeight / 2);

    image.fill(Qt::white);
    Rect narrow(0, 0, 40, 30);
    dc->DrawText("A long caption that does not fit", -1, &narrow, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_LE(InkBox(image).right(), 40);
}

TEST(Text, AlignmentAndCurrentPosition)
{
    QImage image = WhiteImage(200, 60);
    auto dc = GdiContext::ForImage(&image);
    Font font = MakeFont(-20, "Arial");
    dc->SelectFont(&font);
    dc->SetBkMode(TRANSPARENT);
    const int width = dc->GetTextExtent("XY", 2).cx;
    // The point given is now the right end of the baseline. X and Y do not reach below it, so the
    // ink ends by column 150 and row 40.
    dc->SetTextAlign(TA_RIGHT | TA_BASELINE);
    dc->TextOut(150, 40, "XY", 2);
    const QRect ink = InkBox(image);
    EXPECT_LE(ink.right(), 150);
    EXPECT_GE(ink.left(), 150 - width - 1);
    EXPECT_LE(ink.bottom(), 40);

    dc->SetTextAlign(TA_LEFT | TA_TOP | TA_UPDATECP);
    dc->MoveTo(10, 5);
    // With TA_UPDATECP the coordinates passed are ignored: the text starts at (10, 5), and the
    // position then moves right by its width.
    dc->TextOut(0, 0, "XY", 2);
    EXPECT_EQ(dc->GetCurrentPosition(), Point(10 + width, 5));
    const int stops[1] = {50};
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    // "a" is narrower than 50, so the tab moves "b" to the stop at 50 and the total is 50 plus the
    // width of "b".
    const Size tabbed = dc->TabbedTextOut(0, 0, "a\tb", 3, 1, stops, 0);
    EXPECT_EQ(tabbed.cx, 50 + dc->GetTextExtent("b", 1).cx);
}

TEST(Text, FontFamiliesAreEnumeratedWithTheirType)
{
    auto dc = GdiContext::ForScreen();
    std::vector<int> weights;
    int type = 0;
    NewTextMetric metrics;
    // Called once per style of the family, so weights collects them all while type and metrics
    // keep the last. Returning true asks for the next one.
    EXPECT_TRUE(EnumFontFamilies(dc.get(), "Arial", [&](const LogFont& lf, const NewTextMetric& tm, int fontType) {
        EXPECT_STREQ(lf.lfFaceName, "Arial");
        weights.push_back(lf.lfWeight);
        type = fontType;
        metrics = tm;
        return true;
    }));
    EXPECT_EQ(type, TRUETYPE_FONTTYPE);
    EXPECT_NE(std::find(weights.begin(), weights.end(), FW_BOLD), weights.end());
    EXPECT_EQ(metrics.ntmSizeEM, 2048u);
    EXPECT_GT(metrics.ntmCellHeight, metrics.ntmSizeEM);
    EXPECT_FALSE(EnumFontFamilies(dc.get(), "No Such Face 123", [](auto&&...) { return true; }));

    bool sawTimes = false;
    // A null family name goes through the installed families; returning false ends the search once
    // Times New Roman has turned up.
    EnumFontFamilies(dc.get(), nullptr, [&](const LogFont& lf, const NewTextMetric&, int) {
        sawTimes = sawTimes || std::strcmp(lf.lfFaceName, "Times New Roman") == 0;
        return !sawTimes;
    });
    EXPECT_TRUE(sawTimes);

    Font arial = MakeFont(-1000, "Arial");
    dc->SelectFont(&arial);
    OutlineTextMetric otm;
    ASSERT_TRUE(dc->GetOutlineTextMetrics(&otm));
    EXPECT_EQ(otm.otmEMSquare, 2048u);
    // Font units count upwards, so the top has the larger value.
    EXPECT_GT(otm.otmrcFontBox[1], otm.otmrcFontBox[3]); // top above bottom
    EXPECT_EQ(otm.otmItalicAngle, 0);
}

TEST(Text, ALongFaceNameIsCutBetweenCharacters)
{
    // 20 two-byte characters: a 31-byte cut would split the sixteenth.
    std::string face;
    for (int i = 0; i < 20; ++i) face += "\xC3\x84";
    Font byParts;
    ASSERT_TRUE(byParts.CreateFont(-100, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face.c_str()));
    Font byPoints;
    ASSERT_TRUE(byPoints.CreatePointFont(100, face.c_str()));
    for (const Font* font : {&byParts, &byPoints}) {
        const std::string kept = font->GetLogFont().lfFaceName;
        // The field holds 31 bytes and a NUL. Fifteen characters take 30 bytes, and the next byte
        // alone would be half a character. Both ways of creating a font must cut alike.
        EXPECT_EQ(kept, face.substr(0, 30));
        EXPECT_TRUE(IsValidUtf8(kept));
    }
}
