/*
 * Paints pages into in-memory images and checks the pixels, for the view as well as for a
 * simulated printer sheet. The PagePainting fixture joins a document, a scrolling view and a
 * canvas filled with a marker colour, so a test can tell painted pixels from those left alone.
 * Tests either compare the whole canvas with an image built by Expected or probe single points
 * that Client converts from page units to pixels. Object drawing needs the device context prepared
 * first and restored afterwards, which DrawObjects does; the desk, border, background and margin
 * calls take the context as it is. PrintedPage adds the sheet and its printer context to the same
 * document.
 */
#include "common/RectObject_Base.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/ILineShape.h"
#include "objects/api/ObjectBlocks.h"
#include "document/api/DCState.h"
#include "document/tests/FormFileTestSupport.h"
#include "platform/tests/ScrollingView.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiContext.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/SystemInfo.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace plat;

using formtest::kViewHeight;
using formtest::kViewWidth;
// Opaque magenta in Qt's 0xAARRGGBB order. The alpha of 0xFF matters, because pixel() on an RGB32
// image returns opaque values and the tests compare them directly.
constexpr QRgb kUntouched = 0xFFFF00FF;
// COLORREF values hold blue, green and red from the high byte down, the reverse of QRgb, so they
// must go through Rgb before being compared with a pixel.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

QRgb Rgb(COLORREF colour) { return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

// A picture file of the given pixels (96 dots per inch), written once per test.
std::string PictureFile(const std::vector<std::vector<COLORREF>>& rows)
{
    // The width comes from the first row, so there must be at least one row and all rows must be
    // equally long.
    QImage picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, Rgb(rows[y][x]));
    // 96 dots per inch divided by 0.0254 metres is about 3780 dots per metre. The resolution is
    // written into the file so that the natural size of the picture is defined.
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    // The counter runs for the whole process, so two pictures never share a file name, even within
    // one directory.
    static int serial = 0;
    const std::string path = vlxtest::MakeTempDir() + "/picture" + std::to_string(++serial) + ".png";
    picture.save(QString::fromStdString(path));
    return path;
}

BackgroundBlock PictureBackground(const std::string& path, int32_t placement, int32_t inset)
{
    BackgroundBlock block;
    block.kind = BackgroundBlock::kPicture;
    block.placement = placement;
    // Copies at most one byte less than the buffer holds, which leaves the last byte as the block
    // initialised it. A longer path would be cut without notice, and the picture would then not be
    // found.
    std::strncpy(block.picturePath, path.c_str(), sizeof block.picturePath - 1);
    for (int32_t& side : block.insets) side = inset;
    return block;
}

// A page of 4000 x 3000 units at zoom 1.0 in a 600 x 450 view, painted into an image of
// the view's size that starts out magenta (untouched).
struct PagePainting : ::testing::Test {
    // The order matters: the view is attached and the page exists before size and zoom are set,
    // and the page rectangle is read last because it depends on all of them. A test that changes
    // size or zoom later must read the rectangle again.
    PagePainting()
    {
        view.CreateWithBars(kViewWidth, kViewHeight);
        doc->SetViewWindow(&view);
        layer = (*doc.AddPage()->GetLayerList())[0];
        doc->SetPageSize(4000, 3000);
        doc->SetZoom(0, 1.0);
        doc->GetPageRect(&page);
        canvas.fill(kUntouched);
    }
    // Both options are shared by every document of the process, so a test that changed them would
    // otherwise affect those that run after it.
    ~PagePainting() override
    {
        doc->SetShowBackground(TRUE);
        doc->SetQuickView(FALSE);
    }

    QRgb At(int x, int y) const { return canvas.pixel(x, y); }
    Point Client(LONG x, LONG y) const
    {
        // DocToClient converts in place; x and y are this function's own copies, so the caller's
        // values stay as they were.
        doc->DocToClient(&x, &y);
        return {x, y};
    }
    // An image like the canvas before painting, with the given pixels set.
    QImage Expected(const std::function<void(QImage&)>& paint) const
    {
        QImage expected(kViewWidth, kViewHeight, QImage::Format_RGB32);
        expected.fill(kUntouched);
        paint(expected);
        return expected;
    }
    void DrawObjects()
    {
        DCState saved;
        ASSERT_EQ(doc->PrepareViewDC(dc.get(), &saved), S_OK);
        // Wide enough to contain the whole 4000 x 3000 page, so the clip excludes nothing.
        const Rect clip(-32767, -32767, 32767, 32767);
        EXPECT_EQ(doc->DrawPage(dc.get(), &clip), S_OK);
        doc->RestoreViewDC(dc.get(), &saved);
    }

    // The declaration order sets the lifetimes. The document holds a pointer to the view and the
    // device context draws into the canvas, so view and canvas come first and are destroyed last.
    formtest::ScrollingView view;
    formtest::FileDocument doc;
    CVlxLayerBase* layer = nullptr;
    Rect page;
    QImage canvas{kViewWidth, kViewHeight, QImage::Format_RGB32};
    std::unique_ptr<DeviceContext> dc = DeviceContext::ForImage(&canvas);
};

void FillRect(QImage& image, const Rect& r, QRgb colour)
{
    // Right and bottom are exclusive, as in GDI rectangles, and the area is cut to the image. A
    // page reaching past the view therefore cannot write outside the pixels.
    for (int y = std::max(0, r.top); y < std::min(image.height(), r.bottom); ++y)
        for (int x = std::max(0, r.left); x < std::min(image.width(), r.right); ++x) image.setPixel(x, y, colour);
}

// The expected image is filled with the desk colour first and then gets the page area back as
// untouched, which shows that the desk is painted around the page and not underneath it.
TEST_F(PagePainting, DeskSurroundsThePage)
{
    EXPECT_EQ(doc->DrawDesk(dc.get(), nullptr), S_OK);
    const QImage expected = Expected([&](QImage& image) {
        FillRect(image, {0, 0, kViewWidth, kViewHeight}, Rgb(GetSysColor(COLOR_APPWORKSPACE)));
        FillRect(image, page, kUntouched);
    });
    EXPECT_EQ(canvas, expected);

    // This clip lies wholly within the page, so no desk is left to paint, and the call reports
    // that as a failure.
    const Rect insidePage(page.left + 5, page.top + 5, page.left + 50, page.top + 50);
    EXPECT_EQ(doc->DrawDesk(dc.get(), &insidePage), E_FAIL);
    EXPECT_EQ(doc->DrawDesk(nullptr, nullptr), E_FAIL);
    doc->SetViewWindow(nullptr);
    EXPECT_EQ(doc->DrawDesk(dc.get(), nullptr), E_FAIL);
}

TEST_F(PagePainting, BorderWithThreeLinesOfShadow)
{
    EXPECT_EQ(doc->DrawPageBorder(dc.get(), nullptr), S_OK);
    // Each line's inner pixels must be black; its two end pixels may be (which end a line
    // leaves out is the device's business); everything else stays untouched.
    QImage must = Expected([](QImage&) {});
    QImage may = must;
    const QRgb black = qRgb(0, 0, 0);
    // Walks from one end to the other in single-pixel steps along the longer side, marking each
    // pixel as allowed and all but the first and last as required. A line from x = 10 to x = 14
    // has 4 steps: 10 to 14 may be black, 11 to 13 must be.
    const auto line = [&](Point from, Point to) {
        const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        for (int i = 0; i <= steps; ++i) {
            const int x = from.x + (to.x - from.x) * i / steps;
            const int y = from.y + (to.y - from.y) * i / steps;
            may.setPixel(x, y, black);
            if (i > 0 && i < steps) must.setPixel(x, y, black);
        }
    };
    // The frame runs along page.right and page.bottom themselves, one pixel beyond the area that
    // the exclusive rectangle covers.
    line({page.left, page.top}, {page.right, page.top});
    line({page.right, page.top}, {page.right, page.bottom});
    line({page.right, page.bottom}, {page.left, page.bottom});
    line({page.left, page.bottom}, {page.left, page.top});
    // Each shadow line lies one pixel further out. With d = 2 the upright one stands at right + 2,
    // from top + 3 down to bottom + 2, where the level one starts and runs back to left + 2. The
    // late starts at the top and left give the shadow its offset.
    for (int d = 1; d <= 3; ++d) {
        line({page.right + d, page.top + 3}, {page.right + d, page.bottom + d});
        line({page.right + d, page.bottom + d}, {page.left + 2, page.bottom + d});
    }
    // Differences are counted and reported once, since an expectation per pixel could print up to
    // 600 x 450 = 270000 failures.
    int wrong = 0;
    for (int y = 0; y < kViewHeight; ++y)
        for (int x = 0; x < kViewWidth; ++x) {
            const QRgb pixel = canvas.pixel(x, y);
            if ((must.pixel(x, y) == black && pixel != black) || (pixel != kUntouched && may.pixel(x, y) != black))
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(doc->DrawPageBorder(nullptr, nullptr), E_FAIL);
}

// Condition 0 shows the colour in both modes, 1 only in working mode 0 and 2 only in mode 1. When
// the colour is not shown, for whatever reason, the page is still painted white rather than left
// alone.
TEST_F(PagePainting, ColourBackgroundByModeAndOptions)
{
    struct Case {
        const char* name;
        int32_t colour;
        int32_t condition;
        int16_t mode;
        BOOL showBackground;
        COLORREF painted;
    };
    const Case cases[] = {
        {"colour", static_cast<int32_t>(kRed), 0, 0, TRUE, kRed},
        {"no colour", BackgroundBlock::kNoColour, 0, 0, TRUE, 0xFFFFFF},
        {"design only, designing", static_cast<int32_t>(kRed), 1, 0, TRUE, kRed},
        {"design only, filling in", static_cast<int32_t>(kRed), 1, 1, TRUE, 0xFFFFFF},
        {"fill-in only, designing", static_cast<int32_t>(kRed), 2, 0, TRUE, 0xFFFFFF},
        {"fill-in only, filling in", static_cast<int32_t>(kRed), 2, 1, TRUE, kRed},
        {"backgrounds hidden", static_cast<int32_t>(kRed), 0, 0, FALSE, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The canvas is reset for each case, so that the colour of the case before cannot pass for
        // this one's result.
        canvas.fill(kUntouched);
        BackgroundBlock block;
        block.colour = c.colour;
        block.displayCondition = c.condition;
        doc->SetDocBackground(&block);
        doc->SetWorkingMode(c.mode);
        doc->SetShowBackground(c.showBackground);
        EXPECT_EQ(doc->DrawPageBackground(dc.get(), nullptr), S_OK);
        // The page area starts one pixel inside the page rectangle's left and top.
        const QImage expected = Expected([&](QImage& image) {
            FillRect(image, {page.left + 1, page.top + 1, page.right, page.bottom}, Rgb(c.painted));
        });
        EXPECT_EQ(canvas, expected);
    }
}

TEST_F(PagePainting, BackgroundFailsWithoutDeviceOrPage)
{
    EXPECT_EQ(doc->DrawPageBackground(nullptr, nullptr), E_FAIL);
    doc->ClearDocument();
    EXPECT_EQ(doc->DrawPageBackground(dc.get(), nullptr), E_FAIL);
}

TEST_F(PagePainting, TiledPictureFillsTheInsetRectangleAndHonoursTheClip)
{
    // 12 x 12 pixels, red in the top-left 4 x 4 corner, blue elsewhere.
    std::vector<std::vector<COLORREF>> pixels(12, std::vector<COLORREF>(12, kBlue));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pixels[y][x] = kRed;
    // Placement 3 repeats the picture. Insets of 500 on all sides of the 4000 x 3000 page leave
    // the rectangle from (500, 500) to (3500, 2500), whose corners are converted below.
    const BackgroundBlock block = PictureBackground(PictureFile(pixels), 3, 500);
    doc->SetDocBackground(&block);
    const Rect clip(0, 0, 300, kViewHeight); // the left part of the page only
    EXPECT_EQ(doc->DrawPageBackground(dc.get(), &clip), S_OK);

    const Point insetTopLeft = Client(500, 500);
    const Point insetBottomRight = Client(3500, 2500);
    const QRgb white = qRgb(255, 255, 255);
    // Red runs of tile corners along the top row and the left column of tiles.
    const auto redRuns = [&](Point from, int dx, int dy, int length) {
        int runs = 0;
        bool inRun = false;
        for (int i = 0; i < length; ++i) {
            const bool red = At(from.x + dx * i, from.y + dy * i) == Rgb(kRed);
            if (red && !inRun) ++runs;
            inRun = red;
        }
        return runs;
    };
    // The clip ends inside the inset rectangle, so the visible tiles reach from the inset's left
    // edge to the clip; downwards the inset's own height counts.
    const int width = clip.right - insetTopLeft.x;
    const int height = insetBottomRight.y - insetTopLeft.y;
    // Each tile starts with one red run, so the number of runs is the number of tiles begun, the
    // length divided by 12 and rounded up. A width of 50 gives (50 + 11) / 12 = 5, for tiles at 0,
    // 12, 24, 36 and 48. One more or less is accepted.
    EXPECT_EQ(At(insetTopLeft.x, insetTopLeft.y), Rgb(kRed));
    EXPECT_NEAR(redRuns({insetTopLeft.x, insetTopLeft.y + 1}, 1, 0, width), (width + 11) / 12, 1);
    EXPECT_NEAR(redRuns({insetTopLeft.x + 1, insetTopLeft.y}, 0, 1, height), (height + 11) / 12, 1);
    // The last row of tiles is cut at the inset rectangle; white surrounds it.
    EXPECT_NE(At(insetTopLeft.x + 6, insetBottomRight.y - 1), white);
    EXPECT_EQ(At(insetTopLeft.x + 6, insetBottomRight.y + 1), white);
    EXPECT_EQ(At(insetTopLeft.x - 2, insetTopLeft.y + 1), white);
    // Nothing right of the clip is touched.
    EXPECT_EQ(At(clip.right, insetTopLeft.y + 6), kUntouched);
    // The clip's right edge is exclusive: the pixel at clip.right stays untouched, while the one
    // before it is painted.
    EXPECT_NE(At(clip.right - 1, insetTopLeft.y + 6), kUntouched);
}

TEST_F(PagePainting, StretchedNaturalAndHiddenPictures)
{
    const std::string path = PictureFile({{kRed, kBlue}});
    // Insets of 1000 leave the rectangle from (1000, 1000) to (3000, 2000) for the picture.
    const Point insetTopLeft = Client(1000, 1000);
    const Point insetBottomRight = Client(3000, 2000);
    // A quarter and three quarters of the way across, which correspond to x = 1500 and x = 2500.
    // Each point lies in the middle of one stretched source pixel, away from the seam where the
    // colours could blend.
    const Point middleOfLeftHalf{(3 * insetTopLeft.x + insetBottomRight.x) / 4,
                                 (insetTopLeft.y + insetBottomRight.y) / 2};
    const Point middleOfRightHalf{(insetTopLeft.x + 3 * insetBottomRight.x) / 4, middleOfLeftHalf.y};
    const QRgb white = qRgb(255, 255, 255);

    // Placement 1 stretches the picture over the inset rectangle, so its two pixels become a red
    // and a blue half.
    BackgroundBlock block = PictureBackground(path, 1, 1000);
    doc->SetDocBackground(&block);
    EXPECT_EQ(doc->DrawPageBackground(dc.get(), nullptr), S_OK);
    EXPECT_EQ(At(middleOfLeftHalf.x, middleOfLeftHalf.y), Rgb(kRed));
    EXPECT_EQ(At(middleOfRightHalf.x, middleOfRightHalf.y), Rgb(kBlue));
    EXPECT_EQ(At(insetTopLeft.x - 2, middleOfLeftHalf.y), white);

    // Natural size: two pixels at the top-left corner, white beyond.
    block.placement = 0;
    doc->SetDocBackground(&block);
    // The canvas is not reset here: the point that was red after the stretched paint must turn
    // white, so the background has to be painted over the old picture.
    EXPECT_EQ(doc->DrawPageBackground(dc.get(), nullptr), S_OK);
    EXPECT_EQ(At(insetTopLeft.x, insetTopLeft.y), Rgb(kRed));
    EXPECT_EQ(At(insetTopLeft.x + 1, insetTopLeft.y), Rgb(kBlue));
    EXPECT_EQ(At(middleOfLeftHalf.x, middleOfLeftHalf.y), white);

    // Insets larger than the page leave it white, however large.
    block = PictureBackground(path, 1, 3000);
    // The extreme values test the arithmetic: 4000 minus the smallest int32 does not fit into 32
    // bits, so plain int sums would overflow. Together with the insets of 3000 no area is left for
    // the picture.
    block.insets[2] = std::numeric_limits<int32_t>::min();
    block.insets[3] = std::numeric_limits<int32_t>::max();
    doc->SetDocBackground(&block);
    EXPECT_EQ(doc->DrawPageBackground(dc.get(), nullptr), S_OK);
    const QImage expected = Expected([&](QImage& image) {
        FillRect(image, {page.left + 1, page.top + 1, page.right, page.bottom}, white);
    });
    EXPECT_EQ(canvas, expected);

    // A picture that cannot be loaded paints a white page too.
    block = PictureBackground(vlxtest::MakeTempDir() + "/missing.png", 1, 0);
    doc->SetDocBackground(&block);
    // Reset because the canvas already equals the expected image from the case before, and a call
    // that painted nothing would pass.
    canvas.fill(kUntouched);
    EXPECT_EQ(doc->DrawPageBackground(dc.get(), nullptr), S_OK);
    EXPECT_EQ(canvas, expected);
}

TEST_F(PagePainting, PrinterMarginLinesReachBeyondThePrintableAreaButNotThePage)
{
    struct Case {
        int32_t margin;
        COLORREF colour;
        int bitsPerPixel;
    };
    // With 32 bits per pixel the lines are light grey, with 8 the darker 0xC0C0C0. The margin of
    // 100 is smaller than the 150 units by which the lines overshoot, so it exercises the cut at
    // the page edge.
    const Case cases[] = {{500, 0xE0E0E0, 32}, {100, 0xE0E0E0, 32}, {500, 0xC0C0C0, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.margin);
        canvas.fill(kUntouched);
        dc->GetSafeHdc()->SetDeviceCapOverride(BITSPIXEL, c.bitsPerPixel);
        // The margins are written straight into the document's state, so the result does not
        // depend on a printer.
        doc.Impl().State().printerMargins = {c.margin, c.margin, c.margin, c.margin};
        EXPECT_EQ(doc->DrawPrinterMargins(dc.get(), nullptr), S_OK);

        const Point printableTopLeft = Client(c.margin, c.margin);
        const Point printableBottomRight = Client(4000 - c.margin, 3000 - c.margin);
        // The lines run 150 units past the printable area. A margin of 500 gives 350 to 3650
        // across the page; a margin of 100 would give -50 to 4050, which the intersection below
        // limits to the page.
        const Point reachTopLeft = Client(c.margin - 150, c.margin - 150);
        const Point reachBottomRight = Client(4150 - c.margin, 3150 - c.margin);
        const Rect reach = Rect::Intersect({reachTopLeft, reachBottomRight}, page);
        const QImage expected = Expected([&](QImage& image) {
            const QRgb line = Rgb(c.colour);
            for (const int y : {printableTopLeft.y, printableBottomRight.y})
                for (int x = reach.left; x < reach.right; ++x) image.setPixel(x, y, line);
            for (const int x : {printableTopLeft.x, printableBottomRight.x})
                for (int y = reach.top; y < reach.bottom; ++y) image.setPixel(x, y, line);
        });
        EXPECT_EQ(canvas, expected);
    }

    // While filling in, the call succeeds but draws nothing; with the margins switched off it
    // fails instead. Callers can tell the two apart only by the result.
    canvas.fill(kUntouched);
    doc->SetWorkingMode(1);
    EXPECT_EQ(doc->DrawPrinterMargins(dc.get(), nullptr), S_OK);
    EXPECT_EQ(canvas, Expected([](QImage&) {}));
    doc->SetWorkingMode(0);
    doc->SetShowMargins(FALSE);
    EXPECT_EQ(doc->DrawPrinterMargins(dc.get(), nullptr), E_FAIL);
}

TEST_F(PagePainting, ObjectsOfVisibleLayersWithFillOutAndQuickView)
{
    CRectObject_Base* rectangle = doc.AddRect(layer, {500, 500, 1500, 1200});
    // The position is kept apart from the rectangle that AddRect was given, and quick view draws
    // the position, so it is set explicitly to the same values.
    rectangle->Core()->SetPosition(500, 500, 1500, 1200);
    const LONG redFill[3] = {0x808080, static_cast<LONG>(kRed), 16};
    rectangle->LineFill()->SetFill(redFill);
    // The centre of the rectangle, well away from its border line, so the probe sees the fill
    // alone.
    const Point middle = Client(1000, 850);

    DrawObjects();
    EXPECT_EQ(At(middle.x, middle.y), Rgb(kRed));

    // Filling out washes every colour 75 % towards white.
    canvas.fill(kUntouched);
    doc->SetWorkingMode(1);
    doc->SetFillOutMode(TRUE);
    DrawObjects();
    EXPECT_EQ(At(middle.x, middle.y), qRgb(0xFF, 0xC0, 0xC0));
    doc->SetFillOutMode(FALSE);
    doc->SetWorkingMode(0);

    // Quick view: a grey outline of the position, nothing inside.
    canvas.fill(kUntouched);
    doc->SetQuickView(TRUE);
    DrawObjects();
    EXPECT_EQ(At(middle.x, middle.y), kUntouched);
    // Looks for the outline's grey anywhere on the canvas, so the test does not depend on which
    // exact pixels the device gives the frame.
    bool outlined = false;
    for (int y = 0; y < kViewHeight; ++y)
        for (int x = 0; x < kViewWidth; ++x) outlined = outlined || At(x, y) == qRgb(0x80, 0x80, 0x80);
    EXPECT_TRUE(outlined);
    doc->SetQuickView(FALSE);

    // A hidden layer draws nothing.
    canvas.fill(kUntouched);
    layer->GetRecord()->visible = 0;
    DrawObjects();
    EXPECT_EQ(canvas, Expected([](QImage&) {}));

    // DrawPage needs a clip, a page and at least one layer. The layer goes back into the list
    // before the document is cleared, so the list is whole again by then and the last call fails
    // for want of a page.
    const Rect clip(0, 0, 100, 100);
    EXPECT_EQ(doc->DrawPage(dc.get(), nullptr), E_FAIL);
    (*doc.Pages()[0]->GetLayerList()).clear();
    EXPECT_EQ(doc->DrawPage(dc.get(), &clip), E_FAIL);
    (*doc.Pages()[0]->GetLayerList()).push_back(layer);
    doc->ClearDocument();
    EXPECT_EQ(doc->DrawPage(dc.get(), &clip), E_FAIL);
}

// A view paints part of a page and passes over the objects outside it by bounds it keeps
// between paints: whatever changed an object since the last paint, the part painted shows
// what a paint of the whole page shows there.
TEST_F(PagePainting, PartOfThePageShowsEachObjectWhereItsLastChangeLeftIt)
{
    const LONG redFill[3] = {0x808080, static_cast<LONG>(kRed), 16};
    const auto addRed = [&](Rect r) {
        CRectObject_Base* object = doc.AddRect(layer, r);
        object->LineFill()->SetFill(redFill);
        return object;
    };
    const auto paint = [&](const Rect& clip) {
        canvas.fill(kUntouched);
        DCState saved;
        EXPECT_EQ(doc->PrepareViewDC(dc.get(), &saved), S_OK);
        EXPECT_EQ(doc->DrawPage(dc.get(), &clip), S_OK);
        doc->RestoreViewDC(dc.get(), &saved);
        return canvas.copy();
    };
    // The right half of the page, and its pixels.
    const Rect half(2000, 0, 4000, 3000);
    // The half in pixels, for cutting it out of the canvas. The cut-out starts at zero, so points
    // in it have to be reduced by the left and top of this rectangle.
    const Point corner = Client(half.left, half.top);
    const Point far = Client(half.right, half.bottom);
    const QRect pixels(corner.x, corner.y, far.x - corner.x, far.y - corner.y);
    // Taken before any object is added. It serves as the reference for whether a pixel shows
    // something.
    const QImage blank = paint(half);
    // Whether the half, painted alone as the whole page paints it, shows something at
    // place, or anywhere without one.
    const auto showsInHalf = [&](std::optional<Point> place) {
        // The clipped paint runs first, while the bounds kept from earlier paints may still be out
        // of date; a full paint beforehand could refresh them and hide the error.
        const QImage part = paint(half).copy(pixels);
        const QImage whole = paint(Rect(-32767, -32767, 32767, 32767)).copy(pixels);
        EXPECT_EQ(part, whole);
        if (!place) return whole != blank.copy(pixels);
        const Point p = Client(place->x, place->y);
        return whole.pixel(p.x - pixels.left(), p.y - pixels.top()) != blank.pixel(p.x, p.y);
    };

    // Both objects start wholly in the left half: the rectangle ends at x = 900, and so does the
    // line. The half therefore shows nothing until one of the changes below brings an object into
    // it.
    CRectObject_Base* moved = addRed({500, 500, 900, 900});
    CVlxObjectBase* line = nullptr;
    ASSERT_EQ(doc->CreateObjectWithId(&line, 1), S_OK);
    line->Core()->SetLayer(layer);
    layer->GetObjectList()->push_back(line);
    plat::ComPtr<ILineShape> lineShape;
    ASSERT_EQ(line->Core()->QueryInterface(IID_ILineShape, lineShape.PutVoid()), S_OK);
    LineShapeData lineData{{100, 2800, 900, 2800}, {60, kDashSolid, static_cast<uint32_t>(kRed), 10}};
    lineShape->SetLineData(&lineData);
    EXPECT_FALSE(showsInHalf(std::nullopt));

    // Each entry makes one change and returns a point that the changed object must now cover. The
    // entries build on each other and must keep their order: the move by (600, 1000), for
    // instance, takes the rectangle from 2500..2900 to 3100..3500 across and 500..900 to
    // 1500..1900 down, with its centre at (3300, 1700).
    const std::vector<std::pair<const char*, std::function<Point()>>> changes = {
        {"rectangle set", [&] {
             const Rect r(2500, 500, 2900, 900);
             moved->RectStyle()->SetRect(&r);
             return Point(2700, 700);
         }},
        {"moved within the page", [&] {
             Rect before, after, position;
             const Rect page(0, 0, 4000, 3000);
             moved->KeptRectMove()->MoveRectWithin(600, 1000, &page, &before, &after, &position);
             return Point(3300, 1700);
         }},
        {"record copied from another", [&] {
             CVlxObjectBase* source = nullptr;
             EXPECT_EQ(doc->CreateObjectWithId(&source, 3), S_OK);
             const Rect r(2200, 2200, 2600, 2600);
             static_cast<CRectObject_Base*>(source)->RectStyle()->SetRect(&r);
             moved->DrawObject()->CopyFrom(source->Core(), FALSE);
             moved->LineFill()->SetFill(redFill);
             delete source;
             return Point(2400, 2400);
         }},
        {"replaced in the list", [&] {
             auto& objects = *layer->GetObjectList();
             // Taken off the list before it is deleted, so the layer never holds a dangling
             // pointer. The new object may be given the same address, so bounds remembered by
             // address alone would belong to the old one.
             objects.erase(std::find(objects.begin(), objects.end(), moved));
             delete moved;
             moved = addRed({3500, 200, 3900, 600});
             return Point(3700, 400);
         }},
        {"line's ends set", [&] {
             const LONG ends[4] = {2100, 2800, 3900, 2800};
             lineShape->SetArrow(ends);
             return Point(3000, 2800);
         }},
        {"line's width grown", [&] {
             LineShapeData thick;
             lineShape->GetLineData(&thick);
             // The line now ends at x = 1900, left of the half, but half its width of 400 is 200
             // units, so its end reaches past x = 2000. Bounds made from the end points alone
             // would leave out the object, and (2010, 2600) would stay blank.
             thick.style.width = 400;
             thick.points = {100, 2600, 1900, 2600};
             lineShape->SetLineData(&thick);
             return Point(2010, 2600);
         }},
    };
    for (const auto& [change, place] : changes) {
        SCOPED_TRACE(change);
        // The paint that keeps the bounds of the objects as they were.
        paint(half);
        // The change runs inside place(), after the paint above has stored the old bounds and
        // before the two paints that are compared.
        EXPECT_TRUE(showsInHalf(place()));
    }
}

// The four numbers are insets. With 100 each, the object from (500, 500) to (1500, 1200) shrinks
// to (600, 600) to (1400, 1100), so (1000, 850) is filled and (550, 850), between the outer and
// the inner edge, is not.
TEST_F(PagePainting, HighlightFillsTheInnerAreaInDevicePixels)
{
    DCState saved;
    ASSERT_EQ(doc->PrepareViewDC(dc.get(), &saved), S_OK);
    const Rect object(500, 500, 1500, 1200);
    EXPECT_EQ(doc->FillHighlightRect(dc.get(), &object, 100, 100, 100, 100, nullptr), S_OK);
    doc->RestoreViewDC(dc.get(), &saved);
    COLORREF highlight = 0;
    doc->GetHighlightColor(&highlight);
    const Point inner = Client(1000, 850);
    const Point betweenEdges = Client(550, 850);
    EXPECT_EQ(At(inner.x, inner.y), Rgb(highlight));
    EXPECT_EQ(At(betweenEdges.x, betweenEdges.y), kUntouched);

    // Not on paper, and not outside the clip.
    canvas.fill(kUntouched);
    // All three calls below succeed without painting: on a printing context, with a clip far from
    // the object, and with insets that leave nothing, since two of 600 take 1200 units from a side
    // of at most 1000.
    dc->m_bPrinting = true;
    EXPECT_EQ(doc->FillHighlightRect(dc.get(), &object, 0, 0, 0, 0, nullptr), S_OK);
    dc->m_bPrinting = false;
    const Rect farAway(5000, 5000, 6000, 6000);
    EXPECT_EQ(doc->FillHighlightRect(dc.get(), &object, 0, 0, 0, 0, &farAway), S_OK);
    EXPECT_EQ(doc->FillHighlightRect(dc.get(), &object, 600, 0, 600, 0, nullptr), S_OK);
    EXPECT_EQ(canvas, Expected([](QImage&) {}));
}

// A 400 x 300 pixel sheet at 100 dots per inch standing in for a printer page.
struct PrintedPage : PagePainting {
    // The capabilities have to agree with one another: 400 x 300 pixels at 100 dots per inch are 4
    // x 3 inches, that is 101.6 x 76.2 mm, given as the whole numbers 101 and 76.
    PrintedPage()
    {
        sheet.fill(kUntouched);
        for (const auto& [index, value] : {std::pair{LOGPIXELSX, 100},
                                           {LOGPIXELSY, 100},
                                           {PHYSICALWIDTH, 400},
                                           {PHYSICALHEIGHT, 300},
                                           {HORZSIZE, 101},
                                           {VERTSIZE, 76}})
            printer->GetSafeHdc()->SetDeviceCapOverride(index, value);
    }
    QImage sheet{400, 300, QImage::Format_RGB32};
    std::unique_ptr<DeviceContext> printer = DeviceContext::ForImage(&sheet);
};

TEST_F(PrintedPage, PictureBackgroundIsPrintedOnlyWhenAsked)
{
    BackgroundBlock block = PictureBackground(PictureFile({{kRed, kBlue}}), 1, 0);
    doc->SetDocBackground(&block);
    EXPECT_EQ(doc->PrintPageBackground(printer.get(), 0), S_OK);
    EXPECT_EQ(sheet.pixel(10, 150), kUntouched); // print flag off

    block.printFlag = 1;
    doc->SetDocBackground(&block);
    EXPECT_EQ(doc->PrintPageBackground(printer.get(), 0), S_OK);
    // The picture spans the sheet, so its halves meet near x = 200 and the two probes lie close to
    // the outer edges. The document's 4000 units are only about 315 pixels here, so blue at 390
    // shows that the sheet sets the size.
    EXPECT_EQ(sheet.pixel(10, 150), Rgb(kRed));
    EXPECT_EQ(sheet.pixel(390, 150), Rgb(kBlue));

    // Colour backgrounds never reach the paper.
    sheet.fill(kUntouched);
    BackgroundBlock colour;
    colour.colour = static_cast<int32_t>(kRed);
    colour.printFlag = 1;
    doc->SetDocBackground(&colour);
    EXPECT_EQ(doc->PrintPageBackground(printer.get(), 0), S_OK);
    EXPECT_EQ(sheet.pixel(10, 150), kUntouched);

    // Page indexes count from zero and the document has one page, so both 1 and -1 are out of
    // range.
    EXPECT_EQ(doc->PrintPageBackground(printer.get(), 1), E_FAIL);
    EXPECT_EQ(doc->PrintPageBackground(printer.get(), -1), E_FAIL);
}

TEST_F(PrintedPage, PrintPageDrawsTheObjects)
{
    CRectObject_Base* rectangle = doc.AddRect(layer, {500, 500, 1500, 1200});
    const LONG redFill[3] = {0x808080, static_cast<LONG>(kRed), 16};
    rectangle->LineFill()->SetFill(redFill);
    // At 100 dots per inch an inch of 1270 units takes 100 pixels, so 1000 units fall on pixel 79
    // and 850 on pixel 67, the centre of the rectangle.
    EXPECT_EQ(doc->PrintPage(printer.get(), 0), S_OK);
    // 1000 x 850 units at 100 dots per inch.
    EXPECT_EQ(sheet.pixel(79, 67), Rgb(kRed));
    // PrintPage must leave the mapping mode as MM_TEXT, or whatever the caller draws next on the
    // same context would be scaled.
    EXPECT_EQ(printer->GetMapMode(), MM_TEXT);
    EXPECT_EQ(doc->PrintPage(printer.get(), 1), E_FAIL);
    EXPECT_EQ(doc->PrintPage(nullptr, 0), E_FAIL);
}

TEST_F(PagePainting, LargePaperAtCustomZoomKeepsItsPixelSizeInRange)
{
    // Custom zooms are taken as given, beyond the 8.0 of the zoom commands.
    doc->SetPageSize(2147483647, 2147483647);
    ASSERT_EQ(doc->SetZoom(0, 1000.0), S_OK);
    // The pixel size is returned in 16 bits, so the huge product of paper and zoom has to stop at
    // 32767 instead of wrapping to a small or negative number.
    int16_t cx = 0, cy = 0;
    doc->GetPagePixelSize(&cx, &cy);
    EXPECT_EQ(cx, 32767);
    EXPECT_EQ(cy, 32767);
    Rect pageRect;
    EXPECT_EQ(doc->GetPageRect(&pageRect), S_OK);
    // A sum that overflowed would turn the rectangle inside out, so the order of its edges is
    // checked before the painting calls rely on it.
    EXPECT_GT(pageRect.right, pageRect.left);
    EXPECT_GT(pageRect.bottom, pageRect.top);
    EXPECT_EQ(doc->DrawDesk(dc.get(), nullptr), S_OK);
    const BackgroundBlock tiles = PictureBackground(PictureFile({{kRed, kBlue}}), 3, 0);
    doc->SetDocBackground(&tiles);
    EXPECT_EQ(doc->DrawPageBackground(dc.get(), nullptr), S_OK);
    EXPECT_EQ(doc->DrawPrinterMargins(dc.get(), nullptr), S_OK);
    EXPECT_EQ(doc->DrawPageBorder(dc.get(), nullptr), S_OK);
    // The 6 mm margin alone is wider than the view: all of it is desk.
    EXPECT_EQ(At(kViewWidth - 1, kViewHeight - 1), Rgb(GetSysColor(COLOR_APPWORKSPACE)));

    // At 8.0 the page fills the view, tiled to its bottom-right corner.
    ASSERT_EQ(doc->SetZoom(0, 8.0), S_OK);
    // The canvas still shows the desk from before. A corner that is not desk proves that the
    // background reached it, and one that is not white proves that tiles, and not just the page
    // colour, were painted there.
    EXPECT_EQ(doc->DrawPageBackground(dc.get(), nullptr), S_OK);
    EXPECT_NE(At(kViewWidth - 1, kViewHeight - 1), Rgb(GetSysColor(COLOR_APPWORKSPACE)));
    EXPECT_NE(At(kViewWidth - 1, kViewHeight - 1), qRgb(255, 255, 255));
}

} // namespace
