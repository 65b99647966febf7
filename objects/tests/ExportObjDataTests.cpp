/*
 * Checks the export data object as an automation client sees it, against the plain blocks it keeps
 * inside. Values go in through a dispatch driver and are looked up in the blocks, or are set in
 * the blocks and read back as properties. The tests pin down names and identifiers, defaults,
 * conversions between put and get, and what happens to read-only members, indexes out of range and
 * bad arguments. Many of these cases answer S_OK and change nothing, so a test has to read the
 * value back rather than trust the result code.
 */
#include "objects/ExportObjData.h"
#include "objects/tests/ObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using plat::Variant;

// "type:value", so that a mismatch names both.
std::string Shown(const Variant& v)
{
    Variant text;
    // A value that cannot become text still yields its type, so two such values compare by type
    // instead of stopping the test.
    if (FAILED(v.ChangeType(plat::VT_BSTR, &text))) return std::to_string(v.Type()) + ":?";
    return std::to_string(v.Type()) + ":" + text.AsStr();
}

// Each test gets a new object. The driver goes through Invoke as an outside client would, while
// m_data reaches the same object's blocks directly, so either side can check the other.
class ExportObjData : public ::testing::Test {
protected:
    Variant Get(DISPID id, std::initializer_list<Variant> index = {})
    {
        Variant value;
        // A failed read is reported but does not end the test; the caller then gets whatever the
        // variant holds.
        EXPECT_EQ(m_driver.Invoke(id, DISPATCH_PROPERTYGET, index, &value), S_OK) << "dispid " << id;
        return value;
    }
    Variant GetByName(const char* name, std::initializer_list<Variant> index = {})
    {
        Variant value;
        // Goes through the name lookup as well, so it covers the path of a client that knows no
        // identifiers.
        EXPECT_EQ(m_driver.InvokeByName(name, DISPATCH_PROPERTYGET, index, &value), S_OK) << name;
        return value;
    }
    // Hands back the result unchecked, because some tests expect a put to be refused.
    HRESULT Put(DISPID id, const Variant& value) { return m_driver.SetProperty(id, value); }
    HRESULT PutAt(DISPID id, LONG index, const Variant& value)
    {
        // The index comes first and the new value last.
        return m_driver.Invoke(id, DISPATCH_PROPERTYPUT, {Variant::I4(index), value});
    }
    LONG GetLong(DISPID id) { return Get(id).AsI4(); }

    plat::ComPtr<CExportObjData> m_data = NewObject<CExportObjData>();
    // Members are initialised in the order they are declared, so m_data has to stay above the
    // driver that is built from it.
    plat::DispatchDriver m_driver{m_data.Get()};
};

// Every member in identifier order: the names are the contract filters and add-ins bind to.
const char* const kNames[59] = {"RectLeft",
                                "RectTop",
                                "RectWidth",
                                "RectHeight",
                                "RectBorderStyle",
                                "RectBorderWidth",
                                "RectBorderColor",
                                "RectBorderDraw",
                                "RectBackgroundColor",
                                "ShadowOffset",
                                "ShadowStyle",
                                "FontName",
                                "FontSize",
                                "FontBold",
                                "FontItalic",
                                "FontUnderline",
                                "FontStrikeout",
                                "TextMarginLeft",
                                "TextMarginRight",
                                "TextMarginTop",
                                "TextMarginBottom",
                                "TextString",
                                "TextRtfString",
                                "TextHAlign",
                                "TextVAlign",
                                "TextLineSpacing",
                                "TextBullets",
                                "TextMultiLine",
                                "TextColor",
                                "CheckBoxSize",
                                "CheckBoxOnValue",
                                "ObjectTitle",
                                "ImageHeight",
                                "ImageWidth",
                                "ImageStyle",
                                "ListCount",
                                "PolyPointCount",
                                "RectForegroundColor",
                                "RectForegroundPattern",
                                "RectRounded",
                                "RectRoundHeight",
                                "CheckBoxStyle",
                                "CheckBoxShadowOffset",
                                "CheckBoxShadowStyle",
                                "CheckBoxLineColor",
                                "CheckBoxLineWidth",
                                "CheckBoxBackgroundColor",
                                "ImageFileName",
                                "AddinsObjectID",
                                "ArrowLength",
                                "ArrowDirection",
                                "ArrowAngle",
                                "ArrowType",
                                "CombItemCount",
                                "RotatingAngle",
                                "ListString",
                                "PolyPointX",
                                "PolyPointY",
                                "AddinsTypeName"};

TEST_F(ExportObjData, EveryNameResolvesToItsIdentifierInAnyCase)
{
    // Identifiers start at 1 and the array at 0, hence id - 1. A name inserted in the middle of
    // the array would shift the ones after it and fail here.
    for (DISPID id = 1; id <= 59; ++id) {
        const std::string name = kNames[id - 1];
        DISPID found = 0;
        EXPECT_EQ(m_driver.IdOfName(name.c_str(), &found), S_OK) << name;
        EXPECT_EQ(found, id) << name;
        std::string lower = name;
        // tolower is undefined for negative values other than EOF, so the character is made
        // unsigned first.
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(m_driver.IdOfName(lower.c_str(), &found), S_OK) << lower;
        EXPECT_EQ(found, id) << lower;
    }
}

TEST_F(ExportObjData, FreshObjectAnswersItsDefaultsByNameAndByIdentifier)
{
    struct Case {
        DISPID id;
        Variant expected;
    };
    // The type is part of the comparison: an on-value of text "0" and a number 0 are different
    // answers.
    const Case cases[] = {
        {DISPID_EOD_FONTSIZE, Variant::I4(0)},
        {DISPID_EOD_SHADOWSTYLE, Variant::I4(0)},
        {DISPID_EOD_SHADOWOFFSET, Variant::I4(18)}, // width index 4: one point
        {DISPID_EOD_TEXTLINESPACING, Variant::I4(240)},
        {DISPID_EOD_ARROWDIRECTION, Variant::I4(3)},
        {DISPID_EOD_ARROWTYPE, Variant::I4(0)},
        {DISPID_EOD_ARROWANGLE, Variant::I4(30)},
        {DISPID_EOD_ARROWLENGTH, Variant::I4(150)},
        {DISPID_EOD_ROTATINGANGLE, Variant::R8(0.0)},
        {DISPID_EOD_LISTCOUNT, Variant::I4(0)},
        {DISPID_EOD_POLYPOINTCOUNT, Variant::I4(0)},
        // The blocks start all zero, not with a new rectangle's or check box's defaults.
        {DISPID_EOD_RECTWIDTH, Variant::I4(0)},
        {DISPID_EOD_RECTBORDERWIDTH, Variant::I4(0)},
        {DISPID_EOD_RECTBACKGROUNDCOLOR, Variant::I4(0)},
        {DISPID_EOD_RECTFOREGROUNDPATTERN, Variant::I4(0)},
        {DISPID_EOD_TEXTMARGINLEFT, Variant::I4(0)},
        {DISPID_EOD_TEXTHALIGN, Variant::I4(0)},
        {DISPID_EOD_FONTBOLD, Variant::I4(0)},
        {DISPID_EOD_CHECKBOXSIZE, Variant::I4(0)},
        {DISPID_EOD_CHECKBOXSHADOWOFFSET, Variant::I4(1)}, // width index 0: one unit
        {DISPID_EOD_CHECKBOXONVALUE, Variant::Str("0")},   // the numeric on-value while no text is set
        {DISPID_EOD_IMAGESTYLE, Variant::I4(0)},
        {DISPID_EOD_ADDINSOBJECTID, Variant::I4(0)},
        {DISPID_EOD_COMBITEMCOUNT, Variant::I4(0)},
        {DISPID_EOD_FONTNAME, Variant::Str("")},
        {DISPID_EOD_OBJECTTITLE, Variant::Str("")},
        {DISPID_EOD_IMAGEFILENAME, Variant::Str("")},
    };
    for (const Case& c : cases) {
        const char* name = kNames[c.id - 1];
        EXPECT_EQ(Shown(Get(c.id)), Shown(c.expected)) << name;
        EXPECT_EQ(Shown(GetByName(name)), Shown(c.expected)) << name;
    }
    // With no list set, an index outside it reads as an empty string and is not an error.
    EXPECT_EQ(Shown(Get(DISPID_EOD_LISTSTRING, {Variant::I4(-1)})), Shown(Variant::Str("")));
    EXPECT_EQ(Shown(GetByName("ListString", {Variant::I4(0)})), Shown(Variant::Str("")));
    // This index is the source of the 18 expected above for the shadow offset: the property
    // answers the looked-up width, not the index.
    EXPECT_EQ(m_data->CoreBlock().shadowWidthIndex, 4);
    EXPECT_EQ(m_data->CoreBlock().flags, ObjectCoreBlock{}.flags);
}

TEST_F(ExportObjData, ExtentsAreWrittenAsFarEdgesAndFontSizeAsHalfPoints)
{
    ASSERT_EQ(Put(DISPID_EOD_RECTLEFT, Variant::I4(100)), S_OK);
    // The put stores 400 as the right edge, and the get answers right minus left, 400 - 100 = 300.
    // Left therefore has its part in each read of the width, and changing it later changes the
    // width too.
    ASSERT_EQ(Put(DISPID_EOD_RECTWIDTH, Variant::I4(400)), S_OK);
    EXPECT_EQ(GetLong(DISPID_EOD_RECTWIDTH), 300);
    EXPECT_EQ(m_data->Rect().rect.right, 400);
    ASSERT_EQ(m_driver.InvokeByName("RectTop", DISPATCH_PROPERTYPUT, {Variant::I4(-50)}), S_OK);
    // Negative edges follow the same sum: 150 - (-50) = 200.
    ASSERT_EQ(m_driver.InvokeByName("RectHeight", DISPATCH_PROPERTYPUT, {Variant::I4(150)}), S_OK);
    EXPECT_EQ(Shown(GetByName("RectHeight")), Shown(Variant::I4(200)));

    // The put goes into lfHeight unchanged and the get halves it, so writing back a size just read
    // would halve the font.
    ASSERT_EQ(Put(DISPID_EOD_FONTSIZE, Variant::I4(24)), S_OK);
    EXPECT_EQ(GetLong(DISPID_EOD_FONTSIZE), 12);
    EXPECT_EQ(m_data->Format().font.lfHeight, 24);
    ASSERT_EQ(Put(DISPID_EOD_FONTSIZE, Variant::I4(-25)), S_OK);
    EXPECT_EQ(GetLong(DISPID_EOD_FONTSIZE), -12); // truncated towards zero
}

TEST_F(ExportObjData, WordPropertiesWriteTheirBlockWord)
{
    // put and readBack differ where the field behind the property is narrower than the 32 bits of
    // the put.
    struct Case {
        DISPID id;
        LONG put;
        LONG readBack;
    };
    // Italic and strikeout keep the low byte, so 0x101 reads 1 and 0x1FF reads 0xFF. The image
    // style keeps the low 16 bits, so 0x12345 reads 0x2345. The line spacing keeps its full word,
    // including the high byte.
    const Case cases[] = {
        {DISPID_EOD_RECTBORDERSTYLE, 2, 2},
        {DISPID_EOD_RECTBORDERWIDTH, 26, 26},
        {DISPID_EOD_RECTBORDERCOLOR, 0xFF, 0xFF},
        {DISPID_EOD_RECTBORDERDRAW, 8, 8},
        {DISPID_EOD_RECTBACKGROUNDCOLOR, -2, -2},
        {DISPID_EOD_FONTBOLD, 700, 700},
        {DISPID_EOD_FONTITALIC, 0x101, 1},
        {DISPID_EOD_FONTUNDERLINE, 1, 1},
        {DISPID_EOD_FONTSTRIKEOUT, 0x1FF, 0xFF},
        {DISPID_EOD_TEXTMARGINLEFT, 11, 11},
        {DISPID_EOD_TEXTMARGINRIGHT, 12, 12},
        {DISPID_EOD_TEXTMARGINTOP, 13, 13},
        {DISPID_EOD_TEXTMARGINBOTTOM, 14, 14},
        {DISPID_EOD_TEXTHALIGN, 2, 2},
        {DISPID_EOD_TEXTVALIGN, 1, 1},
        {DISPID_EOD_TEXTLINESPACING, 0x030000F0, 0x030000F0},
        {DISPID_EOD_TEXTBULLETS, 1, 1},
        {DISPID_EOD_TEXTMULTILINE, 1, 1},
        {DISPID_EOD_TEXTCOLOR, 0x0000FF, 0x0000FF},
        {DISPID_EOD_IMAGEHEIGHT, 635, 635},
        {DISPID_EOD_IMAGEWIDTH, 1270, 1270},
        {DISPID_EOD_IMAGESTYLE, 0x12345, 0x2345},
        {DISPID_EOD_RECTFOREGROUNDCOLOR, 0x808080, 0x808080},
        {DISPID_EOD_RECTFOREGROUNDPATTERN, 16, 16},
        {DISPID_EOD_RECTROUNDHEIGHT, 127, 127},
        {DISPID_EOD_ADDINSOBJECTID, 6, 6},
        {DISPID_EOD_ARROWLENGTH, 200, 200},
        {DISPID_EOD_ARROWDIRECTION, 1, 1},
        {DISPID_EOD_ARROWANGLE, 45, 45},
        {DISPID_EOD_ARROWTYPE, 2, 2},
        {DISPID_EOD_COMBITEMCOUNT, -1, -1},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Put(c.id, Variant::I4(c.put)), S_OK) << kNames[c.id - 1];
        EXPECT_EQ(GetLong(c.id), c.readBack) << kNames[c.id - 1];
    }
    // A sample of where they landed.
    const RectData& rect = m_data->Rect();
    // Looking into the blocks catches what the loop cannot: a get and a put that agree with each
    // other but use the wrong field.
    EXPECT_EQ(rect.line.dashStyle, 2);
    EXPECT_EQ(rect.rect.sides, 8u);
    EXPECT_EQ(rect.fill.background, -2);
    EXPECT_EQ(rect.rect.radiusY, 127);
    EXPECT_EQ(m_data->Format().marginTop, 13);
    EXPECT_EQ(m_data->Format().font.lfItalic, 1);
    EXPECT_EQ(m_data->AddinsObjectId(), 6);

    // 12.5 is exact in binary, so comparing with == is sound.
    ASSERT_EQ(Put(DISPID_EOD_ROTATINGANGLE, Variant::R8(12.5)), S_OK);
    EXPECT_EQ(Get(DISPID_EOD_ROTATINGANGLE).AsR8(), 12.5);
    for (DISPID id : {DISPID_EOD_TEXTSTRING, DISPID_EOD_TEXTRTFSTRING, DISPID_EOD_IMAGEFILENAME}) {
        // The two bytes C3 A9 are one character in UTF-8; they have to survive the way in and out
        // unchanged.
        ASSERT_EQ(Put(id, Variant::Str("{\\rtf1 \xC3\xA9}")), S_OK);
        EXPECT_EQ(Get(id).AsStr(), "{\\rtf1 \xC3\xA9}");
    }
}

TEST_F(ExportObjData, ReadOnlyPropertiesAcceptAPutAndKeepTheirValue)
{
    // Set through the reference, since a put to the title is accepted and dropped.
    m_data->ObjectTitle() = "Field:1";
    const DISPID readOnly[] = {DISPID_EOD_SHADOWOFFSET,        DISPID_EOD_SHADOWSTYLE,
                               DISPID_EOD_CHECKBOXSIZE,        DISPID_EOD_LISTCOUNT,
                               DISPID_EOD_CHECKBOXSTYLE,       DISPID_EOD_CHECKBOXSHADOWOFFSET,
                               DISPID_EOD_CHECKBOXSHADOWSTYLE, DISPID_EOD_CHECKBOXLINECOLOR,
                               DISPID_EOD_CHECKBOXLINEWIDTH,   DISPID_EOD_CHECKBOXBACKGROUNDCOLOR};
    // The result of the put says S_OK, so the value before and after is what proves that nothing
    // was written. The check box's on-value is missing from the list because it does take a put.
    for (DISPID id : readOnly) {
        const std::string before = Shown(Get(id));
        EXPECT_EQ(Put(id, Variant::I4(77)), S_OK) << kNames[id - 1];
        EXPECT_EQ(Shown(Get(id)), before) << kNames[id - 1];
    }
    EXPECT_EQ(Put(DISPID_EOD_OBJECTTITLE, Variant::Str("other")), S_OK);
    EXPECT_EQ(Get(DISPID_EOD_OBJECTTITLE).AsStr(), "Field:1");
    // No list has been set here, and a put to one of its strings is still accepted.
    EXPECT_EQ(PutAt(DISPID_EOD_LISTSTRING, 0, Variant::Str("x")), S_OK);
}

TEST_F(ExportObjData, ShadowsAndCheckBoxPropertiesReadTheCopiedBlocks)
{
    // Object and check box each have a shadow style and a width index of their own; the different
    // values show that the properties do not mix them up.
    m_data->CoreBlock().shadowStyle = kShadowUpperRight;
    m_data->CoreBlock().shadowWidthIndex = 5; // two points
    CheckBoxBlock& box = m_data->CheckBox();
    box.markStyle = kCheckMarkTick;
    box.boxSize = 120;
    box.onValue = 1;
    box.shadowStyle = kShadowLowerRight;
    // An index past the end has to answer 0, as checked below, and must not read beyond the table.
    box.shadowWidthIndex = 28; // beyond the table
    box.line.colour = 0x00FF00;
    box.line.width = 13;
    box.fill.background = 0xFFFFFF;

    EXPECT_EQ(GetLong(DISPID_EOD_SHADOWSTYLE), 4);
    EXPECT_EQ(GetLong(DISPID_EOD_SHADOWOFFSET), 35);
    EXPECT_EQ(GetLong(DISPID_EOD_CHECKBOXSTYLE), 1);
    EXPECT_EQ(GetLong(DISPID_EOD_CHECKBOXSIZE), 120);
    EXPECT_EQ(GetLong(DISPID_EOD_CHECKBOXSHADOWSTYLE), 2);
    EXPECT_EQ(GetLong(DISPID_EOD_CHECKBOXSHADOWOFFSET), 0);
    EXPECT_EQ(GetLong(DISPID_EOD_CHECKBOXLINECOLOR), 0x00FF00);
    EXPECT_EQ(GetLong(DISPID_EOD_CHECKBOXLINEWIDTH), 13);
    EXPECT_EQ(GetLong(DISPID_EOD_CHECKBOXBACKGROUNDCOLOR), 0xFFFFFF);

    // The on-value text wins over the numeric on-value once set.
    EXPECT_EQ(Get(DISPID_EOD_CHECKBOXONVALUE).AsStr(), "1");
    // Until this put the property shows the numeric on-value as text, "1"; from here on the stored
    // text is used.
    ASSERT_EQ(Put(DISPID_EOD_CHECKBOXONVALUE, Variant::Str("Yes")), S_OK);
    EXPECT_EQ(Get(DISPID_EOD_CHECKBOXONVALUE).AsStr(), "Yes");
    EXPECT_EQ(m_data->OnValueText(), "Yes");
}

TEST_F(ExportObjData, RectRoundedAnswersTheCornersOnlyWhileRoundingIsOn)
{
    // A reference into the object, so the puts below can be seen through it without fetching the
    // block again.
    RectBlock& rect = m_data->Rect().rect;
    rect.corners = kCornerTopLeft | kCornerBottomLeft;
    // The corner bits are already 5, but with the flag off the property answers 0.
    EXPECT_EQ(GetLong(DISPID_EOD_RECTROUNDED), 0);
    rect.rounding = 1;
    EXPECT_EQ(GetLong(DISPID_EOD_RECTROUNDED), 5);

    // A put of 0 clears the flag alone. The corner bits stay at 5, so the property and the block
    // disagree on purpose.
    ASSERT_EQ(Put(DISPID_EOD_RECTROUNDED, Variant::I4(0)), S_OK);
    EXPECT_EQ(GetLong(DISPID_EOD_RECTROUNDED), 0);
    EXPECT_EQ(rect.rounding, 0);
    EXPECT_EQ(rect.corners, 5u); // kept

    // A put other than 0 turns rounding on again and replaces the old bits: the result is 9, not 5
    // | 9 = 13.
    ASSERT_EQ(Put(DISPID_EOD_RECTROUNDED, Variant::I4(9)), S_OK);
    EXPECT_EQ(GetLong(DISPID_EOD_RECTROUNDED), 9);
    EXPECT_EQ(rect.corners, 9u);
}

TEST_F(ExportObjData, ListAndPointIndexesOutsideTheirRangeReadEmptyAndIgnorePuts)
{
    const ComboItemList items{"alpha", "beta"};
    // The list is lent by address, so keep it alive for as long as the object is read.
    m_data->LendItemList(&items);
    EXPECT_EQ(GetLong(DISPID_EOD_LISTCOUNT), 2);
    EXPECT_EQ(Get(DISPID_EOD_LISTSTRING, {Variant::I4(1)}).AsStr(), "beta");
    // One below the range, the first index past its end, and one far beyond.
    for (LONG index : {-1, 2, 1 << 30})
        EXPECT_EQ(Get(DISPID_EOD_LISTSTRING, {Variant::I4(index)}).AsStr(), "") << index;

    // Before any array exists, a point put changes nothing.
    EXPECT_EQ(PutAt(DISPID_EOD_POLYPOINTX, 0, Variant::I4(5)), S_OK);
    EXPECT_EQ(GetLong(DISPID_EOD_POLYPOINTCOUNT), 0);

    // Creates three points at (0, 0); the coordinate puts then fill them one number at a time.
    ASSERT_EQ(Put(DISPID_EOD_POLYPOINTCOUNT, Variant::I4(3)), S_OK);
    ASSERT_EQ(PutAt(DISPID_EOD_POLYPOINTX, 1, Variant::I4(7)), S_OK);
    ASSERT_EQ(PutAt(DISPID_EOD_POLYPOINTY, 1, Variant::I4(-8)), S_OK);
    // With three points the last index is 2, so 3 is just past the end. This put and the next one
    // are accepted and dropped, which leaves point 1 as the sole change.
    EXPECT_EQ(PutAt(DISPID_EOD_POLYPOINTX, 3, Variant::I4(9)), S_OK);
    EXPECT_EQ(PutAt(DISPID_EOD_POLYPOINTY, -1, Variant::I4(9)), S_OK);
    const std::vector<ShapePoint> expected{{0, 0}, {7, -8}, {0, 0}};
    EXPECT_EQ(m_data->Points(), expected);
    EXPECT_EQ(Get(DISPID_EOD_POLYPOINTY, {Variant::I4(1)}).AsI4(), -8);
    // Out of range reads 0, the same as an untouched coordinate, so a client has to go by the
    // count.
    EXPECT_EQ(Get(DISPID_EOD_POLYPOINTX, {Variant::I4(3)}).AsI4(), 0);
    EXPECT_EQ(Get(DISPID_EOD_POLYPOINTY, {Variant::I4(-1)}).AsI4(), 0);

    // A count below zero leaves count and points alone; any other count starts afresh.
    EXPECT_EQ(Put(DISPID_EOD_POLYPOINTCOUNT, Variant::I4(-1)), S_OK);
    EXPECT_EQ(m_data->Points(), expected);
    // Shrinking from 3 to 2 does not keep the first two points: (7, -8) is gone. Putting the count
    // again, even with points already filled in, means filling them once more.
    ASSERT_EQ(Put(DISPID_EOD_POLYPOINTCOUNT, Variant::I4(2)), S_OK);
    EXPECT_EQ(m_data->Points(), (std::vector<ShapePoint>{{0, 0}, {0, 0}}));
}

TEST_F(ExportObjData, FontNameKeepsAtMost31BytesOfWholeCharacters)
{
    // The face has 32 bytes and a put reserves one for the terminator, so 31 of the 40 letters
    // remain.
    ASSERT_EQ(Put(DISPID_EOD_FONTNAME, Variant::Str(std::string(40, 'A'))), S_OK);
    EXPECT_EQ(Get(DISPID_EOD_FONTNAME).AsStr(), std::string(31, 'A'));

    // "é" would take bytes 30 and 31: it goes whole, and the face stays terminated.
    const std::string name = std::string(30, 'a') + "\xC3\xA9" + "z";
    // Cutting at 31 bytes would leave the first half of the two-byte character behind, so the name
    // ends after 30.
    ASSERT_EQ(Put(DISPID_EOD_FONTNAME, Variant::Str(name)), S_OK);
    EXPECT_EQ(Get(DISPID_EOD_FONTNAME).AsStr(), std::string(30, 'a'));
    EXPECT_EQ(m_data->Format().font.lfFaceName[30], '\0');

    ASSERT_EQ(Put(DISPID_EOD_FONTNAME, Variant::Str("Arial")), S_OK);
    EXPECT_EQ(Get(DISPID_EOD_FONTNAME).AsStr(), "Arial");
    // A short name after a longer one must be terminated right after its last letter, or the rest
    // of the old name would show.
    EXPECT_EQ(std::strcmp(m_data->Format().font.lfFaceName, "Arial"), 0);

    // A copied block whose face fills all 32 bytes is read within them.
    std::memset(m_data->Format().font.lfFaceName, 'B', sizeof m_data->Format().font.lfFaceName);
    // There is no terminator to stop at, so the read has to be bounded by the size of the array.
    // It yields 32 letters, one more than a put can leave.
    EXPECT_EQ(Get(DISPID_EOD_FONTNAME).AsStr(), std::string(32, 'B'));
}

TEST_F(ExportObjData, UnknownMembersAndBadArgumentsAreRefused)
{
    Variant value;
    // 0 and 60 lie on either side of the valid range from 1 to 59.
    for (DISPID id : {0, 60, -1}) EXPECT_EQ(m_driver.GetProperty(id, &value), DISP_E_MEMBERNOTFOUND) << id;
    EXPECT_EQ(Put(60, Variant::I4(1)), DISP_E_MEMBERNOTFOUND);

    // Calls the object itself rather than the driver, to see that a failed lookup also overwrites
    // the identifier, which starts at 0, with DISPID_UNKNOWN.
    const char* names[] = {"RectRight"};
    DISPID id = 0;
    EXPECT_EQ(m_data->GetIDsOfNames(GUID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);

    // Text that is not a number cannot be converted for a numeric property, and the put is refused
    // rather than stored as 0.
    EXPECT_EQ(Put(DISPID_EOD_RECTLEFT, Variant::Str("left")), DISP_E_TYPEMISMATCH);
    // Leaving the index out is an error, unlike passing one that is out of range, which reads
    // empty.
    EXPECT_EQ(m_driver.GetProperty(DISPID_EOD_LISTSTRING, &value), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(m_driver.GetProperty(DISPID_EOD_POLYPOINTX, &value), DISP_E_BADPARAMCOUNT);

    // Starts at 1 so that the 0 below must have been written by the call.
    UINT count = 1;
    EXPECT_EQ(m_data->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    ITypeInfo* info = nullptr;
    // A client gets no type information and has to bind by name or identifier. The pointer must
    // stay null so that nobody releases it.
    EXPECT_TRUE(FAILED(m_data->GetTypeInfo(0, 0, &info)));
    EXPECT_EQ(info, nullptr);
}

TEST_F(ExportObjData, AnswersItsInterfaceAsTheOneDispatch)
{
    void* asData = nullptr;
    void* asDispatch = nullptr;
    void* asUnknown = nullptr;
    ASSERT_EQ(m_data->QueryInterface(IID_IExportObjData, &asData), S_OK);
    ASSERT_EQ(m_data->QueryInterface(IID_IDispatch, &asDispatch), S_OK);
    ASSERT_EQ(m_data->QueryInterface(IID_IUnknown, &asUnknown), S_OK);
    // One address for all three means that the data interface, IDispatch and IUnknown share a
    // single vtable pointer, so a client may use any of them as the same object.
    EXPECT_EQ(asData, asDispatch);
    EXPECT_EQ(asData, asUnknown);
    // Each successful QueryInterface added a reference that these raw pointers do not give back
    // themselves. The three calls balance them, and m_data still holds its own.
    for (int i = 0; i < 3; ++i) m_data->Release();
    void* other = nullptr;
    EXPECT_EQ(m_data->QueryInterface(IID_IClassFactory, &other), E_NOINTERFACE);
}

} // namespace
