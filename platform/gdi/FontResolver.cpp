/*
 * Turns a logical font into a Qt font by first mapping its face name to an installed family, then
 * building that family at a large pixel size. The result carries the factor that brings
 * measurements made with the large font back to logical units, so the two must be used together.
 * Answers about installed families are kept in one unlocked static table, so calls must stay on
 * the GUI thread. Design values come separately, from the font's own tables.
 */
#include "platform/gdi/FontResolver.h"

#include "platform/core/BigEndian.h"
#include "platform/gdi/CompatibleFaces.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>

#include <cmath>
#include <cstring>
#include <string_view>

namespace plat {

namespace {

// Asking the font configuration costs a good part of a millisecond; fonts are resolved on
// the GUI thread and the installed families stay as they are while the program runs.
bool Installed(const QString& family)
{
    static QHash<QString, bool> known;
    const auto found = known.constFind(family);
    if (found != known.constEnd()) return *found;
    // A negative answer is remembered too, so a missing family is asked about once.
    return *known.insert(family, QFontDatabase::hasFamily(family));
}

// Big enough that rounding to whole font pixels is lost in the scaling.
constexpr double kMinFontPixels = 256.0;

std::string_view BytesOf(const QByteArray& table) { return {table.constData(), static_cast<size_t>(table.size())}; }

} // namespace

QString ResolveFamily(const char* face, uint8_t pitchAndFamily)
{
    // The length is bounded by LF_FACESIZE because a face name that fills its array has no
    // terminating zero.
    const QString name = face ? QString::fromUtf8(face, static_cast<int>(strnlen(face, LF_FACESIZE))) : QString();
    if (!name.isEmpty()) {
        // A compatible family wins over an installed face of the same name; an alias whose family
        // is missing falls through to the name itself.
        for (const CompatibleFace& alias : kCompatibleFaces)
            if (name.compare(QLatin1String(alias.face), Qt::CaseInsensitive) == 0 && Installed(alias.family))
                return QString::fromLatin1(alias.family);
        if (Installed(name)) return name;
    }
    const uint8_t family = pitchAndFamily & 0xF0;
    const char* fallback = "Liberation Sans";
    // The low two bits hold the pitch and the high four the family. Fixed pitch is tested first,
    // so a fixed-pitch FF_ROMAN request gets the Mono face.
    if ((pitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN) fallback = "Liberation Mono";
    else if (family == FF_ROMAN) fallback = "Liberation Serif";
    if (Installed(fallback)) return QString::fromLatin1(fallback);
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

bool IsAvailableFace(const char* face)
{
    const QString name = face ? QString::fromUtf8(face, static_cast<int>(strnlen(face, LF_FACESIZE))) : QString();
    if (name.isEmpty()) return false;
    for (const CompatibleFace& alias : kCompatibleFaces)
        if (name.compare(QLatin1String(alias.face), Qt::CaseInsensitive) == 0) return Installed(alias.family);
    return Installed(name);
}

uint8_t FamilyBitsOf(const QString& family)
{
    // A name with both words, such as "MS Sans Serif", is not roman and goes on to the pitch test.
    if (family.contains(QLatin1String("Serif"), Qt::CaseInsensitive) &&
        !family.contains(QLatin1String("Sans"), Qt::CaseInsensitive))
        return FF_ROMAN;
    if (IsFixedPitchFamily(family)) return FF_MODERN;
    return FF_SWISS;
}

bool IsFixedPitchFamily(const QString& family) { return QFontDatabase::isFixedPitch(family); }

void InstallFaceSubstitutions()
{
    for (const CompatibleFace& alias : kCompatibleFaces)
        if (Installed(alias.family)) QFont::insertSubstitution(QLatin1String(alias.face), QLatin1String(alias.family));
}

FontInstance MakeFontInstance(const LogFont& lf, double defaultEm)
{
    FontInstance result;
    result.family = ResolveFamily(lf.lfFaceName, lf.lfPitchAndFamily);
    QFont font(result.family);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(lf.lfWeight > 0 ? lf.lfWeight : FW_NORMAL, 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);

    double em = defaultEm;
    if (lf.lfHeight < 0) {
        em = -static_cast<double>(lf.lfHeight);
    } else if (lf.lfHeight > 0) {
        // A cell height: the em is the part of it without the internal leading.
        QFont probe = font;
        probe.setPixelSize(1024);
        const QFontMetricsF m(probe);
        const double cell = m.ascent() + m.descent();
        // With a measured cell of 1280 pixels at 1024 per em, a cell height of 20 gives an em of
        // 16.
        em = cell > 0 ? lf.lfHeight * 1024.0 / cell : lf.lfHeight;
    }
    // A zero em would keep the doubling loop below running for ever.
    em = std::max(em, 1e-3);
    // Powers of two bring the pixel size into 256 up to 4096: an em of 12 gets scale 32 and 384
    // pixels, an em of 10000 gets 0.25 and 2500.
    double scale = 1.0;
    while (em * scale < kMinFontPixels) scale *= 2;
    while (em * scale >= 2 * kMinFontPixels * 8) scale /= 2;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(em * scale))));
    if (lf.lfWidth > 0) {
        // The stretch is a percentage of the natural width: lfWidth 10 at scale 32 against a
        // natural 160 pixels gives 200. It is measured after the pixel size is set, since both
        // widths must be in font pixels.
        const double natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(std::clamp(static_cast<int>(std::lround(lf.lfWidth * scale / natural * 100)), 1, 4000));
    }
    result.font = font;
    result.logicalPerPixel = 1.0 / scale;
    result.emLogical = em;
    return result;
}

DesignMetrics DesignMetricsOf(const QFont& font)
{
    DesignMetrics d;
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid()) return d;
    d.unitsPerEm = static_cast<int>(std::lround(raw.unitsPerEm()));
    const double toDesign = raw.unitsPerEm() / std::max(1.0, raw.pixelSize());
    d.cellHeight = static_cast<int>(std::lround((raw.ascent() + raw.descent()) * toDesign));
    d.averageWidth = static_cast<int>(std::lround(raw.averageCharWidth() * toDesign));
    const QByteArray head = raw.fontTable("head");
    // The box is four signed 16-bit values at bytes 36 to 43, hence the 44 byte minimum.
    if (head.size() >= 44) {
        for (size_t i = 0; i < 4; ++i) d.box[i] = BigEndianS16(BytesOf(head), 36 + 2 * i);
    } else {
        d.box[1] = -static_cast<int>(std::lround(raw.descent() * toDesign));
        d.box[2] = static_cast<int>(std::lround(raw.maxCharWidth() * toDesign));
        d.box[3] = static_cast<int>(std::lround(raw.ascent() * toDesign));
    }
    const QByteArray post = raw.fontTable("post");
    // A 16.16 fixed-point number with the sign in its high half: -13 and 0x8000 make -13 + 0.5 =
    // -12.5.
    if (post.size() >= 8) d.italicAngle = BigEndianS16(BytesOf(post), 4) + BigEndianU16(BytesOf(post), 6) / 65536.0;
    return d;
}

} // namespace plat
