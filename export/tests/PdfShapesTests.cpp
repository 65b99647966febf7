// Frames, lines, closed shapes, check boxes and arrow heads as PDF operators.

#include "export/tests/PdfTestFixture.h"

namespace {

// Each test sets the properties of one fake object, lets Written turn it into a one-page PDF, and
// compares or counts the operators in the page content. Lengths go in as units of 72/1270 point
// with y running down from the page top, and come out as points with y running up: y = 1270 on the
// 14850-unit page becomes 841.9 - 72.0 = 769.9.
class PdfShapesTest : public PdfExportTest {
protected:
    // The page content after exporting one object.
    std::string Written(FakeExportData& data, LONG kind, LONG phase)
    {
        // Each call writes and closes a whole document with the fixture's filter. A test that
        // writes again calls SetUp in between for a new filter and folder; the data object lives
        // outside the fixture, so its properties carry over unless set again.
        StartOnePage();
        EXPECT_EQ(Export(data, kind, phase), S_OK);
        return PageContent(Finish());
    }
};

TEST_F(PdfShapesTest, BorderPathFollowsTheDrawnSides)
{
    // The sides are bits: 1 is left, 4 is top, 2 and 8 are right and bottom. The counts are of
    // path moves and lines.
    struct Case {
        LONG sides;
        int moves;
        int lines;
    };
    // The path runs top, right, bottom, left, and a side that does not follow a drawn one needs
    // its own move. So 10 (right and bottom) is one move with two lines, while 5 (top and left)
    // takes two moves, although these sides share a corner, because the walk starts at the top.
    for (const Case c : {Case{15, 1, 4}, Case{4, 1, 1}, Case{5, 2, 2}, Case{10, 1, 2}}) {
        FakeExportData data;
        data.SetRect(1270, 1270, 1270, 635)
            .Set(DISPID_EOD_RECTBORDERDRAW, c.sides)
            .Set(DISPID_EOD_RECTBACKGROUNDCOLOR, -2);
        const std::string ops = Written(data, 3, 3);
        EXPECT_EQ(Count(ops, " m\r\n"), c.moves) << c.sides;
        EXPECT_EQ(Count(ops, " l\r\n"), c.lines) << c.sides;
        SetUp();
    }
}

TEST_F(PdfShapesTest, FrameOfAFilledBorderedRectangle)
{
    FakeExportData data;
    data.SetRect(1270, 1270, 1270, 635)
        .Set(DISPID_EOD_RECTBORDERDRAW, 15)
        .Set(DISPID_EOD_RECTBACKGROUNDCOLOR, 0x0000FF)
        .Set(DISPID_EOD_RECTBORDERCOLOR, 0xFF0000)
        .Set(DISPID_EOD_RECTBORDERWIDTH, 0);
    // The fill comes first and the border repeats the path over it, so the border stays on top.
    // Colours hold red in the low byte: 0x0000FF gives 1 0 0 for the fill, 0xFF0000 gives 0 0 1
    // for the border. Width 0 is raised to 0.26 points.
    EXPECT_EQ(
        Written(data, 3, 0),
        "1.00 0.00 0.00 rg\r\n72.0 769.9 m\r\n144.0 769.9 l\r\n144.0 733.9 l\r\n72.0 733.9 l\r\n72.0 769.9 l\r\nf\r\n"
        "0.26 w\r\n[] 0 d\r\n0.00 0.00 1.00 RG\r\n1 J\r\n72.0 769.9 m\r\n144.0 769.9 l\r\n144.0 733.9 l\r\n"
        "72.0 733.9 l\r\n72.0 769.9 l\r\nS\r\n");
}

TEST_F(PdfShapesTest, PhasesSelectShadowFillAndBorder)
{
    struct Case {
        LONG phase;
        LONG shadowStyle;
        int fills;
        int strokes;
    };
    // Phase 2 gives the fill alone, and phase 1 the shadow alone, hence nothing when the shadow
    // style is 0. Phase 0 gives all of it: the shadow's fill and stroke plus the frame's own make
    // two of each. Phases 6 and 7 write neither for a frame.
    for (const Case c : {Case{2, 2, 1, 0}, Case{1, 0, 0, 0}, Case{1, 2, 1, 1}, Case{0, 2, 2, 2}, Case{6, 2, 0, 0},
                         Case{7, 2, 0, 0}, Case{4, 2, 1, 1}}) {
        FakeExportData data;
        data.SetRect(0, 0, 1270, 1270)
            .Set(DISPID_EOD_RECTBORDERDRAW, 15)
            .Set(DISPID_EOD_RECTBACKGROUNDCOLOR, 0xFFFFFF)
            .Set(DISPID_EOD_SHADOWSTYLE, c.shadowStyle)
            .Set(DISPID_EOD_SHADOWOFFSET, 127);
        const std::string ops = Written(data, 3, c.phase);
        EXPECT_EQ(Count(ops, "f\r\n"), c.fills) << c.phase;
        EXPECT_EQ(Count(ops, "S\r\n"), c.strokes) << c.phase;
        SetUp();
    }
}

TEST_F(PdfShapesTest, NoFillAndNoLineStyleWritesNothing)
{
    // All four sides are asked for, but background -2 means no fill and border style 5 means no
    // line, so not even a path or a colour may be left in the content.
    FakeExportData data;
    data.SetRect(0, 0, 1270, 1270)
        .Set(DISPID_EOD_RECTBORDERDRAW, 15)
        .Set(DISPID_EOD_RECTBACKGROUNDCOLOR, -2)
        .Set(DISPID_EOD_RECTBORDERSTYLE, 5);
    EXPECT_EQ(Written(data, 3, 0), "");
}

TEST_F(PdfShapesTest, RoundedCornerNeedsBothItsSides)
{
    FakeExportData data;
    data.SetRect(0, 0, 1270, 1270)
        .Set(DISPID_EOD_RECTBORDERDRAW, 15)
        .Set(DISPID_EOD_RECTROUNDED, 1)
        .Set(DISPID_EOD_RECTROUNDHEIGHT, 127)
        .Set(DISPID_EOD_RECTBACKGROUNDCOLOR, -2);
    // Bit 1 of the rounding is the top left corner, which lies between the left and top sides; the
    // other three corners stay square, hence a single curve.
    EXPECT_EQ(Count(Written(data, 3, 3), " c\r\n"), 1);
    SetUp();
    data.Set(DISPID_EOD_RECTBORDERDRAW, 14); // left side not drawn
    EXPECT_EQ(Count(Written(data, 3, 3), " c\r\n"), 0);
    SetUp();
    // A radius beyond half the side: half the side, control a quarter of it.
    data.Set(DISPID_EOD_RECTBORDERDRAW, 15).Set(DISPID_EOD_RECTROUNDHEIGHT, 5000).SetRect(0, 0, 1270, 1270);
    // The side is 72 points, so the radius of 5000 units is cut to 36: the curve starts 36 below
    // the top (841.9 - 36.0 = 805.9) and ends at x = 36. The control points lie 18 points from the
    // corner.
    EXPECT_NE(Written(data, 3, 3).find("0.0 805.9 m\r\n0.0 823.9 18.0 841.9 36.0 841.9 c\r\n"), std::string::npos);
}

TEST_F(PdfShapesTest, LinesUseButtCapsTheMinimumWidthAndAShadowExceptAtPhaseSix)
{
    FakeExportData data;
    data.SetRect(1270, 1270, 1270, -635).Set(DISPID_EOD_SHADOWSTYLE, 2).Set(DISPID_EOD_SHADOWOFFSET, 127);
    const std::string whole = Written(data, 1, 0);
    // The negative height makes the line rise from 769.9 to 805.9. The shadow is written first so
    // that the line covers it; its offset of 127 units moves it 7.2 points right and down, from
    // 72.0 to 79.2 and from 769.9 to 762.7.
    EXPECT_EQ(whole,
              "0.26 w\r\n[] 0 d\r\n0 G\r\n0 J\r\n79.2 762.7 m\r\n151.2 798.7 l\r\nS\r\n"
              "0.26 w\r\n[] 0 d\r\n0.00 0.00 0.00 RG\r\n0 J\r\n72.0 769.9 m\r\n144.0 805.9 l\r\nS\r\n");
    SetUp();
    // Unlike a frame, a line is still drawn at phase 6; only the shadow's stroke goes.
    EXPECT_EQ(Count(Written(data, 1, 6), "S\r\n"), 1);
}

TEST_F(PdfShapesTest, PolylineRoundingAddsACurvePerInnerPoint)
{
    FakeExportData data;
    data.SetPoints({{0, 0}, {1270, 0}, {1270, 1270}})
        .Set(DISPID_EOD_RECTROUNDED, 1)
        .Set(DISPID_EOD_RECTROUNDHEIGHT, 127);
    const std::string ops = Written(data, 2, 6);
    EXPECT_EQ(Count(ops, " c\r\n"), 1);
    // The corner is at x = 72.0, y = 841.9. The radius of 7.2 points ends the first line at 64.8
    // and the curve at 834.7, with both control points on the corner itself.
    EXPECT_NE(ops.find("64.8 841.9 l\r\n72.0 841.9 72.0 841.9 72.0 834.7 c\r\n72.0 769.9 l\r\n"), std::string::npos);
    SetUp();
    // Two points have no inner point, so nothing is rounded though rounding is still set.
    data.SetPoints({{0, 0}, {1270, 0}});
    const std::string two = Written(data, 2, 6);
    EXPECT_EQ(Count(two, " m\r\n"), 1);
    EXPECT_EQ(Count(two, " l\r\n"), 1);
}

TEST_F(PdfShapesTest, EllipseAndPolygonPaintByFillAndLine)
{
    FakeExportData data;
    data.SetRect(0, 0, 1270, 635).Set(DISPID_EOD_RECTBACKGROUNDCOLOR, 0x00FF00);
    const std::string ellipse = Written(data, 5, 0);
    EXPECT_EQ(Count(ellipse, " c\r\n"), 4);
    EXPECT_NE(ellipse.find("B\r\n"), std::string::npos);
    SetUp();
    // The green fill carries over from the ellipse, but style 5 takes the line away, so the
    // polygon is painted with f instead of B and sets no width. Three lines for three points show
    // that the path returns to its start.
    data.Set(DISPID_EOD_RECTBORDERSTYLE, 5).SetPoints({{0, 0}, {1270, 0}, {0, 1270}});
    const std::string polygon = Written(data, 4, 6);
    EXPECT_EQ(Count(polygon, " l\r\n"), 3);
    EXPECT_NE(polygon.find("f\r\n"), std::string::npos);
    EXPECT_EQ(polygon.find(" w\r\n"), std::string::npos);
}

TEST_F(PdfShapesTest, CircleTextOutlineOnlyForItsValue)
{
    FakeExportData data;
    data.SetRect(0, 0, 1270, 635)
        .Set(DISPID_EOD_ADDINSOBJECTID, 5)
        .Set(DISPID_EOD_RECTROUNDED, 1)
        .Set(DISPID_EOD_RECTBACKGROUNDCOLOR, -2)
        .SetString(DISPID_EOD_CHECKBOXONVALUE, "yes")
        .SetString(DISPID_EOD_TEXTSTRING, "no");
    // When the text differs from the on value, the circle's path is still built but ended with n,
    // which paints nothing.
    const std::string off = Written(data, static_cast<LONG>(0x80000000u), 0);
    EXPECT_EQ(Count(off, "S\r\n"), 0);
    EXPECT_NE(off.find("n\r\n"), std::string::npos);
    SetUp();
    data.SetString(DISPID_EOD_TEXTSTRING, "yes");
    const std::string on = Written(data, static_cast<LONG>(0x80000000u), 0);
    EXPECT_EQ(Count(on, "S\r\n"), 1);
    // Made square on the shorter side and centred: 635 wide from x = 317.
    EXPECT_NE(on.find("18.0 823.9 m"), std::string::npos);
    EXPECT_EQ(Run("qpdf", {"--check", QString::fromStdString(m_path)}).first, 0);
}

TEST_F(PdfShapesTest, CheckBoxMarkWidthAndState)
{
    // The mark's width steps up just above 635: that size gives 1.02 points (18 units), 636 gives
    // 2.04 (36 units).
    for (const LONG size : {635, 636}) {
        FakeExportData data;
        data.SetRect(0, 0, 1270, 1270)
            .Set(DISPID_EOD_CHECKBOXSIZE, size)
            .Set(DISPID_EOD_CHECKBOXBACKGROUNDCOLOR, -1)
            .SetString(DISPID_EOD_CHECKBOXONVALUE, "1")
            .SetString(DISPID_EOD_TEXTSTRING, "1");
        const std::string ops = Written(data, 8, 6);
        EXPECT_NE(ops.find(size > 635 ? "2.04 w\r\n" : "1.02 w\r\n"), std::string::npos) << size;
        // One stroke is the box, the other its mark. With the text at "0" only the box's stroke
        // remains.
        EXPECT_EQ(Count(ops, "S\r\n"), 2);
        SetUp();
        data.SetString(DISPID_EOD_TEXTSTRING, "0");
        EXPECT_EQ(Count(Written(data, 8, 6), "S\r\n"), 1);
        SetUp();
    }
    // Style 1 adds a filled shape instead of a stroked mark, apart from the box, which is a
    // rectangle filled and stroked in one step.
    FakeExportData tick;
    tick.SetRect(0, 0, 1270, 1270)
        .Set(DISPID_EOD_CHECKBOXSIZE, 635)
        .Set(DISPID_EOD_CHECKBOXSTYLE, 1)
        .Set(DISPID_EOD_CHECKBOXBACKGROUNDCOLOR, 0xFFFFFF);
    const std::string ops = Written(tick, 8, 6);
    EXPECT_NE(ops.find(" re\r\nB\r\n"), std::string::npos);
    EXPECT_NE(ops.find("f\r\n"), std::string::npos);
}

TEST_F(PdfShapesTest, ArrowHeadsShareAShortLineAndUnknownTypesDrawNone)
{
    FakeExportData data;
    // A level line of 1270 units with heads asked for at both ends; the length of 1000 exceeds
    // half the line, so each head is cut to 635.
    data.SetRect(0, 0, 1270, 0)
        .Set(DISPID_EOD_ADDINSOBJECTID, 3)
        .Set(DISPID_EOD_ARROWDIRECTION, 3)
        .Set(DISPID_EOD_ARROWLENGTH, 1000)
        .Set(DISPID_EOD_ARROWANGLE, 90);
    const std::string both = Written(data, static_cast<LONG>(0x80000000u), 0);
    // Heads of half the line (635 units) at each end: both start at the wing x = 635,
    // y = -634 (the half width tan 45 x 635 falls just short of 635 and is truncated).
    EXPECT_EQ(Count(both, "36.0 877.8 m\r\n"), 2);
    EXPECT_EQ(Count(both, "B\r\n"), 2);
    // The one move left is that of the line itself.
    for (const LONG type : {3, -1}) {
        SetUp();
        data.Set(DISPID_EOD_ARROWTYPE, type);
        EXPECT_EQ(Count(Written(data, static_cast<LONG>(0x80000000u), 0), " m\r\n"), 1) << type;
    }
    SetUp();
    // Type 2 heads are open: each is stroked rather than filled, which with the line makes three
    // strokes.
    data.Set(DISPID_EOD_ARROWTYPE, 2);
    const std::string open = Written(data, static_cast<LONG>(0x80000000u), 0);
    EXPECT_EQ(Count(open, "S\r\n"), 3);
}

} // namespace

namespace {

TEST_F(PdfShapesTest, EveryKindOnOnePageMakesAValidFile)
{
    StartOnePage();
    // One object carries rectangle, points, text, check box and arrow settings together, so that
    // it can be exported as each kind in turn.
    FakeExportData frame;
    frame.SetRect(1270, 1270, 2540, 1270)
        .Set(DISPID_EOD_RECTBORDERDRAW, 15)
        .Set(DISPID_EOD_RECTROUNDED, 15)
        .Set(DISPID_EOD_RECTROUNDHEIGHT, 200)
        .Set(DISPID_EOD_RECTBACKGROUNDCOLOR, 0x00FFFF)
        .Set(DISPID_EOD_RECTBORDERSTYLE, 3)
        .Set(DISPID_EOD_SHADOWSTYLE, 4)
        .Set(DISPID_EOD_SHADOWOFFSET, 60)
        .Set(DISPID_EOD_CHECKBOXSIZE, 300)
        .Set(DISPID_EOD_CHECKBOXSHADOWSTYLE, 1)
        .Set(DISPID_EOD_CHECKBOXSHADOWOFFSET, 30)
        .SetString(DISPID_EOD_TEXTRTFSTRING, "{\\rtf1{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 Text}")
        .SetPoints({{1270, 5000}, {3000, 5200}, {2000, 7000}, {4000, 7000}})
        .Set(DISPID_EOD_ARROWDIRECTION, 3)
        .Set(DISPID_EOD_ARROWLENGTH, 200)
        .Set(DISPID_EOD_ARROWANGLE, 40);
    for (const LONG kind : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 15})
        for (LONG phase = 0; phase <= 6; ++phase) EXPECT_EQ(Export(frame, kind, phase), S_OK);
    for (const LONG addIn : {2, 3, 4, 5, 6}) {
        frame.Set(DISPID_EOD_ADDINSOBJECTID, addIn);
        EXPECT_EQ(Export(frame, static_cast<LONG>(0x80000000u), 0), S_OK);
    }
    for (const LONG addIn : {1, 7, 8}) {
        frame.Set(DISPID_EOD_ADDINSOBJECTID, addIn);
        EXPECT_EQ(Export(frame, static_cast<LONG>(0x80000001u), 3), S_OK);
    }
    EXPECT_EQ(Export(frame, static_cast<LONG>(0x80000002u), 5), S_OK);
    // SetUp has emptied the message list, so anything found here was shown during these exports.
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    Finish();
    const auto [code, out] = Run("qpdf", {"--check", QString::fromStdString(m_path)});
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(Run("pdftotext", {QString::fromStdString(m_path), "-"}).second.find("Text"), std::string::npos);
    EXPECT_NE(Run("pdffonts", {QString::fromStdString(m_path)}).second.find("TimesNewRoman"), std::string::npos);
}

} // namespace
