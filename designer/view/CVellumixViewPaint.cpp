// Painting of the form view: the page, its grid and guides, the selection's marks and the
// fill-order badges, rendered into the back buffer that the widget shows; palette
// realisation.
#include "designer/view/CVellumixView.h"

#include "common/QorClipRect.h"
#include "designer/model/DesignerHost.h"
#include "designer/view/CSelection.h"
#include "designer/view/DesignTool.h"
#include "designer/view/ViewGrid.h"
#include "document/api/DCState.h"
#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/WindowApi.h"
#include "services/image/api/IQorImage.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The guide colour when no application holds the option.
constexpr COLORREF kDefaultGuideColour = 0xFF8040;
// A guide is three one-pixel dots every seven pixels: at 0, 2 and 4.
constexpr int kGuideStep = 7;

COLORREF GuideColour() { return GetDesignerHost() ? GetDesignerHost()->GuideLineColour() : kDefaultGuideColour; }

} // namespace

// Brings the back buffer up to date for the update area, then copies that area to the widget.
// BackBufferDC fills m_feedbackShown only for the length of its own repaint, so an ordinary paint
// has nothing to subtract and renders its whole area. The + 1 turns QRect's inclusive edges into
// exclusive ones: left 10 and width 5 give right() 14, passed on as 15.
void CVellumixView::OnPaint(QPainter& painter, const plat::Rect& update)
{
    const plat::Rect client = GetClientRect();
    const QRect area(update.left, update.top, update.Width(), update.Height());
    if (m_backBuffer.width() != client.Width() || m_backBuffer.height() != client.Height()) {
        RenderInto(client);
    } else {
        // Feedback just drawn is shown as the buffer holds it; the rest renders the page again.
        for (const QRect& stale : QRegion(area) - m_feedbackShown)
            RenderInto({stale.left(), stale.top(), stale.right() + 1, stale.bottom() + 1});
    }
    if (!m_backBuffer.isNull()) painter.drawImage(area.topLeft(), m_backBuffer, area);
}

// Renders one rectangle into the buffer, clipped so that the pixels around it stay as they are. A
// buffer of the wrong size is replaced by a white one, of which only the rectangle is then drawn;
// a caller that finds the size changed therefore has to pass the whole client area.
void CVellumixView::RenderInto(const plat::Rect& update)
{
    const plat::Rect client = GetClientRect();
    if (client.Width() <= 0 || client.Height() <= 0) return;
    if (m_backBuffer.width() != client.Width() || m_backBuffer.height() != client.Height()) {
        m_backBuffer = QImage(client.Width(), client.Height(), QImage::Format_RGB32);
        m_backBuffer.fill(0xFFFFFFFF);
    }
    auto dc = plat::DeviceContext::ForImage(&m_backBuffer);
    dc->IntersectClipRect(update);
    PaintView(dc.get(), &update);
    // A stale area is dropped only when this render covered all of it. With stale marks spanning 0
    // to 50 and an update of 0 to 30, the union is 0 to 50 and differs from the update, so the
    // area stays recorded.
    if (plat::Rect::Union(update, m_staleMarks) == update) m_staleMarks = plat::Rect();
    if (plat::Rect::Union(update, m_staleObjects) == update) m_staleObjects = plat::Rect();
}

// While a batch is open, areas are joined into one bounding rectangle that EndInvalidationBatch
// hands over; otherwise the window is invalidated at once.
void CVellumixView::InvalidateArea(const plat::Rect& area)
{
    const plat::Rect r = area.Normalized();
    if (m_invalidationBatches == 0) {
        plat::InvalidateRect(GetSafeHwnd(), &r, TRUE);
        return;
    }
    m_batchedArea = plat::Rect::Union(m_batchedArea, r);
}

void CVellumixView::EndInvalidationBatch()
{
    // The order of the tests matters: a call without an open batch returns before the counter is
    // lowered. With two batches open, the first call takes the counter from 2 to 1 and returns;
    // the second reaches 0 and goes on.
    if (m_invalidationBatches == 0 || --m_invalidationBatches > 0 || m_batchedArea.IsEmpty()) return;
    plat::InvalidateRect(GetSafeHwnd(), &m_batchedArea, TRUE);
    m_batchedArea = plat::Rect();
}

// Invalidates at once, even inside a batch. The record in m_staleMarks lets a repeated call return
// early and makes GetClientDC render the area before new feedback is drawn; RenderInto clears it,
// so later calls invalidate again.
void CVellumixView::InvalidateMarks(const plat::Rect& area)
{
    const plat::Rect visible = plat::Rect::Intersect(area.Normalized(), GetClientRect());
    if (visible.IsEmpty() || !GetSafeHwnd()) return;
    // Areas already waiting cost nothing more; the buffer and screen follow in one render.
    if (plat::Rect::Union(m_staleMarks, visible) == m_staleMarks) return;
    m_staleMarks = plat::Rect::Union(m_staleMarks, visible);
    plat::InvalidateRect(GetSafeHwnd(), &visible, TRUE);
}

void CVellumixView::InvalidateChanged(const plat::Rect& area)
{
    const plat::Rect visible = plat::Rect::Intersect(area.Normalized(), GetClientRect());
    if (visible.IsEmpty() || !GetSafeHwnd()) return;
    m_staleObjects = plat::Rect::Union(m_staleObjects, visible);
    plat::InvalidateRect(GetSafeHwnd(), &visible, TRUE);
}

// The reference is to the view's own buffer, whose pixels change with the next render, so a caller
// that wants to keep them has to copy the image.
const QImage& CVellumixView::RenderBackBuffer()
{
    RenderInto(GetClientRect());
    m_hiddenFeedback = false;
    return m_backBuffer;
}

namespace {

// A context on the view's back buffer that shows what it drew when it goes: one immediate
// repaint of the touched area, copied from the buffer as it is. Showing it at once keeps
// feedback apart from later invalidations, which render the page again.
class BackBufferDC : public plat::DeviceContext {
public:
    BackBufferDC(QImage* buffer, QWidget* widget, QRegion* shown)
        : m_raw(plat::GdiContext::ForImage(buffer)), m_widget(widget), m_shown(shown)
    {
        Attach(m_raw.get());
        // The bounds of what was drawn: a region of thousands of handle squares costs more
        // than repainting the rectangle around them.
        m_raw->SetDamageCallback([this](const plat::Rect& damage) {
            m_damage |= QRect(damage.left, damage.top, damage.Width(), damage.Height());
        });
    }
    ~BackBufferDC() override
    {
        // The image context is released before the repaint, because OnPaint reads the same image.
        // repaint() paints before it returns, so m_shown holds the damage just while OnPaint needs
        // it. With a hidden widget the drawing simply stays in the buffer.
        Detach();
        m_raw.reset();
        if (!m_widget || !m_widget->isVisible() || m_damage.isEmpty()) return;
        *m_shown = m_damage;
        m_widget->repaint(m_damage);
        *m_shown = QRegion();
    }

private:
    std::unique_ptr<plat::GdiContext> m_raw;
    QWidget* m_widget;
    QRegion* m_shown;
    QRect m_damage;
};

} // namespace

// Returns null when the view has no window or no client area, so callers have to test the result.
// Feedback reaches the screen only when the caller lets the context go.
std::unique_ptr<plat::DeviceContext> CVellumixView::GetClientDC()
{
    const plat::Rect client = GetClientRect();
    if (!GetSafeHwnd() || client.Width() <= 0 || client.Height() <= 0) return nullptr;
    if (!GetWidget()->isVisible()) {
        // A hidden view shows nothing of its feedback: rendering what changed would be wasted
        // on every step of a track. The paint that shows the view renders it all.
        if (m_backBuffer.width() != client.Width() || m_backBuffer.height() != client.Height()) RenderBackBuffer();
        else m_hiddenFeedback = true;
    } else if (m_hiddenFeedback || m_backBuffer.width() != client.Width() || m_backBuffer.height() != client.Height()) {
        RenderBackBuffer();
        m_hiddenFeedback = false;
    } else {
        // The context's repaint copies the buffer as it is, so areas still waiting for a paint are
        // rendered now; otherwise outdated pixels would be shown around the feedback.
        const plat::Rect stale = plat::Rect::Union(m_staleMarks, m_staleObjects);
        if (!stale.IsEmpty()) RenderInto(stale);
    }
    return std::make_unique<BackBufferDC>(&m_backBuffer, GetWidget(), &m_feedbackShown);
}

// Paints from back to front. The grid and guides come before DrawPage, so that what the page draws
// lies over them. A null update stands for the whole client area.
void CVellumixView::PaintView(plat::DeviceContext* dc, const plat::Rect* update)
{
    const plat::Rect client = GetClientRect();
    if (!GetSafeHwnd() || !m_component || !dc || client.Width() <= 0 || client.Height() <= 0) return;
    plat::Rect pageRect;
    m_component->GetPageRect(&pageRect);
    const plat::Rect visible = update ? plat::Rect::Intersect(client, *update) : client;
    const plat::Rect paint = update ? plat::Rect::Intersect(*update, pageRect) : client;

    if (!visible.IsEmpty()) m_component->DrawDesk(dc, &visible);
    if (!paint.IsEmpty()) {
        m_component->DrawPageBackground(dc, &paint);
        m_component->DrawPrinterMargins(dc, &paint);
    }
    {
        const plat::Rect clip = plat::Rect::Intersect(pageRect, paint);
        CQorClipRect guard(dc, clip.left, clip.top, clip.right, clip.bottom);
        DCState saved;
        if (SUCCEEDED(m_component->PrepareViewDC(dc, &saved))) {
            // The conversion has to follow PrepareViewDC, because DPtoLP uses the mapping in
            // force. Normalizing puts the corners back in order where an axis of that mapping is
            // reversed.
            plat::Rect logical = paint;
            dc->DPtoLP(&logical);
            logical = logical.Normalized();
            DrawGrid(dc, logical);
            DrawGuides(dc, logical);
            m_component->DrawPage(dc, &logical);
            m_component->RestoreViewDC(dc, &saved);
        }
    }
    if (!visible.IsEmpty()) m_component->DrawPageBorder(dc, &visible);

    // The selection's marks lie over the page border and reach beyond the page.
    DCState saved;
    if (SUCCEEDED(m_component->PrepareViewDC(dc, &saved))) {
        plat::Rect logical = visible;
        dc->DPtoLP(&logical);
        logical = logical.Normalized();
        m_selection->DrawHandles(dc, logical);
        if (m_selection->GetCount() > 1) m_selection->PaintMultiFrame(dc, logical);
        m_component->RestoreViewDC(dc, &saved);
    }
    if (CurrentToolId() == kToolFillOrder) DrawFillOrder(0, -1, dc, &paint);
}

// The axes are built from the size of the whole page, so a partial repaint puts its dots where a
// full one would.
void CVellumixView::DrawGrid(plat::DeviceContext* dc, const plat::Rect& logical)
{
    if (m_workingMode != 0 || !m_showGrid || !m_component) return;
    LONG width = 0;
    LONG height = 0;
    m_component->GetPageSize(&width, &height);
    const GridAxis columns = MakeGridAxis(m_gridX, m_unitsPerPixel, width);
    const GridAxis rows = MakeGridAxis(m_gridY, m_unitsPerPixel, height);
    // Only the rows and columns that meet the rectangle (bounds included).
    dc->SetPixelLattice(GridDots(columns, logical.left, logical.right), GridDots(rows, logical.top, logical.bottom),
                        m_gridColour);
}

// Takes the area in logical units but draws in pixels, so the dots are the same size at any zoom.
// LPtoDP has to run before the switch to MM_TEXT, while the caller's mapping still holds;
// RestoreDC brings that mapping back for DrawPage.
void CVellumixView::DrawGuides(plat::DeviceContext* dc, const plat::Rect& logical)
{
    if (!m_component) return;
    plat::Rect page;
    m_component->GetPageRect(&page);
    plat::Rect area = logical;
    dc->LPtoDP(&area);
    area = area.Normalized();
    LONG* horizontal = nullptr;
    LONG* vertical = nullptr;
    LONG horizontalCount = 0;
    LONG verticalCount = 0;
    m_component->GetGuides(&horizontal, &horizontalCount, &vertical, &verticalCount);
    std::vector<LONG> xs;
    std::vector<LONG> ys;
    for (LONG i = 0; i < verticalCount; ++i) {
        LONG x = vertical[i];
        LONG y = 0;
        m_component->DocToClient(&x, &y);
        // LONG_MIN marks the guide being dragged, which the drawing loops leave out.
        xs.push_back(i == m_draggedGuideX ? LONG_MIN : x);
    }
    for (LONG i = 0; i < horizontalCount; ++i) {
        LONG x = 0;
        LONG y = horizontal[i];
        m_component->DocToClient(&x, &y);
        ys.push_back(i == m_draggedGuideY ? LONG_MIN : y);
    }
    dc->SaveDC();
    dc->SetMapMode(plat::MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    plat::Pen pen(plat::PS_SOLID, 0, GuideColour());
    plat::Pen* oldPen = dc->SelectObject(&pen);
    const COLORREF colour = GuideColour();
    for (const LONG x : xs) {
        if (x == LONG_MIN || x < area.left || x > area.right) continue;
        // The dots count from the page's top, not the area's, so pieces repainted apart join in
        // one pattern. With page.top 20 and area.top 100, the group at 90 ends at 94 and is
        // skipped, while the one at 97 reaches 101 and is drawn.
        for (LONG y = page.top; y < page.bottom; y += kGuideStep) {
            if (y + 4 < area.top || y > area.bottom) continue;
            for (int dot = 0; dot <= 4; dot += 2) dc->SetPixel(x, y + dot, colour);
        }
    }
    for (const LONG y : ys) {
        if (y == LONG_MIN || y < area.top || y > area.bottom) continue;
        for (LONG x = page.left; x < page.right; x += kGuideStep) {
            if (x + 4 < area.left || x > area.right) continue;
            for (int dot = 0; dot <= 4; dot += 2) dc->SetPixel(x + dot, y, colour);
        }
    }
    dc->SelectObject(oldPen);
    dc->RestoreDC(-1);
}

// Builds a palette from the component's palette image and returns TRUE only when realizing it
// changed entries. Without a picture that answers as IQorImage, the component's current palette
// stays.
BOOL CVellumixView::OnRealizePalette(BOOL repaint)
{
    if (!m_component) return FALSE;
    IUnknown* picture = m_component->GetPaletteImage();
    plat::ComPtr<IQorImage> image;
    if (!picture || FAILED(picture->QueryInterface(IID_IQorImage, image.PutVoid())) || !image) return FALSE;
    // The component lets go of the old palette before it is deleted, so it never holds a dead
    // handle.
    if (const plat::HPALETTE old = m_component->GetPalette()) {
        m_component->SetPalette(nullptr);
        plat::DeleteObject(old);
    }
    auto dc = plat::DeviceContext::ForScreen();
    if (dc->GetDeviceCaps(plat::BITSPIXEL) > 8) {
        m_component->SetPalette(nullptr);
        return FALSE;
    }
    const plat::HPALETTE palette = image->CreateImagePalette(dc.get());
    m_component->SetPalette(palette);
    if (!palette) return FALSE;
    plat::Palette* previous = dc->SelectPalette(palette, false);
    const UINT changed = dc->RealizePalette();
    if (changed && repaint) Invalidate(false);
    dc->SelectPalette(previous, true);
    return changed != 0;
}
