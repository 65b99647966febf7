// A drawing kept as the pixels it left must give exactly what drawing again gives: the
// memo on its own (when it draws and when it copies) and the kept renderers' text over
// backgrounds, zooms, looks, clips and mappings, compared byte for byte with renderers
// that draw their first time.
#include "common/DrawnPixelsMemo.h"
#include "common/KeptRichTextRenderer.h"
#include "common/api/testing/RichTextWndTestSupport.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Region.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace rtftest;

namespace {

// Every pixel differs from its neighbours, so a copy from the wrong place shows.
QImage Background(int width, int height, int seed = 0)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 37 + seed) & 0xFF, (y * 53 + seed * 3) & 0xFF, ((x + y) * 11) & 0xFF));
    return image;
}

// ---- the memo ------------------------------------------------------------------------------

// A page with grid dots: long runs of one colour that go on from row to row.
QImage DottedPage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 3; y < height; y += 7)
        for (int x = 5; x < width; x += 9) image.setPixel(x, y, qRgb(128, 128, 128));
    return image;
}

// A drawing that depends on the pixels it meets: it inverts part of the area and paints a
// dot whose colour the key names.
struct CountingDrawing {
    void operator()(plat::DeviceContext* dc, const plat::Rect& area, COLORREF colour)
    {
        ++runs;
        dc->InvertRect(plat::Rect(area.left, area.top, area.left + area.Width() / 2, area.bottom));
        dc->SetPixel(area.right - 2, area.top + 1, colour);
    }
    int runs = 0;
};

// The background painted again, as a repaint does before drawing over it.
void Repaint(QImage& image, bool dotted)
{
    const QImage background =
        dotted ? DottedPage(image.width(), image.height()) : Background(image.width(), image.height());
    std::memcpy(image.bits(), background.constBits(), static_cast<size_t>(image.sizeInBytes()));
}

struct MemoCase {
    const char* name;
    plat::Rect area;
    // What changes between the first drawing and the second one, after the repaint.
    std::function<void(QImage&, plat::DeviceContext&)> between;
    COLORREF secondColour;
    bool drawsAgain;
    // The clip both drawings have (none when null).
    std::function<void(plat::DeviceContext&)> clip;
    bool printing = false;
    // Over a dotted page instead of pixels that each differ.
    bool dotted = false;
};

QImage StartImage(const MemoCase& c) { return c.dotted ? DottedPage(120, 100) : Background(120, 100); }

// The same steps without a memo.
QImage DrawnDirectly(const MemoCase& c)
{
    QImage image = StartImage(c);
    auto dc = plat::DeviceContext::ForImage(&image);
    dc->m_bPrinting = c.printing;
    if (c.clip) c.clip(*dc);
    CountingDrawing drawing;
    drawing(dc.get(), c.area, plat::RGB(255, 0, 0));
    Repaint(image, c.dotted);
    c.between(image, *dc);
    drawing(dc.get(), c.area, c.secondColour);
    dc.reset();
    return image;
}

TEST(DrawnPixelsMemo, CopiesOnlyWhenTheKeyAndEveryPixelInReachAreUnchanged)
{
    const auto nothing = [](QImage&, plat::DeviceContext&) {};
    const auto clipTo = [](plat::Rect r) {
        return [r](plat::DeviceContext& dc) { dc.IntersectClipRect(r.left, r.top, r.right, r.bottom); };
    };
    const auto twoRectangles = [](plat::DeviceContext& dc) {
        plat::Region region;
        region.CreateRectRgn(0, 0, 25, 100);
        plat::Region right;
        right.CreateRectRgn(30, 0, 120, 100);
        region.CombineRgn(&region, &right, plat::RGN_OR);
        dc.SelectClipRgn(&region);
    };
    const auto setPixel = [](int x, int y) {
        return [x, y](QImage& image, plat::DeviceContext&) { image.setPixel(x, y, qRgb(1, 2, 3)); };
    };
    const plat::Rect area(10, 10, 40, 30);
    const MemoCase cases[] = {
        {"unchanged", area, nothing, plat::RGB(255, 0, 0), false, {}, false},
        {"another key", area, nothing, plat::RGB(0, 0, 255), true, {}, false},
        {"a pixel inside changed", area, setPixel(39, 29), plat::RGB(255, 0, 0), true, {}, false},
        {"a pixel in a middle row changed", area, setPixel(25, 20), plat::RGB(255, 0, 0), true, {}, false},
        {"a pixel outside changed", area, setPixel(40, 30), plat::RGB(255, 0, 0), false, {}, false},
        {"clipped, a pixel outside the clip changed", area, setPixel(12, 12), plat::RGB(255, 0, 0), false,
         clipTo({20, 0, 120, 100}), false},
        {"clipped, a pixel inside the clip changed", area, setPixel(22, 12), plat::RGB(255, 0, 0), true,
         clipTo({20, 0, 120, 100}), false},
        {"over the image's edge", plat::Rect(100, 80, 130, 110), nothing, plat::RGB(255, 0, 0), false, {}, false},
        {"a clip of two rectangles in reach", area, nothing, plat::RGB(255, 0, 0), true, twoRectangles, false},
        {"too large", plat::Rect(0, 0, 65, 64), nothing, plat::RGB(255, 0, 0), true, {}, false},
        {"printing", area, nothing, plat::RGB(255, 0, 0), true, {}, true},
        {"dotted page, unchanged", area, nothing, plat::RGB(255, 0, 0), false, {}, false, true},
        {"dotted page, a pixel inside a run changed",
         area,
         setPixel(30, 20),
         plat::RGB(255, 0, 0),
         true,
         {},
         false,
         true},
        {"dotted page, a dot recoloured", area, setPixel(23, 10), plat::RGB(255, 0, 0), true, {}, false, true},
        {"dotted page, the last pixel changed", area, setPixel(39, 29), plat::RGB(255, 0, 0), true, {}, false, true},
        // Larger than pixels under it are kept as they are, but not as runs.
        {"dotted page, large, unchanged",
         plat::Rect(2, 2, 118, 98),
         nothing,
         plat::RGB(255, 0, 0),
         false,
         {},
         false,
         true},
        {"dotted page, large, a pixel changed",
         plat::Rect(2, 2, 118, 98),
         setPixel(100, 90),
         plat::RGB(255, 0, 0),
         true,
         {},
         false,
         true},
        {"dotted page, large, another key",
         plat::Rect(2, 2, 118, 98),
         nothing,
         plat::RGB(0, 0, 255),
         true,
         {},
         false,
         true},
    };
    for (const MemoCase& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = StartImage(c);
        auto dc = plat::DeviceContext::ForImage(&image);
        dc->m_bPrinting = c.printing;
        if (c.clip) c.clip(*dc);
        DrawnPixelsMemo memo;
        CountingDrawing drawing;
        const auto draw = [&](COLORREF colour) {
            const DrawnPixelsMemo::Key key{static_cast<int32_t>(colour)};
            memo.Draw(dc.get(), c.area, key, [&] { drawing(dc.get(), c.area, colour); });
        };
        draw(plat::RGB(255, 0, 0));
        Repaint(image, c.dotted);
        c.between(image, *dc);
        draw(c.secondColour);
        EXPECT_EQ(drawing.runs, c.drawsAgain ? 2 : 1);
        dc.reset();
        EXPECT_TRUE(image == DrawnDirectly(c));
    }
}

TEST(DrawnPixelsMemo, ADrawingThatChangesNoPixelRunsAgainOnlyOverOtherPixels)
{
    QImage image = DottedPage(120, 100);
    const QImage page = image;
    auto dc = plat::DeviceContext::ForImage(&image);
    DrawnPixelsMemo memo;
    int runs = 0;
    const auto draw = [&] { memo.Draw(dc.get(), plat::Rect(10, 10, 40, 30), {}, [&] { ++runs; }); };
    draw();
    draw();
    EXPECT_EQ(runs, 1);
    image.setPixel(30, 20, qRgb(1, 2, 3));
    draw();
    draw();
    EXPECT_EQ(runs, 2);
    image.setPixel(30, 20, page.pixel(30, 20));
    draw();
    EXPECT_EQ(runs, 3);
}

TEST(DrawnPixelsMemo, NothingDrawsOutsideTheClipAndWhatWasKeptStillHolds)
{
    QImage image = DottedPage(120, 100);
    auto dc = plat::DeviceContext::ForImage(&image);
    DrawnPixelsMemo memo;
    CountingDrawing drawing;
    const plat::Rect area(10, 10, 40, 30);
    const auto draw = [&] { memo.Draw(dc.get(), area, {}, [&] { drawing(dc.get(), area, plat::RGB(255, 0, 0)); }); };
    draw();
    const QImage drawn = image;
    Repaint(image, true);
    // Scrolled out of the clip: no pixel the drawing could change.
    dc->IntersectClipRect(60, 50, 120, 100);
    draw();
    EXPECT_EQ(drawing.runs, 1);
    EXPECT_TRUE(image == DottedPage(120, 100));
    // Back in view over the same pixels, the kept pixels are put back.
    dc->SelectClipRgn(nullptr);
    draw();
    EXPECT_EQ(drawing.runs, 1);
    EXPECT_TRUE(image == drawn);
}

// ---- the kept renderers' text ----------------------------------------------------------------

struct TextCase {
    const char* name;
    std::string rtf;
    plat::Rect target; // device pixels, right and bottom inclusive
    double zoom = 1.0;
    bool lighten = false;
    bool invert = false;
    int multiLine = 1;
    long vAlign = 1;
    long hAlign = 1;
    // A clip on the context (device pixels), none when empty.
    plat::Rect clip;
    // The context's scale: window and viewport extents (MM_ANISOTROPIC when they differ).
    int windowExt = 1;
    int viewportExt = 1;
};

KeptRichTextRendering HowFor(const TextCase& c, const Host& host)
{
    KeptRichTextRendering how;
    how.window.rect = {c.target.left, c.target.top, c.target.right + 1, c.target.bottom + 1};
    how.window.parent = host.GetSafeHwnd();
    how.window.id = 3;
    how.window.multiLine = c.multiLine;
    how.window.lineSpacing = static_cast<uint32_t>(-1);
    how.target = how.window.rect;
    how.vAlign = c.vAlign;
    how.hAlign = c.hAlign;
    how.zoom = c.zoom;
    how.lighten = c.lighten;
    how.invert = c.invert;
    return how;
}

// The text drawn by renderer over a background, as the context of the case holds it.
QImage DrawnOver(CRichTextWnd& renderer, const TextCase& c, const Host& host, const QImage& background,
                 const Block& rtf)
{
    QImage image = background.copy();
    {
        auto dc = plat::DeviceContext::ForImage(&image);
        if (c.windowExt != c.viewportExt) {
            dc->SetMapMode(plat::MM_ANISOTROPIC);
            dc->SetWindowExt(c.windowExt, c.windowExt);
            dc->SetViewportExt(c.viewportExt, c.viewportExt);
        }
        if (!c.clip.IsEmpty()) {
            plat::Region clip;
            clip.CreateRectRgnIndirect(c.clip);
            dc->SelectClipRgn(&clip);
        }
        EXPECT_TRUE(RenderKeptRtf(renderer, dc.get(), HowFor(c, host), rtf.handle));
    }
    return image;
}

TEST(KeptTextPixels, KeptTextDrawsWhatANewRendererDrawsOverEveryBackground)
{
    const std::string mixed = Rtf("Ab\\cf1 Cd\\cf3 Ef", 18, "\\b");
    const std::string red = Rtf("\\cf1 Wide red text that runs past the target", 20);
    // name, text, target, zoom, lighten, invert, lines, vertical and horizontal alignment,
    // clip, window and viewport extents.
    const TextCase cases[] = {
        {"plain", mixed, {5, 6, 40, 20}, 1.0, false, false, 1, 1, 1, {}, 1, 1},
        {"zoomed", mixed, {3, 4, 50, 40}, 2.0, false, false, 1, 1, 1, {}, 1, 1},
        {"lightened", red, {5, 6, 40, 20}, 1.0, true, false, 1, 1, 1, {}, 1, 1},
        {"inverted", mixed, {5, 6, 40, 20}, 1.0, false, true, 1, 1, 1, {}, 1, 1},
        {"one line, right aligned", red, {5, 6, 40, 20}, 1.0, false, false, 0, 1, 2, {}, 1, 1},
        {"centred", mixed, {5, 6, 50, 40}, 1.5, false, false, 1, 0, 0, {}, 1, 1},
        {"clipped through the text", mixed, {5, 6, 40, 20}, 1.0, false, false, 1, 1, 1, {12, 0, 30, 15}, 1, 1},
        {"clipped away", mixed, {5, 6, 40, 20}, 1.0, false, false, 1, 1, 1, {50, 50, 60, 60}, 1, 1},
        {"scaled context", mixed, {5, 6, 40, 20}, 1.0, false, false, 1, 1, 1, {}, 127, 96},
    };
    const Host host;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Block rtf(c.rtf);
        const QImage first = Background(70, 60, 1);
        const QImage second = Background(70, 60, 2);
        // A renderer's first drawing lays the text out and draws it.
        const auto fresh = [&](const QImage& background) {
            CRichTextWnd renderer;
            return DrawnOver(renderer, c, host, background, rtf);
        };
        const QImage expectedFirst = fresh(first);
        const QImage expectedSecond = fresh(second);
        ASSERT_FALSE(expectedFirst == first && c.clip.IsEmpty()) << "nothing drawn";

        CRichTextWnd kept;
        EXPECT_TRUE(DrawnOver(kept, c, host, first, rtf) == expectedFirst);
        // Drawn again: first as laid out, then from the pixels that left.
        for (int round = 0; round < 3; ++round)
            EXPECT_TRUE(DrawnOver(kept, c, host, first, rtf) == expectedFirst) << "round " << round;
        // Other pixels under the lower rows only, under all of the text, and back.
        QImage lowerChanged = first.copy();
        for (int y = (c.target.top + c.target.bottom) / 2; y < lowerChanged.height(); ++y)
            std::memcpy(lowerChanged.scanLine(y), second.constScanLine(y), static_cast<size_t>(first.bytesPerLine()));
        EXPECT_TRUE(DrawnOver(kept, c, host, lowerChanged, rtf) == fresh(lowerChanged));
        EXPECT_TRUE(DrawnOver(kept, c, host, first, rtf) == expectedFirst);
        EXPECT_TRUE(DrawnOver(kept, c, host, second, rtf) == expectedSecond);
        EXPECT_TRUE(DrawnOver(kept, c, host, first, rtf) == expectedFirst);
        // Elsewhere.
        TextCase moved = c;
        moved.target = c.target.Offsetted(7, 3);
        CRichTextWnd movedFresh;
        const QImage expectedMoved = DrawnOver(movedFresh, moved, host, first, rtf);
        EXPECT_TRUE(DrawnOver(kept, moved, host, first, rtf) == expectedMoved);
        EXPECT_TRUE(DrawnOver(kept, moved, host, first, rtf) == expectedMoved);
    }
}

// A tall label over a page, larger than what lies under it is kept of as it is: drawn again
// over a changed page and with a changed text, it draws what a new renderer draws.
TEST(KeptTextPixels, ALargeLabelOverAPageFollowsThePageAndItsText)
{
    const Host host;
    TextCase c;
    c.target = {5, 6, 150, 120};
    const QImage page = DottedPage(200, 150);
    QImage dotUnderText = page.copy();
    dotUnderText.setPixel(12, 10, qRgb(128, 128, 128));
    QImage dotBelowText = page.copy();
    dotBelowText.setPixel(140, 115, qRgb(128, 128, 128));
    const Block first(Rtf("Ab\\cf1 Cd", 18, "\\b"));
    const Block second(Rtf("Ab\\cf1 Ce", 18, "\\b"));
    const auto fresh = [&](const QImage& background, const Block& rtf) {
        CRichTextWnd renderer;
        return DrawnOver(renderer, c, host, background, rtf);
    };
    CRichTextWnd kept;
    const struct {
        const QImage* background;
        const Block* text;
    } steps[] = {{&page, &first},  {&page, &first},         {&dotUnderText, &first},
                 {&page, &first},  {&dotBelowText, &first}, {&dotBelowText, &first},
                 {&page, &second}, {&page, &second},        {&page, &first}};
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(step++);
        EXPECT_TRUE(DrawnOver(kept, c, host, *s.background, *s.text) == fresh(*s.background, *s.text));
    }
}

// A label without text draws nothing over any background, in every look, and the same
// renderer given a text later draws it as a new renderer does.
TEST(KeptTextPixels, AnEmptyTextLeavesEveryBackgroundAndALaterTextDraws)
{
    const Host host;
    const QImage first = Background(70, 60, 1);
    const QImage second = Background(70, 60, 2);
    const Block none;
    const Block empty(Rtf(""));
    const Block text(Rtf("Ab\\cf1 Cd", 18, "\\b"));
    for (const bool invert : {false, true}) {
        SCOPED_TRACE(invert ? "inverted" : "plain");
        TextCase c;
        c.target = {5, 6, 40, 20};
        c.invert = invert;
        c.lighten = invert;
        const auto fresh = [&](const QImage& background, const Block& rtf) {
            CRichTextWnd renderer;
            return DrawnOver(renderer, c, host, background, rtf);
        };
        CRichTextWnd kept;
        for (const Block* emptyText : {&none, &empty}) {
            for (const QImage* background : {&first, &first, &second, &first}) {
                const QImage drawn = DrawnOver(kept, c, host, *background, *emptyText);
                EXPECT_TRUE(drawn == *background);
                EXPECT_TRUE(drawn == fresh(*background, *emptyText));
            }
        }
        for (const QImage* background : {&first, &first, &second})
            EXPECT_TRUE(DrawnOver(kept, c, host, *background, text) == fresh(*background, text));
        EXPECT_TRUE(DrawnOver(kept, c, host, second, none) == second);
    }
}

// The renderer's own default format is part of what its kept layout depends on: a change
// lays the text out again, and the same format set again keeps the laid-out window.
TEST(KeptTextPixels, KeptTextFollowsTheRenderersOwnDefaultFormat)
{
    const Host host;
    TextCase c;
    c.target = {5, 6, 60, 40};
    const KeptRichTextRendering how = HowFor(c, host);
    plat::CharFormat2 small;
    CRichTextWnd().GetDefaultFormat(&small);
    plat::CharFormat2 large = small;
    large.yHeight = small.yHeight * 2;
    const auto drawn = [&](CRichTextWnd& renderer) {
        QImage image = Background(70, 60, 1);
        {
            auto dc = plat::DeviceContext::ForImage(&image);
            EXPECT_TRUE(RenderKeptText(renderer, dc.get(), how, "Ab Cd"));
        }
        return image;
    };
    const auto fresh = [&](const plat::CharFormat2& format) {
        CRichTextWnd renderer;
        renderer.SetDefaultFormat(&format);
        return drawn(renderer);
    };
    const QImage expectedSmall = fresh(small);
    const QImage expectedLarge = fresh(large);
    ASSERT_FALSE(expectedSmall == expectedLarge);

    CRichTextWnd kept;
    EXPECT_TRUE(drawn(kept) == expectedSmall);
    const plat::HWND window = kept.GetSafeHwnd();
    kept.SetDefaultFormat(&small);
    EXPECT_TRUE(drawn(kept) == expectedSmall);
    EXPECT_EQ(kept.GetSafeHwnd(), window);
    kept.SetDefaultFormat(&large);
    EXPECT_TRUE(drawn(kept) == expectedLarge);
    kept.SetDefaultFormat(&small);
    EXPECT_TRUE(drawn(kept) == expectedSmall);
}

} // namespace
