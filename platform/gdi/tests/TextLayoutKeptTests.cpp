// Laid-out texts are kept per thread by font and text and reused by later draws: a text
// drawn after others (and again) must come out as the same text drawn first by a thread
// that has kept nothing, whatever changed in between: the font, the mapping, the spacing
// or the text.
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/tests/GdiTestSupport.h"

#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace plat;
using namespace gditest;

namespace {

struct TextCase {
    const char* name;
    int height = -14;
    const char* face = "Arial";
    int weight = FW_NORMAL;
    bool italicUnderlined = false;
    int escapement = 0;
    const char* text = "Vellumix 123 \xc3\xa9t\xc3\xa9";
    double zoom = 1.0;
    int charExtra = 0;
    int justifyExtra = 0;
    bool ownWidths = false;
};

// The case drawn, and measured with the extent written into the image's first row.
QImage Draw(const TextCase& c)
{
    QImage image = WhiteImage(260, 120);
    auto dc = GdiContext::ForImage(&image);
    LogFont lf;
    lf.lfHeight = c.height;
    lf.lfWeight = c.weight;
    lf.lfItalic = c.italicUnderlined;
    lf.lfUnderline = c.italicUnderlined;
    lf.lfEscapement = lf.lfOrientation = c.escapement;
    std::strncpy(lf.lfFaceName, c.face, LF_FACESIZE - 1);
    Font font(lf);
    dc->SelectFont(&font);
    dc->SetBkMode(TRANSPARENT);
    if (c.zoom != 1.0) SetZoom(*dc, c.zoom);
    dc->SetTextCharacterExtra(c.charExtra);
    if (c.justifyExtra) dc->SetTextJustification(c.justifyExtra, 2);
    const int length = static_cast<int>(std::strlen(c.text));
    std::vector<int> widths(static_cast<size_t>(length), 0);
    for (int i = 0; i < length; ++i) widths[static_cast<size_t>(i)] = 5 + i % 4;
    const Size extent = dc->GetTextExtent(c.text, length);
    dc->ExtTextOut(10, 60, 0, nullptr, c.text, length, c.ownWidths ? widths.data() : nullptr);
    for (int x = 0; x < std::min(extent.cx, image.width()); ++x) image.setPixel(x, 0, qRgb(255, 0, 0));
    for (int x = 0; x < std::min(extent.cy, image.width()); ++x) image.setPixel(x, 1, qRgb(0, 0, 255));
    return image;
}

} // namespace

TEST(TextLayoutKept, ATextComesOutAsIfDrawnFirstWhateverChangedBefore)
{
    const std::vector<TextCase> cases = {
        {"plain"},
        {"other face", -14, "Times New Roman"},
        {"bold", -14, "Arial", FW_BOLD},
        {"larger", -22},
        {"italic and underlined", -14, "Arial", FW_NORMAL, true},
        {"turned", -14, "Arial", FW_NORMAL, false, 900},
        {"other text", -14, "Arial", FW_NORMAL, false, 0, "Vellumix 124 \xc3\xa9t\xc3\xa9"},
        {"shorter text", -14, "Arial", FW_NORMAL, false, 0, "Vellumix 12"},
        {"zoomed", -14, "Arial", FW_NORMAL, false, 0, "Vellumix 123 \xc3\xa9t\xc3\xa9", 1.5},
        {"default size", 0},
        {"default size zoomed", 0, "Arial", FW_NORMAL, false, 0, "Vellumix 123 \xc3\xa9t\xc3\xa9", 1.5},
        {"character extra", -14, "Arial", FW_NORMAL, false, 0, "Vellumix 123 \xc3\xa9t\xc3\xa9", 1.0, 3},
        {"justified", -14, "Arial", FW_NORMAL, false, 0, "Vellumix 123 \xc3\xa9t\xc3\xa9", 1.0, 0, 17},
        {"own widths", -14, "Arial", FW_NORMAL, false, 0, "Vellumix 123 \xc3\xa9t\xc3\xa9", 1.0, 0, 0, true},
    };
    // Each case drawn first, by a thread of its own.
    std::vector<QImage> first(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) std::thread([&, i] { first[i] = Draw(cases[i]); }).join();
    for (size_t i = 1; i < cases.size(); ++i) EXPECT_NE(first[i], first[0]) << cases[i].name << " changes nothing";
    // Here every case follows the others, and comes again.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Draw(cases[i]), first[i]) << cases[i].name << " " << round;
}
