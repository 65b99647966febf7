/*
 * Cuts an installed TrueType font down to the glyphs asked for and builds a new font file from
 * them. SourceFont holds copies of the tables and slices out glyphs and metrics. SubsetTrueType
 * numbers the glyphs together with the components they use, rewrites glyf, loca and hmtx in that
 * order and patches the counts in head, hhea and maxp. Assemble then adds the table directory and
 * checksums. The new numbers must be complete before any glyph is written, since composite glyphs
 * refer to their components by number.
 */
#include "export/pdf/PdfTrueTypeSubset.h"

#include "export/pdf/PdfFontMetrics.h"
#include "platform/core/BigEndian.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

namespace pdf {

namespace {

using plat::BigEndianS16;
using plat::BigEndianU16;
using plat::BigEndianU32;

void Put16(std::string& d, size_t at, uint32_t v)
{
    d[at] = static_cast<char>(v >> 8 & 0xFF);
    d[at + 1] = static_cast<char>(v & 0xFF);
}
void Put32(std::string& d, size_t at, uint32_t v)
{
    Put16(d, at, v >> 16);
    Put16(d, at + 2, v & 0xFFFF);
}
void Append16(std::string& d, uint32_t v)
{
    d.push_back(static_cast<char>(v >> 8 & 0xFF));
    d.push_back(static_cast<char>(v & 0xFF));
}
void Append32(std::string& d, uint32_t v)
{
    Append16(d, v >> 16);
    Append16(d, v & 0xFFFF);
}

// Adds the data up as big-endian 32-bit words, wrapping on overflow. A short tail counts as if
// filled with zeros: bytes 00 00 00 01 02 give 1 + 0x02000000 = 0x02000001. A table therefore has
// the same checksum before and after zero padding.
uint32_t Checksum(std::string_view d)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < d.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) word = word << 8 | (i + k < d.size() ? static_cast<uint8_t>(d[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

// Component flags of a composite glyph.
constexpr uint32_t kArgsAreWords = 0x0001;
constexpr uint32_t kHaveScale = 0x0008;
constexpr uint32_t kMoreComponents = 0x0020;
constexpr uint32_t kHaveXYScale = 0x0040;
constexpr uint32_t kHaveTwoByTwo = 0x0080;

class SourceFont {
public:
    explicit SourceFont(const FontTableSource& tables)
        : head(tables("head")),
          hhea(tables("hhea")),
          maxp(tables("maxp")),
          hmtx(tables("hmtx")),
          loca(tables("loca")),
          glyf(tables("glyf"))
    {
    }

    // The minimum sizes cover each fixed offset that is read here or patched by SubsetTrueType,
    // such as head 50 and hhea 34. A zero em is refused because Scaled divides by it.
    bool HasOutlines() const
    {
        return head.size() >= 54 && hhea.size() >= 36 && maxp.size() >= 6 && !loca.empty() && !glyf.empty() &&
               UnitsPerEm() != 0;
    }
    uint32_t UnitsPerEm() const { return BigEndianU16(head, 18); }
    uint32_t GlyphCount() const { return BigEndianU16(maxp, 4); }

    // The glyph's bytes; empty for a glyph without outline or beyond the font.
    std::string_view Glyph(uint32_t id) const
    {
        if (id >= GlyphCount()) return {};
        const bool longOffsets = BigEndianS16(head, 50) == 1;
        // A glyph ends where the next one starts. Short offsets are stored halved, so an entry of
        // 50 means byte 100.
        const size_t begin = longOffsets ? BigEndianU32(loca, 4 * id) : size_t{BigEndianU16(loca, 2 * id)} * 2;
        const size_t end = longOffsets ? BigEndianU32(loca, 4 * id + 4) : size_t{BigEndianU16(loca, 2 * id + 2)} * 2;
        // Reading glyph id takes entries id and id + 1: with short offsets glyph 3 needs 2 * 5 =
        // 10 bytes of loca.
        const size_t needed = longOffsets ? 4 * (size_t{id} + 2) : 2 * (size_t{id} + 2);
        if (loca.size() < needed || begin >= end || end > glyf.size()) return {};
        return std::string_view(glyf).substr(begin, end - begin);
    }

    std::pair<uint32_t, int> Metrics(uint32_t id) const
    {
        // Only the first longCount glyphs have an advance and bearing pair; later ones repeat the
        // last advance and store just a bearing. With longCount 3, glyph 5 takes its advance from
        // byte 8 and its bearing from byte 12 + 2 * 2 = 16. The minimum of 1 keeps longCount - 1
        // from wrapping.
        const uint32_t longCount = std::max<uint32_t>(BigEndianU16(hhea, 34), 1);
        if (id < longCount) return {BigEndianU16(hmtx, 4 * size_t{id}), BigEndianS16(hmtx, 4 * size_t{id} + 2)};
        return {BigEndianU16(hmtx, 4 * (size_t{longCount} - 1)), BigEndianS16(hmtx, 4 * size_t{longCount} + 2 * (id - longCount))};
    }

    std::string head, hhea, maxp, hmtx, loca, glyf;
};

// Calls visit(offset of the component's glyph index in glyph) for each component of a
// composite glyph.
template <class Visit>
void ForEachComponent(std::string_view glyph, Visit&& visit)
{
    // A negative contour count marks a composite glyph; its component records follow the 10-byte
    // header.
    if (glyph.size() < 10 || BigEndianS16(glyph, 0) >= 0) return;
    for (size_t at = 10; at + 4 <= glyph.size();) {
        const uint32_t flags = BigEndianU16(glyph, at);
        visit(at + 2);
        // Flags and glyph index take 4 bytes, then come the arguments and an optional scale. Flags
        // 0x0029 at byte 10 mean word arguments, one scale and more to come, so the next record is
        // at 10 + 4 + 4 + 2 = 20.
        at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
        if (flags & kHaveScale) at += 2;
        else if (flags & kHaveXYScale) at += 4;
        else if (flags & kHaveTwoByTwo) at += 8;
        if (!(flags & kMoreComponents)) break;
    }
}

// Font units to thousandths of an em, truncated: 1229 at 2048 units per em gives 600. The product
// is 64-bit so that it cannot overflow.
int Scaled(int value, uint32_t unitsPerEm) { return static_cast<int>(int64_t{value} * 1000 / unitsPerEm); }

// Needs a head table whose adjustment field is zero. The map keeps the tags sorted, as the
// directory requires. For 9 tables power is 8 and selector 3, so the search fields are 128, 3 and
// 16.
std::string Assemble(std::map<std::string, std::string> tables)
{
    const auto count = static_cast<uint32_t>(tables.size());
    uint32_t power = 1, selector = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++selector;
    }
    std::string font;
    Append32(font, 0x00010000);
    Append16(font, count);
    Append16(font, power * 16);
    Append16(font, selector);
    Append16(font, count * 16 - power * 16);
    size_t offset = 12 + 16 * size_t{count};
    std::string body;
    size_t headAt = 0;
    for (auto& [tag, data] : tables) {
        if (tag == "head") headAt = offset + 8;
        font += tag;
        Append32(font, Checksum(data));
        Append32(font, static_cast<uint32_t>(offset));
        // The directory records the length without padding; the padding that follows keeps the
        // next table on a 4-byte boundary.
        Append32(font, static_cast<uint32_t>(data.size()));
        data.resize((data.size() + 3) / 4 * 4, '\0');
        body += data;
        offset += data.size();
    }
    font += body;
    // Must come last: the sum covers the finished file with the field still zero, and the value
    // written makes the whole file add up to 0xB1B0AFBA.
    Put32(font, headAt, 0xB1B0AFBAu - Checksum(font));
    return font;
}

} // namespace

TrueTypeSubset SubsetTrueType(const FontTableSource& tables, const std::vector<uint16_t>& glyphs)
{
    TrueTypeSubset subset;
    const SourceFont source(tables);
    if (!source.HasOutlines()) return subset;
    const uint32_t em = source.UnitsPerEm();

    // The asked-for glyphs, then the components they draw on, each under its new number.
    std::vector<uint32_t> order(glyphs.begin(), glyphs.end());
    std::map<uint32_t, uint32_t> numbers;
    // A glyph asked for twice keeps its first number for component references, yet both places in
    // the order are written, so new glyph i stays glyphs[i].
    for (size_t i = 0; i < order.size(); ++i) numbers.emplace(order[i], static_cast<uint32_t>(i));
    // The list grows while it is walked, so components of components are found too. Asking for {0,
    // 40}, where 40 is built from 12 and 7, gives {0, 40, 12, 7}.
    for (size_t i = 0; i < order.size(); ++i) {
        const std::string_view glyph = source.Glyph(order[i]);
        ForEachComponent(glyph, [&](size_t at) {
            // A component past the last glyph number a font can hold draws nothing.
            const uint32_t component = BigEndianU16(glyph, at);
            if (order.size() < 0xFFFF && numbers.emplace(component, static_cast<uint32_t>(order.size())).second)
                order.push_back(component);
        });
    }

    std::string glyf, loca, hmtx;
    for (const uint32_t id : order) {
        Append32(loca, static_cast<uint32_t>(glyf.size()));
        std::string glyph(source.Glyph(id));
        // Only the index bytes of this copy change, never its length, so the view being walked
        // stays valid.
        ForEachComponent(glyph, [&](size_t at) {
            const auto found = numbers.find(BigEndianU16(glyph, at));
            Put16(glyph, at, found != numbers.end() ? found->second : 0);
        });
        glyph.resize((glyph.size() + 3) / 4 * 4, '\0');
        glyf += glyph;
        const auto [advance, bearing] = source.Metrics(id);
        Append16(hmtx, advance);
        // The mask keeps a negative bearing in two's complement: -20 becomes 0xFFEC.
        Append16(hmtx, static_cast<uint32_t>(bearing) & 0xFFFF);
    }
    // The closing entry gives the last glyph its end.
    Append32(loca, static_cast<uint32_t>(glyf.size()));
    for (const uint16_t id : glyphs) subset.advances.push_back(Scaled(static_cast<int>(source.Metrics(id).first), em));

    std::string head = source.head, hhea = source.hhea, maxp = source.maxp;
    const auto glyphCount = static_cast<uint32_t>(order.size());
    Put32(head, 8, 0);  // the whole file's checksum adjustment, set once it is assembled
    Put16(head, 50, 1); // long offsets
    // Every glyph was given a full advance and bearing pair above, so the pair count equals the
    // glyph count.
    Put16(hhea, 34, glyphCount);
    Put16(maxp, 4, glyphCount);
    std::map<std::string, std::string> out{{"glyf", glyf}, {"head", head}, {"hhea", hhea},
                                           {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}};
    // These tables are not indexed by glyph number, so they are carried over whole for the
    // instructions kept inside the glyphs.
    for (const char* hinting : {"cvt ", "fpgm", "prep"}) {
        std::string data = tables(hinting);
        if (!data.empty()) out.emplace(hinting, std::move(data));
    }
    subset.font = Assemble(std::move(out));

    const FontMetrics metrics = ReadFontMetrics(tables);
    std::copy(std::begin(metrics.box), std::end(metrics.box), std::begin(subset.box));
    subset.ascent = metrics.ascent;
    subset.descent = metrics.descent;
    subset.capHeight = metrics.capHeight;
    subset.italicAngle = metrics.italicAngle;
    subset.fixedPitch = metrics.fixedPitch;
    return subset;
}

// Hashes both bytes of each glyph number, low byte first, and writes six base-26 digits, lowest
// first. The order of the glyphs counts, and different lists can share a tag because the hash is
// finite. An empty list starts with 2166136261 % 26 = 3, the letter D.
std::string SubsetTag(const std::vector<uint16_t>& glyphs)
{
    uint32_t hash = 2166136261u;
    for (const uint16_t id : glyphs) {
        hash = (hash ^ (id & 0xFF)) * 16777619u;
        hash = (hash ^ (id >> 8)) * 16777619u;
    }
    std::string tag;
    for (int i = 0; i < 6; ++i) {
        tag += static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

} // namespace pdf
