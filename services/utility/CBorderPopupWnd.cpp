/*
 * Lets the user switch the borders and corners of a box on and off around a live preview. SetCall
 * supplies the values before the window is created; clicks change them in place through ValueOf,
 * and each change repaints toggles and preview from the same values. The close button, or a click
 * that hits no item, accepts. The posted result carries only whether the popup was accepted, while
 * the values stay in the object until the next SetCall or ResetCall.
 */
#include "services/utility/CBorderPopupWnd.h"

#include "common/QorClipRect.h"
#include "common/QorSelectObject.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Capture.h"
#include "services/utility/PopupDrawing.h"
#include "services/utility/ToolwickStrings.h"

#include <QPainter>
#include <QPen>

namespace {

constexpr uint32_t FirstToggleTipId = 40000; // "Left Border" .. "BottomRight"
constexpr uint32_t CloseTipId = 40008;
constexpr uint32_t PreviewTipId = 40009;
constexpr int PreviewTool = 1001;
constexpr int SampleInset = 16;
constexpr int RoundCorner = 32;

// Indexed by item: left, top, right, bottom, then top left, top right, bottom left and bottom
// right. Tip texts are numbered in the same order, so neither can be rearranged alone.
const plat::Rect ToggleRects[8] = {
    {7, 90, 28, 111}, {80, 27, 101, 48},  {154, 90, 175, 111}, {80, 154, 101, 175},
    {7, 27, 28, 48},  {154, 27, 175, 48}, {7, 154, 28, 175},   {154, 154, 175, 175},
};

COLORREF ToColorRef(const QColor& c)
{
    // A COLORREF keeps red in the lowest byte: red 0x10, green 0x20, blue 0x30 become 0x302010.
    return static_cast<COLORREF>(c.red()) | (static_cast<COLORREF>(c.green()) << 8) |
           (static_cast<COLORREF>(c.blue()) << 16);
}

// The bounding box of a corner toggle's shape: twice the inner rectangle, reaching away
// from the toggle's own corner, so that a quarter of it shows.
plat::Rect CornerShapeBox(int item, const plat::Rect& i)
{
    // For the top left toggle the inner rectangle is {10, 30, 25, 45}, and the box becomes {10,
    // 30, 40, 60}. Clipped to the inner rectangle, only its top left quarter remains.
    switch (item) {
    case CBorderPopupWnd::TopLeft: return {i.left, i.top, 2 * i.right - i.left, 2 * i.bottom - i.top};
    case CBorderPopupWnd::TopRight: return {2 * i.left - i.right, i.top, i.right, 2 * i.bottom - i.top};
    case CBorderPopupWnd::BottomLeft: return {i.left, 2 * i.top - i.bottom, 2 * i.right - i.left, i.bottom};
    default: return {2 * i.left - i.right, 2 * i.top - i.bottom, i.right, i.bottom};
    }
}

} // namespace

void CBorderPopupWnd::SetCall(const Values& values, long reserved, plat::HWND notify)
{
    m_values = values;
    // The preview looks at the corner values without asking whether corners are enabled, so they
    // are cleared here to keep it from rounding them.
    if (!m_values.cornersEnabled) m_values.corners = {0, 0, 0, 0};
    m_reserved = reserved;
    SetNotifyWindow(notify);
}

void CBorderPopupWnd::ResetCall()
{
    m_values = Values{};
    m_reserved = 0;
    ClearParent();
    SetNotifyWindow(nullptr);
}

plat::Rect CBorderPopupWnd::ItemRect(int item)
{
    // Tested first because the close button has no entry in the table; other items must be 0 to 7.
    if (item == CloseButton) return {Width - 18, 4, Width - 4, 18};
    return ToggleRects[item];
}

int CBorderPopupWnd::HitTest(plat::Point point) const
{
    // Outside and -1 are different misses: -1 is a spot in the popup that holds no item. Releasing
    // the button accepts only for Outside.
    if (!plat::Rect{0, 0, Width, Height}.PtInRect(point)) return Outside;
    for (int item : {CloseButton, int{Left}, int{Right}, int{Top}, int{Bottom}})
        if (ItemRect(item).PtInRect(point)) return item;
    // Corner toggles that are not enabled are not painted either, so their places count as empty.
    if (m_values.cornersEnabled)
        for (int item = TopLeft; item <= BottomRight; ++item)
            if (ItemRect(item).PtInRect(point)) return item;
    return -1;
}

long& CBorderPopupWnd::ValueOf(int item)
{
    // Returns a reference, so the click handler changes the stored value directly. Corner items
    // count on from the sides and are shifted down by TopLeft. The close button has no value and
    // must not be passed.
    return item < TopLeft ? m_values.sides[static_cast<size_t>(item)]
                          : m_values.corners[static_cast<size_t>(item - TopLeft)];
}

int CBorderPopupWnd::OnCreate()
{
    if (CPopupWnd::OnCreate() < 0) return -1;
    AddTool(CloseButton, ItemRect(CloseButton), ToolwickString(CloseTipId));
    AddTool(PreviewTool, PreviewRect(), ToolwickString(PreviewTipId));
    // The four sides come first in the numbering, so stopping at 4 leaves out exactly the corners.
    // The values must be set before creation, as the tips are registered once here.
    const int toggles = m_values.cornersEnabled ? 8 : 4;
    for (int item = 0; item < toggles; ++item)
        AddTool(item + 1, ItemRect(item), ToolwickString(FirstToggleTipId + static_cast<uint32_t>(item)));
    m_closePressed = false;
    m_toggleClicked = false;
    m_lastHit = -1;
    return 0;
}

plat::LRESULT CBorderPopupWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    const plat::Point point{plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)};
    switch (message) {
    case plat::WM_LBUTTONDOWN: {
        const int hit = HitTest(point);
        if (hit < 0) {
            // A click beside the toggles or outside closes and keeps the values.
            Accept();
            return 0;
        }
        // Set by the first click on an item, the close button included, and kept for the rest of
        // the opening. Button-up outside can close the popup only after that.
        m_toggleClicked = true;
        if (hit == CloseButton) {
            m_closePressed = true;
            m_lastHit = CloseButton;
        } else {
            long& value = ValueOf(hit);
            // Anything but 0 is switched off, so the in-between value 2 goes to 0 and a click can
            // never bring it back.
            value = value == 0 ? 1 : 0;
        }
        Invalidate(false);
        break;
    }
    case plat::WM_MOUSEMOVE:
        if (m_closePressed) {
            // While the close button is held, a repaint is needed only when the item under the
            // pointer changes, as its pushed look depends on that. Tips are not shown meanwhile.
            if (const int hit = HitTest(point); hit != m_lastHit) {
                m_lastHit = hit;
                Invalidate(false);
            }
        } else {
            ShowToolAt(point);
        }
        break;
    case plat::WM_LBUTTONUP:
        if (m_closePressed) {
            // As with an ordinary button, the release counts only over the button; dragging off it
            // first cancels the click.
            const bool overClose = HitTest(point) == CloseButton;
            m_closePressed = false;
            Invalidate(false);
            if (overClose) Accept();
        } else if (m_toggleClicked && HitTest(point) == Outside) {
            // A release beyond the popup, after an item was clicked in this opening, accepts the
            // values.
            Accept();
        }
        break;
    default: break;
    }
    return CPopupWnd::WindowProc(message, wParam, lParam);
}

void CBorderPopupWnd::PaintCloseButton(QPainter& painter, bool pressed) const
{
    const plat::Rect button = ItemRect(CloseButton);
    painter.fillRect(popup::ToQRect(button), popup::Color(popup::SysColor::BtnFace));
    if (pressed) {
        popup::DrawSunken(painter, button);
    } else {
        popup::DrawRaised(painter, button);
    }
    // The caption close glyph: a cross, one pixel further when pushed.
    const int shift = pressed ? 1 : 0;
    painter.setPen(QPen(popup::Color(popup::SysColor::BtnText), 1));
    // The button is 14 pixels wide, so the cross runs from offset 4 to offset 9. Lines include
    // their end point, hence 5 on the far side and 4 on the near one.
    const int l = button.left + 4 + shift;
    const int t = button.top + 4 + shift;
    const int r = button.right - 5 + shift;
    const int b = button.bottom - 5 + shift;
    painter.drawLine(l, t, r, b);
    painter.drawLine(l, b, r, t);
}

void CBorderPopupWnd::PaintToggle(QPainter& painter, int item)
{
    const plat::Rect t = ItemRect(item);
    plat::Rect i = t;
    i.Deflate(3, 3);
    const long value = ValueOf(item);
    // Only 1 gets the halftone ground. The value 2 keeps the plain ground and the raised frame of
    // an unset toggle and differs from it only in what is drawn inside.
    if (value == 1) {
        popup::FillHalftone(painter, t);
    } else {
        painter.fillRect(popup::ToQRect(t), popup::Color(popup::SysColor::BtnFace));
    }

    if (item < TopLeft) {
        const QColor dot = popup::Color(popup::SysColor::BtnShadow);
        // Every second pixel along the edges gives a dotted outline of the whole box; the solid
        // line for the toggle's own side is drawn over it afterwards.
        for (int x = i.left; x <= i.right; x += 2) {
            painter.fillRect(QRect(x, i.top, 1, 1), dot);
            painter.fillRect(QRect(x, i.bottom - 1, 1, 1), dot);
        }
        for (int y = i.top; y <= i.bottom; y += 2) {
            painter.fillRect(QRect(i.left, y, 1, 1), dot);
            painter.fillRect(QRect(i.right - 1, y, 1, 1), dot);
        }
        // The line is there for all values. The lighter shadow colour marks 2, while 0 and 1 are
        // told apart by ground and frame.
        const QColor line =
            value == 2 ? popup::Color(popup::SysColor::BtnShadow) : popup::Color(popup::SysColor::DkShadow3d);
        switch (item) {
        case Left: painter.fillRect(QRect(i.left, i.top, 1, i.Height()), line); break;
        case Top: painter.fillRect(QRect(i.left, i.top, i.Width(), 1), line); break;
        case Right: painter.fillRect(QRect(i.right - 1, i.top, 1, i.Height()), line); break;
        default: painter.fillRect(QRect(i.left, i.bottom - 1, i.Width(), 1), line); break;
        }
    } else if (value == 0 || value == 1) {
        // A corner with any other value shows no shape at all.
        const auto dc = plat::DeviceContext::ForPainter(&painter);
        CQorClipRect clip(dc.get(), i.left, i.top, i.right + 1, i.bottom + 1); // inclusive edges
        dc->SelectStockObject(plat::NULL_BRUSH);
        const plat::Rect box = CornerShapeBox(item, i);
        // The clip leaves one quarter of the shape: a quarter circle for a rounded corner, a right
        // angle for a square one. The null brush keeps the ground painted above.
        if (value == 1) {
            dc->Ellipse(box);
        } else {
            dc->Rectangle(box);
        }
    }

    if (value == 1) {
        popup::DrawSunken(painter, t);
    } else {
        popup::DrawRaised(painter, t);
    }
}

void CBorderPopupWnd::DrawPreview(plat::DeviceContext* dc, const Values& values)
{
    plat::Rect p = PreviewRect();
    p.Deflate(1, 1);
    dc->FillSolidRect(p, ToColorRef(popup::Color(popup::SysColor::BtnHighlight)));
    plat::Rect s = PreviewRect();
    s.Deflate(SampleInset, SampleInset);
    // Rectangle and RoundRect leave out the right and bottom coordinates, so one is added to make
    // the lines fall on s.right and s.bottom.
    const plat::Rect r{s.left, s.top, s.right + 1, s.bottom + 1};
    const int cx = s.left + s.Width() / 2;
    const int cy = s.top + s.Height() / 2;

    // Only 1 counts as drawn; a side with the in-between value 2 is missing from the preview.
    const auto on = [&](int side) { return values.sides[static_cast<size_t>(side)] == 1; };
    // A corner is rounded only when both of its sides are drawn.
    const int cornerSides[4][2] = {{Left, Top}, {Right, Top}, {Left, Bottom}, {Right, Bottom}};
    bool rounded[4];
    int roundedCount = 0;
    for (int c = 0; c < 4; ++c) {
        rounded[c] = values.corners[static_cast<size_t>(c)] == 1 && on(cornerSides[c][0]) && on(cornerSides[c][1]);
        roundedCount += rounded[c];
    }

    plat::Pen pen(plat::PS_SOLID, 1, ToColorRef(popup::Color(popup::SysColor::DkShadow3d)));
    // Declared after the pen and so destroyed before it: the pen outlives its selection into the
    // context.
    const CQorSelectObject selectPen(dc, &pen);
    dc->SelectStockObject(plat::NULL_BRUSH);

    const bool allSides = on(Left) && on(Top) && on(Right) && on(Bottom);
    // With all sides on and the corners alike, one call draws the whole outline. Mixed corners or
    // missing sides need the quarters below, because one call gives all four corners the same
    // shape.
    if (allSides && (roundedCount == 0 || roundedCount == 4)) {
        if (roundedCount == 4) {
            dc->RoundRect(r.left, r.top, r.right, r.bottom, RoundCorner, RoundCorner);
        } else {
            dc->Rectangle(r);
        }
    } else {
        // Quarter by quarter: each reaches from its corner of the sample to the centre lines.
        const plat::Rect quarters[4] = {
            {s.left, s.top, cx, cy}, {cx, s.top, s.right, cy}, {s.left, cy, cx, s.bottom}, {cx, cy, s.right, s.bottom}};
        // With only the top side on, the top left quarter draws a rectangle whose left edge is 8
        // pixels left of the clip, and whose right and bottom edges lie in other quarters. Only
        // the left half of the top line shows; the top right quarter adds the other half.
        constexpr int Away = 8; // pushes an edge out of the quarter
        for (int c = 0; c < 4; ++c) {
            const int horizontalSide = cornerSides[c][1]; // top or bottom
            const int verticalSide = cornerSides[c][0];   // left or right
            const plat::Rect& q = quarters[c];
            // Made anew in each pass, so one quarter's clip ends before the next begins.
            CQorClipRect clip(dc, q.left, q.top, q.right + 1, q.bottom + 1); // inclusive edges
            if (on(horizontalSide) && on(verticalSide)) {
                if (rounded[c]) {
                    // The full outline is drawn and the clip cuts it to this quarter, so the
                    // halves of a side meet at the centre lines without separate arithmetic.
                    dc->RoundRect(r.left, r.top, r.right, r.bottom, RoundCorner, RoundCorner);
                } else {
                    dc->Rectangle(r);
                }
            } else if (on(horizontalSide)) {
                // Only the top or bottom half-side: the vertical edge moves out.
                plat::Rect only = r;
                if (verticalSide == Left) only.left -= Away;
                else only.right += Away;
                dc->Rectangle(only);
            } else if (on(verticalSide)) {
                plat::Rect only = r;
                if (horizontalSide == Top) only.top -= Away;
                else only.bottom += Away;
                dc->Rectangle(only);
            }
        }
    }
}

void CBorderPopupWnd::OnPaint(QPainter& painter, const plat::Rect&)
{
    PaintFrame(painter);
    popup::Draw3dRect(painter, {2, 20, 180, 22}, popup::Color(popup::SysColor::BtnShadow),
                      popup::Color(popup::SysColor::BtnHighlight));
    // Pushed only while the pointer is over the button, so dragging off it shows that releasing
    // there will not close.
    PaintCloseButton(painter, m_closePressed && m_lastHit == CloseButton);
    const plat::Rect p = PreviewRect();
    popup::FrameRect(painter, p, popup::Color(popup::SysColor::BtnShadow));
    const int toggles = m_values.cornersEnabled ? 8 : 4;
    for (int item = 0; item < toggles; ++item) PaintToggle(painter, item);
    // The preview goes through a device context on the same painter, so it lands in the same
    // picture, over the frame drawn above.
    const auto dc = plat::DeviceContext::ForPainter(&painter);
    DrawPreview(dc.get(), m_values);
}

void CBorderPopupWnd::OnPopupClosed()
{
    DestroyWindow();
    // Posted before the base class ends the call. The values are left as they are, and a dismissed
    // popup still holds the toggles clicked so far, so the flag decides whether they apply.
    PostResult(m_accepted ? 1 : 0, 0);
    m_closePressed = false;
    m_toggleClicked = false;
    CPopupWnd::OnPopupClosed();
}
