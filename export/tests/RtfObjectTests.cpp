// What the RTF filter writes for shapes, text boxes and pictures.
#include "export/rtf/RtfDocumentTables.h"
#include "export/rtf/RtfObjectWriters.h"
#include "export/tests/RtfTestData.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace richlet;

namespace {

TEST(RtfObjects, LineFromLowerRightToUpperLeftIsFlipped)
{
    // The negative width and height turn the rectangle round: x runs from 1000 back to 500 and y
    // from 2000 back to 1000. At 1.134 twips a unit that gives left 567, right 1134, top 1134 and
    // bottom 2268. The box itself is in normal order again, so the direction of the line survives
    // in fFlipH and fFlipV.
    std::string body;
    WriteLineShape(body, AsRtfData(FakeExportData()
                                       .SetRect(1000, 2000, -500, -1000)
                                       .Set(kRectBorderColor, 255)
                                       .Set(kRectBorderWidth, 10)
                                       .Set(kRectBorderStyle, 1)
                                       .Set(kShadowOffset, 20)
                                       .Set(kShadowStyle, 1)));
    // Widths and offsets are in EMU, 635 to a twip, and cut to whole numbers: a border of 10 is
    // 11.34 twips and gives 7200, an offset of 20 is 22.68 twips and gives 14401. Shadow style 1
    // falls to the left and down, hence the negative x and the positive y.
    EXPECT_EQ(
        body,
        "{\\shp{\\*\\shpinst\\shpleft567\\shptop1134\\shpright1134\\shpbottom2268\\shpfhdr0\\shpbxpage\\shpbypage "
        "\\shpz0 {\\sp{\\sn shapeType}{\\sv 20}}{\\sp{\\sn fFlipH}{\\sv 1}}{\\sp{\\sn fFlipV}{\\sv 1}}"
        "{\\sp{\\sn lineColor}{\\sv 255}}{\\sp{\\sn lineWidth}{\\sv 7200}}{\\sp{\\sn lineDashing}{\\sv 7}}"
        "{\\sp{\\sn fBehindDocument}{\\sv 1}}{\\sp{\\sn shadowOffsetX}{\\sv -14401}}{\\sp{\\sn shadowOffsetY}{\\sv "
        "14401}}"
        "{\\sp{\\sn fShadow}{\\sv 1}}} }\r\n");
}

// Each shape's fShadow values in order.
std::vector<std::string> ShadowFlags(const std::string& body)
{
    std::vector<std::string> flags;
    // The key runs from the property name into its value, so shadowOffsetX and shadowOffsetY do
    // not match, and the single character behind it is the whole flag, 0 or 1.
    const std::string key = "{\\sp{\\sn fShadow}{\\sv ";
    for (size_t at = body.find(key); at != std::string::npos; at = body.find(key, at + 1))
        flags.push_back(body.substr(at + key.size(), 1));
    return flags;
}

// A shape has a shadow only where the form draws one: a shadow style of 1-4, and for a text
// something to shade, a fill or a border; the separate border lines of a text have none.
TEST(RtfObjects, ShapesCarryAShadowOnlyWhereTheObjectHasOne)
{
    enum Writer { kLine, kRect, kPoly, kText };
    struct Case {
        Writer writer;
        // The sides are a bit mask of the drawn borders: 15 is the full frame, 5 the left and top
        // edges. A background of -2 is no fill colour, and pattern 16 adds no shading to it, while
        // pattern 40 does.
        int32_t shadowStyle, background, pattern, sides;
        // One flag for each shape in the output: a text with sides 5 writes its box and two border
        // lines, which gives 1, 0, 0.
        std::vector<std::string> flags;
    };
    const Case cases[] = {
        {kLine, 0, -2, 16, 15, {"0"}},
        {kLine, 4, -2, 16, 15, {"1"}},
        {kRect, 0, 0xFFFFFF, 16, 15, {"0"}},
        {kRect, 3, 0xFFFFFF, 16, 15, {"1"}},
        {kRect, 5, 0xFFFFFF, 16, 15, {"0"}},
        {kPoly, 2, -2, 16, 15, {"1"}},
        {kText, 0, 0xFFFFFF, 16, 15, {"0"}},
        // A borderless, unfilled label draws no shadow.
        {kText, 2, -2, 16, 0, {"0"}},
        {kText, 2, 0xFFFFFF, 16, 0, {"1"}},
        {kText, 2, -2, 40, 0, {"1"}},
        {kText, 2, -2, 16, 15, {"1"}},
        {kText, 2, -2, 16, 5, {"1", "0", "0"}},
    };
    for (const Case& c : cases) {
        // One object serves the four writers, so it carries a rectangle, a point list and a text
        // at once.
        FakeExportData data = FakeExportData()
                                  .SetRect(1000, 1000, 2000, 500)
                                  .SetPoints({{0, 0}, {100, 100}, {200, 50}})
                                  .Set(kShadowStyle, c.shadowStyle)
                                  .Set(kShadowOffset, 20)
                                  .Set(kRectBackgroundColor, c.background)
                                  .Set(kRectForegroundPattern, c.pattern)
                                  .Set(kRectBorderDraw, c.sides)
                                  .SetString(kTextRtfString, "{\\rtf1 Hi\\par}");
        RtfDocumentTables tables;
        std::string body;
        switch (c.writer) {
        case kLine: WriteLineShape(body, AsRtfData(data)); break;
        case kRect: WriteRectShape(body, AsRtfData(data), 3); break;
        case kPoly: WritePolyShape(body, AsRtfData(data), true); break;
        case kText: WriteTextBox(body, tables, AsRtfData(data)); break;
        }
        EXPECT_EQ(ShadowFlags(body), c.flags) << c.writer << " style " << c.shadowStyle << "\n" << body;
    }
}

TEST(RtfObjects, PolylinesNeedThreePointsAndTakeTheirBoxFromTheFirstTwo)
{
    std::string body;
    // Two points write nothing, so the next call can append to a body that is still empty.
    WritePolyShape(body, AsRtfData(FakeExportData().SetPoints({{0, 0}, {100, 100}})), false);
    EXPECT_EQ(body, "");
    WritePolyShape(body, AsRtfData(FakeExportData().SetPoints({{100, 100}, {0, 0}, {200, 50}})), false);
    // The first two points span 0 to 100, so the box ends at 113 although the third point reaches
    // 226. Coordinates are cut, not rounded: 200 is 226.8 twips and 50 is 56.7, written as 226 and
    // 56.
    EXPECT_NE(body.find("\\shpleft0\\shptop0\\shpright113\\shpbottom113"), std::string::npos) << body;
    EXPECT_NE(
        body.find("{\\sv 8; 3;(113,113);(0,0);(226,56)}}{\\sp{\\sn pSegmentInfo}{\\sv 2;5;16384;44032;2;44032;32768}}"),
        std::string::npos)
        << body;
    body.clear();
    // With true as the last argument the same points go out without segment information.
    WritePolyShape(body, AsRtfData(FakeExportData().SetPoints({{100, 100}, {0, 0}, {200, 50}})), true);
    EXPECT_EQ(body.find("pSegmentInfo"), std::string::npos);
}

TEST(RtfObjects, RectangleWithoutFillIsWhite)
{
    std::string body;
    WriteRectShape(body,
                   AsRtfData(FakeExportData()
                                 .SetRect(0, 0, 100, 100)
                                 .Set(kRectBackgroundColor, -2)
                                 .Set(kRectForegroundPattern, 16)
                                 .Set(kRectRounded, 1)),
                   3);
    // The missing fill becomes 16777215, which is 0xFFFFFF, for both fill colours. The tab after
    // \sv and the space before the closing brace belong to the exact text expected.
    EXPECT_NE(body.find("{\\sv\t2}}{\\sp{\\sn fillType}{\\sv 1}}{\\sp{\\sn fillColor}{\\sv 16777215 }}"
                        "{\\sp{\\sn fillBackColor}{\\sv 16777215 }}"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("\\bliptag204}\r\n}}"), std::string::npos);
    EXPECT_EQ(body.substr(body.size() - 4), "\r\n\r\n");
}

TEST(RtfObjects, TextBoxBorderOnSomeSidesBecomesLines)
{
    const std::string rtf = "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}Hi\\par}";
    // Each tuple holds the sides, the fLine value of the box and the number of separate line
    // shapes. A full border is the outline of the box itself; with 5 that outline is off and each
    // drawn side becomes a line shape.
    for (const auto& [sides, fLine, lines] : {std::tuple{15, 1, 0}, std::tuple{5, 0, 2}, std::tuple{0, 0, 0}}) {
        RtfDocumentTables tables;
        std::string body;
        FakeExportData data = FakeExportData()
                                  .SetRect(1000, 1000, 2000, 500)
                                  .Set(kRectBorderDraw, sides)
                                  .SetString(kTextRtfString, rtf)
                                  .Set(kRectForegroundPattern, 16)
                                  .Set(kTextHAlign, 2)
                                  .Set(kTextLineSpacing, (5 << 24) | 240);
        EXPECT_EQ(WriteTextBox(body, tables, AsRtfData(data)).error, "");
        EXPECT_NE(body.find("{\\sp{\\sn fLine}{\\sv " + std::to_string(fLine) + "}}"), std::string::npos);
        // Alignment 2 gives \qr. The spacing value with 5 in its top byte and 240 below comes out
        // as \sl276\slmult1, which is 1.15 times the 240 of a single line.
        EXPECT_NE(
            body.find("{\\shptxt \\pard\\plain\\qr\\sl276\\slmult1\r\n\\cfpat1\\cbpat1\\fs21 {\\f0 Hi\\par}}}}\r\n"),
            std::string::npos)
            << body;
        size_t count = 0;
        // 20 is the shape type that WriteLineShape puts out, so counting this value counts the
        // border lines.
        for (size_t at = body.find("{\\sv 20}"); at != std::string::npos; at = body.find("{\\sv 20}", at + 1)) ++count;
        EXPECT_EQ(count, static_cast<size_t>(lines)) << sides;
        // The box ends at 3000 and 1500, which are 3402 and 1701 twips; the border lines stop one
        // twip short, at 3401 and 1700.
        if (sides == 5) { // the left edge first, then the top
            EXPECT_LT(body.find("\\shpleft1134\\shptop1134\\shpright1134\\shpbottom1700"),
                      body.find("\\shpleft1134\\shptop1134\\shpright3401\\shpbottom1134"));
        }
    }
}

TEST(RtfObjects, DamagedTextKeepsTheShapeWhole)
{
    RtfDocumentTables tables;
    std::string body;
    const auto merged =
        WriteTextBox(body, tables, AsRtfData(FakeExportData().SetString(kTextRtfString, "{\\rtf1 broken")));
    // The error comes back in the result while the body still receives an empty paragraph and its
    // closing braces, so text written afterwards does not land inside the shape.
    EXPECT_EQ(merged.error, "RTF document not closed");
    EXPECT_NE(body.find("{\\par}}}}\r\n"), std::string::npos);
}

std::string WriteFile(const std::string& name, const std::string& bytes)
{
    const std::string path = vlxtest::MakeTempDir() + "/" + name;
    // Binary mode keeps bytes such as 10 and 13, which the counting test data contains, from being
    // translated. The temporary stream closes at the end of the statement, so the file is complete
    // before its path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(RtfObjects, PictureDataStartsAfterTheFileHeader)
{
    // A file header holding 40 in its size field, then 85 bytes: two full chunks of 40 and one of 5.
    std::string bmp = "BM";
    // The explicit length keeps the three zero bytes, at which a plain C string would end. With
    // "BM" this makes a header of 14 bytes.
    bmp += std::string("\x28\x00\x00\x00", 4) + std::string(8, '\0');
    // Counting values make lost or reordered bytes visible; the leading 40 appears as 28 in the
    // hex text and marks where the data begins.
    for (int i = 0; i < 85; ++i) bmp += static_cast<char>(i == 0 ? 40 : i);
    const std::string path = WriteFile("p_RTFIMGS1.bmp", bmp);
    std::string body;
    FakeExportData data =
        FakeExportData().SetRect(0, 0, 100, 100).Set(kImageWidth, 100).Set(kImageHeight, 50).Set(kImageStyle, 2);
    EXPECT_EQ(WritePicture(body, AsRtfData(data), path).error, "");
    // The picture is 100 by 50 in a square of 100, so it fills the width of 113 twips and is
    // centred in height: (113 - 56) / 2 gives 28.
    EXPECT_NE(body.find("\\posx0\\posy28\\absh-56\\absw113"), std::string::npos) << body;
    // The pixel sizes are cut too: 100 units are 2 mm or 7.56 pixels at 96 dpi, written as 7, and
    // 50 units become 3. The goal sizes are those of the square.
    EXPECT_NE(
        body.find("{\\pict\\dibitmap0\\picw7\\pich3\\wbmbitspixel1\\wbmplanes\\wbmwidthbytes0\\picwgoal113\\pichgoal113"
                  "\\picscalex100\\picscaley100 \r\n2801020304"),
        std::string::npos)
        << body;
    const size_t data0 = body.find("\r\n2801") + 2;
    const size_t end = body.find("}\r\n\\par \\pard \\widctlpar\r\n");
    ASSERT_NE(end, std::string::npos);
    // 85 bytes at two hex digits each.
    EXPECT_EQ(end - data0, 170u);             // no line break inside
    EXPECT_FALSE(std::ifstream(path).good()); // the picture file is gone
}

TEST(RtfObjects, PictureThatCannotBeUsedStillClosesItsGroup)
{
    FakeExportData data = FakeExportData().SetRect(0, 0, 100, 100).Set(kImageWidth, 10).Set(kImageHeight, 10);
    struct Case {
        std::string path;
        const char* error;
    };
    const Case cases[] = {
        {vlxtest::MakeTempDir() + "/missing.bmp", "picture file cannot be read"},
        {WriteFile("x.bmp", std::string(60, '\x28')), "picture file is not a BMP file"},
    };
    for (const Case& c : cases) {
        std::string body;
        // Searching backwards from position 0 tests for a prefix, so the message may go on after
        // the expected words.
        EXPECT_EQ(WritePicture(body, AsRtfData(data), c.path).error.rfind(c.error, 0), 0u) << c.path;
        // The closing text is 26 characters long, from the brace that ends the picture group to
        // the last line break.
        EXPECT_EQ(body.substr(body.size() - 26), "}\r\n\\par \\pard \\widctlpar\r\n");
        // The bad file holds nothing but 0x28, so 2828 in the output would mean that its bytes had
        // been copied.
        EXPECT_EQ(body.find("2828"), std::string::npos);
    }
    // Without a picture path only the paragraph is written.
    std::string body;
    WritePicture(body, AsRtfData(data), "");
    EXPECT_EQ(body, "\r\n\\pard\\plain \\widctlpar \r\n");
}

} // namespace
