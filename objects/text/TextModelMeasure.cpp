/*
 * Turns run formats into the numbers layout works with. A format's face and type are resolved to
 * an installed family, and a font of that family gives each character's width as a ratio to the
 * average width, so that advances at other sizes need no font. MeasureRun has to come first,
 * because heights, natural widths and advances read what it stored in the runs or, with character
 * formatting off, in the settings.
 */
#include "objects/text/TextModelLayout.h"

#include "objects/text/InstalledFaces.h"
#include "objects/text/TextModelMetrics.h"
#include "platform/core/CodePage.h"
#include "platform/core/LengthUnits.h"
#include "platform/gdi/FontEnumeration.h"
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/GdiObjects.h"

#include <QFontMetricsF>
#include <QString>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace textmodel {

namespace {

// Font heights are kept within what the font engine handles; larger sizes are damage.
constexpr int32_t kLargestFontUnits = 1 << 20;

// The family of the face with the font type, measured only when it is the one taken: which
// faces are installed, and with which type, is known without measuring any family.
bool EnumerateType(const std::string& face, int32_t fontType, InstalledFont& result)
{
    const auto take = [&](const plat::LogFont& font, const plat::NewTextMetric& metrics, int type) {
        if (type != fontType) return true;
        result.font = font;
        result.metrics = metrics;
        result.found = true;
        return false;
    };
    if (face.empty()) {
        // No name: the first family listed with the type.
        plat::EnumFontFamiliesOfType(nullptr, fontType, take);
    } else {
        const int installedType = plat::InstalledFontType(face.c_str());
        if (installedType != 0 && installedType == fontType) plat::EnumFontFamilies(nullptr, face.c_str(), take);
    }
    return result.found;
}

// A measuring font selected on a screen context for one measurement.
class MeasuringFont {
public:
    explicit MeasuringFont(const plat::LogFont& lf) : m_dc(plat::GdiContext::ForScreen()), m_font(lf)
    {
        m_previous = m_dc->SelectFont(&m_font);
    }
    // The body runs before the members are destroyed, so the context has its previous font back by
    // the time m_font goes.
    ~MeasuringFont() { m_dc->SelectFont(m_previous); }
    MeasuringFont(const MeasuringFont&) = delete;
    MeasuringFont& operator=(const MeasuringFont&) = delete;

    plat::GdiContext& Context() { return *m_dc; }

private:
    std::unique_ptr<plat::GdiContext> m_dc;
    plat::Font m_font;
    plat::Font* m_previous = nullptr;
};

// The record of the matched font, or of the system font when nothing matched.
plat::LogFont FontRecordOf(const InstalledFont& installed)
{
    if (installed.found) return installed.font;
    auto* system = static_cast<plat::Font*>(plat::GetStockObject(plat::SYSTEM_FONT));
    return system ? system->GetLogFont() : plat::LogFont{};
}

int32_t EmSizeOf(const InstalledFont& installed, const plat::LogFont& record)
{
    if (installed.found) return static_cast<int32_t>(installed.metrics.ntmSizeEM);
    MeasuringFont probe(record);
    plat::OutlineTextMetric outline;
    probe.Context().GetOutlineTextMetrics(&outline);
    return static_cast<int32_t>(outline.otmEMSquare);
}

// A character the system code page writes as one byte from 0x80 up: its table entry is
// capped as single-byte text capped it (wide entries there are double-byte lead bytes).
bool IsHighSingleByte(char32_t c)
{
    if (c < 0x80) return false;
    const QByteArray utf8 = QString::fromUcs4(&c, 1).toUtf8();
    bool lossy = false;
    const std::string bytes =
        plat::Utf8ToCodePage(std::string_view(utf8.constData(), utf8.size()), plat::SystemCodePage(), &lossy);
    // A replacement character is not the character's own byte, hence the lossy test. Under a UTF-8
    // code page the answer is false, since these characters take two bytes or more.
    return !lossy && bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) >= 0x80;
}

// External leading goes into both results, which places it above the text. With tmHeight 250,
// tmAscent 200 and leading 10 the line is 260 high with an ascent of 210, so 50 remain below the
// baseline. A rule of 2 points adds 35 to both.
void MeasureHeight(const TextLayoutSettings& settings, const InstalledFont& installed, int32_t fontType, int32_t points,
                   int32_t& lineHeight, int32_t& ascent)
{
    if (fontType != kFontTypeRaster && fontType != kFontTypeDevice && fontType != kFontTypeScalable) return;
    plat::LogFont record = FontRecordOf(installed);
    // A negative height asks for the character height without internal leading. At least 1 is kept
    // because 0 would mean the default size.
    record.lfHeight = -std::min(kLargestFontUnits, std::max(1, std::abs(PointsToUnits(points))));
    record.lfWidth = 0;
    MeasuringFont font(record);
    plat::TextMetric tm;
    font.Context().GetTextMetrics(&tm);
    lineHeight = tm.tmHeight + tm.tmExternalLeading;
    ascent = tm.tmAscent + tm.tmExternalLeading;
    if (settings.ruled) {
        const int32_t rule = RoundHalfUp(plat::PointsToUnits(settings.ruleThickness));
        lineHeight += rule;
        ascent += rule;
    }
}

} // namespace

namespace {

// A hit under another type is reported through fontType. When even the fallback fails, face and
// fontType still name the fallback and found stays false.
InstalledFont SearchInstalledFont(const RunFormat& fallback, std::string& face, int32_t& fontType)
{
    InstalledFont result;
    if (EnumerateType(face, fontType, result)) return result;
    for (const int32_t type : {kFontTypeScalable, kFontTypeRaster, kFontTypeDevice}) {
        if (type == fontType) continue;
        if (EnumerateType(face, type, result)) {
            fontType = type;
            return result;
        }
    }
    face.assign(fallback.face, strnlen(fallback.face, sizeof fallback.face));
    fontType = fallback.fontType;
    EnumerateType(face, fontType, result);
    return result;
}

// Taking a family measures it with a font of its own, which costs more than measuring a
// paragraph, so each question is answered once for as long as the font database stays
// the same.
struct FontQuestion {
    std::string face;
    int32_t fontType;
    std::string fallbackFace;
    int32_t fallbackType;
    auto operator<=>(const FontQuestion&) const = default;
};
struct FontAnswer {
    InstalledFont font;
    std::string face;
    int32_t fontType;
};

} // namespace

// Answers from a table shared by all callers. The search runs outside the lock, so two threads may
// work on the same question at once; the first answer stored stays.
InstalledFont FindInstalledFont(const RunFormat& fallback, std::string& face, int32_t& fontType)
{
    static std::mutex mutex;
    static std::map<FontQuestion, FontAnswer> answers;
    static uint64_t filledUnder = 0;
    const uint64_t generation = textfaces::FontDatabaseGeneration();
    // Taken before the search, which overwrites face and fontType; the key has to hold what was
    // asked.
    const FontQuestion question{
        face, fontType, std::string(fallback.face, strnlen(fallback.face, sizeof fallback.face)), fallback.fontType};
    {
        const std::lock_guard lock(mutex);
        if (filledUnder != generation) {
            answers.clear();
            filledUnder = generation;
        }
        if (const auto found = answers.find(question); found != answers.end()) {
            face = found->second.face;
            fontType = found->second.fontType;
            return found->second.font;
        }
    }
    const InstalledFont font = SearchInstalledFont(fallback, face, fontType);
    const std::lock_guard lock(mutex);
    // An answer is stored only if the database did not change during the search and no other
    // thread has moved the table to another generation. The caller gets its font either way.
    if (filledUnder == generation && textfaces::FontDatabaseGeneration() == generation)
        answers.emplace(question, FontAnswer{font, face, fontType});
    return font;
}

int32_t PointsToUnits(int32_t points) { return RoundHalfUp(plat::PointsToUnits(points)); }

FontRatios RatiosOfFont(int32_t emSize, int32_t averageCharWidth, int32_t overhang)
{
    if (emSize == 0) return {};
    return {static_cast<double>(averageCharWidth) / emSize, static_cast<double>(overhang) / emSize};
}

// Measures at a height of one em in the font's design units instead of the run's point size, so
// the ratios lose little to rounding. Only line height and ascent are taken at the real size, by
// MeasureHeight. With character formatting off, the settings' table gathers the characters of the
// runs measured.
void MeasureRun(const TextParagraph& paragraph, TextRun& run, TextLayoutSettings& settings)
{
    const bool own = settings.characterFormatting != 0;
    const RunFormat format = own ? run.format : settings.defaultFormat;
    CharWidthRatios& widths = own ? run.widths : settings.defaultWidths;
    RunFormat& widthsFormat = own ? run.widthsFormat : settings.defaultWidthsFormat;
    bool& widthsMeasured = own ? run.widthsMeasured : settings.defaultWidthsMeasured;

    // Copies, because the search writes the face and type it ends on back to them; the run's
    // format stays as set.
    std::string face(format.face, strnlen(format.face, sizeof format.face));
    int32_t fontType = format.fontType;
    const InstalledFont installed = FindInstalledFont(settings.defaultFormat, face, fontType);
    plat::LogFont record = FontRecordOf(installed);
    const int32_t em = EmSizeOf(installed, record);
    record.lfHeight = -std::min(kLargestFontUnits, std::max(1, em));
    record.lfWidth = 0;
    record.lfWeight = format.weight;
    record.lfItalic = format.italic ? 1 : 0;
    record.lfUnderline = format.underline ? 1 : 0;
    record.lfStrikeOut = 0;
    MeasuringFont font(record);
    plat::TextMetric tm;
    font.Context().GetTextMetrics(&tm);
    // Scalable fonts have no overhang; the platform reports none for the others either.
    const FontRatios ratios = RatiosOfFont(em, tm.tmAveCharWidth, fontType == kFontTypeScalable ? 0 : tm.tmOverhang);
    (own ? run.averageWidthRatio : settings.defaultAverageWidthRatio) = ratios.averageWidth;
    (own ? run.overhangRatio : settings.defaultOverhangRatio) = ratios.overhang;

    // The table is kept while the format is the same, and then only characters not yet in it are
    // measured. Ratios of another format do not apply, so they are cleared first.
    if (!widthsMeasured || !SameRunFormat(widthsFormat, format)) {
        widths.clear();
        widthsFormat = format;
        widthsMeasured = true;
    }
    double unitsPerPixel = 1;
    const QFontMetricsF metrics(font.Context().CurrentQFont(&unitsPerPixel));
    const int32_t end = std::min<int32_t>(run.end, static_cast<int32_t>(paragraph.text.size()));
    for (int32_t at = std::max(0, run.start); at < end;) {
        int length = 1;
        const char32_t c = CharAt(paragraph.text, at, &length);
        at += length;
        if (widths.count(c)) continue;
        // Qt measures in pixels, while tmAveCharWidth is in the context's units; the factor brings
        // both to one unit before the division.
        const int32_t advance = RoundHalfUp(metrics.horizontalAdvance(QString::fromUcs4(&c, 1)) * unitsPerPixel);
        double ratio = tm.tmAveCharWidth == 0 ? 1.0 : static_cast<double>(advance) / tm.tmAveCharWidth;
        // A zero width, as combining marks can have, becomes one average width. So does a high
        // single-byte character at two average widths or more: 2.3 becomes 1.0, not 2.0.
        if (ratio == 0.0 || (ratio >= 2.0 && IsHighSingleByte(c))) ratio = 1.0;
        widths.emplace(c, ratio);
    }
    // The type passed is the one the format asks for, not the one the search ended on. Weight and
    // italics play no part in the height.
    MeasureHeight(settings, installed, format.fontType, format.points, run.lineHeight, run.ascent);
}

void MeasureFormatHeight(const TextLayoutSettings& settings, const std::string& face, const RunFormat& format,
                         int32_t points, int32_t& lineHeight, int32_t& ascent)
{
    std::string usedFace = face;
    int32_t fontType = format.fontType;
    const InstalledFont installed = FindInstalledFont(settings.defaultFormat, usedFace, fontType);
    MeasureHeight(settings, installed, format.fontType, points, lineHeight, ascent);
}

AdvanceScale AdvanceScale::Of(const TextLayoutSettings& settings, const TextRun& run)
{
    const bool own = settings.characterFormatting != 0;
    const RunFormat& format = own ? run.format : settings.defaultFormat;
    AdvanceScale scale;
    scale.widths = own ? &run.widths : &settings.defaultWidths;
    scale.overhang = own ? run.overhangRatio : settings.defaultOverhangRatio;
    // At 12 points (212 units), scale 1 and an average ratio of 0.5 the factor is 106; a character
    // of ratio 1.2 without overhang then advances round(127.2) = 127.
    scale.factor =
        format.scale * (own ? run.averageWidthRatio : settings.defaultAverageWidthRatio) * PointsToUnits(format.points);
    return scale;
}

// Rounds each character by itself, so a width is a sum of whole advances and positions found by
// stepping agree with it.
int32_t AdvanceScale::Advance(char32_t c) const
{
    const auto found = widths->find(c);
    const double ratio = found == widths->end() ? 1.0 : found->second;
    return RoundHalfUp((ratio + overhang) * factor);
}

int32_t PlainAdvance(const TextLayoutSettings& settings, const TextParagraph& paragraph, const TextRun& run,
                     int32_t offset)
{
    return AdvanceScale::Of(settings, run).Advance(CharAt(paragraph.text, offset));
}

// Rotated text reads along the frame's height, so the top and bottom margins shorten its lines.
// Margins larger than the frame give a negative width.
int32_t AvailableWidth(const TextLayoutSettings& settings)
{
    const TextRect32& f = settings.frame;
    if (settings.rotation == 900 || settings.rotation == 2700)
        return f.bottom - f.top - settings.bottomMargin - settings.topMargin;
    return f.right - f.left - settings.rightMargin - settings.leftMargin;
}

// Divides the spare width among the characters but the last and drops the remainder. With 1000
// available, a natural width of 903 and 11 characters, 97 / 10 gives 9 each, and 7 units stay
// unused.
int32_t JustificationShare(const TextLayoutSettings& settings, const TextParagraph& paragraph)
{
    if (settings.horizontalAlignment != 3) return 0;
    int64_t characters = 0;
    for (int32_t at = 0, n = static_cast<int32_t>(paragraph.text.size()); at < n;
         at += CharLengthForward(paragraph.text, at))
        ++characters;
    const int64_t extra = int64_t{AvailableWidth(settings)} - paragraph.naturalWidth;
    // A single character has no gap to widen, and the division would be by zero.
    if (characters < 2 || extra <= 0) return 0;
    return static_cast<int32_t>(extra / (characters - 1));
}

// Counts the whole paragraph again on each call when justified; WalkAdvances works the share out
// once for a loop over characters.
int32_t CharAdvance(const TextLayoutSettings& settings, const TextParagraph& paragraph, const TextRun& run,
                    int32_t offset)
{
    const int32_t length = static_cast<int32_t>(paragraph.text.size());
    const int32_t lastStart = length - CharLengthBackward(paragraph.text, length);
    const int32_t share = offset < lastStart ? JustificationShare(settings, paragraph) : 0;
    return PlainAdvance(settings, paragraph, run, offset) + share;
}

void MeasureParagraphHeight(const TextLayoutSettings& settings, TextParagraph& paragraph)
{
    int32_t height = 0;
    int32_t ascent = 0;
    for (const TextRun* run = paragraph.firstRun; run; run = run->next) {
        height = std::max(height, run->lineHeight);
        ascent = std::max(ascent, run->ascent);
    }
    // Spacing follows each paragraph in ruled mode 1, the last one too, but only those with a
    // successor in mode 0. A paragraph of height 0 gets none.
    if (height != 0 && (settings.ruled == 1 || (settings.ruled == 0 && paragraph.next)))
        height += settings.paragraphSpacing;
    paragraph.height = height;
    paragraph.ascent = ascent;
}

// Leaves the justification share out, since the share is itself worked out from this width. The
// sum is 64-bit and capped at the end, so huge sizes cannot wrap.
int32_t ParagraphNaturalWidth(const TextLayoutSettings& settings, const TextParagraph& paragraph)
{
    int64_t width = 0;
    const int32_t length = static_cast<int32_t>(paragraph.text.size());
    for (const TextRun* run = paragraph.firstRun; run; run = run->next) {
        const AdvanceScale scale = AdvanceScale::Of(settings, *run);
        for (int32_t at = std::max(0, run->start), end = std::min(run->end, length); at < end;) {
            int n = 1;
            width += scale.Advance(CharAt(paragraph.text, at, &n));
            at += n;
        }
    }
    return SaturateInt32(width);
}

} // namespace textmodel
