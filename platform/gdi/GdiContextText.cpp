// Fonts and text of a raw device context: metrics, extents, character widths and the
// text output calls. Characters advance by whole logical units, so what is measured is
// what is drawn.

#include "platform/core/CodePage.h"
#include "platform/core/ThreadCache.h"
#include "platform/gdi/FontResolver.h"
#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/GlyphPictures.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QRawFont>
#include <QRectF>
#include <QTransform>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <unordered_map>

namespace plat {

namespace {

int ByteCount(const char* text, int count)
{
    if (!text) return 0;
    return count < 0 ? static_cast<int>(std::strlen(text)) : count;
}

// Splits UTF-8 into characters (a malformed byte counts as one character).
void SplitCharacters(const char* text, int count, std::vector<QString>* glyphs, std::vector<int>* lengths)
{
    int i = 0;
    while (i < count) {
        const auto lead = static_cast<uint8_t>(text[i]);
        int len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        if (i + len > count) len = 1;
        QString ch = QString::fromUtf8(text + i, len);
        if (ch.isEmpty()) ch = QString(QChar(0xFFFD));
        glyphs->push_back(ch);
        lengths->push_back(len);
        i += len;
    }
}

int RoundInt(double v) { return static_cast<int>(std::lround(v)); }

} // namespace

// ---- fonts ------------------------------------------------------------------------------------

QFont GdiContext::CurrentQFont(double* logicalPerFontUnit) const
{
    // A zero height takes 12 points of this device, in logical units.
    const double defaultEm =
        GetDeviceCaps(LOGPIXELSY) * 12.0 / 72.0 / std::max(1e-9, std::fabs(m_state->mapping.ScaleY()));
    const FontInstance instance = MakeFontInstance(m_state->font, defaultEm);
    if (logicalPerFontUnit) *logicalPerFontUnit = instance.logicalPerPixel;
    return instance.font;
}

bool GdiContext::GetTextMetrics(TextMetric* tm) const
{
    if (!tm) return false;
    double u = 1;
    const QFont font = CurrentQFont(&u);
    const QFontMetricsF fm(font);
    const LogFont& lf = m_state->font;
    *tm = TextMetric{};
    tm->tmAscent = RoundInt(fm.ascent() * u);
    tm->tmDescent = RoundInt(fm.descent() * u);
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = std::max(0, tm->tmHeight - RoundInt(font.pixelSize() * u));
    tm->tmExternalLeading = std::max(0, RoundInt(fm.leading() * u));
    tm->tmAveCharWidth = RoundInt(fm.averageCharWidth() * u);
    tm->tmMaxCharWidth = RoundInt(fm.maxWidth() * u);
    tm->tmWeight = lf.lfWeight > 0 ? lf.lfWeight : FW_NORMAL;
    tm->tmDigitizedAspectX = GetDeviceCaps(LOGPIXELSX);
    tm->tmDigitizedAspectY = GetDeviceCaps(LOGPIXELSY);
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = lf.lfItalic ? 0xFF : 0;
    tm->tmUnderlined = lf.lfUnderline ? 0xFF : 0;
    tm->tmStruckOut = lf.lfStrikeOut ? 0xFF : 0;
    const QString family = QFontInfo(font).family();
    tm->tmPitchAndFamily = static_cast<uint8_t>(FamilyBitsOf(family) | TMPF_TRUETYPE | TMPF_VECTOR |
                                                (IsFixedPitchFamily(family) ? 0 : TMPF_FIXED_PITCH));
    tm->tmCharSet = lf.lfCharSet == SYMBOL_CHARSET ? SYMBOL_CHARSET : ANSI_CHARSET;
    return true;
}

bool GdiContext::GetOutlineTextMetrics(OutlineTextMetric* otm) const
{
    if (!otm) return false;
    *otm = OutlineTextMetric{};
    GetTextMetrics(&otm->otmTextMetrics);
    double u = 1;
    const QFont font = CurrentQFont(&u);
    const QFontMetricsF fm(font);
    const DesignMetrics design = DesignMetricsOf(font);
    // Design units to logical units.
    const double d = font.pixelSize() * u / std::max(1, design.unitsPerEm);
    otm->otmEMSquare = static_cast<UINT>(design.unitsPerEm);
    otm->otmAscent = otm->otmTextMetrics.tmAscent;
    otm->otmDescent = -otm->otmTextMetrics.tmDescent;
    otm->otmLineGap = static_cast<UINT>(otm->otmTextMetrics.tmExternalLeading);
    otm->otmsCapEmHeight = static_cast<UINT>(std::max(0, RoundInt(fm.capHeight() * u)));
    otm->otmsXHeight = static_cast<UINT>(std::max(0, RoundInt(fm.xHeight() * u)));
    otm->otmrcFontBox[0] = RoundInt(design.box[0] * d);
    otm->otmrcFontBox[1] = RoundInt(design.box[3] * d); // top
    otm->otmrcFontBox[2] = RoundInt(design.box[2] * d);
    otm->otmrcFontBox[3] = RoundInt(design.box[1] * d); // bottom
    otm->otmMacAscent = otm->otmAscent;
    otm->otmMacDescent = otm->otmDescent;
    otm->otmMacLineGap = otm->otmLineGap;
    otm->otmItalicAngle = RoundInt(design.italicAngle * 10);
    otm->otmsCharSlopeRun =
        design.italicAngle != 0 ? -RoundInt(std::tan(design.italicAngle * std::numbers::pi / 180) * 1000) : 0;
    otm->otmsCharSlopeRise = design.italicAngle != 0 ? 1000 : 1;
    otm->otmsUnderscoreSize = std::max(1, RoundInt(fm.lineWidth() * u));
    otm->otmsUnderscorePosition = -RoundInt(fm.underlinePos() * u);
    otm->otmsStrikeoutSize = static_cast<UINT>(otm->otmsUnderscoreSize);
    otm->otmsStrikeoutPosition = RoundInt(fm.strikeOutPos() * u);
    otm->otmfsSelection = (font.italic() ? 0x01 : 0) | (font.weight() >= QFont::Bold ? 0x20 : 0);
    return true;
}

std::string GdiContext::GetTextFace() const
{
    const LogFont& lf = m_state->font;
    const std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    if (IsAvailableFace(face.c_str())) return face;
    return ResolveFamily(face.c_str(), lf.lfPitchAndFamily).toStdString();
}

// ---- measuring --------------------------------------------------------------------------------

namespace {

// Whether a character of Latin, Greek, Cyrillic or the East Asian blocks that is a letter,
// digit, punctuation, symbol or space measures the same from its glyph as shaped: marks,
// controls and format characters (a soft hyphen) and scripts that shape even alone do not.
bool NeedsNoShaping(QChar c)
{
    const char16_t u = c.unicode();
    const bool block =
        u < 0x0590 || (u >= 0x2E80 && u < 0xA000) || (u >= 0xAC00 && u < 0xD7A4) || (u >= 0xFF00 && u < 0xFFF0);
    if (!block) return false;
    switch (c.category()) {
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other: return true;
    case QChar::Separator_Space: return u < 0x0590; // the ideographic space is shaped apart
    default: return false;
    }
}

// The advance of one character (font pixels), without a shaping pass where none is needed:
// text is laid out a character at a time, and shaping each costs far more than the glyph.
double CharacterAdvance(const QFontMetricsF& fm, const QString& character)
{
    if (character.size() == 1 && NeedsNoShaping(character.front())) return fm.horizontalAdvance(character.front());
    return fm.horizontalAdvance(character);
}

} // namespace

namespace {

// Laid-out texts of this thread by font and text: views draw the same labels, captions and
// bar code texts on every paint, and laying one out loads every character's glyph metrics
// from the font again. Kept per thread, as fonts are; emptied when full and before the
// application ends (its fonts go with it).
class TextRunCache {
public:
    static TextRunCache& OfThisThread()
    {
        thread_local ThreadCache<TextRunCache> cache;
        return *cache;
    }
    const LaidOutText* Find(const std::string& key) const
    {
        const auto it = m_runs.find(key);
        return it == m_runs.end() ? nullptr : &it->second;
    }
    void Keep(std::string key, const LaidOutText& run)
    {
        if (m_runs.size() >= kMaxRuns) m_runs.clear();
        m_runs.emplace(std::move(key), run);
    }

private:
    static constexpr size_t kMaxRuns = 4096;
    std::unordered_map<std::string, LaidOutText> m_runs;
};

template <typename T>
void AppendBytes(std::string& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

} // namespace

GdiContext::TextRun GdiContext::LayoutText(const char* text, int count, const int* widths, bool justify) const
{
    count = ByteCount(text, count);
    const double defaultEm =
        GetDeviceCaps(LOGPIXELSY) * 12.0 / 72.0 / std::max(1e-9, std::fabs(m_state->mapping.ScaleY()));
    // Everything the layout depends on: the font (the default size only for a height of 0,
    // the rest of the mapping is applied when drawing), the spacing and the text.
    LogFont font = m_state->font;
    const size_t faceLength = strnlen(font.lfFaceName, LF_FACESIZE);
    std::fill(font.lfFaceName + faceLength, font.lfFaceName + LF_FACESIZE, '\0');
    std::string key;
    key.reserve(sizeof(font) + 32 + static_cast<size_t>(count) * (widths ? 1 + sizeof(int) : 1));
    AppendBytes(key, font);
    AppendBytes(key, font.lfHeight == 0 ? defaultEm : 0.0);
    if (widths) {
        key.push_back('w');
        key.append(reinterpret_cast<const char*>(widths), static_cast<size_t>(count) * sizeof(int));
    } else {
        const int breaks = justify ? m_state->justifyBreaks : 0;
        AppendBytes(key, m_state->charExtra);
        AppendBytes(key, breaks);
        AppendBytes(key, breaks > 0 ? m_state->justifyExtra : 0);
    }
    key.append(text ? text : "", static_cast<size_t>(count));
    TextRunCache& cache = TextRunCache::OfThisThread();
    TextRun run;
    if (const LaidOutText* kept = cache.Find(key)) {
        static_cast<LaidOutText&>(run) = *kept;
        return run;
    }

    run.font = MakeFontInstance(m_state->font, defaultEm);
    const QFontMetricsF fm(run.font.font);
    const double u = run.font.logicalPerPixel;
    run.ascent = RoundInt(fm.ascent() * u);
    run.descent = RoundInt(fm.descent() * u);
    SplitCharacters(text, count, &run.glyphs, &run.byteLengths);
    const int breaks = justify ? m_state->justifyBreaks : 0;
    int breakIndex = 0;
    int byte = 0;
    for (size_t i = 0; i < run.glyphs.size(); ++i) {
        double advance = 0;
        if (widths) {
            for (int b = 0; b < run.byteLengths[i]; ++b) advance += widths[byte + b];
        } else {
            advance = RoundInt(CharacterAdvance(fm, run.glyphs[i]) * u) + m_state->charExtra;
            if (breaks > 0 && run.glyphs[i] == QLatin1String(" ")) {
                // The extra space is shared out, the remainder going to the first breaks.
                const int extra = m_state->justifyExtra;
                advance += extra / breaks + (breakIndex < std::abs(extra % breaks) ? (extra < 0 ? -1 : 1) : 0);
                ++breakIndex;
            }
        }
        byte += run.byteLengths[i];
        run.advances.push_back(advance);
        run.width += advance;
    }
    cache.Keep(std::move(key), run);
    return run;
}

Size GdiContext::GetTextExtent(const char* text, int count) const
{
    const TextRun run = LayoutText(text, count, nullptr, true);
    // The run's ascent and descent are those of the text metrics: their sum is its height.
    return {RoundInt(run.width), static_cast<int32_t>(run.ascent + run.descent)};
}

namespace {
// Replaces each tab's advance by the distance to the next tab stop; x0 is the run's start
// relative to the tab origin.
void ExpandTabs(LaidOutText& run, double x0, int tabCount, const int* tabStops, double defaultTab)
{
    std::vector<QString>& glyphs = run.glyphs;
    std::vector<double>& advances = run.advances;
    double* width = &run.width;
    // The glyphs drawn are no longer those of the kept layout.
    run.drawing = std::make_shared<TextGlyphs>();
    double position = x0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i] == QLatin1String("\t")) {
            double next = 0;
            if (tabCount > 1 && tabStops) {
                next = -1;
                for (int k = 0; k < tabCount; ++k)
                    if (tabStops[k] > position) {
                        next = tabStops[k];
                        break;
                    }
                if (next < 0) next = position + defaultTab - std::fmod(position, defaultTab);
            } else {
                const double interval = (tabCount == 1 && tabStops && tabStops[0] > 0) ? tabStops[0] : defaultTab;
                next = (std::floor(position / interval) + 1) * interval;
            }
            *width += next - position - advances[i];
            advances[i] = next - position;
            glyphs[i].clear();
        }
        position += advances[i];
    }
}
} // namespace

Size GdiContext::GetTabbedTextExtent(const char* text, int count, int tabCount, const int* tabStops) const
{
    TextRun run = LayoutText(text, count, nullptr, false);
    TextMetric tm;
    GetTextMetrics(&tm);
    ExpandTabs(run, 0, tabCount, tabStops, 8.0 * std::max(1, tm.tmAveCharWidth));
    return {RoundInt(run.width), tm.tmHeight};
}

bool GdiContext::GetCharWidth(UINT first, UINT last, int* widths) const
{
    if (!widths || first > last || last > 0xFF) return false;
    double u = 1;
    const QFont font = CurrentQFont(&u);
    const QFontMetricsF fm(font);
    const uint32_t codePage = SystemCodePage();
    const bool doubleByte = IsDoubleByteCodePage(codePage);
    for (UINT code = first; code <= last; ++code) {
        const char byte = static_cast<char>(code);
        const std::string utf8 = CodePageToUtf8(std::string_view(&byte, 1), codePage);
        const QString ch = QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
        // Lead bytes of a double-byte code page have no width of their own.
        const bool lead = doubleByte && code >= 0x81 && ch == QString(QChar(0xFFFD));
        widths[code - first] = RoundInt((lead ? fm.averageCharWidth() : fm.horizontalAdvance(ch)) * u);
    }
    return true;
}

// ---- output -----------------------------------------------------------------------------------

void GdiContext::DrawTextRun(double x, double y, const TextRun& run, UINT align, bool opaque, const Rect* clip)
{
    const Mapping& m = m_state->mapping;
    // Offsets in logical units along the text (right) and across it (down the device).
    double start = 0;
    switch (align & TA_HORZ_MASK) {
    case TA_RIGHT: start = -run.width; break;
    case TA_CENTER: start = -run.width / 2; break;
    default: break;
    }
    double baseline = run.ascent;
    if ((align & TA_VERT_MASK) == TA_BASELINE) baseline = 0;
    else if ((align & TA_VERT_MASK) == TA_BOTTOM) baseline = -run.descent;
    QTransform place;
    place.translate(m.ToDeviceX(x), m.ToDeviceY(y));
    place.rotate(-m_state->font.lfEscapement / 10.0);
    place.scale(std::fabs(m.ScaleX()), std::fabs(m.ScaleY()));
    // Where the text can reach on the device: its cell with room for glyphs that overhang
    // their advances. A clip that shows all of that need not go out to a page (the bar
    // code's text under its bars, clipped to the bar code's frame).
    const double height = run.ascent + run.descent;
    const QRectF reach =
        place.mapRect(QRectF(start - height, baseline - run.ascent - height / 2, run.width + 2 * height, 2 * height));
    QPainter* painter = BeginPainting(clip ? nullptr : &reach);
    if (!painter) return;

    if (clip) {
        const Rect d = m.LPtoDP(*clip).Normalized();
        painter->setClipRect(QRect(d.left, d.top, d.Width(), d.Height()),
                             m_state->clip ? Qt::IntersectClip : Qt::ReplaceClip);
        m_target->clipKnown = false;
    }
    const QTransform t = place * painter->worldTransform();
    painter->setWorldTransform(t);
    const QRectF cell(start, baseline - run.ascent, run.width, run.ascent + run.descent);
    if (opaque) painter->fillRect(cell, ToQColor(PlainColor(m_state->bkColor)));

    const double u = run.font.logicalPerPixel;
    painter->scale(u, u);
    painter->setFont(run.font.font);
    painter->setPen(ToQColor(PlainColor(m_state->textColor)));
    // On pixels and on a PDF page, characters the font itself draws as one glyph go out in
    // one glyph run at their own positions rather than one shaped text each (a PDF page
    // would get a text object of its own for every character); the rest (other fonts,
    // clusters, lines under or through the text) and other recordings keep drawing text.
    const QPaintEngine* engine = painter->paintEngine();
    const bool glyphTarget = engine && (engine->type() == QPaintEngine::Raster || engine->type() == QPaintEngine::Pdf);
    const bool plainGlyphs = glyphTarget && !run.font.font.underline() && !run.font.font.strikeOut();
    TextGlyphs& drawing = *run.drawing;
    if (plainGlyphs && !drawing.made) {
        drawing.raw = QRawFont::fromFont(run.font.font);
        drawing.indexes.assign(run.glyphs.size(), 0);
        for (size_t i = 0; i < run.glyphs.size() && drawing.raw.isValid(); ++i) {
            const QString& glyph = run.glyphs[i];
            if (glyph.size() != 1 || !drawing.raw.supportsCharacter(glyph.at(0))) continue;
            const QList<quint32> index = drawing.raw.glyphIndexesForString(glyph);
            if (index.size() == 1) drawing.indexes[i] = index.front();
        }
        drawing.made = true;
    }
    QList<quint32> glyphIndexes;
    QList<QPointF> glyphPositions;
    double pen = start;
    for (size_t i = 0; i < run.glyphs.size(); ++i) {
        const QString& glyph = run.glyphs[i];
        const QPointF at(pen / u, baseline / u);
        pen += run.advances[i];
        if (glyph.isEmpty() || glyph == QLatin1String(" ")) {
            if (run.font.font.underline() || run.font.font.strikeOut()) painter->drawText(at, QStringLiteral(" "));
            continue;
        }
        if (plainGlyphs && drawing.raw.isValid() && drawing.indexes[i] != 0) {
            glyphIndexes.push_back(drawing.indexes[i]);
            glyphPositions.push_back(at);
            continue;
        }
        painter->drawText(at, glyph);
        // A page description shows colour emoji blank: they go on it as pictures.
        if (ShowsBitmapGlyphsBlank(painter)) DrawCharacterBitmapGlyphs(painter, run.font.font, glyph, at);
    }
    if (!glyphIndexes.isEmpty()) {
        QGlyphRun glyphs;
        glyphs.setRawFont(drawing.raw);
        glyphs.setGlyphIndexes(glyphIndexes);
        glyphs.setPositions(glyphPositions);
        painter->drawGlyphRun(QPointF(), glyphs);
    }
    ReportDamage(t.mapRect(cell));
}

bool GdiContext::TextOut(int x, int y, const char* text, int count)
{
    return ExtTextOut(x, y, 0, nullptr, text, count, nullptr);
}

bool GdiContext::ExtTextOut(int x, int y, UINT options, const Rect* rect, const char* text, int count,
                            const int* widths)
{
    count = ByteCount(text, count);
    if ((options & ETO_OPAQUE) && rect) {
        const Brush background(PlainColor(m_state->bkColor));
        FillRect(*rect, &background);
    }
    if (count == 0) return true;
    const bool updateCp = (m_state->textAlign & TA_UPDATECP) != 0;
    if (updateCp) {
        x = m_state->currentPosition.x;
        y = m_state->currentPosition.y;
    }
    const TextRun run = LayoutText(text, count, widths, widths == nullptr);
    DrawTextRun(x, y, run, m_state->textAlign, m_state->bkMode == OPAQUE, (options & ETO_CLIPPED) ? rect : nullptr);
    if (updateCp) {
        const int width = RoundInt(run.width);
        const UINT horizontal = m_state->textAlign & TA_HORZ_MASK;
        if (horizontal == TA_LEFT) m_state->currentPosition.x = x + width;
        else if (horizontal == TA_RIGHT) m_state->currentPosition.x = x - width;
    }
    return true;
}

Size GdiContext::TabbedTextOut(int x, int y, const char* text, int count, int tabCount, const int* tabStops,
                               int tabOrigin)
{
    count = ByteCount(text, count);
    if (count <= 0) return {};
    TextRun run = LayoutText(text, count, nullptr, false);
    TextMetric tm;
    GetTextMetrics(&tm);
    if (m_state->textAlign & TA_UPDATECP) {
        x = m_state->currentPosition.x;
        y = m_state->currentPosition.y;
    }
    ExpandTabs(run, x - tabOrigin, tabCount, tabStops, 8.0 * std::max(1, tm.tmAveCharWidth));
    DrawTextRun(x, y, run, m_state->textAlign, m_state->bkMode == OPAQUE, nullptr);
    if ((m_state->textAlign & TA_UPDATECP) && (m_state->textAlign & TA_HORZ_MASK) == TA_LEFT)
        m_state->currentPosition.x = x + RoundInt(run.width);
    return {RoundInt(run.width), tm.tmHeight};
}

bool GdiContext::GrayString(const Brush* /*brush*/, const char* text, int count, int x, int y, int /*width*/,
                            int /*height*/)
{
    const COLORREF old = SetTextColor(RGB(128, 128, 128));
    const bool ok = TextOut(x, y, text, count);
    SetTextColor(old);
    return ok;
}

} // namespace plat
