// The tracker of the extension base: exclusive-or feedback drawn straight onto the view in
// outline mode, or rendered into two client-sized bitmaps and combined with the screen by
// source-invert transfers in full mode, so that one transfer per move removes the old
// image and shows the new one.
#include "designer/model/VlxObjBaseEx.h"

#include "common/DeviceUnitsScope.h"
#include "designer/model/FeedbackPainters.h"
#include "document/api/IFileComponent.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Window.h"

namespace {

// An empty rectangle stands for no document or no view; DrawFullTracker takes it as a reason to
// leave the work to outline mode.
plat::Rect ViewClientRect(IFileComponent* document)
{
    plat::Window* view = nullptr;
    if (!document || FAILED(document->GetViewWindow(&view)) || !view) return {};
    return view->GetClientRect();
}

// dst ^= src over area, in pixels.
void InvertInto(plat::DeviceContext* dst, plat::DeviceContext* src, const plat::Rect& area)
{
    // The bitmaps are as large as the client area, so the same pixel coordinates serve for source
    // and destination.
    DeviceUnitsScope pixels(dst);
    dst->BitBlt(area.left, area.top, area.Width(), area.Height(), src, area.left, area.top, plat::SRCINVERT);
}

} // namespace

// Run at the end of each track. The next one then makes bitmaps that fit the client area of that
// moment, as existing ones are reused without a size check.
void CVlxObjBaseEx::DeleteFeedbackBitmaps()
{
    for (int i = 0; i < 2; ++i) {
        m_feedbackBitmaps[i].reset();
        m_bitmapDirty[i].SetRectEmpty();
    }
}

// The lines are exclusive-or, so a second call with the same list takes them away again. Nothing
// is drawn while the document's measure lines are off.
void CVlxObjBaseEx::DrawMeasureLines(plat::DeviceContext* dc, const VlxMeasureLineList& lines)
{
    IFileComponent* document = Document();
    if (!document || lines.items.empty() || !document->GetMeasureLine()) return;
    const plat::Rect client = ViewClientRect(document);
    // Lines start at the visible edge of the view: a vertical one runs at its x from the object up
    // to origin.y, a horizontal one at its y from origin.x to the object.
    plat::Point origin = client.TopLeft();
    document->ClientToDoc(&origin.x, &origin.y);
    for (const VlxMeasureLine& line : lines.items) {
        if (line.kind == kMeasureVertical) DrawXorGuide(document, dc, {line.x, line.y}, {line.x, origin.y});
        else DrawXorGuide(document, dc, {origin.x, line.y}, {line.x, line.y});
    }
}

// Draws without exclusive-or, because the bitmap is black beforehand and the later transfer does
// the combining.
void CVlxObjBaseEx::RenderTrackFeedback(plat::DeviceContext* dc, LONG hit, plat::Point point, plat::Rect* bounds,
                                        VlxMeasureLineList* lines)
{
    DrawFeedback(dc, hit, point.x, point.y, bounds, FALSE, lines);
}

// Leaves the bounds empty, which makes the caller treat the whole client area as drawn on.
void CVlxObjBaseEx::RenderRotateFeedback(plat::DeviceContext* dc, LONG code, plat::Point point, plat::Rect*,
                                         VlxMeasureLineList*)
{
    DrawRotateFeedbackXor(dc, code, point.x, point.y, 0, FALSE);
}

// One point shows the image, the other alone removes it, and both together replace old by new.
// FALSE is answered before anything reaches the view, so the caller can draw the same step in
// outline mode. The callers must not pass two null points.
BOOL CVlxObjBaseEx::DrawFullTracker(plat::DeviceContext* dc, LONG hit, const plat::Point* first,
                                    const plat::Point* second, FeedbackRenderer render, bool measureLines)
{
    IFileComponent* document = Document();
    const plat::Rect client = ViewClientRect(document);
    if (!document || client.IsEmpty()) return FALSE;
    plat::DeviceContext memory[2];
    for (int i = 0; i < 2; ++i) {
        if (!memory[i].CreateCompatibleDC(dc)) return FALSE;
        if (!m_feedbackBitmaps[i]) {
            auto bitmap = std::make_unique<plat::Bitmap>();
            if (!bitmap->CreateCompatibleBitmap(dc->GetSafeHdc(), client.Width(), client.Height())) return FALSE;
            m_feedbackBitmaps[i] = std::move(bitmap);
            // A new bitmap has undefined content. Marking all of it dirty has it blacked out
            // before its first use.
            m_bitmapDirty[i] = client;
        }
        memory[i].SelectObject(m_feedbackBitmaps[i].get());
    }
    // m_currentBitmap is 1 for index 0 and 0 for index 1. The current bitmap is the one whose
    // image is on the screen.
    const int current = m_currentBitmap == 1 ? 0 : 1;
    auto renderInto = [&](int index, plat::Point point, plat::Rect* bounds, VlxMeasureLineList* lines) {
        plat::DeviceContext& target = memory[index];
        const plat::Rect& dirty = m_bitmapDirty[index];
        // Clearing uses pixels, so it comes before PrepareViewDC sets up the view's mapping. Black
        // matters because exclusive-or with black changes nothing.
        if (!dirty.IsEmpty()) target.PatBlt(dirty.left, dirty.top, dirty.Width(), dirty.Height(), plat::BLACKNESS);
        DCState state;
        document->PrepareViewDC(&target, &state);
        (this->*render)(&target, hit, point, bounds, lines);
        // The mapping is undone before the bitmap serves in a transfer, which works in pixels.
        document->RestoreViewDC(&target, &state);
        if (bounds->IsEmpty()) *bounds = client;
        m_bitmapDirty[index] = *bounds;
    };
    VlxMeasureLineList newLines;
    if (first && !second) {
        plat::Rect bounds;
        renderInto(0, *first, &bounds, &newLines);
        InvertInto(dc, &memory[0], bounds);
        m_currentBitmap = 1;
        m_savedFeedbackRect = bounds;
    } else if (!first && second) {
        // The same image combined a second time cancels itself, and the screen shows its former
        // content.
        const plat::Rect saved = m_savedFeedbackRect.IsEmpty() ? client : m_savedFeedbackRect;
        InvertInto(dc, &memory[current], saved);
    } else {
        const int other = 1 - current;
        plat::Rect bounds;
        renderInto(other, *second, &bounds, &newLines);
        // The current bitmap now holds old ^ new, so one transfer turns background ^ old into
        // background ^ new. With background 0x55, old 0x0F and new 0x3C, the screen goes from 0x5A
        // through ^ 0x33 to 0x69, which is 0x55 ^ 0x3C.
        InvertInto(&memory[current], &memory[other], bounds);
        // The current bitmap received the new image as well, so its area to clear next time grows
        // by the new bounds.
        m_bitmapDirty[current] = plat::Rect::Union(m_bitmapDirty[current], bounds);
        // The transfer has to cover the old image to erase it and the new one to show it.
        const plat::Rect both = m_savedFeedbackRect.IsEmpty() ? client : plat::Rect::Union(m_savedFeedbackRect, bounds);
        InvertInto(dc, &memory[current], both);
        m_currentBitmap = other == 0 ? 1 : 0;
        m_savedFeedbackRect = bounds;
    }
    if (measureLines) {
        // Measure lines go straight onto the view. The old set is erased, the new one drawn and
        // remembered; on removal the new list is empty, so nothing remains.
        DrawMeasureLines(dc, m_measureLines);
        DrawMeasureLines(dc, newLines);
        m_measureLines = std::move(newLines);
    }
    return TRUE;
}

// Tries the bitmaps first unless outline mode is on, and falls back to direct drawing when they
// cannot be had.
void CVlxObjBaseEx::DrawTracker(plat::DeviceContext* dc, LONG hit, const plat::Point* first, const plat::Point* second)
{
    if (!dc || (!first && !second)) return;
    if (!OutlineMode() && DrawFullTracker(dc, hit, first, second, &CVlxObjBaseEx::RenderTrackFeedback, true)) return;
    VlxMeasureLineList lines;
    // Drawing at the old point again erases it, drawing at the new one shows it. Both add to one
    // list, so a single DrawMeasureLines call erases and draws the lines likewise.
    if (first) DrawFeedback(dc, hit, first->x, first->y, nullptr, TRUE, &lines);
    if (second) DrawFeedback(dc, hit, second->x, second->y, nullptr, TRUE, &lines);
    DrawMeasureLines(dc, lines);
}

// Follows DrawTracker, but a rotation has no measure lines.
void CVlxObjBaseEx::DrawRotateTracker(plat::DeviceContext* dc, LONG code, const plat::Point* first,
                                      const plat::Point* second)
{
    if (!dc || (!first && !second)) return;
    if (!OutlineMode() && DrawFullTracker(dc, code, first, second, &CVlxObjBaseEx::RenderRotateFeedback, false)) return;
    if (first) DrawRotateFeedbackXor(dc, code, first->x, first->y, 0, TRUE);
    if (second) DrawRotateFeedbackXor(dc, code, second->x, second->y, 0, TRUE);
}
