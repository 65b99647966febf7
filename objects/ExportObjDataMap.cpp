// The dispatch members of the export data object: identifiers 1-58 in their contract order,
// then the add-in kind's name.

#include "objects/ExportObjData.h"

#include "common/RoundingAndAngles.h"

#include <type_traits>

namespace {

using Co = CExportObjData;
using DataMap = plat::DispatchMap<Co>;
using Args = std::vector<plat::Variant>;
using plat::Variant;

// A long property over one stored word; field(Co&) answers a reference to it. A put
// keeps as many low bits as the word holds.
template <class Field>
void Word(DataMap& map, DISPID id, const char* name, Field field)
{
    using Stored = std::remove_reference_t<std::invoke_result_t<Field, Co&>>;
    // Both lambdas copy field, since the map keeps them after this function returns. The cast in
    // the put drops the high bits: a one-byte word given 257 stores 1, and a later read answers 1.
    map.Property(
        id, name, plat::VT_I4, [field](Co& c) { return Variant::I4(static_cast<int32_t>(field(c))); },
        [field](Co& c, const Variant& v) { field(c) = static_cast<Stored>(v.AsI4()); });
}

// A read-only property: a put succeeds and changes nothing.
template <class Get>
void ReadOnly(DataMap& map, DISPID id, const char* name, uint16_t type, Get get)
{
    // The empty put lets a caller assign the property without getting an error, while the stored
    // value stays as the object's blocks or accessors set it.
    map.Property(id, name, type, get, [](Co&, const Variant&) {});
}

// The width in units of the width index in the high half of a shadow word.
LONG ShadowWidth(int16_t widthIndex) { return LineWidthFromIndex(static_cast<uint16_t>(widthIndex)); }

// Takes the first index without checking that there is one. That relies on each indexed property
// below declaring exactly one VT_I4 index.
LONG Index(const Args& index) { return index[0].AsI4(); }

} // namespace

// Serves both GetIDsOfNames and Invoke. All data objects share the one map, so no accessor may
// capture an object; each gets the object it works on as its argument.
const plat::DispatchMap<CExportObjData>& CExportObjData::Map()
{
    using plat::VT_BSTR;
    using plat::VT_I4;
    // The lambda is called on the spot, so the map is filled once, at the first call, and is const
    // from then on. C++ makes this initialisation happen once even when threads arrive together.
    static const auto map = [] {
        DataMap m(IID_IExportObjData, "IExportObjData");
        // The auto& return type is needed: without it the lambda would return a copy of the word,
        // and Word's put could not write through it.
        Word(
            m, DISPID_EOD_RECTLEFT, "RectLeft", [](Co & c) -> auto& { return c.m_rect.rect.left; });
        Word(
            m, DISPID_EOD_RECTTOP, "RectTop", [](Co & c) -> auto& { return c.m_rect.rect.top; });
        // The extents are read as such but written as the far edges.
        m.Property(
            DISPID_EOD_RECTWIDTH, "RectWidth", VT_I4,
            [](Co& c) { return Variant::I4(static_cast<int32_t>(int64_t{c.m_rect.rect.right} - c.m_rect.rect.left)); },
            [](Co& c, const Variant& v) { c.m_rect.rect.right = v.AsI4(); });
        // The subtraction is done in 64 bits because edges far apart could overflow 32. With a top
        // of 100 and a bottom of 250 the height reads 150, while putting 300 sets the bottom to
        // 300, after which the height reads 200.
        m.Property(
            DISPID_EOD_RECTHEIGHT, "RectHeight", VT_I4,
            [](Co& c) { return Variant::I4(static_cast<int32_t>(int64_t{c.m_rect.rect.bottom} - c.m_rect.rect.top)); },
            [](Co& c, const Variant& v) { c.m_rect.rect.bottom = v.AsI4(); });
        Word(
            m, DISPID_EOD_RECTBORDERSTYLE, "RectBorderStyle", [](Co & c) -> auto& { return c.m_rect.line.dashStyle; });
        Word(
            m, DISPID_EOD_RECTBORDERWIDTH, "RectBorderWidth", [](Co & c) -> auto& { return c.m_rect.line.width; });
        Word(
            m, DISPID_EOD_RECTBORDERCOLOR, "RectBorderColor", [](Co & c) -> auto& { return c.m_rect.line.colour; });
        // This word lives in the rectangle block, beside the corners, and not in the line block
        // that holds the border's style, width and colour.
        Word(
            m, DISPID_EOD_RECTBORDERDRAW, "RectBorderDraw", [](Co & c) -> auto& { return c.m_rect.rect.sides; });
        Word(
            m, DISPID_EOD_RECTBACKGROUNDCOLOR, "RectBackgroundColor",
            [](Co & c) -> auto& { return c.m_rect.fill.background; });
        // The block stores an index, which ShadowWidth turns into a width. It goes through an
        // unsigned 16-bit value, so a stored -1 is looked up as 65535 and not as a negative index.
        ReadOnly(m, DISPID_EOD_SHADOWOFFSET, "ShadowOffset", VT_I4,
                 [](Co& c) { return Variant::I4(ShadowWidth(c.m_core.shadowWidthIndex)); });
        ReadOnly(m, DISPID_EOD_SHADOWSTYLE, "ShadowStyle", VT_I4,
                 [](Co& c) { return Variant::I4(c.m_core.shadowStyle); });
        // A put goes through SetFontName, which shortens the name to fit the fixed face array with
        // a closing zero. A long name can therefore read back shorter than it was put.
        m.Property(
            DISPID_EOD_FONTNAME, "FontName", VT_BSTR, [](Co& c) { return Variant::Str(c.FontName()); },
            [](Co& c, const Variant& v) { c.SetFontName(v.AsStr()); });
        // Stored in half points, answered in whole points.
        m.Property(
            DISPID_EOD_FONTSIZE, "FontSize", VT_I4, [](Co& c) { return Variant::I4(c.m_format.font.lfHeight / 2); },
            [](Co& c, const Variant& v) { c.m_format.font.lfHeight = v.AsI4(); });
        // Exposes the weight word itself, so a read answers the stored number and not a plain yes
        // or no.
        Word(
            m, DISPID_EOD_FONTBOLD, "FontBold", [](Co & c) -> auto& { return c.m_format.font.lfWeight; });
        Word(
            m, DISPID_EOD_FONTITALIC, "FontItalic", [](Co & c) -> auto& { return c.m_format.font.lfItalic; });
        Word(
            m, DISPID_EOD_FONTUNDERLINE, "FontUnderline", [](Co & c) -> auto& { return c.m_format.font.lfUnderline; });
        Word(
            m, DISPID_EOD_FONTSTRIKEOUT, "FontStrikeout", [](Co & c) -> auto& { return c.m_format.font.lfStrikeOut; });
        // The four margins are separate words of the text format; SetItemBlocks writes the same
        // ones when it is given a format.
        Word(
            m, DISPID_EOD_TEXTMARGINLEFT, "TextMarginLeft", [](Co & c) -> auto& { return c.m_format.marginLeft; });
        Word(
            m, DISPID_EOD_TEXTMARGINRIGHT, "TextMarginRight", [](Co & c) -> auto& { return c.m_format.marginRight; });
        Word(
            m, DISPID_EOD_TEXTMARGINTOP, "TextMarginTop", [](Co & c) -> auto& { return c.m_format.marginTop; });
        Word(
            m, DISPID_EOD_TEXTMARGINBOTTOM, "TextMarginBottom",
            [](Co & c) -> auto& { return c.m_format.marginBottom; });
        // The plain text and the RTF text below are independent strings. Putting one does not
        // change the other, so whoever fills the object must set both if both are to be read.
        m.Property(
            DISPID_EOD_TEXTSTRING, "TextString", VT_BSTR, [](Co& c) { return Variant::Str(c.m_text); },
            [](Co& c, const Variant& v) { c.m_text = v.AsStr(); });
        m.Property(
            DISPID_EOD_TEXTRTFSTRING, "TextRtfString", VT_BSTR, [](Co& c) { return Variant::Str(c.m_rtfText); },
            [](Co& c, const Variant& v) { c.m_rtfText = v.AsStr(); });
        Word(
            m, DISPID_EOD_TEXTHALIGN, "TextHAlign", [](Co & c) -> auto& { return c.m_format.hAlign; });
        Word(
            m, DISPID_EOD_TEXTVALIGN, "TextVAlign", [](Co & c) -> auto& { return c.m_format.vAlign; });
        // Reads 240 on a new data object, the one text format word the constructor does not leave
        // at zero.
        Word(
            m, DISPID_EOD_TEXTLINESPACING, "TextLineSpacing", [](Co & c) -> auto& { return c.m_format.lineSpacing; });
        Word(
            m, DISPID_EOD_TEXTBULLETS, "TextBullets", [](Co & c) -> auto& { return c.m_format.bullet; });
        Word(
            m, DISPID_EOD_TEXTMULTILINE, "TextMultiLine", [](Co & c) -> auto& { return c.m_format.multiLine; });
        Word(
            m, DISPID_EOD_TEXTCOLOR, "TextColor", [](Co & c) -> auto& { return c.m_format.textColour; });
        // The check box properties, apart from the on value, can't be put through automation;
        // their words arrive with the block copied in through CheckBox().
        ReadOnly(m, DISPID_EOD_CHECKBOXSIZE, "CheckBoxSize", VT_I4,
                 [](Co& c) { return Variant::I4(c.m_checkBox.boxSize); });
        // The text wins when there is one; otherwise the number in the block is written out in
        // decimal. With an onValue of 5 the property reads "5", after a put of "Yes" it reads
        // "Yes", and a put of an empty text brings back "5". The put never changes the number.
        m.Property(
            DISPID_EOD_CHECKBOXONVALUE, "CheckBoxOnValue", VT_BSTR,
            [](Co& c) { return Variant::Str(c.CheckBoxOnValue()); },
            [](Co& c, const Variant& v) { c.m_onValueText = v.AsStr(); });
        ReadOnly(m, DISPID_EOD_OBJECTTITLE, "ObjectTitle", VT_BSTR, [](Co& c) { return Variant::Str(c.m_title); });
        // Height and width are fields of the data object and not words of the image block, so
        // copying a block in does not set them; SetImageSize or a put does.
        Word(
            m, DISPID_EOD_IMAGEHEIGHT, "ImageHeight", [](Co & c) -> auto& { return c.m_imageHeight; });
        Word(
            m, DISPID_EOD_IMAGEWIDTH, "ImageWidth", [](Co & c) -> auto& { return c.m_imageWidth; });
        // The style is the low half of its word; a put leaves the high half alone.
        m.Property(
            DISPID_EOD_IMAGESTYLE, "ImageStyle", VT_I4,
            [](Co& c) { return Variant::I4(static_cast<uint16_t>(c.m_image.fit)); },
            [](Co& c, const Variant& v) {
                // With a stored word of 0x00020001, a put of 3 gives 0x00020003, and the property
                // reads 3. Bits of the put value above the low 16 are dropped.
                const uint32_t high = static_cast<uint32_t>(c.m_image.fit) & 0xFFFF0000u;
                c.m_image.fit = static_cast<int32_t>(high | static_cast<uint16_t>(v.AsI4()));
            });
        // Counts the lent list at the time of the call, and answers 0 when none is lent. The
        // pointer is only borrowed, so the list must still exist whenever a filter asks.
        ReadOnly(m, DISPID_EOD_LISTCOUNT, "ListCount", VT_I4,
                 [](Co& c) { return Variant::I4(c.m_items ? static_cast<int32_t>(c.m_items->size()) : 0); });
        // A put replaces the whole array with fresh points, even when the count stays the same.
        // Set the count first and the coordinates after it: going from 3 filled points to 4 loses
        // the 3. A negative count changes nothing.
        m.Property(
            DISPID_EOD_POLYPOINTCOUNT, "PolyPointCount", VT_I4,
            [](Co& c) { return Variant::I4(static_cast<int32_t>(c.m_points.size())); },
            [](Co& c, const Variant& v) { c.SetPolyPointCount(v.AsI4()); });
        Word(
            m, DISPID_EOD_RECTFOREGROUNDCOLOR, "RectForegroundColor",
            [](Co & c) -> auto& { return c.m_rect.fill.foreground; });
        Word(
            m, DISPID_EOD_RECTFOREGROUNDPATTERN, "RectForegroundPattern",
            [](Co & c) -> auto& { return c.m_rect.fill.pattern; });
        // A put of 5 turns rounding on with corner bits 5, and reads back 5. A following put of 0
        // turns rounding off and reads 0, though the block still holds the corner bits 5.
        m.Property(
            DISPID_EOD_RECTROUNDED, "RectRounded", VT_I4, [](Co& c) { return Variant::I4(c.RectRounded()); },
            [](Co& c, const Variant& v) { c.SetRectRounded(v.AsI4()); });
        Word(
            m, DISPID_EOD_RECTROUNDHEIGHT, "RectRoundHeight", [](Co & c) -> auto& { return c.m_rect.rect.radiusY; });
        ReadOnly(m, DISPID_EOD_CHECKBOXSTYLE, "CheckBoxStyle", VT_I4,
                 [](Co& c) { return Variant::I4(c.m_checkBox.markStyle); });
        // Uses the same index lookup as ShadowOffset, but on the check box block's own shadow
        // word; the two can differ.
        ReadOnly(m, DISPID_EOD_CHECKBOXSHADOWOFFSET, "CheckBoxShadowOffset", VT_I4,
                 [](Co& c) { return Variant::I4(ShadowWidth(c.m_checkBox.shadowWidthIndex)); });
        ReadOnly(m, DISPID_EOD_CHECKBOXSHADOWSTYLE, "CheckBoxShadowStyle", VT_I4,
                 [](Co& c) { return Variant::I4(c.m_checkBox.shadowStyle); });
        ReadOnly(m, DISPID_EOD_CHECKBOXLINECOLOR, "CheckBoxLineColor", VT_I4,
                 [](Co& c) { return Variant::I4(static_cast<int32_t>(c.m_checkBox.line.colour)); });
        ReadOnly(m, DISPID_EOD_CHECKBOXLINEWIDTH, "CheckBoxLineWidth", VT_I4,
                 [](Co& c) { return Variant::I4(c.m_checkBox.line.width); });
        ReadOnly(m, DISPID_EOD_CHECKBOXBACKGROUNDCOLOR, "CheckBoxBackgroundColor", VT_I4,
                 [](Co& c) { return Variant::I4(c.m_checkBox.fill.background); });
        m.Property(
            DISPID_EOD_IMAGEFILENAME, "ImageFileName", VT_BSTR, [](Co& c) { return Variant::Str(c.m_imageFileName); },
            [](Co& c, const Variant& v) { c.m_imageFileName = v.AsStr(); });
        // The same field is reached through GetAddinsObjectId and SetItemBlocks, so a value put
        // here is seen by callers of IExportObjBlocks too. CombItemCount below works likewise.
        Word(
            m, DISPID_EOD_ADDINSOBJECTID, "AddinsObjectID", [](Co & c) -> auto& { return c.m_addinsObjectId; });
        // The arrow words have defaults of their own: until they are set, length reads 150,
        // direction 3, angle 30 and type 0.
        Word(
            m, DISPID_EOD_ARROWLENGTH, "ArrowLength", [](Co & c) -> auto& { return c.m_arrowLength; });
        Word(
            m, DISPID_EOD_ARROWDIRECTION, "ArrowDirection", [](Co & c) -> auto& { return c.m_arrowDirection; });
        Word(
            m, DISPID_EOD_ARROWANGLE, "ArrowAngle", [](Co & c) -> auto& { return c.m_arrowAngle; });
        Word(
            m, DISPID_EOD_ARROWTYPE, "ArrowType", [](Co & c) -> auto& { return c.m_arrowType; });
        Word(
            m, DISPID_EOD_COMBITEMCOUNT, "CombItemCount", [](Co & c) -> auto& { return c.m_combItemCount; });
        // Registered directly because Word passes values through a 32-bit integer, which would cut
        // off the fraction of an angle such as 22.5.
        m.Property(
            DISPID_EOD_ROTATINGANGLE, "RotatingAngle", plat::VT_R8,
            [](Co& c) { return Variant::R8(c.m_rotatingAngle); },
            [](Co& c, const Variant& v) { c.m_rotatingAngle = v.AsR8(); });
        // Indexes start at 0, so a list of 3 items answers 0 to 2. Any other index, or no lent
        // list, gives an empty string. Puts are accepted and ignored, since the items belong to
        // the combo box.
        m.IndexedProperty(
            DISPID_EOD_LISTSTRING, "ListString", VT_BSTR, {{VT_I4}},
            [](Co& c, const Args& i) { return Variant::Str(c.ListString(Index(i))); },
            [](Co&, const Args&, const Variant&) {});
        m.IndexedProperty(
            DISPID_EOD_POLYPOINTX, "PolyPointX", VT_I4, {{VT_I4}},
            [](Co& c, const Args& i) {
                // The pointer leads into the point array and is good only until the array is
                // replaced, so it is used at once and not kept.
                const ShapePoint* p = c.PointAt(Index(i));
                // A missing point reads as 0, just like a point that lies at 0; a reader has to
                // stay below PolyPointCount to tell them apart.
                return Variant::I4(p ? p->x : 0);
            },
            [](Co& c, const Args& i, const Variant& v) {
                // A put outside the array is dropped without an error and does not lengthen it.
                if (ShapePoint* p = c.PointAt(Index(i))) p->x = v.AsI4();
            });
        // X and Y are put one at a time, and each put leaves the rest of the point as it was.
        m.IndexedProperty(
            DISPID_EOD_POLYPOINTY, "PolyPointY", VT_I4, {{VT_I4}},
            [](Co& c, const Args& i) {
                const ShapePoint* p = c.PointAt(Index(i));
                return Variant::I4(p ? p->y : 0);
            },
            [](Co& c, const Args& i, const Variant& v) {
                if (ShapePoint* p = c.PointAt(Index(i))) p->y = v.AsI4();
            });
        // Set from code through AddInTypeName(); automation can only read it.
        ReadOnly(m, DISPID_EOD_ADDINSTYPENAME, "AddinsTypeName", VT_BSTR,
                 [](Co& c) { return Variant::Str(c.m_addInTypeName); });
        return m;
    }();
    // The map is static, so the reference stays valid after the return.
    return map;
}
