/*
 * Converts character and paragraph formats both ways between Qt's text formats and the CharFormat2
 * and ParaFormat2 records. A record's dwMask tells which fields count: reading sets a fixed group
 * of bits, the ClearMixed functions take away bits where two records differ, and the Apply
 * functions change a property only if its bit is set. A range can thus be folded into one record
 * by reading its first format and clearing against each further one. Applied back, that record
 * leaves alone the attributes whose bits were cleared.
 */
#include "platform/richedit/CharFormatMapping.h"

#include "platform/core/CodePage.h"
#include "platform/richtext/RichTextProperties.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextList>

#include <cmath>
#include <cstring>

namespace plat {

namespace {

constexpr DWORD kReadCharMask =
    CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_OFFSET | CFM_CHARSET | CFM_FACE | CFM_COLOR | CFM_SIZE;
constexpr DWORD kReadParaMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_NUMBERING |
                                PFM_SPACEBEFORE | PFM_SPACEAFTER | PFM_LINESPACING;
// The document keeps indents, spacing and exact line heights in points.
constexpr double kTwipsPerPoint = 20;

// Rounds to the nearest twip: 10.5 points give 210. toPoints divides by a double, so 210 comes
// back as 10.5 and not 10.
LONG toTwips(double points) { return static_cast<LONG>(std::lround(points * kTwipsPerPoint)); }
double toPoints(LONG twips) { return twips / kTwipsPerPoint; }
// Block formats hold indents in twips, spacing and line heights in the layout's spacing units.
LONG indentTwips(double units) { return static_cast<LONG>(std::lround(units)); }
// Pairs with SpacingUnitsFromTwips in ApplyParaFormat; a spacing value must pass through one on
// reading and the other on writing.
LONG spacingTwips(double units) { return static_cast<LONG>(std::lround(TwipsFromSpacingUnits(units))); }

QString faceOf(const QTextCharFormat& format)
{
    // ApplyCharFormat stores the face in this list property, so it is looked at first. The
    // single-family property serves formats without the list; with neither set, the result is
    // empty.
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty()) return families.first();
    return format.stringProperty(QTextFormat::FontFamily);
}

COLORREF colorRef(const QColor& color)
{
    // COLORREF has red in the low byte: red 255, green 128, blue 0 give 0x000080FF, which qColor
    // unpacks in the same order. Alpha is dropped.
    return static_cast<COLORREF>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

QColor qColor(COLORREF color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

void setEffect(DWORD& effects, DWORD bit, bool on) { effects = on ? (effects | bit) : (effects & ~bit); }

} // namespace

// Weight, size and face come from fallback where format does not set them. Italic, underline and
// strikeout come from format alone and are off when unset.
CharFormat2 CharFormatFromQt(const QTextCharFormat& format, const QTextCharFormat& fallback)
{
    CharFormat2 record;
    record.dwMask = kReadCharMask;
    // DemiBold and heavier count as bold, so a DemiBold run turns into QFont::Bold if the record
    // is applied back.
    const bool bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() >= QFont::DemiBold
                                                                  : fallback.fontWeight() >= QFont::DemiBold;
    setEffect(record.dwEffects, CFE_BOLD, bold);
    setEffect(record.dwEffects, CFE_ITALIC, format.fontItalic());
    setEffect(record.dwEffects, CFE_UNDERLINE, format.fontUnderline());
    setEffect(record.dwEffects, CFE_STRIKEOUT, format.fontStrikeOut());
    // Follows the bold effect; ApplyCharFormat goes by the effect bit and does not read this
    // field.
    record.wWeight = bold ? 700 : 400;
    const double points =
        format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : fallback.fontPointSize();
    // With no point size in either format this is 0, which ApplyCharFormat passes over.
    record.yHeight = toTwips(points);
    // Without a brush the colour is automatic and crTextColor is not set, so check CFE_AUTOCOLOR
    // before using it.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        record.crTextColor = colorRef(format.foreground().color());
    else record.dwEffects |= CFE_AUTOCOLOR;
    // intProperty gives 0 when the property is missing.
    record.bCharSet = static_cast<BYTE>(format.intProperty(kCharSetProperty));
    record.bPitchAndFamily = static_cast<BYTE>(format.intProperty(kPitchAndFamilyProperty));
    QString face = faceOf(format);
    if (face.isEmpty()) face = faceOf(fallback);
    const QByteArray bytes = face.toUtf8();
    plat::CopyUtf8(record.szFaceName, kFaceNameSize,
                   std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    return record;
}

// Narrows uniform to what it shares with other. A differing attribute loses its mask bit but keeps
// its value in the record, so check the bit before using a field. A cleared bit is not set again,
// however many records follow.
void ClearMixedCharBits(CharFormat2& uniform, const CharFormat2& other)
{
    const auto clearIf = [&uniform](DWORD bit, bool differs) {
        if (differs) uniform.dwMask &= ~bit;
    };
    // Works on dwEffects with CFM_ constants because each of these four has the same value as its
    // CFE_ counterpart.
    for (DWORD effect : {CFM_BOLD, CFM_ITALIC, CFM_UNDERLINE, CFM_STRIKEOUT})
        clearIf(effect, (uniform.dwEffects & effect) != (other.dwEffects & effect));
    clearIf(CFM_FACE, std::strncmp(uniform.szFaceName, other.szFaceName, kFaceNameSize) != 0);
    clearIf(CFM_CHARSET, uniform.bCharSet != other.bCharSet);
    clearIf(CFM_SIZE, uniform.yHeight != other.yHeight);
    // Two automatic colours match whatever crTextColor holds; the colours themselves are compared
    // when both records have an explicit one.
    clearIf(CFM_COLOR, (uniform.dwEffects & CFE_AUTOCOLOR) != (other.dwEffects & CFE_AUTOCOLOR) ||
                           (!(uniform.dwEffects & CFE_AUTOCOLOR) && uniform.crTextColor != other.crTextColor));
}

void ApplyCharFormat(const CharFormat2& record, QTextCharFormat& format)
{
    const DWORD mask = record.dwMask;
    if (mask & CFM_FACE) {
        // strnlen stops at kFaceNameSize, so a name that fills the buffer without a terminator is
        // not read past its end.
        const QString face =
            QString::fromUtf8(record.szFaceName, static_cast<qsizetype>(strnlen(record.szFaceName, kFaceNameSize)));
        format.setFontFamilies(QStringList{face});
    }
    // One bit covers both the character set and the pitch and family. They are kept as properties
    // of the format so that CharFormatFromQt can read them back.
    if (mask & CFM_CHARSET) {
        format.setProperty(kCharSetProperty, int(record.bCharSet));
        format.setProperty(kPitchAndFamilyProperty, int(record.bPitchAndFamily));
    }
    // A height of zero or less leaves the current size as it is.
    if ((mask & CFM_SIZE) && record.yHeight > 0) format.setFontPointSize(toPoints(record.yHeight));
    if (mask & CFM_BOLD) format.setFontWeight(record.dwEffects & CFE_BOLD ? QFont::Bold : QFont::Normal);
    if (mask & CFM_ITALIC) format.setFontItalic(record.dwEffects & CFE_ITALIC);
    if (mask & CFM_UNDERLINE) format.setFontUnderline(record.dwEffects & CFE_UNDERLINE);
    if (mask & CFM_STRIKEOUT) format.setFontStrikeOut(record.dwEffects & CFE_STRIKEOUT);
    if (mask & CFM_COLOR) {
        // Automatic is stored as no foreground, which is how CharFormatFromQt recognises it; a
        // black brush would read back as an explicit colour.
        if (record.dwEffects & CFE_AUTOCOLOR) format.clearForeground();
        else format.setForeground(qColor(record.crTextColor));
    }
}

ParaFormat2 ParaFormatFromBlock(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    ParaFormat2 record;
    record.dwMask = kReadParaMask;
    const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
    // Anything else, including no horizontal flag at all, reads as left.
    record.wAlignment = (align & Qt::AlignHCenter)   ? PFA_CENTER
                        : (align & Qt::AlignJustify) ? PFA_JUSTIFY
                        : (align & Qt::AlignRight)   ? PFA_RIGHT
                                                     : PFA_LEFT;
    // Membership in a list of any style reads as a bullet. ApplyParaFormat does not act on
    // PFM_NUMBERING, since a list is not part of the block format it is given.
    record.wNumbering = block.textList() ? PFN_BULLET : 0;
    const LONG left = indentTwips(format.leftMargin());
    const LONG first = indentTwips(format.textIndent());
    // The record gives the first line's position and the later lines' distance from it, while Qt
    // gives the later lines' position and the first line's distance from that. A left margin of
    // 720 with a text indent of -360 becomes start 360, offset 360.
    record.dxStartIndent = left + first;
    record.dxOffset = -first;
    record.dxRightIndent = indentTwips(format.rightMargin());
    record.dySpaceBefore = spacingTwips(format.topMargin());
    record.dySpaceAfter = spacingTwips(format.bottomMargin());
    const double height = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // 150 and 200 percent have rules of their own, and 100 percent leaves the record as
        // constructed. Other heights use rule 5 in twentieths of a line: 120 percent gives 24.
        // Rounding makes steps of 5 percent, so 123 becomes 25 and returns as 125.
        if (height == 150) record.bLineSpacingRule = 1;
        else if (height == 200) record.bLineSpacingRule = 2;
        else if (height != 100) {
            record.bLineSpacingRule = 5;
            record.dyLineSpacing = static_cast<LONG>(std::lround(height / 5));
        }
        break;
    case QTextBlockFormat::MinimumHeight:
        record.bLineSpacingRule = 3;
        record.dyLineSpacing = spacingTwips(height);
        break;
    case QTextBlockFormat::FixedHeight:
        record.bLineSpacingRule = 4;
        record.dyLineSpacing = spacingTwips(height);
        break;
    default: break;
    }
    return record;
}

// Works as ClearMixedCharBits does, for paragraph fields.
void ClearMixedParaBits(ParaFormat2& uniform, const ParaFormat2& other)
{
    const auto clearIf = [&uniform](DWORD bit, bool differs) {
        if (differs) uniform.dwMask &= ~bit;
    };
    clearIf(PFM_ALIGNMENT, uniform.wAlignment != other.wAlignment);
    clearIf(PFM_NUMBERING, uniform.wNumbering != other.wNumbering);
    clearIf(PFM_STARTINDENT, uniform.dxStartIndent != other.dxStartIndent);
    clearIf(PFM_OFFSET, uniform.dxOffset != other.dxOffset);
    clearIf(PFM_RIGHTINDENT, uniform.dxRightIndent != other.dxRightIndent);
    clearIf(PFM_SPACEBEFORE, uniform.dySpaceBefore != other.dySpaceBefore);
    clearIf(PFM_SPACEAFTER, uniform.dySpaceAfter != other.dySpaceAfter);
    // Rule and amount share a bit because the amount means nothing without its rule: 24 is 120
    // percent under rule 5 but a height in twips under rules 3 and 4.
    clearIf(PFM_LINESPACING,
            uniform.bLineSpacingRule != other.bLineSpacingRule || uniform.dyLineSpacing != other.dyLineSpacing);
}

void ApplyParaFormat(const ParaFormat2& record, QTextBlockFormat& format)
{
    const DWORD mask = record.dwMask;
    if (mask & PFM_ALIGNMENT) {
        switch (record.wAlignment) {
        case PFA_RIGHT: format.setAlignment(Qt::AlignRight); break;
        case PFA_CENTER: format.setAlignment(Qt::AlignHCenter); break;
        case PFA_JUSTIFY: format.setAlignment(Qt::AlignJustify); break;
        default: format.setAlignment(Qt::AlignLeft); break;
        }
    }
    // Left margin and text indent both depend on the offset, so the block's present values are
    // turned into start and offset, the masked ones replaced, and both written back. With start
    // 360 and offset 360, a record that sets only the start to 1000 gives left margin 1360 and
    // text indent -360, which keeps the hanging indent.
    if (mask & (PFM_STARTINDENT | PFM_OFFSET)) {
        const LONG first = indentTwips(format.textIndent());
        LONG start = indentTwips(format.leftMargin()) + first;
        LONG offset = -first;
        if (mask & PFM_STARTINDENT) start = record.dxStartIndent;
        if (mask & PFM_OFFSET) offset = record.dxOffset;
        format.setLeftMargin(start + offset);
        format.setTextIndent(-offset);
    }
    // Goes in unconverted because block formats hold indents in twips; the two spacings below need
    // converting.
    if (mask & PFM_RIGHTINDENT) format.setRightMargin(record.dxRightIndent);
    if (mask & PFM_SPACEBEFORE) format.setTopMargin(SpacingUnitsFromTwips(record.dySpaceBefore));
    if (mask & PFM_SPACEAFTER) format.setBottomMargin(SpacingUnitsFromTwips(record.dySpaceAfter));
    if (mask & PFM_LINESPACING) {
        switch (record.bLineSpacingRule) {
        case 1: format.setLineHeight(150, QTextBlockFormat::ProportionalHeight); break;
        case 2: format.setLineHeight(200, QTextBlockFormat::ProportionalHeight); break;
        case 3:
            format.setLineHeight(SpacingUnitsFromTwips(record.dyLineSpacing), QTextBlockFormat::MinimumHeight);
            break;
        case 4: format.setLineHeight(SpacingUnitsFromTwips(record.dyLineSpacing), QTextBlockFormat::FixedHeight); break;
        // Twentieths of a line back to percent: 24 gives 120.
        case 5: format.setLineHeight(record.dyLineSpacing * 5.0, QTextBlockFormat::ProportionalHeight); break;
        // Any other rule, zero included, becomes single spacing.
        default: format.setLineHeight(100, QTextBlockFormat::ProportionalHeight); break;
        }
    }
}

} // namespace plat
