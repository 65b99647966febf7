/*
 * Builds an OpenType font file byte by byte and returns it as a QByteArray. Bytes collects
 * big-endian values, CffTable makes the outlines from Index and Glyph, NameTable and CmapTable
 * make the naming and character tables, and Build adds the remaining tables, joins them behind a
 * directory and patches the checksum last. Glyph 0 is the missing glyph and the character at index
 * i becomes glyph i + 1, which ties the character map to the outlines. Offsets are worked out from
 * sizes before the bytes are joined, so the order of joining must match the order of the sums.
 */
#pragma once
// A small OpenType font with CID-keyed CFF outlines (as the Noto CJK fonts are), built in
// memory for the PDF filter's tests: every character it maps draws a box of its own height.
// Its damaged forms are fonts that FreeType (so fontconfig and Qt) still loads and draws,
// while a stricter reader of CFF refuses them.

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cff_test_font {

// Each value other than None changes a single spot in CffTable or Build. Checksums are computed
// afterwards, so they match the damaged bytes as well.
enum class Damage {
    None,
    CharsetPastGlyphs, // the charset's range names more glyphs than the font has
    EmptyFdArray,      // no font dictionary for the glyphs' CIDs
    GlyphCount65535,   // maxp counts 65535 glyphs, the CFF program a few
    BrokenGlyph,       // glyph 1 calls a subroutine the font does not have
};

class Bytes {
public:
    // The mask lets U16 and U32 pass down values with higher bits still set: U16(0x1234) asks for
    // 0x12 and then 0x1234, and the second call keeps 0x34.
    Bytes& U8(uint32_t v)
    {
        m_data.push_back(static_cast<char>(v & 0xFF));
        return *this;
    }
    Bytes& U16(uint32_t v) { return U8(v >> 8).U8(v); }
    Bytes& U32(uint32_t v) { return U16(v >> 16).U16(v); }
    Bytes& Raw(const std::string& bytes)
    {
        m_data += bytes;
        return *this;
    }
    // A DICT operand as a 32-bit integer, whatever its size, so that offsets can be filled
    // in once the layout is known without moving anything.
    Bytes& DictInt(int32_t v) { return U8(29).U32(static_cast<uint32_t>(v)); }
    // Two-byte operators are given as one number: 0x0C1E becomes the escape byte 12 and then 30.
    Bytes& Op(uint32_t op) { return op > 0xFF ? U8(12).U8(op & 0xFF) : U8(op); }
    // A Type 2 charstring operand.
    Bytes& CharInt(int32_t v) { return U8(28).U16(static_cast<uint16_t>(v)); }
    const std::string& Data() const { return m_data; }
    size_t Size() const { return m_data.size(); }

private:
    std::string m_data;
};

// An INDEX of items with 4-byte offsets.
inline std::string Index(const std::vector<std::string>& items)
{
    Bytes b;
    b.U16(static_cast<uint32_t>(items.size()));
    // An empty INDEX is just its two-byte count, without offset size or offsets.
    if (items.empty()) return b.Data();
    b.U8(4);
    // Offsets count from the byte before the data, hence the first is 1, and there is one more of
    // them than items: items of 5 and 8 bytes give 1, 6, 14.
    uint32_t offset = 1;
    b.U32(offset);
    for (const std::string& item : items) b.U32(offset += static_cast<uint32_t>(item.size()));
    for (const std::string& item : items) b.Raw(item);
    return b.Data();
}

// Glyph g is a box 500 wide and 300 + 20 g tall.
inline std::string Glyph(int g)
{
    // The first move carries an extra operand, the advance of 600, which stands as written because
    // the private dictionary's nominal width is 0. Three lines follow and endchar closes the
    // fourth side; glyph 1 is 320 tall.
    return Bytes()
        .CharInt(600)
        .CharInt(50)
        .CharInt(0)
        .U8(21) // rmoveto, the advance first
        .CharInt(500)
        .CharInt(0)
        .U8(5)
        .CharInt(0)
        .CharInt(300 + 20 * g)
        .U8(5)
        .CharInt(-500)
        .CharInt(0)
        .U8(5)  // rlineto
        .U8(14) // endchar
        .Data();
}

inline std::string CffTable(const std::string& psName, int glyphs, Damage damage)
{
    const std::string header = Bytes().U8(1).U8(0).U8(4).U8(4).Data();
    const std::string names = Index({psName});
    // Numbers 0 to 390 belong to CFF's standard strings, so these two are 391 and 392 in the top
    // dictionary.
    const std::string strings = Index({"Adobe", "Identity"});
    const std::string globalSubrs = Index({});
    const std::string privateDict = Bytes().DictInt(0).Op(20).DictInt(0).Op(21).Data();
    // Offsets are known once the top dictionary's size is, which does not depend on them.
    const auto topDict = [&](int32_t charset, int32_t charStrings, int32_t fdArray, int32_t fdSelect) {
        return Bytes()
            .DictInt(391)
            .DictInt(392)
            .DictInt(0)
            .Op(0x0C1E) // ROS: Adobe, Identity, 0
            .DictInt(glyphs)
            .Op(0x0C22) // CIDCount
            .DictInt(0)
            .DictInt(-200)
            .DictInt(1000)
            .DictInt(800)
            .Op(5) // FontBBox
            .DictInt(charset)
            .Op(15)
            .DictInt(charStrings)
            .Op(17)
            .DictInt(fdArray)
            .Op(0x0C24)
            .DictInt(fdSelect)
            .Op(0x0C25)
            .Data();
    };
    // Measured with zero offsets; a DictInt takes five bytes for any value, so the real dictionary
    // has the same size.
    const size_t tops = Index({topDict(0, 0, 0, 0)}).size();
    const size_t charset = header.size() + names.size() + tops + strings.size() + globalSubrs.size();
    const int named = damage == Damage::CharsetPastGlyphs ? glyphs + 40 : glyphs;
    // Format 2 with a single range from CID 1; glyph 0 is implied. The count leaves out the
    // range's first CID, so 4 glyphs write 2 and cover CIDs 1 to 3.
    const std::string charsetBytes = Bytes().U8(2).U16(1).U16(static_cast<uint32_t>(named - 2)).Data();
    const size_t fdSelect = charset + charsetBytes.size();
    const std::string fdSelectBytes = Bytes().U8(3).U16(1).U16(0).U8(0).U16(static_cast<uint32_t>(glyphs)).Data();
    const size_t charStrings = fdSelect + fdSelectBytes.size();
    std::vector<std::string> outlines;
    for (int g = 0; g < glyphs; ++g) outlines.push_back(Glyph(g));
    // CFF adds a bias of 107 to the number of a subroutine when there are few, so -107 asks for
    // number 0. The private dictionary has no Subrs entry to find it in.
    if (damage == Damage::BrokenGlyph) outlines[1] = Bytes().CharInt(-107).U8(10).U8(14).Data(); // callsubr 0
    const std::string charStringsBytes = Index(outlines);
    const size_t fdArray = charStrings + charStringsBytes.size();
    const auto fontDict = [&](int32_t privateOffset) {
        return Bytes().DictInt(static_cast<int32_t>(privateDict.size())).DictInt(privateOffset).Op(18).Data();
    };
    // The private dictionary lies behind the font dictionary array, and the array has to name its
    // offset, so the array is measured first with offset 0.
    const size_t fdArraySize = damage == Damage::EmptyFdArray ? Index({}).size() : Index({fontDict(0)}).size();
    const size_t privateAt = fdArray + fdArraySize;
    const std::string fdArrayBytes =
        damage == Damage::EmptyFdArray ? Index({}) : Index({fontDict(static_cast<int32_t>(privateAt))});
    return header + names +
           Index({topDict(static_cast<int32_t>(charset), static_cast<int32_t>(charStrings),
                          static_cast<int32_t>(fdArray), static_cast<int32_t>(fdSelect))}) +
           strings + globalSubrs + charsetBytes + fdSelectBytes + charStringsBytes + fdArrayBytes + privateDict;
}

inline std::string Utf16Be(const QString& text)
{
    Bytes b;
    for (const QChar ch : text) b.U16(ch.unicode());
    return b.Data();
}

inline std::string NameTable(const QString& family)
{
    const QString postScript = QString(family).remove(' ');
    const std::vector<std::pair<int, QString>> names = {
        {1, family}, {2, "Regular"}, {3, postScript + "-1"}, {4, family}, {6, postScript}};
    Bytes b;
    // String storage begins after the 6-byte header and the 12-byte records: at 66 for five names.
    // The records' string offsets count from there, in bytes.
    b.U16(0).U16(static_cast<uint32_t>(names.size())).U16(static_cast<uint32_t>(6 + 12 * names.size()));
    std::string strings;
    for (const auto& [id, text] : names) {
        const std::string bytes = Utf16Be(text);
        b.U16(3).U16(1).U16(0x409).U16(static_cast<uint32_t>(id)).U16(static_cast<uint32_t>(bytes.size()));
        b.U16(static_cast<uint32_t>(strings.size()));
        strings += bytes;
    }
    return b.Raw(strings).Data();
}

// Format 4, one segment a character: characters[i] is glyph i + 1.
inline std::string CmapTable(const std::vector<char16_t>& characters)
{
    // Segments must ascend by character, while glyph numbers follow the caller's order, so the
    // unsorted list is still needed for the lookup below.
    std::vector<char16_t> sorted = characters;
    std::sort(sorted.begin(), sorted.end());
    const auto segments = static_cast<uint32_t>(sorted.size() + 1);
    // The largest power of two within the segment count, for the search fields: three characters
    // make 4 segments, so range 8, selector 2 and shift 0.
    uint32_t power = 1, exponent = 0;
    while (power * 2 <= segments) power *= 2, ++exponent;
    Bytes sub;
    sub.U16(4)
        .U16(16 + 8 * segments)
        .U16(0)
        .U16(segments * 2)
        .U16(power * 2)
        .U16(exponent)
        .U16(segments * 2 - power * 2);
    for (const char16_t ch : sorted) sub.U16(ch);
    sub.U16(0xFFFF).U16(0);
    for (const char16_t ch : sorted) sub.U16(ch);
    sub.U16(0xFFFF);
    for (const char16_t ch : sorted) {
        const auto glyph =
            static_cast<uint32_t>(std::find(characters.begin(), characters.end(), ch) - characters.begin() + 1);
        // Added to the character modulo 65536 this yields the glyph: 0x41 as glyph 1 stores
        // 0xFFC0.
        sub.U16((glyph - ch) & 0xFFFF);
    }
    // The closing segment covers 0xFFFF alone; a delta of 1 wraps it to glyph 0.
    sub.U16(1);
    for (uint32_t i = 0; i < segments; ++i) sub.U16(0);
    return Bytes().U16(0).U16(1).U16(3).U16(1).U32(12).Raw(sub.Data()).Data();
}

// Adds big-endian 32-bit words, wrapping on overflow. Zero padding completes the last word, so 5
// bytes count as 8.
inline uint32_t Checksum(const std::string& table)
{
    std::string padded = table;
    padded.resize((table.size() + 3) / 4 * 4, '\0');
    uint32_t sum = 0;
    for (size_t i = 0; i < padded.size(); i += 4)
        sum += static_cast<uint32_t>(static_cast<uint8_t>(padded[i])) << 24 |
               static_cast<uint32_t>(static_cast<uint8_t>(padded[i + 1])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(padded[i + 2])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(padded[i + 3]));
    return sum;
}

// The font file: family is its name, characters the ones it draws (from the Basic
// Multilingual Plane).
inline QByteArray Build(const QString& family, const std::vector<char16_t>& characters, Damage damage = Damage::None)
{
    // One more than the characters, for glyph 0. There must be at least one character:
    // max_element's result is dereferenced below, and the charset range starts at glyph 1.
    const int glyphs = static_cast<int>(characters.size()) + 1;
    // Just maxp gets this count; the outlines, hhea and hmtx keep the real one.
    const uint32_t counted = damage == Damage::GlyphCount65535 ? 65535 : static_cast<uint32_t>(glyphs);
    const char16_t last = *std::max_element(characters.begin(), characters.end());
    Bytes os2;
    os2.U16(4).U16(600).U16(400).U16(5).U16(0);
    for (int i = 0; i < 10; ++i) os2.U16(0);
    os2.U16(0).Raw(std::string(10, '\0'));
    os2.U32(0x81).U32(0).U32(0).U32(0).Raw("VLX ").U16(0x40).U16(0x20).U16(last);
    os2.U16(800).U16(static_cast<uint16_t>(-200)).U16(0).U16(800).U16(200).U32(0x9).U32(0);
    os2.U16(500).U16(700).U16(0).U16(32).U16(1);
    Bytes hmtx;
    for (int g = 0; g < glyphs; ++g) hmtx.U16(600).U16(50);
    // The directory must be in ascending tag order by byte value, which puts upper-case tags
    // first. The third number of head is the checksum adjustment, left 0 until the file is summed.
    const std::vector<std::pair<std::string, std::string>> tables = {
        {"CFF ", CffTable(QString(family).remove(' ').toStdString(), glyphs, damage)},
        {"OS/2", os2.Data()},
        {"cmap", CmapTable(characters)},
        {"head", Bytes()
                     .U32(0x00010000)
                     .U32(0x00010000)
                     .U32(0)
                     .U32(0x5F0F3CF5)
                     .U16(3)
                     .U16(1000)
                     .U32(0)
                     .U32(0)
                     .U32(0)
                     .U32(0)
                     .U16(0)
                     .U16(static_cast<uint16_t>(-200))
                     .U16(1000)
                     .U16(800)
                     .U16(0)
                     .U16(8)
                     .U16(2)
                     .U16(0)
                     .U16(0)
                     .Data()},
        {"hhea", Bytes()
                     .U32(0x00010000)
                     .U16(800)
                     .U16(static_cast<uint16_t>(-200))
                     .U16(0)
                     .U16(600)
                     .U16(0)
                     .U16(0)
                     .U16(600)
                     .U16(1)
                     .U16(0)
                     .U16(0)
                     .U32(0)
                     .U32(0)
                     .U16(0)
                     .U16(static_cast<uint32_t>(glyphs))
                     .Data()},
        {"hmtx", hmtx.Data()},
        {"maxp", Bytes().U32(0x00005000).U16(counted).Data()},
        {"name", NameTable(family)},
        {"post", Bytes()
                     .U32(0x00030000)
                     .U32(0)
                     .U16(static_cast<uint16_t>(-100))
                     .U16(50)
                     .U32(0)
                     .U32(0)
                     .U32(0)
                     .U32(0)
                     .U32(0)
                     .Data()},
    };
    const auto count = static_cast<uint32_t>(tables.size());
    uint32_t power = 1, exponent = 0;
    while (power * 2 <= count) power *= 2, ++exponent;
    Bytes file;
    file.Raw("OTTO").U16(count).U16(power * 16).U16(exponent).U16(count * 16 - power * 16);
    uint32_t offset = 12 + 16 * count;
    std::string body;
    for (const auto& [tag, data] : tables) {
        // The recorded length leaves out the padding, while the offset of the next table takes it
        // in.
        file.Raw(tag).U32(Checksum(data)).U32(offset).U32(static_cast<uint32_t>(data.size()));
        std::string padded = data;
        padded.resize((data.size() + 3) / 4 * 4, '\0');
        body += padded;
        offset += static_cast<uint32_t>(padded.size());
    }
    std::string font = file.Data() + body;
    // head's checkSumAdjustment makes the whole file sum to the magic number.
    const size_t headAt = 12 + 16 * count + [&] {
        size_t at = 0;
        for (const auto& [tag, data] : tables) {
            if (tag == "head") break;
            at += (data.size() + 3) / 4 * 4;
        }
        return at;
    }();
    // The field was 0 while summing, and head's own directory checksum stays the one taken with 0,
    // as the format asks. It sits 8 bytes into the table.
    const uint32_t adjustment = 0xB1B0AFBAu - Checksum(font);
    for (int i = 0; i < 4; ++i)
        font[headAt + 8 + static_cast<size_t>(i)] = static_cast<char>(adjustment >> (24 - 8 * i));
    return QByteArray(font.data(), static_cast<qsizetype>(font.size()));
}

} // namespace cff_test_font
