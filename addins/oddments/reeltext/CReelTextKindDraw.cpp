// Drawing the rotated text: the box itself, its shadow and the images shown while it is
// dragged, resized or turned.
#include "addins/oddments/reeltext/CReelTextKind.h"

#include "addins/oddments/pages/CReelTextEditWnd.h"
#include "addins/oddments/reeltext/ReelTextPainter.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cmath>

namespace {

// Stands in for the clip when the caller passes none.
constexpr plat::Rect kReelDefaultClip{-30000, -30000, 30000, 30000};
constexpr uint32_t kReelFeedbackGrey = 0x808080;
constexpr int32_t kReelDottedStyle = 2;

// Moves each of the three colour bytes the given fraction of the way to 256, cuts off the decimals
// and caps at 255. A byte of 128 at 0.6 gives 204.8, so 204; the cap matters at fraction 1, where
// the sum reaches 256. Bits above the lower 24 are lost, which is why callers test for
// kNoBackground first.
uint32_t MixTowardsWhite(uint32_t colour, double fraction)
{
    uint32_t mixed = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t b = (colour >> shift) & 0xFF;
        mixed |= std::min<uint32_t>(255, static_cast<uint32_t>(std::trunc(b + (256 - b) * fraction))) << shift;
    }
    return mixed;
}

bool DeepColour(plat::DeviceContext* dc) { return dc->GetDeviceCaps(plat::BITSPIXEL) > 8; }

// A colour lightened 60% towards white (grey on 8-bit devices), inverted for the XOR pen.
uint32_t FeedbackColour(plat::DeviceContext* dc, uint32_t colour)
{
    // Black becomes 0x999999 and, inverted, 0x666666; XORed onto white paper that shows as
    // 0x999999 again, the lightened colour that was wanted.
    return (DeepColour(dc) ? MixTowardsWhite(colour, 0.6) : kReelFeedbackGrey) ^ 0xFFFFFF;
}

// Pales the colours by three quarters for fill-out mode. The shadow passes withText false and
// keeps its text colour.
void MixFillOut(ReelTextAttributes& record, bool withText)
{
    record.line.colour = MixTowardsWhite(record.line.colour, 0.75);
    if (withText) record.format.textColour = MixTowardsWhite(record.format.textColour, 0.75);
    if (record.fill.background != kNoBackground)
        record.fill.background = static_cast<int32_t>(MixTowardsWhite(record.fill.background, 0.75));
    record.fill.foreground = MixTowardsWhite(record.fill.foreground, 0.75);
}

// Gives a box without a border a thin dotted one, so that its outline can be followed while it is
// dragged.
void NoBorderToDotted(plat::DeviceContext* dc, ReelTextAttributes& record)
{
    if (record.line.dashStyle != kDashNone) return;
    record.line.dashStyle = kReelDottedStyle;
    record.line.width = 0;
    record.line.colour = FeedbackColour(dc, kReelFeedbackGrey);
}

} // namespace

void CReelTextKind::DrawBox(plat::DeviceContext* dc, const ReelTextAttributes& record, const std::string& text,
                            const ReelTextBox& points)
{
    // The display lines depend on the font height, so a changed height lays them out anew before
    // drawing. Callers skip this by setting the height below 1, as the shadow and the quick-edit
    // images do. An open editor also prevents it, since a refresh would destroy its window.
    if (record.font.lfHeight >= 1) {
        const int32_t height = ReelFontHeight(record);
        const bool refresh = height != m_lastFontHeight && !m_editor->GetSafeHwnd();
        // Recorded first: the refresh ends the view's editing, which may paint the view
        // again, and that paint must find the lines current rather than refresh them anew.
        m_lastFontHeight = height;
        if (refresh) RefreshLines();
    }
    const TextFormat format = HostTextFormat();
    ReelTextDrawing drawing;
    drawing.record = record;
    drawing.text = text;
    drawing.points = points;
    // Only a pointer to the lines is handed over, so they must not change until DrawReelText
    // returns.
    drawing.lines = &m_lines;
    drawing.fitText = m_fitText != 0;
    drawing.multiLine = format.multiLine;
    drawing.lineSpacing = format.lineSpacing;
    drawing.patternPainter = m_document ? m_document->GetImageComponent() : nullptr;
    DrawReelText(dc, drawing);
}

// Returns E_FAIL both for a missing device and when there is nothing to paint: when printing in
// fill-out mode, or when the shifted box lies outside the clip.
HRESULT CReelTextKind::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    const int16_t mode = WorkingMode();
    const bool fillOut = mode == 1 && m_document && m_document->GetFillOutMode();
    if (dc->IsPrinting() && fillOut) return E_FAIL;
    plat::Rect repaint;
    GetInvalidateRect(&repaint);
    if (!repaint.Offsetted(dx, dy).Intersects(clip ? *clip : kReelDefaultClip)) return E_FAIL;
    std::string text;
    ReelTextAttributes record = TextAttributes(&text);
    if (fillOut) MixFillOut(record, true);
    // Quick view swaps the border for a solid black one of width 0 and keeps only the width index.
    if (mode == 0 && m_document && m_document->GetQuickView()) record.line = {0, kDashSolid, 0, record.line.widthIndex};
    ReelTextBox points = m_corners;
    OffsetReelBox(points, dx, dy);
    DrawBox(dc, record, text, points);
    return S_OK;
}

// Paints the box a second time, blackened and shifted by the host's shadow offset, and fails when
// there is no host component to ask for it.
HRESULT CReelTextKind::DrawShadow(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    auto component = HostComponent();
    if (!dc || !component) return E_FAIL;
    // A negative offset is raised to 0 before the cast, which would otherwise turn it into a huge
    // index.
    const int w = LineWidthFromIndex(static_cast<unsigned>(std::max<int16_t>(component->GetShadowOffset(), 0)));
    plat::Point shift;
    // The four styles are the four diagonals: with a width of 40, style 2 shifts by (40, 40) and
    // style 4 by (40, -40).
    switch (component->GetShadowStyle()) {
    case 1: shift = {-w, w}; break;
    case 2: shift = {w, w}; break;
    case 3: shift = {-w, -w}; break;
    case 4: shift = {w, -w}; break;
    default: break;
    }
    plat::Rect repaint;
    GetInvalidateRect(&repaint);
    if (!repaint.Offsetted(dx + shift.x, dy + shift.y).Intersects(clip ? *clip : kReelDefaultClip)) return E_FAIL;
    std::string text;
    ReelTextAttributes record = TextAttributes(&text);
    record.line.colour = 0;
    record.fill.foreground = 0;
    // A missing background must stay missing, or the shadow would fill a box that is itself
    // unfilled.
    if (record.fill.background != kNoBackground) record.fill.background = 0;
    record.font.lfHeight = -1;
    const int16_t mode = WorkingMode();
    // Comes after the blackening, so in fill-out mode the black turns into 0xC0C0C0 instead of the
    // object's own colours being paled.
    if (!dc->IsPrinting() && mode == 1 && m_document && m_document->GetFillOutMode()) MixFillOut(record, false);
    ReelTextBox points = m_corners;
    OffsetReelBox(points, dx + shift.x, dy + shift.y);
    DrawBox(dc, record, text, points);
    return S_OK;
}

// Prepares a record for drag images. With textTwice the text colour goes through FeedbackColour
// again, so on deep devices black text becomes 0x666666 and then 0x3D3D3D.
void CReelTextKind::SetFeedbackColours(plat::DeviceContext* dc, ReelTextAttributes& record, bool textTwice) const
{
    record.line.colour = FeedbackColour(dc, record.line.colour);
    record.format.textColour = FeedbackColour(dc, record.format.textColour);
    if (DeepColour(dc)) {
        record.fill.foreground = FeedbackColour(dc, record.fill.foreground);
        if (record.fill.background != kNoBackground)
            record.fill.background = static_cast<int32_t>(FeedbackColour(dc, record.fill.background));
    } else {
        record.fill.foreground = kReelFeedbackGrey;
        if (record.fill.background != kNoBackground) record.fill.background = 0;
    }
    // Quick edit reduces the image to a plain grey outline. Its solid line is set before
    // NoBorderToDotted runs, so a borderless box gets no dots here, and the zero font height keeps
    // DrawBox from refreshing the lines.
    if (m_document && m_document->GetQuickEdit()) {
        record.line = {0, kDashSolid, kReelFeedbackGrey, record.line.widthIndex};
        record.fill.pattern = -1;
        record.font.lfHeight = 0;
    }
    NoBorderToDotted(dc, record);
    if (textTwice) record.format.textColour = FeedbackColour(dc, record.format.textColour);
}

plat::Rect CReelTextKind::FeedbackUpdateRect(const ReelTextBox& points, int borderWidth) const
{
    plat::Rect bounds = ReelBoxBounds(points);
    const int grow = std::max(borderWidth, 80);
    bounds.Inflate(grow, grow);
    // The corners are converted one by one and may come out swapped, hence the normalising before
    // the last pixel is added. With no document the result stays in document units.
    if (m_document) {
        m_document->DocToClient(&bounds.left, &bounds.top);
        m_document->DocToClient(&bounds.right, &bounds.bottom);
    }
    bounds.Normalize();
    bounds.Inflate(1, 1);
    return bounds;
}

HRESULT CReelTextKind::DrawMoveImage(plat::DeviceContext* dc, LONG dx, LONG dy, BOOL xorMode, plat::Rect* updateRect,
                                     RulerMark** marks, LONG* markCount)
{
    if (!dc) return E_FAIL;
    std::string text;
    ReelTextAttributes record = TextAttributes(&text);
    // Read before SetFeedbackColours, which may set the width to 0; the update rectangle has to
    // cover the real border.
    const int borderWidth = record.line.width;
    SetFeedbackColours(dc, record, true);
    ReelTextBox points = m_corners;
    OffsetReelBox(points, dx, dy);
    // Under XOR, drawing the same image twice restores the view, and the background colour 0
    // leaves the pixels beneath it as they are.
    const int oldRop = xorMode ? dc->SetROP2(plat::R2_XORPEN) : 0;
    const COLORREF oldBack = dc->SetBkColor(0);
    DrawBox(dc, record, text, points);
    dc->SetBkColor(oldBack);
    if (xorMode) dc->SetROP2(oldRop);
    const bool quickEdit = m_document && m_document->GetQuickEdit();
    // The area is added to what the caller already holds, so old and new images can share one
    // rectangle.
    if (!quickEdit && updateRect) *updateRect = plat::Rect::Union(*updateRect, FeedbackUpdateRect(points, borderWidth));
    if (marks && markCount) {
        // Both marks sit at corner 0. The array is not freed here but passes to the caller; if the
        // allocation fails the caller gets null and a count of 0.
        auto* made = static_cast<RulerMark*>(plat::TaskMemAlloc(2 * sizeof(RulerMark)));
        if (made) {
            made[0] = {1, points[0].x, points[0].y};
            made[1] = {0, points[0].x, points[0].y};
        }
        *marks = made;
        *markCount = made ? 2 : 0;
    }
    return S_OK;
}

// Handles 100 to 107 stand for box points 0 to 7. The resize is done on a copy, so the object
// keeps its size, and the raster mode is left as the caller set it.
HRESULT CReelTextKind::DrawTrackImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect,
                                      RulerMark**, LONG*)
{
    if (!dc || handle < 100 || handle > 107) return E_FAIL;
    std::string text;
    ReelTextAttributes record = TextAttributes(&text);
    const int borderWidth = record.line.width;
    SetFeedbackColours(dc, record, true);
    ReelTextBox points = m_corners;
    ResizeReelBox(points, x, y, handle - 100, m_angle);
    const COLORREF oldBack = dc->SetBkColor(0);
    DrawBox(dc, record, text, points);
    dc->SetBkColor(oldBack);
    const bool quickEdit = m_document && m_document->GetQuickEdit();
    if (!quickEdit && updateRect) *updateRect = plat::Rect::Union(*updateRect, FeedbackUpdateRect(points, borderWidth));
    return S_OK;
}

HRESULT CReelTextKind::DrawRotateImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect)
{
    if (!dc || (handle != 100 && handle != 101)) return E_FAIL;
    std::string text;
    ReelTextAttributes record = TextAttributes(&text);
    const int borderWidth = record.line.width;
    ReelTextBox points = m_corners;
    // Turns only the copy. The returned angle goes into the record so that the text is drawn at
    // the same slant as the turned box.
    record.angle = RotateReelBoxByHandle(points, handle, x, y);
    if (m_document && m_document->GetQuickEdit()) {
        plat::Pen pen(plat::PS_SOLID, 0, 0xC0C0C0);
        plat::Pen* oldPen = dc->SelectObject(&pen);
        // NOT XOR with light grey draws 0xC0C0C0 on white, and a second pass removes it. The fifth
        // point repeats the first to close the outline.
        const int oldRop = dc->SetROP2(plat::R2_NOTXORPEN);
        const plat::Point outline[5] = {points[0], points[1], points[2], points[3], points[0]};
        dc->Polyline(outline, 5);
        dc->SetROP2(oldRop);
        // The pen is a local of this block, so the old one must be selected back before it goes.
        dc->SelectObject(oldPen);
        return S_OK;
    }
    SetFeedbackColours(dc, record, false);
    const COLORREF oldBack = dc->SetBkColor(0);
    DrawBox(dc, record, text, points);
    dc->SetBkColor(oldBack);
    if (updateRect) *updateRect = plat::Rect::Union(*updateRect, FeedbackUpdateRect(points, borderWidth));
    return S_OK;
}
