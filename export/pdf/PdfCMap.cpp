/*
 * Builds the text of a character map: a fixed opening, the entries in blocks and a fixed ending.
 * Both kinds of map run through CMapProgram, with StyleOf supplying the few words that differ.
 * Values are copied in as they come, so the caller must bring them in the form the kind needs;
 * Utf16Hex makes that form for maps to Unicode.
 */
#include "export/pdf/PdfCMap.h"

#include "export/pdf/PdfNumbers.h"

#include <QChar>

#include <algorithm>
#include <string>

namespace pdf {

namespace {

struct CMapStyle {
    const char* ordering; // of the CIDSystemInfo
    const char* name;
    int type;
    const char* entries; // the block operators' stem: "bfchar" or "cidchar"
};

CMapStyle StyleOf(CMapKind kind)
{
    if (kind == CMapKind::ToUnicode) return {"UCS", "Adobe-Identity-UCS", 2, "bfchar"};
    return {"Identity", kCodeToCidMapName, 1, "cidchar"};
}

// Readers take at most this many entries in one begin...end block.
constexpr size_t kBlockEntries = 100;

} // namespace

std::string CMapProgram(CMapKind kind, const std::vector<std::pair<uint16_t, std::string>>& entries)
{
    const CMapStyle style = StyleOf(kind);
    std::string map = std::string("/CIDInit /ProcSet findresource begin\r\n12 dict begin\r\nbegincmap\r\n") +
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (" + style.ordering +
                      ") /Supplement 0 >> def\r\n/CMapName /" + style.name + " def\r\n/CMapType " +
                      std::to_string(style.type) + " def\r\n" +
                      "1 begincodespacerange\r\n<0000> <FFFF>\r\nendcodespacerange\r\n";
    // 250 entries make blocks of 100, 100 and 50; an empty list makes no block at all.
    for (size_t first = 0; first < entries.size(); first += kBlockEntries) {
        const size_t last = std::min(entries.size(), first + kBlockEntries);
        // The number before the operator must equal the lines that follow, hence last - first for
        // a short final block.
        map += std::to_string(last - first) + " begin" + style.entries + "\r\n";
        for (size_t i = first; i < last; ++i)
            map.append("<").append(HexCode(entries[i].first)).append("> ").append(entries[i].second).append("\r\n");
        map += std::string("end") + style.entries + "\r\n";
    }
    return map + "endcmap\r\nCMapName currentdict /CMap defineresource pop\r\nend\r\nend\r\n";
}

std::string Utf16Hex(const std::u32string& text)
{
    std::string hex = "<";
    for (const char32_t ch : text) {
        // U+1F600 becomes D83D followed by DE00, the high surrogate first; an empty text gives
        // "<>".
        if (QChar::requiresSurrogates(ch)) hex += HexCode(QChar::highSurrogate(ch)) + HexCode(QChar::lowSurrogate(ch));
        else hex += HexCode(ch);
    }
    return hex + ">";
}

} // namespace pdf
