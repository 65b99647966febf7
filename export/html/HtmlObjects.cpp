/*
 * Reads an object's properties from the data driver, works out a box in document units and appends
 * an element for it to the page. Boxes, text and pictures go through WriteDiv, which numbers them;
 * the form controls are written to the document directly. None of the elements has a z-index, so
 * one written later lies over an earlier one, and the caller must export the shadow before the
 * parts that are to cover it. The picture part also relies on the reference that the document made
 * when the picture's file name was last asked for.
 */
#include "export/html/HtmlObjects.h"

#include "export/common/RTFReaderHtml.h"
#include "export/html/HtmlDocument.h"
#include "export/html/HtmlFormat.h"
#include "export/html/HtmlTextDirection.h"
#include "objects/api/IExportObjData.h"
#include "platform/core/LengthUnits.h"
#include "platform/richtext/RtfTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace html {

using objectrtf::CssFontFamily;
using objectrtf::HtmlEscape;

namespace {

// The box DIVs hold nothing but a non-breaking space; the tiny font keeps its line from standing
// out of a thin box.
constexpr const char* kSizeText = "font-size: 1pt; ";
constexpr const char* kBoxContent = "&nbsp";
// One bit for each side, in the order SideText tests them: 1 left, 2 right, 4 top, 8 bottom.
constexpr int32_t kAllSides = 15;

std::string Inches(double length) { return ConvertLength(length, kInches, 3); }

std::string BackgroundText(int32_t colour) { return "background-color: " + ColourText(colour) + "; "; }

std::string StyleAttribute(const std::string& style) { return "style=\"" + style + "\""; }

// Line breaks of the converted text become <br>.
std::string WithBreaks(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Drops only the "\r" of a "\r\n" pair, so the pair gives one <br>; a "\r" standing alone
        // is copied as it is.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n') out += "<br>";
        else out += text[i];
    }
    return out;
}

int32_t Truncated(double value) { return static_cast<int32_t>(std::trunc(value)); }

// The face of the text where it names none: its \deff font, else its first (the reader's
// stand-in face when the text has no table).
std::string DefaultFace(const RTFHtmlReader& reader, std::string_view rtf)
{
    const std::vector<RtfFont>& fonts = reader.Fonts();
    if (fonts.empty()) return {};
    // The reader gives the font list but the default's number is read from the RTF's own tables
    // here. A number that no listed font carries falls back to the first font.
    const int32_t number = plat::ReadRtfTables(rtf, RTFReader::kMaxDepth).defaultFont;
    const auto found =
        std::find_if(fonts.begin(), fonts.end(), [number](const RtfFont& f) { return f.number == number; });
    return found != fonts.end() ? found->name : fonts.front().name;
}

} // namespace

std::string PositionText(double left, double top, double width, double height)
{
    return "position:absolute; left:" + Inches(left) + "; top:" + Inches(top) + "; width:" + Inches(width) +
           "; height:" + Inches(height) + "; ";
}

// Any negative colour means no background; 0 is black and counts as one.
bool HtmlObjects::HasBackground() const { return m_data.GetLong(DISPID_EOD_RECTBACKGROUNDCOLOR) >= 0; }

int32_t HtmlObjects::DrawnSides() const { return m_data.GetLong(DISPID_EOD_RECTBORDERDRAW) & kAllSides; }

// A drawn border counts as at least 18 units, about one point (1270 / 72 = 17.6), which agrees
// with the 1pt minimum ConvertLength gives BorderText. A shadow gets those 18 units even when no
// side is drawn.
double HtmlObjects::FrameWidth(bool forShadow) const
{
    if (DrawnSides() != 0) return std::max<double>(m_data.GetLong(DISPID_EOD_RECTBORDERWIDTH), 18);
    return forShadow ? 18 : 0;
}

// Moves the left and top edges out by half the border width and adds the full width to the size,
// so the box grows evenly around the rectangle. With left 100, width 500 and a border of 40 the
// box starts at 80 and is 540 wide.
HtmlObjects::Box HtmlObjects::BorderBox() const
{
    const double w = FrameWidth(false);
    return {m_data.GetLong(DISPID_EOD_RECTLEFT) - w / 2, m_data.GetLong(DISPID_EOD_RECTTOP) - w / 2,
            m_data.GetLong(DISPID_EOD_RECTWIDTH) + w, m_data.GetLong(DISPID_EOD_RECTHEIGHT) + w};
}

HtmlObjects::Box HtmlObjects::MarginBox() const
{
    const double left = m_data.GetLong(DISPID_EOD_TEXTMARGINLEFT);
    const double right = m_data.GetLong(DISPID_EOD_TEXTMARGINRIGHT);
    const double top = m_data.GetLong(DISPID_EOD_TEXTMARGINTOP);
    const double bottom = m_data.GetLong(DISPID_EOD_TEXTMARGINBOTTOM);
    return {m_data.GetLong(DISPID_EOD_RECTLEFT) + left, m_data.GetLong(DISPID_EOD_RECTTOP) + top,
            m_data.GetLong(DISPID_EOD_RECTWIDTH) - left - right, m_data.GetLong(DISPID_EOD_RECTHEIGHT) - top - bottom};
}

// Switches off the sides that are not drawn. It has to follow BorderText in the style, because the
// later declaration wins: put first, its "none" would be overridden by the border style for all
// sides. With sides 5 (left and top) it cancels right and bottom.
std::string HtmlObjects::SideText() const
{
    const int32_t sides = DrawnSides();
    if (sides == kAllSides) return {};
    if (sides == 0) return "border-style: none; ";
    std::string text;
    static const char* const kSides[] = {"left", "right", "top", "bottom"};
    for (int i = 0; i < 4; ++i)
        if (!(sides & (1 << i)))
            text += std::string("border-") + kSides[i] + "-width: 0px; border-" + kSides[i] + "-style: none; ";
    return text;
}

std::string HtmlObjects::BorderText(int32_t colour) const
{
    return "border-color: " + ColourText(colour) +
           "; border-style: " + BorderStyleName(m_data.GetLong(DISPID_EOD_RECTBORDERSTYLE)) +
           "; border-width: " + ConvertLength(m_data.GetLong(DISPID_EOD_RECTBORDERWIDTH), kPoints, 0) + "; ";
}

// Style and content are inserted as they come, so callers must pass content that is already HTML
// and a style without a plain double quote, which would end the attribute early. Each call uses up
// a DIV number, which keeps the IDs distinct on the page.
void HtmlObjects::WriteDiv(const std::string& style, const std::string& content, const std::string& dir)
{
    const std::string dirAttribute = dir.empty() ? std::string() : "dir=\"" + dir + "\" ";
    m_document.Write("<DIV ID=\"Div" + std::to_string(m_document.NextDivNumber()) + "\" " + dirAttribute +
                     StyleAttribute(style) + ">" + content + "</DIV>\r\n");
}

void HtmlObjects::ExportShadowDiv()
{
    const int32_t style = m_data.GetLong(DISPID_EOD_SHADOWSTYLE);
    // An object with neither a fill nor a border has nothing to cast a shadow.
    if (style == 0 || (!HasBackground() && DrawnSides() == 0)) return;
    const double w = FrameWidth(true);
    const double o = m_data.GetLong(DISPID_EOD_SHADOWOFFSET);
    // The style picks the corner: 1 is down and left, 2 down and right, 3 up and left, any other
    // up and right. The -w/2 in each case centres the growth by w before the offset applies. With
    // w 18 and offset 50, style 2 moves the box by +41 both ways and style 3 by -59.
    const double dx = style == 1 || style == 3 ? -w / 2 - o : o - w / 2;
    const double dy = style == 1 || style == 2 ? o - w / 2 : -w / 2 - o;
    std::string css = PositionText(m_data.GetLong(DISPID_EOD_RECTLEFT) + dx, m_data.GetLong(DISPID_EOD_RECTTOP) + dy,
                                   m_data.GetLong(DISPID_EOD_RECTWIDTH) + w, m_data.GetLong(DISPID_EOD_RECTHEIGHT) + w);
    css += kSizeText;
    // Without a fill only the border's lines are shadowed, so the inside of the shadow stays
    // clear. Colour 0 makes both parts black.
    if (HasBackground()) css += BackgroundText(0);
    css += BorderText(0) + SideText();
    WriteDiv(css, kBoxContent);
}

void HtmlObjects::ExportBackgroundDiv()
{
    const int32_t colour = m_data.GetLong(DISPID_EOD_RECTBACKGROUNDCOLOR);
    if (colour < 0) return;
    // Grows the fill by 9 units on each side, the same box that BorderBox gives for the thinnest
    // border, so that fill and border share their outer edges there.
    WriteDiv(PositionText(m_data.GetLong(DISPID_EOD_RECTLEFT) - 9, m_data.GetLong(DISPID_EOD_RECTTOP) - 9,
                          m_data.GetLong(DISPID_EOD_RECTWIDTH) + 18, m_data.GetLong(DISPID_EOD_RECTHEIGHT) + 18) +
                 kSizeText + BackgroundText(colour),
             kBoxContent);
}

void HtmlObjects::ExportBorderDiv()
{
    if (DrawnSides() == 0) return;
    const Box box = BorderBox();
    WriteDiv(PositionText(box.left, box.top, box.width, box.height) + kSizeText +
                 BorderText(m_data.GetLong(DISPID_EOD_RECTBORDERCOLOR)) + SideText(),
             kBoxContent);
}

// Fill and border in a single DIV on the border's box. Unlike ExportBorderDiv it is written even
// when no side is drawn; SideText then turns the border off.
void HtmlObjects::ExportFrameDiv()
{
    const Box box = BorderBox();
    std::string css = PositionText(box.left, box.top, box.width, box.height) + kSizeText;
    const int32_t background = m_data.GetLong(DISPID_EOD_RECTBACKGROUNDCOLOR);
    if (background >= 0) css += BackgroundText(background);
    css += BorderText(m_data.GetLong(DISPID_EOD_RECTBORDERCOLOR)) + SideText();
    WriteDiv(css, kBoxContent);
}

bool HtmlObjects::ExportTextDiv(std::string* error, int64_t* offset)
{
    // Raise a top-aligned text by half its extra leading, so its first line sits where the
    // form shows it.
    const int32_t spacing = m_data.GetLong(DISPID_EOD_TEXTLINESPACING);
    // The top byte holds the spacing rule and the low 16 bits a value in twentieths. 0x0500001E is
    // rule 5 with 30 * 0.05 = 1.5, that is one and a half lines.
    const int32_t rule = (spacing >> 24) & 0xFF;
    const double value = (spacing & 0xFFFF) * 0.05;
    const double size = plat::PointsToUnits(m_data.GetLong(DISPID_EOD_FONTSIZE));
    double raise = 0;
    if (m_data.GetLong(DISPID_EOD_TEXTVALIGN) == 1) {
        // Half of what the line height exceeds the font size by: rule 1 (1.5 lines) gives a
        // quarter of the size, rule 2 (double) a half. Rule 5 with 1.5 comes to the same quarter;
        // a value below 1 gives a negative raise, which lowers the text.
        if (rule == 1) raise = size * 0.25;
        else if (rule == 2) raise = size * 0.5;
        else if (rule == 5) raise = size * (value - 1) * 0.5;
    }
    // Rule 0 and unlisted rules keep single spacing. Rules 3 and 4 take the value as points, so
    // 240 twentieths give "12.0pt"; rule 5 takes it as a multiple of the font size.
    char lineHeight[64] = "1";
    if (rule == 1) std::snprintf(lineHeight, sizeof lineHeight, "1.5");
    else if (rule == 2) std::snprintf(lineHeight, sizeof lineHeight, "2");
    else if (rule == 3 || rule == 4) std::snprintf(lineHeight, sizeof lineHeight, "%.1fpt", value);
    else if (rule == 5) std::snprintf(lineHeight, sizeof lineHeight, "%.1f", value);

    const int32_t textColour = m_data.GetLong(DISPID_EOD_TEXTCOLOR);
    bool readable = true;
    std::string content;
    std::string face;
    const std::string rtf = m_data.GetString(DISPID_EOD_TEXTRTFSTRING);
    if (!rtf.empty()) {
        objectrtf::RTFHtmlReader reader;
        reader.SetDefaultColour(textColour);
        if (reader.Parse(rtf) == objectrtf::RTFReader::kOk) {
            face = DefaultFace(reader, rtf);
            content = reader.Output();
        } else {
            // The label is still written, with its RTF source as plain text. Face stays empty, so
            // no font family is set for it.
            readable = false;
            if (error) *error = reader.ErrorMessage();
            if (offset) *offset = reader.ErrorOffset();
            content = HtmlEscape(rtf);
        }
    }
    // Each paragraph on the side the screen puts it.
    const LabelDirection direction = LabelDirectionOf(content, m_data.GetLong(DISPID_EOD_TEXTHALIGN));
    // The height grows by as much as the top rises, so the bottom edge stays where the rectangle
    // has it.
    std::string css = PositionText(m_data.GetLong(DISPID_EOD_RECTLEFT), m_data.GetLong(DISPID_EOD_RECTTOP) - raise,
                                   m_data.GetLong(DISPID_EOD_RECTWIDTH), m_data.GetLong(DISPID_EOD_RECTHEIGHT) + raise);
    css += "padding: 0px; padding-left:" + Inches(m_data.GetLong(DISPID_EOD_TEXTMARGINLEFT)) +
           "; padding-right:" + Inches(m_data.GetLong(DISPID_EOD_TEXTMARGINRIGHT)) +
           "; padding-top:" + Inches(m_data.GetLong(DISPID_EOD_TEXTMARGINTOP)) +
           "; padding-bottom:" + Inches(m_data.GetLong(DISPID_EOD_TEXTMARGINBOTTOM)) +
           "; text-align:" + direction.textAlign + "; line-height: " + lineHeight + "; ";
    if (direction.perParagraph) css += "unicode-bidi: plaintext; ";
    // The text's default colour, which RTF colour 0 stands for.
    css += "color: " + ColourText(textColour) + "; ";
    // The text's own face where its RTF names none, rather than the browser's default.
    if (!face.empty()) css += "font-family: " + CssFontFamily(face) + "; ";
    WriteDiv(css, WithBreaks(content), direction.dir);
    return readable;
}

void HtmlObjects::ExportImageDiv()
{
    // Without its picture file a browser would show a broken picture: the image shows none.
    std::error_code error;
    const std::string picture = m_data.GetString(DISPID_EOD_IMAGEFILENAME);
    // Leaving here does not count the picture as placed, so its number and file name serve for the
    // next one.
    if (picture.empty() || !std::filesystem::is_regular_file(picture, error)) return;
    const double left = m_data.GetLong(DISPID_EOD_RECTLEFT);
    const double top = m_data.GetLong(DISPID_EOD_RECTTOP);
    const double width = m_data.GetLong(DISPID_EOD_RECTWIDTH);
    const double height = m_data.GetLong(DISPID_EOD_RECTHEIGHT);
    const double iw = m_data.GetLong(DISPID_EOD_IMAGEWIDTH);
    const double ih = m_data.GetLong(DISPID_EOD_IMAGEHEIGHT);
    const int32_t style = m_data.GetLong(DISPID_EOD_IMAGESTYLE);
    Box box{left, top, width, height};
    int32_t pw = Truncated(width * plat::kScreenPixelsPerUnit);
    int32_t ph = Truncated(height * plat::kScreenPixelsPerUnit);
    // A picture without a size of its own fills the rectangle.
    if (style != 1 && iw > 0 && ih > 0) {
        const bool fitsInside = style == 0 && height >= ih && width >= iw;
        if (fitsInside) {
            box.width = iw;
            box.height = ih;
            pw = Truncated(iw * plat::kScreenPixelsPerUnit);
            // A picture taller in proportion than the rectangle is limited by the height, any
            // other by the width. For a 400 x 400 picture in a 1000 x 500 rectangle, 1 > 0.5, so
            // the width becomes 400 * 500 / 400 = 500 and, when centred, the left edge moves by
            // 250.
            ph = Truncated(ih * plat::kScreenPixelsPerUnit);
        } else if (ih / iw > height / width) {
            box.width = iw * height / ih;
            if (style != 0) box.left = left + (width - box.width) / 2;
            ph = Truncated(height * plat::kScreenPixelsPerUnit);
            // The scaled side gets an extra pixel to make up for the fraction that truncation
            // drops; the tag below adds one more to both sides.
            pw = Truncated(box.width * plat::kScreenPixelsPerUnit) + 1;
        } else {
            box.height = ih * width / iw;
            if (style != 0) box.top = top + (height - box.height) / 2;
            pw = Truncated(width * plat::kScreenPixelsPerUnit);
            ph = Truncated(box.height * plat::kScreenPixelsPerUnit) + 1;
        }
    }
    WriteDiv(PositionText(box.left, box.top, box.width, box.height),
             "<IMG SRC=\"" + HtmlEscape(m_document.PictureReference()) + "\" height=\"" + std::to_string(ph + 1) +
                 "\" width=\"" + std::to_string(pw + 1) + "\">");
    m_document.PicturePlaced();
}

// Centres a square of the box size on the rectangle and widens it by 25.4 units (0.02 inch) on
// each side. The box is checked when the object's text equals its "on" value exactly, case
// included.
void HtmlObjects::ExportCheckBoxInput()
{
    const double side = m_data.GetLong(DISPID_EOD_CHECKBOXSIZE);
    // Dividing by 2.0 keeps the half unit of an odd size: a width of 25 gives 12.5, not 12.
    const double cx = m_data.GetLong(DISPID_EOD_RECTLEFT) + m_data.GetLong(DISPID_EOD_RECTWIDTH) / 2.0;
    const double cy = m_data.GetLong(DISPID_EOD_RECTTOP) + m_data.GetLong(DISPID_EOD_RECTHEIGHT) / 2.0;
    const std::string onValue = m_data.GetString(DISPID_EOD_CHECKBOXONVALUE);
    const bool checked = onValue == m_data.GetString(DISPID_EOD_TEXTSTRING);
    m_document.Write(
        "<INPUT TYPE=\"CHECKBOX\" NAME=\"" + HtmlEscape(m_data.GetString(DISPID_EOD_OBJECTTITLE)) + "\" VALUE=\"" +
        HtmlEscape(onValue) + "\" " + (checked ? "CHECKED" : "") + " " +
        StyleAttribute(PositionText(cx - side / 2 - 25.4, cy - side / 2 - 25.4, side + 50.8, side + 50.8)) + ">\r\n");
}

// Uses the rectangle inside the text margins, since the control gets no margin padding as a
// label's DIV does. The object's title becomes the field name, and the multiline flag chooses
// between a text area and a one-line input.
void HtmlObjects::ExportEditInput()
{
    const Box box = MarginBox();
    const std::string css = PositionText(box.left, box.top, box.width, box.height) +
                            "border-style: solid; border-width: 0px; padding: 1px; line-height: 1; font-family: " +
                            CssFontFamily(m_data.GetString(DISPID_EOD_FONTNAME)) +
                            "; font-size: " + std::to_string(m_data.GetLong(DISPID_EOD_FONTSIZE)) + "pt; ";
    const std::string name = HtmlEscape(m_data.GetString(DISPID_EOD_OBJECTTITLE));
    if (m_data.GetLong(DISPID_EOD_TEXTMULTILINE) != 0)
        m_document.Write("<TEXTAREA NAME=\"" + name + "\"  " + StyleAttribute(css) + "></TEXTAREA>\r\n");
    else m_document.Write("<INPUT TYPE=\"TEXT\" NAME=\"" + name + "\"  " + StyleAttribute(css) + ">\r\n");
}

void HtmlObjects::ExportSelect()
{
    const Box box = MarginBox();
    const std::string css = PositionText(box.left, box.top, box.width, box.height) +
                            "font-family: " + CssFontFamily(m_data.GetString(DISPID_EOD_FONTNAME)) +
                            "; font-size: " + std::to_string(m_data.GetLong(DISPID_EOD_FONTSIZE)) + "pt; ";
    std::string select = "<SELECT NAME=\"" + HtmlEscape(m_data.GetString(DISPID_EOD_OBJECTTITLE)) + "\"  " +
                         StyleAttribute(css) + ">\r\n";
    const int32_t count = m_data.GetLong(DISPID_EOD_LISTCOUNT);
    // List entries are numbered from 0; a count of 0 or less gives a list without options. An
    // OPTION needs no end tag in HTML.
    for (int32_t i = 0; i < count; ++i)
        select += "<OPTION>" + HtmlEscape(m_data.GetStringAt(DISPID_EOD_LISTSTRING, i)) + "\r\n";
    select += "</SELECT>\r\n";
    m_document.Write(select);
}

} // namespace html
