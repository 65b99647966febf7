/*
 * Runs a press as a small state machine in WindowProc and paints the button from the state it
 * leaves. Button down records the part from HitTestPart and takes the capture, moves only track
 * whether the pointer is still over that part, and button up posts the PartCommand when it is.
 * Tracking ends in WM_CAPTURECHANGED, so letting the capture go is what finishes a press. OnPaint
 * derives the raised or pressed look of both parts from the same fields, and DrawButton lays out
 * and paints them.
 */
#include "designer/shell/CUndoRedoButton.h"

#include "designer/model/FrameMessages.h"
#include "designer/pages/DesignerServices.h"
#include "designer/shell/CDropDownChooser.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/Capture.h"
#include "platform/ui/Handles.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

namespace {

constexpr unsigned kUndoButtonBitmap = 419;
constexpr unsigned kRedoButtonBitmap = 420;

QColor ButtonSysColour(int index)
{
    // COLORREF keeps red in its low byte while QRgb keeps blue there, so the channels are passed
    // one by one.
    const COLORREF c = plat::GetSysColor(index);
    return QColor(plat::GetRValue(c), plat::GetGValue(c), plat::GetBValue(c));
}

QRect TwoPartQRect(const plat::Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// A frame one pixel wide: top and left in one colour, bottom and right in the other.
void DrawTwoPartFrame(QPainter& painter, const plat::Rect& r, int topLeft, int bottomRight)
{
    if (r.IsEmpty()) return;
    const QColor light = ButtonSysColour(topLeft);
    const QColor dark = ButtonSysColour(bottomRight);
    // The light edges stop one pixel short, so the top right and bottom left corners belong to the
    // dark edges: in a 10 by 10 frame the top line covers x 0 to 8 and the right line takes column
    // 9.
    painter.fillRect(r.left, r.top, r.Width() - 1, 1, light);
    painter.fillRect(r.left, r.top, 1, r.Height() - 1, light);
    painter.fillRect(r.right - 1, r.top, 1, r.Height(), dark);
    painter.fillRect(r.left, r.bottom - 1, r.Width(), 1, dark);
}

// Shrinks area by half of what it exceeds a cell of w x h on each axis, so the cell sits
// in its middle; an area smaller than the cell keeps its size.
plat::Rect CentreTwoPartCell(plat::Rect area, int w, int h)
{
    // The halves round down: an area 19 wide around a 16 wide cell loses 1 pixel per side and
    // stays 17 wide, which is why callers limit the size they copy.
    const int dx = std::max(0, area.Width() - w) / 2;
    const int dy = std::max(0, area.Height() - h) / 2;
    area.Deflate(dx, dy);
    return area;
}

} // namespace

int CUndoRedoButton::HitTestPart(const plat::Point& point) const
{
    const plat::Rect client = GetClientRect();
    if (!client.PtInRect(point)) return kNoPart;
    // The main part is as wide as the client is high: at 36 by 22, x 0 to 21 is the main part and
    // 22 to 35 the list part.
    return point.x < client.left + client.Height() ? kMainPart : kListPart;
}

unsigned CUndoRedoButton::PartCommand(int part) const
{
    if (part == kMainPart) return m_nKind == 0 ? ID_EDIT_UNDO : ID_EDIT_REDO;
    if (part == kListPart) return m_nKind == 0 ? ID_EDIT_UNDO_LIST : ID_EDIT_REDO_LIST;
    return 0;
}

QImage CUndoRedoButton::MappedBitmap() const
{
    QImage image = DesignerBitmap(m_nKind == 0 ? kUndoButtonBitmap : kRedoButtonBitmap).toImage();
    if (image.isNull()) return image;
    // With 32 bits per pixel, each scan line can be read and written as an array of QRgb.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const std::pair<QRgb, int> mapping[] = {{qRgb(0x80, 0x80, 0x80), plat::COLOR_BTNSHADOW},
                                            {qRgb(0, 0, 0), plat::COLOR_3DDKSHADOW},
                                            {qRgb(0xC0, 0xC0, 0xC0), plat::COLOR_BTNFACE},
                                            {qRgb(0xFF, 0xFF, 0xFF), plat::COLOR_BTNHIGHLIGHT}};
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Pixels that are not fully opaque keep their colour and alpha.
            if (qAlpha(line[x]) != 255) continue;
            for (const auto& [from, to] : mapping)
                if ((line[x] & 0xFFFFFF) == (from & 0xFFFFFF)) line[x] = ButtonSysColour(to).rgb();
        }
    }
    return image;
}

void CUndoRedoButton::DrawButton(QPainter& painter, bool mainRaised, bool listRaised)
{
    if (m_nKind != 0 && m_nKind != 1) return;
    const plat::Rect client = GetClientRect();
    painter.fillRect(TwoPartQRect(client), ButtonSysColour(plat::COLOR_BTNFACE));
    const int l = client.left, t = client.top, r = client.right, b = client.bottom, h = b - t;
    // At 36 by 22 the main frame spans x 1 to 21 and the list frame 22 to 34, leaving a one pixel
    // border for the outer frame.
    const plat::Rect mainFrame(l + 1, t + 1, l + h, b - 1);
    const plat::Rect listFrame(l + h, t + 1, r - 1, b - 1);
    const plat::Rect divider(l + h, t + 1, l + h + 1, b - 2);
    plat::Rect iconArea = mainFrame;
    iconArea.Deflate(1, 1);
    plat::Rect arrowArea = listFrame;
    arrowArea.Deflate(1, 1);

    const QImage bitmap = MappedBitmap();
    // Without a bitmap only the plain face is painted, with no frames either.
    if (bitmap.isNull()) return;
    const bool disabled = !plat::IsWindowEnabled(GetSafeHwnd());
    // The disabled pictures lie in a second row, 16 pixels below the enabled ones.
    const int sourceY = disabled ? 16 : 0;
    const plat::Rect iconCell = CentreTwoPartCell(iconArea, 16, 16);
    // A pressed part shifts its picture one pixel right and down.
    const QPoint iconAt(iconCell.left + (mainRaised ? 0 : 1), iconCell.top + (mainRaised ? 0 : 1));
    painter.save();
    painter.setClipRect(TwoPartQRect(iconArea));
    painter.drawImage(iconAt, bitmap,
                      QRect(0, sourceY, std::min(16, iconCell.Width()), std::min(16, iconCell.Height())));
    painter.restore();
    // The arrow cell never moves left of its area: a narrow button clips it instead.
    const plat::Rect arrowCell = CentreTwoPartCell(arrowArea, 12, 16);
    // The arrow starts one pixel inside its cell even when raised. At 36 by 22 the area is 11
    // wide, so 11 columns are copied and the clip cuts the last one.
    const QPoint arrowAt(arrowCell.left + (listRaised ? 1 : 2), arrowCell.top + (listRaised ? 0 : 1));
    painter.save();
    painter.setClipRect(TwoPartQRect(arrowArea));
    painter.drawImage(arrowAt, bitmap,
                      QRect(16, sourceY, std::min(12, arrowCell.Width()), std::min(16, arrowCell.Height())));
    painter.restore();

    DrawTwoPartFrame(painter, client, plat::COLOR_BTNHIGHLIGHT, plat::COLOR_3DDKSHADOW);
    DrawTwoPartFrame(painter, mainFrame, plat::COLOR_3DLIGHT, plat::COLOR_BTNSHADOW);
    DrawTwoPartFrame(painter, listFrame, plat::COLOR_3DLIGHT, plat::COLOR_BTNSHADOW);
    // Drawn after the list frame, because it recolours exactly that frame's left edge.
    painter.fillRect(TwoPartQRect(divider), ButtonSysColour(plat::COLOR_BTNHIGHLIGHT));
    if (!mainRaised) {
        plat::Rect sunken = mainFrame;
        sunken.Inflate(1, 1);
        // The inflated frame covers the outer border, but gives back one column on the right so
        // the divider stays visible.
        sunken.right -= 1;
        DrawTwoPartFrame(painter, sunken, plat::COLOR_3DDKSHADOW, plat::COLOR_BTNHIGHLIGHT);
    }
    if (!listRaised) {
        plat::Rect sunken = listFrame;
        // Here the inflated frame keeps its full width, so its left edge replaces the main part's
        // right edge.
        sunken.Inflate(1, 1);
        DrawTwoPartFrame(painter, sunken, plat::COLOR_3DDKSHADOW, plat::COLOR_BTNHIGHLIGHT);
    }
}

void CUndoRedoButton::OnPaint(QPainter& painter, const plat::Rect&)
{
    // A captured press with the pointer moved off its part looks raised, yet tracking goes on and
    // the part sinks again on return.
    const bool pressed = m_bTracking && !m_bOutside;
    DrawButton(painter, !(pressed && m_nPressedPart == kMainPart), !(pressed && m_nPressedPart == kListPart));
}

void CUndoRedoButton::Redraw()
{
    if (QWidget* widget = GetWidget()) widget->repaint();
}

bool CUndoRedoButton::HoldsCapture() const { return plat::GetCapture() == GetSafeHwnd(); }

plat::LRESULT CUndoRedoButton::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    const plat::Point point(plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam));
    const bool mouse = message == plat::WM_LBUTTONDOWN || message == plat::WM_MOUSEMOVE ||
                       message == plat::WM_LBUTTONUP || message == plat::WM_RBUTTONDOWN;
    // A disabled button takes no mouse input.
    if (mouse && !plat::IsWindowEnabled(GetSafeHwnd())) return 0;
    switch (message) {
    case plat::WM_LBUTTONDOWN: {
        SetFocus();
        const int part = HitTestPart(point);
        if (part != kNoPart) {
            m_bTracking = true;
            plat::SetCapture(GetSafeHwnd());
            m_nPressedPart = part;
            m_bOutside = false;
            Redraw();
        }
        break;
    }
    case plat::WM_MOUSEMOVE:
        if (m_bTracking && HoldsCapture()) {
            const bool inside = HitTestPart(point) == m_nPressedPart;
            // Equality means the pointer has just crossed the part's edge, since one flag is the
            // opposite of the other; moves that cross nothing cause no repaint.
            if (inside == m_bOutside) {
                m_bOutside = !inside;
                Redraw();
            }
        }
        break;
    case plat::WM_LBUTTONUP:
        if (m_bTracking && HoldsCapture()) {
            // The command is posted, not sent, so it runs after this handler has given up the
            // capture. A release over the other part posts nothing.
            if (HitTestPart(point) == m_nPressedPart)
                plat::PostMessage(m_commandTarget ? m_commandTarget : plat::GetParent(GetSafeHwnd()), plat::WM_COMMAND,
                                  PartCommand(m_nPressedPart), 0);
            plat::ReleaseCapture();
        }
        break;
    case plat::WM_RBUTTONDOWN:
        // A right click cancels the press: the capture goes without a command.
        if (m_bTracking && HoldsCapture()) plat::ReleaseCapture();
        break;
    case plat::WM_CAPTURECHANGED:
        // The one place that clears tracking, whether the capture was released above or taken by
        // another window.
        m_bTracking = false;
        Redraw();
        break;
    default: break;
    }
    // Handled messages come through here too; only mouse input to a disabled button returns
    // earlier.
    return DefWindowProc(message, wParam, lParam);
}
