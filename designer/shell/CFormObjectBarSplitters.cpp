// The object list bar's two splitters: its own width (dragged at its left edge) and the
// split between the object list and the cell list.
#include "designer/shell/CFormObjectBar.h"

#include "designer/shell/CFormObjectBarOverlay.h"
#include "platform/ui/Capture.h"
#include "platform/ui/WindowApi.h"

#include <QTreeWidget>
#include <QWidget>

namespace {

// Both ends count, so the zone is five pixels wide: x from client.left to client.left + 4.
constexpr int kWidthZone = 4;
constexpr int kMinimumListHeight = 20;
// Height kept free below the object list: its limit is the client height less this.
constexpr int kListRoom = 28;

} // namespace

bool CFormObjectBar::InWidthZone(plat::Point point) const
{
    const plat::Rect client = GetClientRect();
    return point.x >= client.left && point.x <= client.left + kWidthZone && point.y >= client.top &&
           point.y < client.bottom;
}

bool CFormObjectBar::InListZone(plat::Point point) const
{
    QTreeWidget* objects = m_objectList.List();
    if (!objects) return false;
    const plat::Rect client = GetClientRect();
    // QRect::bottom() is the last row inside the list, so one is added to reach the first row
    // under it. A list at y 30 with height 100 has bottom() 129, and the zone is then y 131 to
    // 134.
    const int below = point.y - (objects->geometry().bottom() + 1);
    return point.x > client.left + 8 && point.x < client.right && below >= 1 && below <= 4;
}

void CFormObjectBar::OnLeftButtonDown(plat::Point point)
{
    SetFocus();
    const bool width = InWidthZone(point);
    if (!width && !InListZone(point)) return;
    // With the capture the bar keeps getting mouse messages after the pointer leaves it, which a
    // widening drag does at once.
    plat::SetCapture(GetSafeHwnd());
    (width ? m_widthDrag : m_listDrag) = true;
    // Only the coordinate along the drag is kept: x for the width, y for the list split.
    m_dragStart = m_dragCurrent = width ? point.x : point.y;
    DrawTrackLine(m_dragCurrent, width);
}

void CFormObjectBar::OnMouseMove(plat::Point point)
{
    if (plat::GetCapture() != GetSafeHwnd()) {
        EndDrags();
        return;
    }
    if (m_widthDrag) {
        // The line is toggled: drawing it again at the old position removes it, so m_dragCurrent
        // may change only between the two calls.
        DrawTrackLine(m_dragCurrent, true);
        m_dragCurrent = point.x;
        DrawTrackLine(m_dragCurrent, true);
    } else if (m_listDrag && point.y > 0 && point.y < GetClientRect().bottom) {
        // A pointer above or below the bar is ignored, and the line stays at its last position
        // inside.
        DrawTrackLine(m_dragCurrent, false);
        m_dragCurrent = point.y;
        DrawTrackLine(m_dragCurrent, false);
    }
}

void CFormObjectBar::OnLeftButtonUp(plat::Point point)
{
    if (plat::GetCapture() != GetSafeHwnd()) {
        EndDrags();
        return;
    }
    const bool width = m_widthDrag;
    const bool list = m_listDrag;
    if (width || list) DrawTrackLine(m_dragCurrent, width);
    // The flags are copied and cleared before the capture is released. If the release leads to
    // OnCaptureLost, that finds no drag and does not toggle the line back on.
    m_widthDrag = m_listDrag = false;
    plat::ReleaseCapture();
    if (width) {
        // Dragged left, the bar widens.
        m_barWidth = std::max(m_barWidth + m_dragStart - static_cast<int>(point.x), static_cast<int>(kMinimumWidth));
        if (QWidget* self = GetWidget()) self->setFixedWidth(m_barWidth);
    } else if (list && point.y != m_dragStart) {
        QTreeWidget* objects = m_objectList.List();
        // With a client height of 300 the limit is 272, so a list of 150 dragged down by 200 stops
        // at 272 instead of 350. The minimum is applied last and wins in a bar too short for both.
        const int limit = static_cast<int>(GetClientRect().Height()) - kListRoom;
        const int height =
            std::max(std::min(objects->height() + static_cast<int>(point.y) - m_dragStart, limit), kMinimumListHeight);
        PlaceCellList(objects->y() + height);
        if (GetWidget()) GetWidget()->update();
    }
}

void CFormObjectBar::OnCaptureLost()
{
    if (!m_widthDrag && !m_listDrag) return;
    DrawTrackLine(m_dragCurrent, m_widthDrag);
    EndDrags();
}

void CFormObjectBar::EndDrags() { m_widthDrag = m_listDrag = false; }

// The band is four pixels thick and starts one before position. It is mapped to the top-level
// window, which hosts the overlay, so the line can also show outside the bar while the width is
// dragged.
void CFormObjectBar::DrawTrackLine(int position, bool widthDrag)
{
    QWidget* self = GetWidget();
    if (!self || !m_overlay) return;
    QWidget* host = self->window();
    const plat::Rect client = GetClientRect();
    const QRect band = widthDrag ? QRect(position - 1, client.top + 2, 4, client.Height() - 4)
                                 : QRect(client.left + 2, position - 1, client.Width() - 4, 4);
    m_overlay->Toggle(host, QRect(self->mapTo(host, band.topLeft()), band.size()));
}
