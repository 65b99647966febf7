// Scrap thumbnails: where the scrap goes in the destination, what it looks like, and that
// empty scraps and rectangles without area draw nothing.
#include "platform/gdi/DeviceContext.h"
#include "services/scrapbook/ScrapPlacement.h"
#include "services/scrapbook/api/testing/ScrapbookFixture.h"

#include <QImage>

#include <cstring>

namespace fs = std::filesystem;

// Each case runs PlaceScrap once and compares all four parts of the mapping. The larger of the two
// units-per-pixel ratios decides the scale: for the wide case 2000 / 100 = 20 beats 1000 / 100 =
// 10.
TEST(ScrapPlacement, ScalesUniformlyAndCentresAlongTheSideItDoesNotFill)
{
    const struct {
        plat::Rect bounds, destination;
        plat::Size windowExt;
        plat::Point viewportOrg;
    } cases[] = {
        // Wide: 20 units per pixel, 50 pixels high, 25 pixels below the top.
        {{1000, 1000, 3000, 2000}, {0, 0, 100, 100}, {2000, 2000}, {0, 25}},
        // Tall: 20 units per pixel, 50 pixels wide, 25 pixels right of the left side.
        {{0, 0, 1000, 2000}, {10, 10, 110, 110}, {2000, 2000}, {35, 10}},
        // Same shape: fills the destination.
        {{0, 0, 400, 200}, {0, 0, 40, 20}, {400, 200}, {0, 0}},
    };
    for (const auto& c : cases) {
        const auto placement = PlaceScrap(c.bounds, c.destination);
        ASSERT_TRUE(placement);
        // The window extent is the destination size times that scale, not the size of the bounds,
        // so the tall case expects 2000 by 2000 for bounds only 1000 wide.
        EXPECT_EQ(placement->windowExt, c.windowExt);
        EXPECT_EQ(placement->viewportExt,
                  plat::Size(c.destination.right - c.destination.left, c.destination.bottom - c.destination.top));
        // The window origin stays at the corner of the bounds and centring shows only in the
        // viewport origin: in the wide case the point (1000, 1000) lands on pixel (0, 25).
        EXPECT_EQ(placement->windowOrg, plat::Point(c.bounds.left, c.bounds.top));
        EXPECT_EQ(placement->viewportOrg, c.viewportOrg);
    }
    // A side of zero length, in the bounds or in the destination, gives no scale, so no placement
    // comes back.
    EXPECT_FALSE(PlaceScrap({0, 0, 0, 100}, {0, 0, 100, 100}));
    EXPECT_FALSE(PlaceScrap({0, 0, 100, 100}, {0, 0, 100, 0}));
}

using ScrapDraw = ScrapbookTest;

TEST_F(ScrapDraw, AThumbnailMatchesItsGoldenImage)
{
    MakeLibs({"lib"});
    CMagpieLib* lib = collection->ScrapLib(0);
    // The two shapes span 2000 by 1000 units, so in a square of 100 pixels the scrap takes a band
    // 50 pixels high, from row 25 to row 75.
    AddShapesScrap(lib, "shapes");
    QImage thumbnail(100, 100, QImage::Format_RGB32);
    thumbnail.fill(Qt::white);
    {
        // The inner block releases the device context before the image is saved or compared.
        auto dc = plat::DeviceContext::ForImage(&thumbnail);
        const plat::Rect rect(0, 0, 100, 100);
        ASSERT_EQ(lib->Scrap(0)->DrawScrap(dc.get(), &rect), S_OK);
    }
    const QString golden = QString::fromStdString(vlxtest::TestDataPath("thumbnail.png"));
    // With the variable set, the golden image is rewritten first and then compared with itself, so
    // only the two pixel checks below still test the drawing.
    if (qEnvironmentVariableIsSet("VLX_UPDATE_GOLDEN")) thumbnail.save(golden);
    // QImage compares unequal when formats differ, so the loaded file is brought to the
    // thumbnail's format first.
    EXPECT_EQ(thumbnail, QImage(golden).convertToFormat(QImage::Format_RGB32));
    // Nothing is drawn above or below the scrap's band.
    EXPECT_EQ(thumbnail.pixel(50, 10), qRgb(255, 255, 255));
    EXPECT_EQ(thumbnail.pixel(50, 90), qRgb(255, 255, 255));
}

TEST_F(ScrapDraw, EmptyScrapsAndRectanglesWithoutAreaDrawNothing)
{
    fs::create_directories(root + "lib");
    // Three bytes are far less than the fixed part of a scrap file, so this one cannot be read,
    // yet it is still listed as a scrap without objects.
    WriteBytes(root + "lib/damaged.vls", {0x46, 0xAD, 0xF9});
    MakeLibs({});
    CMagpieLib* lib = collection->ScrapLib(0);
    AddShapesScrap(lib, "flat");
    // The same scrap with a bounding rectangle of no height.
    Bytes flat = ReadBytes(root + "lib/flat.vls");
    const int32_t top = 1000;
    // The header starts at byte 16 and holds 32-bit values. Index 8 is byte 48 and index 6 is byte
    // 40, the bottom and top of its second rectangle; with 1000 in both, the height is zero.
    std::memcpy(flat.data() + 16 + 4 * 8, &top, 4);
    std::memcpy(flat.data() + 16 + 4 * 6, &top, 4);
    WriteBytes(root + "lib/flat.vls", flat);
    ASSERT_TRUE(collection->Init(root));
    // Init has read the folder again, so the scrapbook is fetched anew instead of using the
    // pointer from before.
    lib = collection->ScrapLib(0);
    ASSERT_EQ(ScrapNames(lib), (std::vector<std::string>{"damaged", "flat"}));

    QImage image(100, 100, QImage::Format_RGB32);
    auto dc = plat::DeviceContext::ForImage(&image);
    const plat::Rect rect(0, 0, 100, 100);
    const plat::Rect none(0, 0, 100, 0);
    CMagpieObj* damaged = lib->Scrap(0);
    CMagpieObj* flatScrap = lib->Scrap(1);
    EXPECT_TRUE(damaged->Objects().empty());
    EXPECT_EQ(damaged->DrawScrap(dc.get(), &rect), E_FAIL);
    EXPECT_EQ(flatScrap->DrawScrap(dc.get(), &rect), E_FAIL);
    EXPECT_EQ(flatScrap->DrawScrap(dc.get(), nullptr), E_FAIL);
    EXPECT_FALSE(damaged->DrawOnHandle(reinterpret_cast<intptr_t>(dc->GetSafeHdc()), 0, 0, 100, 100));

    // An intact scrap as the counterpart: it fails only for the rectangle without height and draws
    // on the same handle, so the failures above come from the scraps and not from the context.
    AddShapesScrap(lib, "whole");
    EXPECT_EQ(lib->Scrap(2)->DrawScrap(dc.get(), &none), E_FAIL);
    EXPECT_TRUE(lib->Scrap(2)->DrawOnHandle(reinterpret_cast<intptr_t>(dc->GetSafeHdc()), 0, 0, 100, 100));
}
