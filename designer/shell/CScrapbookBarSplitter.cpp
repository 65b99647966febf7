// The scrapbook bar's column splitter at its right edge: dragging it by 80 pixels adds or
// removes a column of scraps (1 to 4), and the bar's width follows.
#include "designer/shell/CScrapbookBar.h"

#include "common/RoundingAndAngles.h"
#include "designer/shell/CFormObjectBarOverlay.h"
#include "platform/ui/Capture.h"
#include "platform/ui/WindowApi.h"

#include <QWidget>

#include <algorithm>

namespace {

constexpr int kSplitterZone = 4;

} // namespace

bool CScrapbookBar::InSplitterZone(plat::Point point) const
{
    const plat::Rect client = GetClientRect();
    return point.x >= client.right - kSplitterZone && point.x <= client.right && point.y >= client.top &&
           point.y < client.bottom;
}

void CScrapbookBar::OnLeftButtonDown(plat::Point point)
{
    if (!InSplitterZone(point)) return;
    plat::SetCapture(GetSafeHwnd());
    m_dragging = true;
    m_dragStartX = point.x;
    m_dragColumns = Columns();
    m_dragBaseX = GetClientRect().right - kColumnWidth * m_dragColumns - 2;
    DrawTrackLine(m_dragBaseX + kColumnWidth * m_dragColumns);
}

void CScrapbookBar::OnMouseMove(plat::Point point)
{
    if (!m_dragging) return;
    if (plat::GetCapture() != GetSafeHwnd()) return EndColumnDrag();
    const int added = static_cast<int>(RoundTo(static_cast<double>(point.x - m_dragStartX) / kColumnWidth, 0));
    const int columns = std::clamp(Columns() + added, kMinColumns, kMaxColumns);
    if (columns == m_dragColumns) return;
    DrawTrackLine(m_dragBaseX + kColumnWidth * m_dragColumns);
    m_dragColumns = columns;
    DrawTrackLine(m_dragBaseX + kColumnWidth * m_dragColumns);
}

void CScrapbookBar::OnLeftButtonUp()
{
    if (!m_dragging) return;
    if (plat::GetCapture() != GetSafeHwnd()) return EndColumnDrag();
    const int columns = m_dragColumns;
    DrawTrackLine(m_dragBaseX + kColumnWidth * columns);
    // The drag ends before the capture goes, so the capture loss draws nothing more.
    EndColumnDrag();
    plat::ReleaseCapture();
    if (columns == Columns()) return;
    m_barWidth += (columns - Columns()) * kColumnWidth;
    if (m_host.columns) *m_host.columns = columns;
    if (QWidget* self = GetWidget()) self->setFixedWidth(m_barWidth);
    if (m_host.relayout) m_host.relayout();
    m_scrapWnd.UpdateScrollState(false);
    Invalidate();
    m_scrapWnd.Invalidate();
}

void CScrapbookBar::EndColumnDrag() { m_dragging = false; }

void CScrapbookBar::DrawTrackLine(int x)
{
    QWidget* self = GetWidget();
    if (!self || !m_overlay) return;
    QWidget* host = self->window();
    const plat::Rect client = GetClientRect();
    // Two focus rectangles one inside the other: a band 4 pixels wide.
    const QRect band(x - 1, client.top + 2, 4, client.Height() - 4);
    m_overlay->Toggle(host, QRect(self->mapTo(host, band.topLeft()), band.size()));
}
