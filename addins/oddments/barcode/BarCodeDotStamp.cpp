/*
 * Paints a symbol's hexagons and discs either shape by shape or from two kept regions of device
 * pixels, one for ink and one for paper. The stamp draws directly on the first paint at a place
 * and scale; when the next paint finds the same pair, it renders the dots once into a scratch
 * image in marker colours and reads the regions back from it. Later paints only shift and fill
 * those regions. The scratch rendering goes through the same drawing routine as the direct path,
 * so both follow the same order of shapes.
 */
#include "addins/oddments/barcode/BarCodeDotStamp.h"

#include "addins/oddments/barcode/BarCodeBarPixels.h"
#include "addins/oddments/barcode/BarCodeDiscPixels.h"
#include "addins/oddments/barcode/BarCodeHexagonPixels.h"

#include "common/QorSelectObject.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <limits>

namespace {

// Scratch images larger than this (a symbol zoomed far in) are not worth keeping.
constexpr int kMaxStampSide = 4096;
// The scratch image's colours: never painted, ink and paper.
constexpr QRgb kUntouched = 0x0000FF;
constexpr QRgb kScratchInk = 0x000000;
constexpr QRgb kScratchPaper = 0xFFFFFF;

// The logical box around every dot.
plat::Rect BoundsOf(const BarCodeDots& dots)
{
    // Starts inside out so that the first point sets all four sides. With no dots it would stay
    // inverted, which is why Make returns before calling this when both lists are empty.
    constexpr int kFar = std::numeric_limits<int>::max();
    plat::Rect box{kFar, kFar, -kFar, -kFar};
    const auto take = [&](int x, int y) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
    };
    for (const plat::Point& p : dots.hexagonCorners) take(p.x, p.y);
    for (const auto& disc : dots.discs) {
        take(disc.box.left, disc.box.top);
        take(disc.box.right, disc.box.bottom);
    }
    return box;
}

// Rows of the scratch image as runs of ink and of paper, moved to origin: one-pixel high
// bands, in the order a region is made from.
void TakeRuns(const QImage& scratch, QPoint origin, plat::Region* ink, plat::Region* paper)
{
    std::vector<QRect> inkRuns, paperRuns;
    const int width = scratch.width();
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < width;) {
            // The mask drops the unused top byte of a 32-bit pixel, so that only the colour is
            // compared with the markers.
            const QRgb colour = row[x] & 0x00FFFFFF;
            int end = x + 1;
            while (end < width && (row[end] & 0x00FFFFFF) == colour) ++end;
            // A row of two ink pixels, three paper pixels and one untouched gives an ink run at x
            // 0 of width 2 and a paper run at x 2 of width 3; the untouched pixel joins neither
            // region, so the target's background survives there.
            const QRect run(origin.x() + x, origin.y() + y, end - x, 1);
            if (colour == kScratchInk) inkRuns.push_back(run);
            else if (colour == kScratchPaper) paperRuns.push_back(run);
            x = end;
        }
    }
    const auto regionOf = [](const std::vector<QRect>& runs) {
        QRegion region;
        if (!runs.empty()) region.setRects(runs.data(), static_cast<int>(runs.size()));
        return region;
    };
    ink->SetPixels(regionOf(inkRuns));
    paper->SetPixels(regionOf(paperRuns));
}

} // namespace

// Hexagons go first, then the discs in list order, so a later disc covers what lies beneath it.
// Reordering them would change the picture.
void DrawBarCodeDots(plat::DeviceContext* dc, const BarCodeDots& dots, plat::Brush* ink, plat::Brush* paper)
{
    CQorSelectObject<plat::GdiObject> noPen(dc, plat::NULL_PEN);
    std::optional<plat::Region> hexagons;
    if (!dots.hexagonCorners.empty() && FillsImageInPlace(*dc)) {
        // A copy, because DevicePoints converts in place and the PolyPolygon fallback below still
        // needs the logical corners.
        std::vector<plat::Point> corners = dots.hexagonCorners;
        DevicePoints(*dc, corners);
        hexagons = HexagonPixels(corners.data(), corners.size() / 6, dc->GetPolyFillMode());
    }
    if (hexagons) {
        if (!hexagons->IsEmpty()) dc->FillRgn(&*hexagons, ink);
    } else if (!dots.hexagonCorners.empty()) {
        // All hexagons in one call: a MaxiCode has close to 900 of them.
        const std::vector<int> counts(dots.hexagonCorners.size() / 6, 6);
        CQorSelectObject<plat::Brush> brush(dc, ink);
        dc->PolyPolygon(dots.hexagonCorners.data(), counts.data(), static_cast<int>(counts.size()));
    }
    const bool discsInPlace = FillsImageInPlace(*dc);
    for (const auto& disc : dots.discs) {
        plat::Brush* fill = disc.paper ? paper : ink;
        // A disc over 512 device pixels on a side yields no region from DiscPixels and falls
        // through to the ellipse call.
        if (discsInPlace) {
            plat::Rect box = disc.box;
            dc->LPtoDP(&box);
            if (std::optional<plat::Region> pixels = DiscPixels(box)) {
                if (!pixels->IsEmpty()) dc->FillRgn(&*pixels, fill);
                continue;
            }
        }
        CQorSelectObject<plat::Brush> brush(dc, fill);
        dc->Ellipse(disc.box);
    }
}

void BarCodeDotStamp::Draw(plat::DeviceContext* dc, const BarCodeDotsPlace& place,
                           const std::function<BarCodeDots()>& makeDots, plat::Brush* ink, plat::Brush* paper)
{
    if (!FillsImageInPlace(*dc)) {
        DrawBarCodeDots(dc, makeDots(), ink, paper);
        return;
    }
    // The viewport origin is left out of the scale: a scroll only moves the pixels, so it must not
    // discard the stamp. The brushes' colours are not compared either, since the regions hold
    // none.
    const Scale scale{dc->GetMapMode(), dc->GetWindowOrg(), dc->GetWindowExt(), dc->GetViewportExt(),
                      dc->GetPolyFillMode()};
    if (!m_kept || !(m_kept->place == place) || !(m_kept->scale == scale)) {
        const BarCodeDots dots = makeDots();
        // A stamp is built only when the previous miss had the same place and scale. A symbol
        // painted once, or alternating between two places, therefore never pays for the scratch
        // image.
        if (!m_seen || !(m_seen->first == place) || !(m_seen->second == scale)) {
            m_kept.reset();
            m_seen.emplace(place, scale);
            DrawBarCodeDots(dc, dots, ink, paper);
            return;
        }
        m_kept = Make(*dc, place, scale, dots);
        // Too large to keep: m_seen still matches, so each later paint tries Make again and then
        // draws directly.
        if (!m_kept) {
            DrawBarCodeDots(dc, dots, ink, paper);
            return;
        }
    }
    const plat::Point org = dc->GetViewportOrg();
    // A stamp kept at origin (10, 0) and painted at (10, -40) moves by (0, -40). The new origin is
    // stored so that the next shift starts from where the regions now lie.
    if (org != m_kept->viewportOrg) {
        m_kept->ink.OffsetRgn(org.x - m_kept->viewportOrg.x, org.y - m_kept->viewportOrg.y);
        m_kept->paper.OffsetRgn(org.x - m_kept->viewportOrg.x, org.y - m_kept->viewportOrg.y);
        m_kept->viewportOrg = org;
    }
    // Ink and paper pixels are apart, so the order of the two fills does not matter.
    if (!m_kept->paper.IsEmpty()) dc->FillRgn(&m_kept->paper, paper);
    if (!m_kept->ink.IsEmpty()) dc->FillRgn(&m_kept->ink, ink);
}

std::optional<BarCodeDotStamp::Kept> BarCodeDotStamp::Make(plat::DeviceContext& dc, const BarCodeDotsPlace& place,
                                                           const Scale& scale, const BarCodeDots& dots)
{
    Kept kept{place, scale, dc.GetViewportOrg(), {}, {}};
    // A symbol without dots is kept as two empty regions, so repaints fill nothing and do not ask
    // for the dots again.
    if (dots.hexagonCorners.empty() && dots.discs.empty()) return kept;
    plat::Rect box = BoundsOf(dots);
    dc.LPtoDP(&box);
    // A pixel around for the rounding of the box's corners against the shapes'.
    box = box.Normalized();
    box = {box.left - 2, box.top - 2, box.right + 2, box.bottom + 2};
    // Checked before the image is allocated; a side of exactly 4096 pixels is still kept.
    if (box.Width() > kMaxStampSide || box.Height() > kMaxStampSide) return std::nullopt;

    QImage scratch(box.Width(), box.Height(), QImage::Format_RGB32);
    scratch.fill(kUntouched);
    {
        // The target's mapping, its viewport moved so that the box's corner is the
        // scratch image's: every corner lands the same whole number of pixels away.
        auto scratchDc = plat::DeviceContext::ForImage(&scratch);
        // Set before the extents, because GDI's fixed mapping modes do not let them be changed.
        scratchDc->SetMapMode(plat::MM_ANISOTROPIC);
        scratchDc->SetWindowOrg(scale.windowOrg);
        scratchDc->SetWindowExt(scale.windowExt);
        scratchDc->SetViewportExt(scale.viewportExt);
        // With a viewport origin of 50 and a box starting at 98, the scratch origin is -48: a
        // corner at device x 100 lands on scratch x 2, and TakeRuns adds the 98 back.
        scratchDc->SetViewportOrg(kept.viewportOrg.x - box.left, kept.viewportOrg.y - box.top);
        scratchDc->SetPolyFillMode(scale.fillMode);
        // These must be exactly the marker colours TakeRuns looks for; the caller's brushes are
        // used only when the regions are filled.
        plat::Brush scratchInk(kScratchInk);
        plat::Brush scratchPaper(kScratchPaper);
        DrawBarCodeDots(scratchDc.get(), dots, &scratchInk, &scratchPaper);
    }
    TakeRuns(scratch, QPoint(box.left, box.top), &kept.ink, &kept.paper);
    return kept;
}
