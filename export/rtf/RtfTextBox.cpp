// Static text, edit fields, combo boxes and check boxes: a text box shape holding the
// object's own rich text (a field's value, a check box's ballot box), and separate line
// shapes for a border drawn on some sides only.
#include "export/rtf/RtfDocumentTables.h"
#include "export/rtf/RtfFormat.h"
#include "export/rtf/RtfObjectData.h"
#include "export/rtf/RtfObjectWriters.h"
#include "export/rtf/RtfPatterns.h"
#include "export/rtf/RtfUnits.h"

namespace richlet {

namespace {

// Any value other than 0, 2 and 3 comes out left-aligned, so an unknown number still gives valid
// RTF. WriteTextBox uses the returned literal twice: for the box's own paragraph and for the merge
// of the object's text.
const char* AlignmentOf(int32_t hAlign)
{
    switch (hAlign) {
    case 0: return "\\qc";
    case 2: return "\\qr";
    case 3: return "\\qd";
    default: return "\\ql";
    }
}

// Bits of sides: 1 left, 2 right, 4 top, 8 bottom, so 5 draws the left and top edges. The far
// edges are derived from width and height: a box at 100 that is 50 wide has its right line at 150.
void WriteBorderLines(std::string& body, const RtfObjectData& data, int32_t sides)
{
    const int32_t l = data.Long(kRectLeft), t = data.Long(kRectTop);
    const int32_t r = l + data.Long(kRectWidth), b = t + data.Long(kRectHeight);
    if (sides & 1) WriteLineSegment(body, data, l, t, l, b, false, {});
    if (sides & 2) WriteLineSegment(body, data, r, t, r, b, false, {});
    if (sides & 4) WriteLineSegment(body, data, l, t, r, t, false, {});
    if (sides & 8) WriteLineSegment(body, data, l, b, r, b, false, {});
}

} // namespace

RtfMergeResult WriteTextBox(std::string& body, RtfDocumentTables& tables, const RtfObjectData& data)
{
    const int32_t sides = data.Long(kRectBorderDraw) & 15;
    const ShapeBox box = BoxOf(data);
    const int32_t pattern = data.Long(kRectForegroundPattern);
    // The form shades only what a text draws: its fill and its border.
    const bool fills = pattern != 16 || data.Long(kRectBackgroundColor) >= 0;
    ShapeShadow shadow = ShadowOf(data);
    shadow.shown = shadow.shown && (fills || sides != 0);
    std::string text;
    // The string leaves three groups open (\shp, \shpinst and \shptxt) so that the paragraph
    // settings and the merged text land inside the box. fLine is 1 only when sides is 15; for
    // fewer sides the outline stays off and separate lines take its place.
    AppendF(text,
            "{\\shp{\\*\\shpinst\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\\shpfhdr0\\shpbxpage\\shpbypage\\shpz0"
            "{\\sp{\\sn shapeType}{\\sv 202}}{\\sp{\\sn dxTextLeft}{\\sv %d}}{\\sp{\\sn dyTextTop}{\\sv %d }}"
            "{\\sp{\\sn dxTextRight}{\\sv %d }}{\\sp{\\sn dyTextBottom}{\\sv %d }}{\\sp{\\sn txflTextFlow}{\\sv %d}}"
            "{\\sp{\\sn fFilled}{\\sv 1}}{\\sp{\\sn lineColor}{\\sv %d }}{\\sp{\\sn lineWidth}{\\sv %d}}"
            "{\\sp{\\sn lineDashing}{\\sv %d}}{\\sp{\\sn fLine}{\\sv %d}}%s{\\shptxt \\pard\\plain",
            box.left, box.top, box.right, box.bottom, MarginEmu(data.Long(kTextMarginLeft)),
            MarginEmu(data.Long(kTextMarginTop)), MarginEmu(data.Long(kTextMarginRight)),
            MarginEmu(data.Long(kTextMarginBottom)), 0, data.Long(kRectBorderColor),
            LineEmu(data.Long(kRectBorderWidth)), LineDashing(data.Long(kRectBorderStyle)), sides == 15 ? 1 : 0,
            ShadowProperties(shadow).c_str());
    const char* alignment = AlignmentOf(data.Long(kTextHAlign));
    text += alignment;
    // The low 16 bits are scaled and cut to a whole number: 200 gives 230 from 230.4. With
    // \slmult1 the number counts 240ths of a line instead of twips.
    AppendF(text, "\\sl%d\\slmult1", static_cast<int32_t>((data.Long(kTextLineSpacing) & 0xffff) * 1.152));
    // A negative result means there is no \shading value for the pattern, so its name is tried
    // next; a null name writes nothing.
    if (const int32_t shading = ShadingOf(pattern); shading >= 0) AppendF(text, "\\shading%d", shading);
    else if (const char* name = PatternNameOf(pattern)) AppendF(text, "\\bg%s", name);
    int32_t patternColour = 0, backColour = 0;
    if (pattern == 16) {
        patternColour = backColour = tables.ColourNumber(255, 255, 255);
    } else {
        patternColour = tables.ColourNumberOf(data.Long(kRectForegroundColor));
        backColour = tables.ColourNumberOf(data.Long(kRectBackgroundColor));
    }
    AppendF(text, "\r\n\\cfpat%d\\cbpat%d\\fs21 ", patternColour, backColour);
    RtfMergeResult merged = MergeObjectRtf(data.String(kTextRtfString), false, tables, alignment);
    text += merged.group;
    // Closes \shptxt, \shpinst and \shp. The border lines that may follow are shapes of their own
    // and must stay outside these groups.
    text += "}}}\r\n";
    body += text;
    if (sides != 15 && sides != 0) WriteBorderLines(body, data, sides);
    return merged;
}

} // namespace richlet
