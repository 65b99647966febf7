/*
 * Works out which CID each glyph of a CFF table has. ReadCffCharset steps from the header over the
 * name INDEX to the top dictionaries, takes two offsets from the first dictionary and counts the
 * glyphs in the char strings INDEX; that count has to come before the charset, which does not
 * record its own length. The helpers answer nullopt for damaged data, and the result then keeps
 * only what was known by that point.
 */
#include "export/pdf/PdfCffCharset.h"

#include "platform/core/BigEndian.h"

#include <cstddef>
#include <optional>

namespace pdf {

namespace {

// Big-endian fields; nullopt beyond the data, so a damaged table never reads out of bounds.
std::optional<uint32_t> Field(std::string_view d, size_t at, size_t bytes) { return plat::BigEndianField(d, at, bytes); }

// An INDEX at a place: its items' bounds and the place after it.
struct Index {
    // The items are views into the caller's bytes and are valid only as long as those are.
    std::vector<std::string_view> items;
    size_t end = 0;
};

std::optional<Index> ReadIndex(std::string_view d, size_t at)
{
    const auto count = Field(d, at, 2);
    if (!count) return std::nullopt;
    Index index;
    // An empty INDEX is just its two-byte count, with no offset size or offsets behind it.
    if (*count == 0) {
        index.end = at + 2;
        return index;
    }
    const auto offSize = Field(d, at + 2, 1);
    if (!offSize || *offSize < 1 || *offSize > 4) return std::nullopt;
    const size_t offsets = at + 3;
    // With at 4, two items and one-byte offsets, the offsets lie at 7 to 9 and data is 9, so
    // offset 1 means byte 10.
    const size_t data = offsets + (size_t{*count} + 1) * *offSize - 1; // offsets count from 1
    auto previous = Field(d, offsets, *offSize);
    for (uint32_t i = 1; i <= *count; ++i) {
        const auto next = Field(d, offsets + size_t{i} * *offSize, *offSize);
        // A falling offset would make the unsigned length below wrap around, and one past the end
        // would reach outside the data. Equal offsets are allowed and give an empty item.
        if (!previous || !next || *next < *previous || data + *next > d.size()) return std::nullopt;
        index.items.push_back(d.substr(data + *previous, *next - *previous));
        previous = next;
    }
    index.end = data + *previous;
    return index;
}

// The top dictionary's entries this reader needs.
struct TopDict {
    bool cidKeyed = false;
    std::optional<int64_t> charset;
    std::optional<int64_t> charStrings;
};

constexpr int kCharset = 15;
constexpr int kCharStrings = 17;
// Two-byte operators fold into one number, here 3102, which cannot collide with the one-byte
// operators 0 to 21.
constexpr int kRegistryOrderingSupplement = 12 << 8 | 30;

// Operands come before their operator, so numbers are gathered until an operator byte uses them
// and clears the list for the next entry.
std::optional<TopDict> ReadTopDict(std::string_view d)
{
    TopDict top;
    std::vector<int64_t> operands;
    for (size_t at = 0; at < d.size();) {
        const auto b0 = static_cast<uint8_t>(d[at]);
        if (b0 <= 21) {
            int op = b0;
            if (b0 == 12) {
                const auto b1 = Field(d, at + 1, 1);
                if (!b1) return std::nullopt;
                op = 12 << 8 | static_cast<int>(*b1);
                ++at;
            }
            ++at;
            if (op == kRegistryOrderingSupplement) top.cidKeyed = true;
            if ((op == kCharset || op == kCharStrings) && !operands.empty())
                (op == kCharset ? top.charset : top.charStrings) = operands.back();
            operands.clear();
        } else if (b0 == 28 || b0 == 29) {
            const auto v = Field(d, at + 1, b0 == 28 ? 2 : 4);
            if (!v) return std::nullopt;
            // The casts restore the sign: after 28, the bytes FF FE read as -2 and not 65534.
            operands.push_back(b0 == 28 ? int64_t{static_cast<int16_t>(*v)} : int64_t{static_cast<int32_t>(*v)});
            at += b0 == 28 ? 3 : 5;
        } else if (b0 == 30) {
            // A real number: nibbles up to the one that ends it; its value is never needed.
            for (++at; at < d.size(); ++at) {
                const auto b = static_cast<uint8_t>(d[at]);
                if ((b & 0x0F) == 0x0F || (b >> 4) == 0x0F) break;
            }
            ++at;
            // The 0 keeps the operand's place in the list.
            operands.push_back(0);
        } else if (b0 >= 32 && b0 <= 246) {
            // 32 gives -107, 139 gives 0 and 246 gives 107.
            operands.push_back(int64_t{b0} - 139);
            ++at;
        } else if (b0 >= 247 && b0 <= 254) {
            const auto b1 = Field(d, at + 1, 1);
            if (!b1) return std::nullopt;
            // 247 followed by 0 gives 108, 250 followed by 255 gives 1131, and 251 followed by 0
            // gives -108.
            const int64_t magnitude = (int64_t{b0} - (b0 <= 250 ? 247 : 251)) * 256 + *b1 + 108;
            operands.push_back(b0 <= 250 ? magnitude : -magnitude);
            at += 2;
        } else {
            return std::nullopt; // a reserved byte
        }
    }
    return top;
}

// The CIDs of glyphs 1 to count - 1 from a charset in format 0, 1 or 2.
std::optional<std::vector<uint16_t>> ReadCids(std::string_view d, size_t at, size_t count)
{
    // Glyph 0 has CID 0 and is not stored in the charset, so the list starts with it.
    std::vector<uint16_t> cids{0};
    const auto format = Field(d, at, 1);
    if (!format || *format > 2) return std::nullopt;
    ++at;
    while (cids.size() < count) {
        const auto first = Field(d, at, 2);
        if (!first) return std::nullopt;
        if (*format == 0) {
            cids.push_back(static_cast<uint16_t>(*first));
            at += 2;
            continue;
        }
        // Formats 1 and 2 store runs: first 100 with left 3 stands for CIDs 100 to 103. The two
        // differ only in the width of left.
        const auto left = Field(d, at + 2, *format == 1 ? 1 : 2);
        if (!left) return std::nullopt;
        at += *format == 1 ? 3 : 4;
        // The second test cuts off a run that goes on past the last glyph.
        for (uint32_t k = 0; k <= *left && cids.size() < count; ++k) cids.push_back(static_cast<uint16_t>(*first + k));
    }
    return cids;
}

} // namespace

CffCharset ReadCffCharset(std::string_view cff)
{
    CffCharset charset;
    const auto headerSize = Field(cff, 2, 1);
    if (!headerSize) return charset;
    const auto names = ReadIndex(cff, *headerSize);
    if (!names) return charset;
    const auto tops = ReadIndex(cff, names->end);
    if (!tops || tops->items.empty()) return charset;
    const auto top = ReadTopDict(tops->items.front());
    if (!top) return charset;
    // Set before the remaining checks, so a caller can tell a CID-keyed font with an unreadable
    // charset, where cids stays empty, from a font that is not CID-keyed.
    charset.cidKeyed = top->cidKeyed;
    // The predefined charsets (offsets 0 to 2) name glyphs of fonts that are not CID-keyed.
    if (!top->cidKeyed || !top->charset || !top->charStrings || *top->charset <= 2 ||
        *top->charset >= static_cast<int64_t>(cff.size()) || *top->charStrings <= 0 ||
        *top->charStrings >= static_cast<int64_t>(cff.size()))
        return charset;
    // There is one char string per glyph, so the number of items is the glyph count.
    const auto glyphs = ReadIndex(cff, static_cast<size_t>(*top->charStrings));
    if (!glyphs || glyphs->items.empty()) return charset;
    if (auto cids = ReadCids(cff, static_cast<size_t>(*top->charset), glyphs->items.size())) charset.cids = *cids;
    return charset;
}

} // namespace pdf
