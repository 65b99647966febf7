// Painting a page in the view (the desk around it, its background, the printer's margin
// lines, its objects and its frame), printing a page with its background picture, and the
// highlight of fill-in areas.

#include "document/CVlxFileComponent.h"

#include "common/QorClipRect.h"
#include "common/QorSelectObject.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "document/api/DCState.h"
#include "document/PageBackgroundPainter.h"
#include "platform/core/LengthUnits.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/Window.h"
#include "services/image/api/IQorImage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
// How far the margin lines reach beyond the printable rectangle (units).
constexpr int64_t kMarginLineOverhang = 150;

// Every object of every visible layer in list order.
void DrawLayers(VlxLayerList& layers, plat::DeviceContext* dc, const plat::Rect& clip)
{
    // Used for printing: unlike DrawPage it passes over no object by its bounds.
    for (CVlxLayerBase* layer : layers) {
        if (!layer || !layer->GetRecord()->visible) continue;
        for (CVlxObjectBase* object : *layer->GetObjectList())
            if (object) object->Draw(dc, clip, 0, 0);
    }
}

// Holds a 64-bit result at the nearest 32-bit end instead of letting it wrap: 2147483647 + 10
// stays 2147483647.
int32_t Limited(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Insets come from documents: any value shrinks without overflowing.
plat::Rect Shrunk(const plat::Rect& rect, const int32_t insets[4])
{
    // Insets run left, top, right, bottom and point inward: (0, 0, 800, 600) with 10, 20, 30, 40
    // becomes (10, 20, 770, 560). Insets larger than the rectangle make its edges cross, so
    // callers test IsEmpty before painting.
    return {Limited(int64_t{rect.left} + insets[0]), Limited(int64_t{rect.top} + insets[1]),
            Limited(int64_t{rect.right} - insets[2]), Limited(int64_t{rect.bottom} - insets[3])};
}

// Whether the display condition hides the background in the working mode.
bool HiddenInMode(int32_t displayCondition, int16_t workingMode)
{
    // Condition 1 hides it in mode 1 and condition 2 in mode 0; other pairs show it.
    return (displayCondition == 1 && workingMode == 1) || (displayCondition == 2 && workingMode == 0);
}

int32_t UnitsOfPixels(int pixels, int pixelsPerInch)
{
    // A device that reports no resolution gives length 0 instead of a division by zero.
    if (pixelsPerInch <= 0) return 0;
    // The cast comes before the division to keep fractions: 300 pixels at 600 per inch are 0.5
    // inch, where whole numbers would give 0.
    const double units = std::trunc(static_cast<double>(pixels) / pixelsPerInch * plat::kUnitsPerInch);
    // Clamped while still a double, because converting an out-of-range double to an integer is
    // undefined.
    return static_cast<int32_t>(std::clamp<double>(units, 0, std::numeric_limits<int32_t>::max()));
}

} // namespace

// Paints what remains of the clip once the page is cut out. E_FAIL also covers the ordinary case
// that the page fills the clip and no desk shows.
HRESULT CVlxFileComponent::DrawDesk(plat::DeviceContext* dc, const plat::Rect* clip)
{
    if (!m_viewWindow || !dc) return E_FAIL;
    const plat::Rect area = clip ? *clip : m_viewWindow->GetClientRect();
    plat::Rect page;
    GetPageRect(&page);
    plat::Region clipRegion;
    plat::Region pageRegion;
    plat::Region desk;
    // CombineRgn needs a destination region that already exists, hence the empty one made for
    // desk.
    if (!clipRegion.CreateRectRgnIndirect(area) || !pageRegion.CreateRectRgnIndirect(page) ||
        !desk.CreateRectRgn(0, 0, 0, 0))
        return E_FAIL;
    desk.CombineRgn(&clipRegion, &pageRegion, plat::RGN_DIFF);
    if (desk.IsEmpty()) return E_FAIL;
    plat::Brush brush(plat::GetSysColor(plat::COLOR_APPWORKSPACE));
    dc->FillRgn(&desk, &brush);
    return S_OK;
}

// Settles on one of three grounds: white when backgrounds are off or hidden in this mode, a plain
// colour, or a picture over white. Coordinates are client pixels until PrepareViewDC is called.
HRESULT CVlxFileComponent::DrawPageBackground(plat::DeviceContext* dc, const plat::Rect* clip)
{
    if (!dc) return E_FAIL;
    if (!clip && !m_viewWindow) return E_FAIL;
    const plat::Rect clipRect = clip ? *clip : m_viewWindow->GetClientRect();
    plat::Rect pageArea;
    GetPageRect(&pageArea);
    // Leaves the left and top pixel lines to the frame, which DrawPageBorder draws exactly on
    // page.left and page.top.
    pageArea.left += 1;
    pageArea.top += 1;
    const plat::Rect area = plat::Rect::Intersect(pageArea, clipRect);
    if (area.IsEmpty()) return S_OK;
    if (!GetShowBackground()) {
        dc->FillSolidRect(area, kWhite);
        return S_OK;
    }

    CVlxPageBase* page = GetCurrentPageObject();
    if (!page) return E_FAIL;
    // The page's flag decides between the document's background and its own; PrintPageBackground
    // chooses the same way.
    const BackgroundPicture& background =
        page->GetRecord()->usesDocBackground ? m_state.background : page->Background();
    const BackgroundBlock& block = background.Block();
    if (HiddenInMode(block.displayCondition, m_state.workingMode)) {
        dc->FillSolidRect(area, kWhite);
        return S_OK;
    }
    if (block.kind != BackgroundBlock::kPicture) {
        // Palette-relative, so that a palette screen shows the nearest colour it has.
        const COLORREF colour = block.colour == BackgroundBlock::kNoColour
                                    ? 0x02FFFFFF
                                    : (static_cast<COLORREF>(block.colour) | 0x02000000);
        plat::Brush brush(colour);
        dc->FillRect(area, &brush);
        return S_OK;
    }

    // White goes down first because the picture may leave the insets bare or not be loaded at all;
    // the page then still has a ground, and the result is S_OK.
    dc->FillSolidRect(area, kWhite);
    IQorImage* image = background.Image();
    if (!image || !image->IsImageLoaded()) return S_OK;
    DCState saved;
    if (FAILED(PrepareViewDC(dc, &saved))) return S_OK;
    // Starts from the whole page rather than the clipped area, so the picture keeps its place and
    // size whichever part is repainted. The insets are taken off after DPtoLP, in logical units.
    plat::Rect pictureArea = pageArea;
    dc->DPtoLP(&pictureArea);
    pictureArea = Shrunk(pictureArea, block.insets);
    if (!pictureArea.IsEmpty()) {
        plat::Rect painted = area;
        dc->DPtoLP(&painted);
        // The picture paints in device pixels within the clip it is given, so that clip
        // also ends the last row and column of tiles at the picture area.
        plat::Rect pictureClip = pictureArea;
        // The conversion can turn top and bottom over, so the rectangle is normalized before it is
        // intersected.
        dc->LPtoDP(&pictureClip);
        pictureClip = plat::Rect::Intersect(pictureClip.Normalized(), clipRect);
        // Keep the guard inside this block: it is destroyed at the closing brace, before
        // RestoreViewDC changes the device context back.
        CQorClipRect guard(dc, pictureArea.left, pictureArea.top, pictureArea.right, pictureArea.bottom);
        PageBackgroundPainter::Draw(*image, *dc, pictureArea, block.placement, &pictureClip, &painted);
    }
    RestoreViewDC(dc, &saved);
    return S_OK;
}

// The clip is ignored; frame and shadow are drawn whole.
HRESULT CVlxFileComponent::DrawPageBorder(plat::DeviceContext* dc, const plat::Rect*)
{
    if (!m_viewWindow || !dc) return E_FAIL;
    plat::Rect page;
    GetPageRect(&page);
    plat::Pen pen(plat::PS_SOLID, 1, 0x000000);
    // Declared after the pen, so it is destroyed first, while the pen still exists.
    const CQorSelectObject selectPen(dc, &pen);
    dc->MoveTo(page.left, page.top);
    dc->LineTo(page.right, page.top);
    dc->LineTo(page.right, page.bottom);
    dc->LineTo(page.left, page.bottom);
    dc->LineTo(page.left, page.top);
    // Three more lines right of and below the frame form a shadow, set in a little at its ends.
    // For a page (0, 0, 500, 700), d = 2 runs from (502, 3) down to (502, 702), then left to (2,
    // 702).
    for (int d = 1; d <= 3; ++d) {
        dc->MoveTo(page.right + d, page.top + 3);
        dc->LineTo(page.right + d, page.bottom + d);
        dc->LineTo(page.left + 2, page.bottom + d);
    }
    return S_OK;
}

HRESULT CVlxFileComponent::DrawPrinterMargins(plat::DeviceContext* dc, const plat::Rect* clip)
{
    // Nothing is drawn in either case, but the option being off gives E_FAIL and working mode 1
    // gives S_OK.
    if (!GetShowMargins()) return E_FAIL;
    if (m_state.workingMode == 1) return S_OK;
    if (!dc) return E_FAIL;
    if (!clip && !m_viewWindow) return E_FAIL;
    const plat::Rect clipRect = clip ? *clip : m_viewWindow->GetClientRect();

    LONG width = 0;
    LONG height = 0;
    GetPageSize(&width, &height);
    // Order is left, top, right, bottom, the last two measured inward from the far edges. With
    // width 2100 and a right margin of 50 the line stands at 2050, and reach extends to 2200
    // before it is cut to the page.
    const auto& margins = m_state.printerMargins;
    // Computed wide: the page and its margins may lie near the ends of the 32-bit range.
    const int64_t left = margins[0];
    const int64_t top = margins[1];
    const int64_t right = int64_t{width} - margins[2];
    const int64_t bottom = int64_t{height} - margins[3];
    plat::Rect printable(Limited(left), Limited(top), Limited(right), Limited(bottom));
    plat::Rect reach(Limited(left - kMarginLineOverhang), Limited(top - kMarginLineOverhang),
                     Limited(right + kMarginLineOverhang), Limited(bottom + kMarginLineOverhang));
    // Both rectangles are turned from document units into client pixels in place, corner by
    // corner.
    for (plat::Rect* rect : {&printable, &reach}) {
        DocToClient(&rect->left, &rect->top);
        DocToClient(&rect->right, &rect->bottom);
    }
    plat::Rect page;
    GetPageRect(&page);
    // Keeps the overhang from running out onto the desk.
    reach = plat::Rect::Intersect(reach, page);

    const COLORREF colour = dc->GetDeviceCaps(plat::BITSPIXEL) <= 8 ? 0xC0C0C0 : 0xE0E0E0;
    plat::Pen pen(plat::PS_SOLID, 1, colour);
    const CQorSelectObject selectPen(dc, &pen);
    // A line outside the clip is skipped; the others are shortened to the part within both the
    // clip and reach.
    for (const int32_t y : {printable.top, printable.bottom}) {
        if (clipRect.top > y || y > clipRect.bottom) continue;
        dc->MoveTo(std::max(clipRect.left, reach.left), y);
        dc->LineTo(std::min(reach.right, clipRect.right), y);
    }
    for (const int32_t x : {printable.left, printable.right}) {
        if (clipRect.left > x || x > clipRect.right) continue;
        dc->MoveTo(x, std::max(clipRect.top, reach.top));
        dc->LineTo(x, std::min(reach.bottom, clipRect.bottom));
    }
    return S_OK;
}

HRESULT CVlxFileComponent::DrawPage(plat::DeviceContext* dc, const plat::Rect* clip)
{
    if (m_state.pages.empty()) return E_FAIL;
    VlxLayerList* layers = nullptr;
    if (FAILED(GetLayerList(&layers, -1)) || !layers || layers->empty()) return E_FAIL;
    // Objects are asked for their repaint area; without a clip there is none to test.
    if (!dc || !clip) return E_FAIL;
    // A view shows part of a page: the objects outside it are passed over by their kept
    // bounds.
    for (CVlxLayerBase* layer : *layers) {
        // A hidden layer is skipped before its kept bounds are consulted.
        if (!layer || !layer->GetRecord()->visible) continue;
        layer->CullBounds().ForEachReaching(*layer->GetObjectList(), SelfUnknown(), m_objectBoundsEpoch,
                                            m_state.workingMode, *clip, [&](CVlxObjectBase* object) {
                                                if (object) object->Draw(dc, *clip, 0, 0);
                                            });
    }
    return S_OK;
}

HRESULT CVlxFileComponent::PrintPage(plat::DeviceContext* dc, LONG page)
{
    // An index outside the list would otherwise print the current page in its place.
    if (!dc || page < 0 || page >= static_cast<LONG>(m_state.pages.size())) return E_FAIL;
    // The result is ignored on purpose of order: the background lies under the objects, and a page
    // whose picture fails still prints them.
    PrintPageBackground(dc, page);
    DCState saved;
    PreparePrintDC(dc, &saved);
    VlxLayerList* layers = nullptr;
    // The device context is already prepared here, so this exit has to restore it too.
    if (FAILED(GetLayerList(&layers, page)) || !layers || layers->empty()) {
        RestorePrintDC(dc, &saved);
        return E_FAIL;
    }
    // Paper has no repaint area, so the objects receive one fixed, wide rectangle as their clip.
    DrawLayers(*layers, dc, plat::Rect(-32767, -32767, 32767, 32767));
    RestorePrintDC(dc, &saved);
    return S_OK;
}

// Neither the show-background option nor the display condition is asked here: the block's print
// flag alone decides whether a picture prints.
HRESULT CVlxFileComponent::PrintPageBackground(plat::DeviceContext* dc, LONG page)
{
    if (!dc) return E_FAIL;
    // The sheet is measured from the device, not taken from the document's paper size.
    const int32_t physicalWidth =
        UnitsOfPixels(dc->GetDeviceCaps(plat::PHYSICALWIDTH), dc->GetDeviceCaps(plat::LOGPIXELSX));
    const int32_t physicalHeight =
        UnitsOfPixels(dc->GetDeviceCaps(plat::PHYSICALHEIGHT), dc->GetDeviceCaps(plat::LOGPIXELSY));
    if (page < 0 || page >= static_cast<LONG>(m_state.pages.size())) return E_FAIL;
    CVlxPageBase* target = m_state.pages[static_cast<size_t>(page)];
    if (!target) return E_FAIL;
    BackgroundPicture& background = target->GetRecord()->usesDocBackground ? m_state.background : target->Background();
    // A copy, not a reference, because remaking the picture below passes this block back into the
    // background it came from.
    const BackgroundBlock block = background.Block();
    // Colour backgrounds never reach the paper.
    if (block.kind != BackgroundBlock::kPicture || block.printFlag == 0) return S_OK;
    if (!background.Image()) {
        // Another attempt at making the picture object (it may have failed when loaded).
        if (block.embedded) background.SetFromStored(block, background.PictureBytes());
        else background.SetFromCaller(block);
    }
    IQorImage* image = background.Image();
    if (!image) return E_FAIL;

    DCState saved;
    // This pair differs from the PreparePrintDC and RestorePrintDC of PrintPage; each prepare
    // needs its own restore.
    PreparePrinterDC(dc, &saved);
    const plat::Rect pictureArea = Shrunk(plat::Rect(0, 0, physicalWidth, physicalHeight), block.insets);
    if (!pictureArea.IsEmpty())
        PageBackgroundPainter::Draw(*image, *dc, pictureArea, block.placement, nullptr, nullptr);
    RestorePrinterDC(dc, &saved);
    return S_OK;
}

// The four distances point inward from the object's edges: (100, 100, 300, 200) with 5 on each
// side fills (105, 105, 295, 195). Printing, missing arguments and an empty result all return S_OK
// without painting.
HRESULT CVlxFileComponent::FillHighlightRect(plat::DeviceContext* dc, const plat::Rect* objectRect, int left, int top,
                                             int right, int bottom, const plat::Rect* clip)
{
    if (!dc || !objectRect || dc->IsPrinting()) return S_OK;
    plat::Rect area(objectRect->left + left, objectRect->top + top, objectRect->right - right,
                    objectRect->bottom - bottom);
    if (area.IsEmpty()) return S_OK;
    if (clip) {
        area = plat::Rect::Intersect(area, *clip);
        if (area.IsEmpty()) return S_OK;
    }
    // Must come before the mapping is changed below, as it relies on the caller's mapping.
    // Normalizing follows because an upward y axis swaps top and bottom.
    dc->LPtoDP(&area);
    area.Normalize();
    COLORREF colour = 0;
    GetHighlightColor(&colour);
    // With MM_TEXT and both origins at 0, logical units equal device pixels, so the converted
    // rectangle fits. RestoreDC then gives the caller its mapping back.
    const int level = dc->SaveDC();
    dc->SetMapMode(plat::MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    dc->FillSolidRect(area, colour);
    dc->RestoreDC(level);
    return S_OK;
}
