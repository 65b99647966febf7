/*
 * Checks that the document's Prepare calls set up a device context's mapping (mode, extents and
 * origins) and that the matching Restore puts back exactly what was there. A DCState links the
 * two: Prepare fills it, and Restore needs that same state to undo the change. One test compares
 * snapshots around each pair; others check that the view and print mappings put document units on
 * the expected pixels, and that zoom mappings fail without a scale. The context, view window and
 * zoomed document come from a shared fixture.
 */
#include "document/tests/ComponentTestSupport.h"
#include "platform/tests/ScrollingView.h"
#include "platform/gdi/DeviceContext.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Everything a Prepare method may change.
struct MappingSnapshot {
    int mode;
    plat::Size windowExt;
    plat::Size viewportExt;
    plat::Point windowOrg;
    plat::Point viewportOrg;
    // Compares all five fields; the compiler also derives the != that EXPECT_NE uses from it.
    bool operator==(const MappingSnapshot&) const = default;
};

MappingSnapshot Snapshot(const plat::DeviceContext& dc)
{
    // The values must follow the field order of the struct. The two extents share a type, as do
    // the two origins, so a swap would still compile.
    return {dc.GetMapMode(), dc.GetWindowExt(), dc.GetViewportExt(), dc.GetWindowOrg(), dc.GetViewportOrg()};
}

struct DCStateFixture : ::testing::Test {
    // Member order matters here: image exists before the context made on it, and view is declared
    // before doc, so the document is destroyed while its window still exists.
    DCStateFixture() : image(400, 300, QImage::Format_ARGB32), dc(plat::DeviceContext::ForImage(&image))
    {
        view.CreateWithBars(500, 400);
        doc->SetViewWindow(&view);
        doc->SetZoom(0, 1.5);
    }

    // The mappings a caller may have in force: the plain one, and an anisotropic one whose
    // axes differ (an isotropic mapping left in force would distort it when restored).
    void ForEachPriorMapping(const std::function<void()>& check)
    {
        // The origins are reset too, because the previous round leaves the anisotropic mapping
        // below in force.
        dc->SetMapMode(plat::MM_TEXT);
        dc->SetViewportOrg(0, 0);
        dc->SetWindowOrg(0, 0);
        check();
        // The mode comes first, since GDI ignores extents set under MM_TEXT. Here x is scaled by 3
        // and y by one half, with logical (3, 4) on device (7, 9), so (103, 104) lands on (307,
        // 59). A restore that missed any one of the values would show.
        dc->SetMapMode(plat::MM_ANISOTROPIC);
        dc->SetWindowExt(100, 100);
        dc->SetViewportExt(300, 50);
        dc->SetViewportOrg(7, 9);
        dc->SetWindowOrg(3, 4);
        check();
    }

    QImage image;
    std::unique_ptr<plat::DeviceContext> dc;
    formtest::ScrollingView view;
    formtest::Document doc;
};

using MappingDCState = DCStateFixture;

TEST_F(MappingDCState, EveryPrepareIsUndoneByItsRestore)
{
    using Prepare = std::function<HRESULT(DCState*)>;
    using Restore = std::function<HRESULT(const DCState*)>;
    plat::DeviceContext* target = dc.get();
    const auto otherImage = std::make_unique<QImage>(10, 10, QImage::Format_ARGB32);
    const auto measure = plat::DeviceContext::ForImage(otherImage.get());
    // The device pair takes its arguments the other way round: another context comes first and the
    // one whose mapping changes comes last. Its Restore gets the changed one.
    const struct {
        const char* name;
        Prepare prepare;
        Restore restore;
        int mode;
    } pairs[] = {
        {"zoom", [&](DCState* s) { return doc->PrepareZoomDC(target, s); },
         [&](const DCState* s) { return doc->RestoreZoomDC(target, s); }, plat::MM_ANISOTROPIC},
        {"view", [&](DCState* s) { return doc->PrepareViewDC(target, s); },
         [&](const DCState* s) { return doc->RestoreViewDC(target, s); }, plat::MM_ANISOTROPIC},
        {"print", [&](DCState* s) { return doc->PreparePrintDC(target, s); },
         [&](const DCState* s) { return doc->RestorePrintDC(target, s); }, plat::MM_ISOTROPIC},
        {"device", [&](DCState* s) { return doc->PrepareDeviceDC(measure.get(), s, target); },
         [&](const DCState* s) { return doc->RestoreDeviceDC(target, s); }, plat::MM_ISOTROPIC},
        {"printer", [&](DCState* s) { return doc->PreparePrinterDC(target, s); },
         [&](const DCState* s) { return doc->RestorePrinterDC(target, s); }, plat::MM_ANISOTROPIC},
    };
    for (const auto& pair : pairs) {
        // A failed ASSERT leaves only this lambda, so the other mappings and pairs are still
        // tried.
        ForEachPriorMapping([&] {
            const MappingSnapshot before = Snapshot(*dc);
            DCState saved;
            ASSERT_EQ(pair.prepare(&saved), S_OK) << pair.name;
            EXPECT_EQ(dc->GetMapMode(), pair.mode) << pair.name;
            // Without this check, a Prepare that did nothing would pass the restore comparison
            // below.
            EXPECT_NE(Snapshot(*dc), before) << pair.name;
            ASSERT_EQ(pair.restore(&saved), S_OK) << pair.name;
            EXPECT_EQ(Snapshot(*dc), before) << pair.name << " from mode " << before.mode;
        });
        // Null arguments fail and change nothing.
        const MappingSnapshot before = Snapshot(*dc);
        EXPECT_EQ(pair.prepare(nullptr), E_FAIL) << pair.name;
        EXPECT_EQ(pair.restore(nullptr), E_FAIL) << pair.name;
        EXPECT_EQ(Snapshot(*dc), before) << pair.name;
    }
    DCState saved;
    EXPECT_EQ(doc->PrepareZoomDC(nullptr, &saved), E_FAIL);
    EXPECT_EQ(doc->PrepareDeviceDC(nullptr, &saved, target), E_FAIL);
    EXPECT_EQ(doc->PrepareDeviceDC(measure.get(), &saved, nullptr), E_FAIL);
}

TEST_F(MappingDCState, ViewMappingDrawsDocumentUnitsWhereClientToDocFindsThem)
{
    DCState saved;
    ASSERT_EQ(doc->PrepareViewDC(dc.get(), &saved), S_OK);
    for (const plat::Point unitPoint : {plat::Point(0, 0), plat::Point(1270, 2540), plat::Point(10795, 13970)}) {
        // Goes from document units to pixels through the context, then back through ClientToDoc,
        // so both must agree on scale and origin. Whole pixels lose up to one pixel's worth of
        // units, hence the tolerance of 9.
        plat::Point device = unitPoint;
        dc->LPtoDP(&device);
        LONG x = device.x;
        LONG y = device.y;
        ASSERT_EQ(doc->ClientToDoc(&x, &y), S_OK);
        // One pixel is about 8.8 units at 150 %.
        EXPECT_NEAR(x, unitPoint.x, 9);
        EXPECT_NEAR(y, unitPoint.y, 9);
    }
    doc->RestoreViewDC(dc.get(), &saved);
}

TEST_F(MappingDCState, PrintMappingScalesThePrinterPageAndPlacesTheTunedOrigin)
{
    doc->SetPrintTune(40, -30, 1000);
    DCState saved;
    ASSERT_EQ(doc->PreparePrintDC(dc.get(), &saved), S_OK);
    const int horzSize = dc->GetDeviceCaps(plat::HORZSIZE);
    EXPECT_EQ(dc->GetWindowExt(), plat::Size(horzSize * 50, dc->GetDeviceCaps(plat::VERTSIZE) * 50));
    LONG left = 0;
    LONG top = 0;
    doc->GetPrinterMargins(&left, &top, nullptr, nullptr);
    // The tune is subtracted from the printer margins: 40 moves the window origin to left - 40,
    // and -30 moves it to top + 30.
    EXPECT_EQ(dc->GetWindowOrg(), plat::Point(left - 40, top + 30));
    // A millimetre of paper is 50 units: the page's width in units spans its pixels.
    plat::Point corner(left - 40 + horzSize * 50, 0);
    dc->LPtoDP(&corner);
    // The expected width comes from the resolution instead of the mapping: millimetres / 25.4
    // gives inches, times pixels per inch.
    const int pixels = static_cast<int>(horzSize * dc->GetDeviceCaps(plat::LOGPIXELSX) / 25.4);
    EXPECT_NEAR(corner.x, pixels, 2);
    doc->RestorePrintDC(dc.get(), &saved);
    doc->SetPrintTune(0, 0, 1000);
}

TEST_F(MappingDCState, ZoomMappingsNeedAScale)
{
    // This document has been given neither a view window nor a zoom, unlike the fixture's.
    formtest::Document unzoomed;
    DCState saved;
    EXPECT_EQ(unzoomed->PrepareZoomDC(dc.get(), &saved), E_FAIL);
    EXPECT_EQ(unzoomed->PrepareViewDC(dc.get(), &saved), E_FAIL);
    // The context is still in its default mode, so the failed calls did not leave a half-made
    // mapping behind.
    EXPECT_EQ(dc->GetMapMode(), plat::MM_TEXT);
}

} // namespace
