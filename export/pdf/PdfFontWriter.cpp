// The fonts at the end of a document: for each simple font of the list a font dictionary, a
// font descriptor and a widths array, measured on the installed font at a 1000-unit em. No
// font program is embedded; a reader supplies the font by its name. Composite fonts are
// written by their own writer.

#include "export/pdf/PdfCompositeFont.h"
#include "export/pdf/PdfDocument.h"
#include "export/pdf/PdfNumbers.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/FontEnumeration.h"
#include "platform/gdi/GdiContext.h"

#include <algorithm>

namespace pdf {

namespace {

// The code range every font declares: WinAnsi's printable characters.
constexpr int kFirstChar = 32;
constexpr int kLastChar = 255;

// One answer of the font enumeration, copied so that all of them can be compared once the
// enumeration is over.
struct EnumeratedFont {
    plat::LogFont font;
    plat::NewTextMetric metrics;
    int type = 0;
};

struct ChosenFont {
    plat::LogFont font;
    bool trueType = false;
    bool found = false;
};

// Picks the installed font to measure. TrueType fonts win over others; among the candidates the
// first with the wanted weight and slant is taken, and failing that the first candidate with the
// missing style forced on. With no font of that name, found stays false and nothing is measured.
ChosenFont ChooseFont(const FontListEntry& entry)
{
    std::vector<EnumeratedFont> fonts;
    plat::EnumFontFamilies(nullptr, entry.face.c_str(),
                           [&fonts](const plat::LogFont& lf, const plat::NewTextMetric& tm, int type) {
                               fonts.push_back({lf, tm, type});
                               return true;
                           });
    ChosenFont chosen;
    if (fonts.empty()) return chosen;
    const auto isTrueType = [](const EnumeratedFont& f) { return (f.type & plat::TRUETYPE_FONTTYPE) != 0; };
    const auto firstTrueType = std::find_if(fonts.begin(), fonts.end(), isTrueType);
    chosen.trueType = firstTrueType != fonts.end();
    const EnumeratedFont* pick = nullptr;
    for (const EnumeratedFont& f : fonts) {
        if (chosen.trueType && !isTrueType(f)) continue;
        // Bold means FW_BOLD (700) or heavier, so a semi-bold font of weight 600 matches an entry
        // that is not bold.
        if ((f.font.lfWeight >= plat::FW_BOLD) == entry.bold && (f.font.lfItalic != 0) == entry.italic) {
            pick = &f;
            break;
        }
    }
    // A copy, because its style may be changed below. It is declared outside the if so that pick
    // can point to it until its values have been read.
    EnumeratedFont fallback = chosen.trueType ? *firstTrueType : fonts.front();
    if (!pick) {
        // Styles are added but not taken away: a plain entry whose family has a bold font alone is
        // measured in bold.
        if (entry.bold) fallback.font.lfWeight = plat::FW_BOLD;
        if (entry.italic) fallback.font.lfItalic = 1;
        pick = &fallback;
    }
    // Scaled to a 1000-unit em.
    plat::LogFont lf = pick->font;
    const plat::NewTextMetric& tm = pick->metrics;
    int height = 0;
    int width = lf.lfWidth;
    if (tm.ntmSizeEM != 0 && tm.ntmCellHeight != 0) {
        // A positive height in a LogFont is that of the cell, not of the em, so the cell is scaled
        // until the em is 1000. With an em of 2048, a cell of 2355 and an average width of 904,
        // the height is 1149 and the width 441.
        height = static_cast<int>(static_cast<double>(tm.ntmCellHeight) / tm.ntmSizeEM * 1000);
        width = static_cast<int>(static_cast<double>(tm.ntmAvgWidth) / tm.ntmCellHeight * height);
    }
    // Without usable em sizes the cell itself becomes 1000 high and the width keeps its
    // proportion: 7 wide at 16 high gives 437.
    if (height < 1) {
        height = 1000;
        if (tm.tmHeight > 0) width = tm.tmAveCharWidth * 1000 / tm.tmHeight;
        else lf.lfWeight = 500;
    }
    lf.lfHeight = height;
    lf.lfWidth = width;
    chosen.font = lf;
    chosen.found = true;
    return chosen;
}

// Writes a simple font as three objects: dictionary n, descriptor n + 1 and widths n + 2, where n
// is firstObject. The dictionary refers to the other two by number, so the three must stay
// consecutive. Widths are zero for a font that was not found.
void WriteFont(PdfDocument& document, const FontListEntry& entry, int index)
{
    const ChosenFont chosen = ChooseFont(entry);
    plat::OutlineTextMetric otm;
    int widths[256] = {};
    if (chosen.found) {
        auto dc = plat::GdiContext::ForScreen();
        plat::Font font(chosen.font);
        plat::Font* previous = dc->SelectFont(&font);
        if (!dc->GetOutlineTextMetrics(&otm))
            plat::MessageBox(nullptr, "No OutlineTextMetrics for " + entry.face, "", plat::MB_OK);
        // Asks from code 0, below the first declared character, because widths[0] serves as the
        // descriptor's MissingWidth.
        if (!dc->GetCharWidth(0, 255, widths))
            plat::MessageBox(nullptr, "No Char Width for " + entry.face, "", plat::MB_OK);
        // The font is destroyed before the device context at the end of this block, so the old one
        // must be selected again first.
        dc->SelectFont(previous);
    }
    const plat::TextMetric& tm = otm.otmTextMetrics;
    const std::string base = BaseFontName(entry);
    const int n = entry.firstObject;
    auto num = [](int64_t v) { return std::to_string(v); };

    document.WriteObject("<<\r\n/Type /Font\r\n/Subtype /" + std::string(chosen.trueType ? "TrueType" : "Type1") +
                             "\r\n/Name /F" + num(index) + "\r\n/BaseFont /" + base + "\r\n/FirstChar " +
                             num(kFirstChar) + "\r\n/LastChar " + num(kLastChar) +
                             "\r\n/Encoding /WinAnsiEncoding\r\n/FontDescriptor " + num(n + 1) + " 0 R\r\n/Widths " +
                             num(n + 2) + " 0 R\r\n>>\r\n",
                         n);

    const uint8_t pitchAndFamily = chosen.font.lfPitchAndFamily;
    // Descriptor flags of the PDF format: 32 nonsymbolic, 64 italic, 1 fixed pitch, 2 serif, 8
    // script. An italic serif font of variable pitch gives 32 + 64 + 2 = 98.
    const int flags = 32 + (entry.italic ? 64 : 0) + ((pitchAndFamily & 0x01) ? 1 : 0) +
                      ((pitchAndFamily & 0x10) ? 2 : 0) + ((pitchAndFamily & 0x40) ? 8 : 0);
    const int32_t ascent = otm.otmMacAscent;
    // The font box is held as left, top, right, bottom, while PDF wants left, bottom, right, top,
    // hence the index order 0, 3, 2, 1. The cap height is the ascent and the x-height a fixed
    // share of it: an ascent of 905 gives 633.
    document.WriteObject("<<\r\n/Type /FontDescriptor\r\n/Flags " + num(flags) + "\r\n/FontName /" + base +
                             "\r\n/FontBBox [ " + num(otm.otmrcFontBox[0]) + " " + num(otm.otmrcFontBox[3]) + " " +
                             num(otm.otmrcFontBox[2]) + " " + num(otm.otmrcFontBox[1]) + " ]\r\n/MissingWidth " +
                             num(widths[0]) + "\r\n/StemV 85\r\n/StemH 85\r\n/ItalicAngle " +
                             num(otm.otmItalicAngle / 10) + "\r\n/CapHeight " + num(ascent) + "\r\n/XHeight " +
                             num(int64_t{ascent} * 633 / 905) + "\r\n/Ascent " + num(ascent) + "\r\n/Descent " +
                             num(otm.otmMacDescent) + "\r\n/Leading " + num(otm.otmLineGap) + "\r\n/MaxWidth " +
                             num(std::max(tm.tmMaxCharWidth, tm.tmAveCharWidth)) + "\r\n/AvgWidth " +
                             num(tm.tmAveCharWidth) + "\r\n>>\r\n",
                         n + 1);

    std::string list = "[\r\n";
    // The array needs one width for every code from FirstChar to LastChar, here 224 of them,
    // written 16 to a line.
    for (int code = kFirstChar; code <= kLastChar; ++code) {
        if (code > kFirstChar && (code - kFirstChar) % 16 == 0) list += "\r\n";
        list += num(widths[code]) + " ";
    }
    list += "\r\n]\r\n";
    document.WriteObject(list, n + 2);
}

} // namespace

void WriteFonts(PdfDocument& document)
{
    const std::vector<FontListEntry>& fonts = document.Fonts().Entries();
    for (size_t i = 0; i < fonts.size(); ++i) {
        // An entry without an object number is passed over, but i still counts it, so the resource
        // names of the later fonts do not shift.
        if (fonts[i].firstObject < 0) continue;
        if (fonts[i].composite) WriteCompositeFont(document, fonts[i], static_cast<int>(i));
        else WriteFont(document, fonts[i], static_cast<int>(i));
    }
}

} // namespace pdf
