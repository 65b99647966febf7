/*
 * Reports installed font families to a callback as a LogFont with its metrics, in the manner of
 * GDI font enumeration. Names are looked up in the current FontNameIndex, and Measure builds each
 * record from a font sized to its own design units. A request for one family measures each of its
 * distinct styles, and a request by font type measures each matching face, both on every call. A
 * request for all families goes through ListingFor, which keeps the last complete listing behind a
 * mutex and reuses it while the index and resolution stay the same.
 */
#include "platform/gdi/FontEnumeration.h"

#include "platform/core/CodePage.h"
#include "platform/gdi/FontEnumerationIndex.h"
#include "platform/gdi/FontResolver.h"
#include "platform/gdi/GdiContext.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

namespace {

// Counts calls of Measure. A full enumeration served from the kept listing leaves it unchanged. It
// is atomic because ListingFor measures outside its mutex, so threads can increment it together.
std::atomic<uint64_t> g_measuredRecords{0};

struct Style {
    int weight;
    bool italic;
};

std::vector<Style> StylesOf(const QString& family)
{
    std::vector<Style> styles;
    for (const QString& style : QFontDatabase::styles(family)) {
        const Style s{QFontDatabase::weight(family, style), QFontDatabase::italic(family, style)};
        bool seen = false;
        // Different style names can share one weight and slant, and a LogFont built here could not
        // tell them apart, so only the first is kept.
        for (const Style& other : styles) seen = seen || (other.weight == s.weight && other.italic == s.italic);
        if (!seen) styles.push_back(s);
    }
    // A family for which Qt lists no styles still yields one normal upright record.
    if (styles.empty()) styles.push_back({FW_NORMAL, false});
    return styles;
}

struct MeasuredFace {
    LogFont font;
    NewTextMetric metric;
    int fontType = 0;
};

MeasuredFace Measure(const GdiContext* dc, const std::string& face, const QString& family, int fontType, Style style)
{
    ++g_measuredRecords;
    LogFont lf;
    CopyUtf8(lf.lfFaceName, LF_FACESIZE, face);
    lf.lfWeight = style.weight;
    lf.lfItalic = style.italic ? 1 : 0;
    const bool fixed = IsFixedPitchFamily(family);
    lf.lfPitchAndFamily = static_cast<uint8_t>((fixed ? FIXED_PITCH : VARIABLE_PITCH) | FamilyBitsOf(family));

    QFont probe(family);
    probe.setPixelSize(1024);
    const DesignMetrics design = DesignMetricsOf(probe);
    // A negative lfHeight asks for an em height, not a cell height. Asking for exactly unitsPerEm
    // makes the metrics below come out in the font's design units.
    lf.lfHeight = -design.unitsPerEm;
    const FontInstance instance = MakeFontInstance(lf, design.unitsPerEm);
    const QFontMetricsF fm(instance.font);
    // Qt measures in pixels of the font instance; this factor turns those into logical units
    // before rounding.
    const double u = instance.logicalPerPixel;
    auto round = [](double v) { return static_cast<int32_t>(std::lround(v)); };

    NewTextMetric tm;
    tm.tmAscent = round(fm.ascent() * u);
    tm.tmDescent = round(fm.descent() * u);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // The part of the cell beyond the em square: ascent 1900 and descent 500 with an em of 2048
    // give 2400 - 2048 = 352. A cell smaller than the em gives 0.
    tm.tmInternalLeading = std::max(0, tm.tmHeight - design.unitsPerEm);
    tm.tmExternalLeading = std::max(0, round(fm.leading() * u));
    tm.tmAveCharWidth = round(fm.averageCharWidth() * u);
    tm.tmMaxCharWidth = round(fm.maxWidth() * u);
    tm.tmWeight = style.weight;
    tm.tmDigitizedAspectX = dc ? dc->GetDeviceCaps(LOGPIXELSX) : 96;
    tm.tmDigitizedAspectY = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = style.italic ? 0xFF : 0;
    // The Win32 flag TMPF_FIXED_PITCH means the opposite of its name: it is set for variable-pitch
    // fonts, so the condition is not inverted by mistake.
    tm.tmPitchAndFamily =
        static_cast<uint8_t>(FamilyBitsOf(family) | TMPF_TRUETYPE | TMPF_VECTOR | (fixed ? 0 : TMPF_FIXED_PITCH));
    // The bits combine, so a bold italic style gets 0x21, while 0x40 appears only when neither of
    // the others is set.
    tm.ntmFlags = (style.italic ? 0x01 : 0) | (style.weight >= FW_BOLD ? 0x20 : 0) |
                  (!style.italic && style.weight < FW_BOLD ? 0x40 : 0);
    tm.ntmSizeEM = static_cast<UINT>(design.unitsPerEm);
    tm.ntmCellHeight = static_cast<UINT>(design.cellHeight);
    tm.ntmAvgWidth = static_cast<UINT>(design.averageWidth);

    // From here lf describes the result: the positive height is the cell height. This must follow
    // MakeFontInstance, which needed the em height.
    lf.lfHeight = tm.tmHeight;
    lf.lfWidth = tm.tmAveCharWidth;
    return {lf, tm, fontType};
}

bool Report(const GdiContext* dc, const std::string& face, const QString& family, int fontType, Style style,
            const FontFamilyCallback& callback)
{
    const MeasuredFace measured = Measure(dc, face, family, fontType, style);
    return callback(measured.font, measured.metric, measured.fontType);
}

// Every installed family measured once for a font database and a resolution: the font lists
// of the property pages ask for all of them each time a sheet opens, and measuring a few
// hundred families (the desktop's Noto set) took seconds each time.
struct MeasuredListing {
    // Holding the index keeps it alive, so comparing pointers cannot mistake a new index at a
    // reused address for this one.
    std::shared_ptr<const FontNameIndex> index;
    int dpiX = 0;
    int dpiY = 0;
    std::vector<MeasuredFace> faces;
};

std::shared_ptr<const MeasuredListing> ListingFor(const GdiContext* dc,
                                                  const std::shared_ptr<const FontNameIndex>& index)
{
    static std::mutex guard;
    static std::shared_ptr<const MeasuredListing> last;
    const int dpiX = dc ? dc->GetDeviceCaps(LOGPIXELSX) : 96;
    const int dpiY = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (last && last->index == index && last->dpiX == dpiX && last->dpiY == dpiY) return last;
    }
    auto listing = std::make_shared<MeasuredListing>();
    listing->index = index;
    listing->dpiX = dpiX;
    listing->dpiY = dpiY;
    // Measuring happens without the mutex, so a slow listing does not block other callers. Two
    // threads may then measure the same listing, and the later one replaces the earlier.
    for (const IndexedFace& face : index->Faces())
        listing->faces.push_back(Measure(dc, face.face, face.family, face.fontType, {FW_NORMAL, false}));
    const std::lock_guard<std::mutex> lock(guard);
    // Only one listing is kept, so alternating between a 96 dpi and a 600 dpi context measures
    // everything again at each switch.
    last = listing;
    return last;
}

} // namespace

uint64_t MeasuredFontRecords() { return g_measuredRecords.load(); }

// A null or empty family means all families, one normal-weight record each. The result is the
// callback's last answer, and false also when there is no callback, the name is unknown or nothing
// was reported.
bool EnumFontFamilies(const GdiContext* dc, const char* family, const FontFamilyCallback& callback)
{
    if (!callback) return false;
    const std::shared_ptr<const FontNameIndex> index = FontNameIndex::Current();
    const std::string wanted = family ? family : "";
    bool result = false;
    if (!wanted.empty()) {
        const IndexedFace* face = index->Find(wanted);
        if (!face) return false;
        for (const Style& style : StylesOf(face->family)) {
            // Passes on the name as the caller wrote it, not the face name held by the index.
            result = Report(dc, wanted, face->family, face->fontType, style, callback);
            if (!result) break;
        }
        return result;
    }
    for (const MeasuredFace& face : ListingFor(dc, index)->faces) {
        result = callback(face.font, face.metric, face.fontType);
        if (!result) return false;
    }
    return result;
}

// Walks the index directly and measures only matching faces, without using or filling the kept
// listing. A type that matches no face returns false, just as a callback that stops does.
bool EnumFontFamiliesOfType(const GdiContext* dc, int fontType, const FontFamilyCallback& callback)
{
    if (!callback) return false;
    const std::shared_ptr<const FontNameIndex> index = FontNameIndex::Current();
    bool result = false;
    for (const IndexedFace& face : index->Faces()) {
        if (face.fontType != fontType) continue;
        result = Report(dc, face.face, face.family, face.fontType, {FW_NORMAL, false}, callback);
        if (!result) return false;
    }
    return result;
}

// Returns 0 alike for a null name, an empty name and a face the index does not know.
int InstalledFontType(const char* face)
{
    if (!face || !*face) return 0;
    const IndexedFace* found = FontNameIndex::Current()->Find(face);
    return found ? found->fontType : 0;
}

} // namespace plat
