/*
 * Gives an image object its property page and a picture-like move feedback on top of the
 * rectangle's behaviour. BeginTrack prepares m_picture once when a move starts, and each
 * DrawMoveOutline call then paints that copy at the shifted position, so the stored bytes are not
 * loaded again while dragging. Whenever the picture is absent or unsuitable, drawing falls back to
 * the rectangle's outline.
 */
#include "designer/model/VlxImageObjEx.h"

#include "common/ComponentCreation.h"
#include "common/DeviceUnitsScope.h"
#include "common/QorClipRect.h"
#include "common/QorSelectObject.h"
#include "designer/model/FeedbackPainters.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/PageAppliers.h"
#include "objects/api/IImageObject.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>

VLX_IMPLEMENT_SERIAL(CVlxImageObjEx, &CVlxRectObjEx::ClassRecord(), 1)

BOOL CVlxImageObjEx::UsesPageSet(const VlxPageEntry* entry, BOOL single)
{
    if (!entry || entry->group == 1) return FALSE;
    if (entry->page == kPageImage) return TRUE;
    return CVlxRectObjEx::UsesPageSet(entry, single);
}

LONG CVlxImageObjEx::ApplyPages(CVlxPropertySheet* sheet, BOOL single)
{
    ApplyImagePage(sheet, m_object);
    CVlxRectObjEx::ApplyPages(sheet, single);
    return 1;
}

void CVlxImageObjEx::PrepareFeedbackPicture()
{
    const auto image = QueryObjectInterface<IImageObject>(m_object, IID_IImageObject);
    void* bytes = nullptr;
    LONG size = 0;
    // A failed call, a null pointer and an empty size all end without a picture, and
    // DrawMoveOutline reads the null m_picture as the order to draw a plain rectangle.
    if (!image || FAILED(image->GetImageBytes(&bytes, &size)) || !bytes || size <= 0) {
        plat::TaskMemFree(bytes);
        m_picture.Reset();
        return;
    }
    if (!m_picture) CreateImageComponent(m_picture.Put());
    const bool loaded = m_picture && SUCCEEDED(m_picture->LoadImageMemory(bytes, size));
    // The bytes are task memory owned by this method, so they are freed whether or not loading
    // succeeded.
    plat::TaskMemFree(bytes);
    if (!loaded) {
        m_picture.Reset();
        return;
    }
    m_picture->ChangeBrightness(200);
    m_picture->ApplyEffect();
}

void CVlxImageObjEx::BeginTrack(plat::DeviceContext* dc, LONG hit)
{
    // Only a whole move (hit 0) uses the picture, so a resize skips the loading.
    if (dc && hit == 0 && !OutlineMode() && dc->GetDeviceCaps(plat::BITSPIXEL) > 8) PrepareFeedbackPicture();
    CVlxRectObjEx::BeginTrack(dc, hit);
}

void CVlxImageObjEx::DrawMoveOutline(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                                     VlxMeasureLineList* lines)
{
    const auto style = QueryObjectInterface<IRectStyle>(m_object, IID_IRectStyle);
    if (!m_picture || OutlineMode() || xorPen || !dc || !style || m_object->IsTableCellField()) {
        CVlxRectObjEx::DrawMoveOutline(dc, dx, dy, bounds, xorPen, lines);
        return;
    }
    const RectData data = MovedRectData(style.Get(), dx, dy);
    plat::Rect moved(data.rect.left, data.rect.top, data.rect.right, data.rect.bottom);
    moved.Normalize();
    // The background goes down first without its border, then the picture, then the border with an
    // empty fill. A filled border pass would cover the picture again.
    RectData area = data;
    area.line.dashStyle = kDashNone;
    DrawMoveFeedback(dc, area, false, false);
    {
        // The clip lasts for this block only, because the border drawn next may reach outside the
        // rectangle.
        const CQorClipRect clip(dc, moved.left, moved.top, moved.right, moved.bottom);
        int16_t fit = QOR_FIT_STRETCH;
        if (const auto image = QueryObjectInterface<IImageObject>(m_object, IID_IImageObject))
            image->GetImageStyle(&fit);
        m_picture->DrawImage(dc, nullptr, &moved, nullptr, fit, 0, nullptr);
    }
    if (data.line.dashStyle != kDashNone) {
        RectData border = data;
        border.fill = FillBlock{};
        DrawMoveFeedback(dc, border, false, false);
    }
    // Sides without a border still show, so the picture's frame is whole.
    plat::Rect device = moved;
    dc->LPtoDP(&device);
    device.Normalize();
    // Right and bottom lie just outside the rectangle, so the last pixel inside is one less: a
    // device width of 0 to 100 is framed from 0 to 99.
    const plat::Point corners[4] = {{device.left, device.top},
                                    {device.right - 1, device.top},
                                    {device.right - 1, device.bottom - 1},
                                    {device.left, device.bottom - 1}};
    struct Side {
        uint32_t bit;
        int from;
        int to;
    };
    // A bit in drawn marks a side the border pass has covered. With sides 5 (1 and 4), left and
    // top are skipped and right and bottom get the thin line; with no dash style all four do.
    const uint32_t drawn = data.line.dashStyle == kDashNone ? 0 : data.rect.sides;
    const Side sides[] = {{1, 0, 3}, {2, 1, 2}, {4, 0, 1}, {8, 3, 2}};
    DeviceUnitsScope pixels(dc);
    plat::Pen pen;
    pen.CreatePen(plat::PS_SOLID, 1, FeedbackColour(dc, data.line.colour));
    // Declared after the pen, so it is destroyed first and the pen is no longer selected when it
    // is deleted.
    CQorSelectObject<plat::Pen> selectPen(dc, &pen);
    for (const Side& side : sides) {
        if (drawn & side.bit) continue;
        dc->MoveTo(corners[side.from]);
        dc->LineTo(corners[side.to]);
        // LineTo leaves out its end point, so the last pixel is set by hand.
        dc->SetPixel(corners[side.to].x, corners[side.to].y, FeedbackColour(dc, data.line.colour));
    }
    // The margin is at least 40: a width of 20 gives 40, a width of 100 gives 51.
    if (bounds) UniteBounds(bounds, FeedbackBounds(Document(), moved, std::max<LONG>(data.line.width / 2 + 1, 40)));
    AddRectMeasureLines(lines, moved);
}
