// A ruler's metrics, messages and guide drag.
#include "designer/shell/RulerBar.h"

#include "designer/model/FrameMessages.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CHorzRulerBar.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVertRulerBar.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/print/DesignerResources.h"
#include "designer/model/PanelryLibrary.h"
#include "document/api/IFileComponent.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/Capture.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {

// The size prefix is read from the next number, so 40073 and 40075 are taken as well.
constexpr unsigned kHorzPositionPrefix = 40072;
constexpr unsigned kVertPositionPrefix = 40074;
constexpr LONG kNoGuide = -1;
constexpr LONG kOutsideRuler = -1000;
constexpr COLORREF kDefaultGuideLineColour = 0xFF8040;

// Gives the length in the form's units of a value in display units. The result starts at 1.0, so a
// call that writes nothing still leaves a step that is not zero.
double DisplayStep(IFileComponent* component, double value)
{
    double out = 1.0;
    component->FromDisplayUnitsD(value, &out, 4);
    return out;
}

} // namespace

std::unique_ptr<ChildRulerBar> MakeRulerBar(bool horizontal)
{
    if (horizontal) return std::make_unique<CHorzRulerBar>();
    return std::make_unique<CVertRulerBar>();
}

RulerBar::RulerBar(bool horizontal) : m_horizontal(horizontal)
{
    // A first value only; SetRulerInfo replaces it once the view's real position can be measured.
    m_metrics.offset = horizontal ? 25 : 2;
    const PanelryLibrary& resources = DesignerResources();
    const unsigned prefix = horizontal ? kHorzPositionPrefix : kVertPositionPrefix;
    m_positionPrefix = resources.String(prefix);
    m_sizePrefix = resources.String(prefix + 1);
}

RulerBar::~RulerBar()
{
    if (m_component) m_component->Release();
}

void RulerBar::AttachView(IFileComponent* component)
{
    if (!component) return;
    if (component != m_component) {
        // The new reference is taken before the old one is let go. The same component is not
        // counted twice, but its numbers are read again below.
        component->AddRef();
        if (m_component) m_component->Release();
        m_component = component;
    }
    int16_t fitMode = 0;
    double zoom = 1.0;
    m_component->GetZoom(&fitMode, &zoom, &m_metrics.unitsPerPixel);
    int16_t originX = 1;
    int16_t originY = 1;
    m_component->GetPageOrigin(&originX, &originY);
    m_metrics.pageOrigin = m_horizontal ? originX : originY;
    m_component->GetUnit(&m_metrics.unit);
    m_component->GetPageSize(&m_pageWidth, &m_pageHeight);
    m_metrics.pageExtent = m_horizontal ? m_pageWidth : m_pageHeight;
    m_metrics.oneUnit = DisplayStep(m_component, 1.0);
    m_metrics.quarterUnit = DisplayStep(m_component, 0.25);
    m_metrics.tenthUnit = DisplayStep(m_component, 0.1);
    m_metrics.eighthUnit = DisplayStep(m_component, 0.125);
}

CVellumixView* RulerBar::View()
{
    // Found once and then kept as a plain pointer, not owned. A null result is not kept, so the
    // next call searches again.
    if (m_view) return m_view;
    // The frame that holds the ruler holds the view.
    for (QWidget* widget = GetWidget(); widget; widget = widget->parentWidget())
        if (auto* frame = dynamic_cast<CChildFrame*>(widget)) return m_view = frame->View();
    return nullptr;
}

void RulerBar::SetRulerInfo(const LONG info[6])
{
    std::copy(info, info + 6, m_info);
    m_metrics.scroll = m_horizontal ? m_info[0] : m_info[1];
    // The view reports after every change of zoom, scroll layout or document.
    if (CVellumixView* view = View()) {
        AttachView(view->Component());
        // The scale lines up with the view's client area wherever the frame put it.
        plat::Point origin(0, 0);
        // Both conversions must succeed, or the last offset stays. A view whose client area starts
        // 25 pixels right of the ruler's left edge gives the horizontal ruler an offset of 25.
        if (plat::ClientToScreen(view->GetSafeHwnd(), &origin) && plat::ScreenToClient(GetSafeHwnd(), &origin))
            m_metrics.offset = m_horizontal ? origin.x : origin.y;
    }
    if (plat::IsWindowVisible(GetSafeHwnd())) DrawRuler();
}

void RulerBar::DrawRuler()
{
    if (!GetSafeHwnd()) return;
    Compose();
    Invalidate(false);
}

void RulerBar::OnPaint(QPainter& painter, const plat::Rect&)
{
    const plat::Rect client = GetClientRect();
    // A resize or the empty first buffer shows as a size mismatch, so no size message needs
    // handling.
    if (m_buffer.width() != client.Width() || m_buffer.height() != client.Height()) Compose();
    painter.drawImage(0, 0, m_buffer);
}

int RulerBar::Extent() const
{
    const plat::Rect client = GetClientRect();
    return m_horizontal ? client.Width() : client.Height();
}

int RulerBar::Thickness() const
{
    const plat::Rect client = GetClientRect();
    return m_horizontal ? client.Height() : client.Width();
}

plat::LRESULT RulerBar::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    const plat::Point point(plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam));
    const auto flags = static_cast<UINT>(wParam);
    switch (message) {
    case plat::WM_ERASEBKGND: return 1;
    case plat::WM_LBUTTONDOWN: OnLeftButtonDown(point, flags); return 0;
    case plat::WM_MOUSEMOVE: OnMouseMove(point, flags); return 0;
    case plat::WM_LBUTTONUP: OnLeftButtonUp(point, flags); return 0;
    case plat::WM_RBUTTONDOWN: OnRightButtonDown(); return 0;
    case plat::WM_CAPTURECHANGED: OnCaptureLost(); return 0;
    // This message and the next carry addresses, so the sender's data must stay alive until the
    // handler returns.
    case RBM_SETMOUSEPOS: OnSetMousePos(reinterpret_cast<const plat::Point*>(wParam)); return 0;
    case RBM_SHOWEXTENT: OnShowExtent(wParam, lParam); return 0;
    default: return DefWindowProc(message, wParam, lParam);
    }
}

void RulerBar::OnShowExtent(plat::WPARAM wParam, plat::LPARAM lParam)
{
    const auto* record = reinterpret_cast<const RulerExtentRecord*>(lParam);
    if ((wParam & 0xFFFF) == 0 || !record) {
        m_positionMark = m_extentMark = false;
    } else {
        // The high word holds one bit per mark and axis. For 0x00050001 the flags are 5 = 1 + 4:
        // the horizontal ruler shows both marks and the vertical one, testing 2 and 8, shows none.
        const unsigned flags = (static_cast<uintptr_t>(wParam) >> 16) & 0xFFFF;
        m_positionMark = (flags & (m_horizontal ? 1 : 2)) != 0;
        m_extentMark = (flags & (m_horizontal ? 4 : 8)) != 0;
        m_markStart = m_horizontal ? record->x : record->y;
        const LONG size = m_horizontal ? record->cx : record->cy;
        m_markLength = size < 0 ? -size : size;
        // The end keeps the sign that the length drops: start 300 and size -100 give length 100
        // and end 200.
        m_markEnd = m_markStart + size;
    }
    DrawRuler();
}

void RulerBar::OnSetMousePos(const plat::Point* screen)
{
    if (!screen) return;
    plat::Point point = *screen;
    plat::ScreenToClient(GetSafeHwnd(), &point);
    m_mouse = point;
    DrawRuler();
}

std::string RulerBar::ReadoutText() const
{
    if (!m_component || !(m_positionMark || m_extentMark)) return {};
    const auto number = [this](LONG value) {
        double display = 0;
        m_component->ToDisplayUnits(value, &display, 3);
        return RulerNumber(display, m_metrics.unit);
    };
    std::string text = m_positionPrefix + number(m_markStart);
    if (m_extentMark) text += " " + m_sizePrefix + number(m_markLength);
    return text;
}

// ---- guides ----------------------------------------------------------------------------

std::vector<LONG> RulerBar::Guides() const
{
    if (!m_component) return {};
    LONG* horizontal = nullptr;
    LONG* vertical = nullptr;
    LONG horizontalCount = 0;
    LONG verticalCount = 0;
    m_component->GetGuides(&horizontal, &horizontalCount, &vertical, &verticalCount);
    // The horizontal ruler handles the vertical guides, so the lists are taken crosswise; the copy
    // returned stays valid when guides are added or deleted.
    const LONG* list = m_horizontal ? vertical : horizontal;
    const LONG count = m_horizontal ? verticalCount : horizontalCount;
    return list && count > 0 ? std::vector<LONG>(list, list + count) : std::vector<LONG>();
}

int RulerBar::GuideViewPixel(LONG position) const
{
    LONG x = m_horizontal ? position : 0;
    LONG y = m_horizontal ? 0 : position;
    m_component->DocToClient(&x, &y);
    return m_horizontal ? x : y;
}

LONG RulerBar::HitTestGuide(plat::Point point)
{
    if (!m_component) return kNoGuide;
    if (!GetClientRect().PtInRect(point)) return kOutsideRuler;
    const std::vector<LONG> guides = Guides();
    for (size_t i = 0; i < guides.size(); ++i)
        if (RulerGuideHit(RulerPixel(m_metrics, guides[i]), m_horizontal ? point.x : point.y))
            return static_cast<LONG>(i);
    return kNoGuide;
}

// Turns a point in ruler pixels into a guide position, by way of the screen and the view's client
// area, because ClientToDoc is given view coordinates. Holding Ctrl passes false for the argument
// that goes with the grid spacing. Needs m_component.
LONG RulerBar::GuidePositionFrom(plat::Point point, UINT flags)
{
    CVellumixView* view = View();
    if (view) {
        plat::ClientToScreen(GetSafeHwnd(), &point);
        plat::ScreenToClient(view->GetSafeHwnd(), &point);
    }
    LONG x = point.x;
    LONG y = point.y;
    m_component->ClientToDoc(&x, &y);
    double spacingX = 0;
    double spacingY = 0;
    BOOL snapX = FALSE;
    BOOL snapY = FALSE;
    COLORREF colour = 0;
    BOOL shown = FALSE;
    m_component->GetGridSettings(&spacingX, &spacingY, &snapX, &snapY, &colour, &shown);
    return RulerGuidePosition(m_horizontal ? x : y, m_horizontal ? spacingX : spacingY, !(flags & plat::MK_CONTROL),
                              m_horizontal ? m_pageWidth : m_pageHeight);
}

void RulerBar::SetViewDraggedGuide(LONG index)
{
    if (CVellumixView* view = View()) view->SetDraggedGuides(m_horizontal ? index : -1, m_horizontal ? -1 : index);
}

void RulerBar::InvalidateViewStrip(LONG position, bool updateNow)
{
    CVellumixView* view = View();
    if (!view || !m_component) return;
    const int pixel = GuideViewPixel(position);
    const plat::Rect client = view->GetClientRect();
    if (pixel < 0 || pixel >= (m_horizontal ? client.right : client.bottom)) return;
    // Five pixels around the guide: pixel 100 gives 98 to 102, as the right edge is not included.
    const plat::Rect strip = m_horizontal ? plat::Rect(pixel - 2, client.top, pixel + 3, client.bottom)
                                          : plat::Rect(client.left, pixel - 2, client.right, pixel + 3);
    plat::InvalidateRect(view->GetSafeHwnd(), &strip, TRUE);
    if (updateNow) view->UpdateWindow();
}

// Flips the dotted line at m_guidePosition: the first call draws it and a second one at the same
// place removes it. During a drag the line is on the page while m_outside is false, so a line has
// to be flipped off before m_guidePosition changes.
void RulerBar::DrawGuideLine()
{
    CVellumixView* view = View();
    if (!view || !m_component) return;
    auto dc = view->GetClientDC();
    if (!dc) return;
    plat::Rect page;
    m_component->GetPageRect(&page);
    const CVellumixApp* app = GetApp();
    // Exclusive-or with the inverted colour shows the right colour on white: 0xFF8040 is inverted
    // to 0x007FBF, and 0xFFFFFF ^ 0x007FBF is 0xFF8040 again. Over other colours the line looks
    // different.
    const COLORREF colour = (app ? app->m_crGuideLine : kDefaultGuideLineColour) ^ 0xFFFFFF;
    plat::Pen pen(plat::PS_SOLID, 1, colour);
    plat::Pen* old = dc->SelectObject(&pen);
    const int oldMode = dc->SetROP2(plat::R2_XORPEN);
    const int pixel = GuideViewPixel(m_guidePosition);
    const int first = m_horizontal ? page.top : page.left;
    const int last = m_horizontal ? page.bottom : page.right;
    // Dots at 0, 2 and 4 of every 7 pixels.
    for (int at = first; at < last; at += 7) {
        for (int dot = 0; dot <= 4 && at + dot < last; dot += 2) {
            if (m_horizontal) {
                dc->MoveTo(pixel, at + dot);
                // LineTo leaves out its end point, so this sets one pixel.
                dc->LineTo(pixel, at + dot + 1);
            } else {
                dc->MoveTo(at + dot, pixel);
                dc->LineTo(at + dot + 1, pixel);
            }
        }
    }
    dc->SetROP2(oldMode);
    // The pen goes out of scope before the device context, so it must not stay selected.
    dc->SelectObject(old);
}

// Starts a drag: on a guide it moves that one, elsewhere on the ruler it makes a new one. The
// form's own list is not touched until the button is released.
void RulerBar::OnLeftButtonDown(plat::Point point, UINT flags)
{
    const LONG hit = HitTestGuide(point);
    if (!m_component || hit == kOutsideRuler) return;
    if (hit == kNoGuide) {
        m_creating = true;
        m_guideIndex = -1;
        m_guidePosition = GuidePositionFrom(point, flags);
    } else {
        const std::vector<LONG> guides = Guides();
        if (hit >= static_cast<LONG>(guides.size())) return;
        m_creating = false;
        m_guideIndex = hit;
        m_guidePosition = m_dragStart = guides[static_cast<size_t>(hit)];
        // The view stops drawing the guide while it is dragged.
        SetViewDraggedGuide(hit);
        // Repainted at once, before the line is drawn. A repaint that came later would wipe the
        // line, and the next flip would then draw it instead of removing it.
        InvalidateViewStrip(m_dragStart, true);
    }
    m_tracking = true;
    m_outside = false;
    plat::SetCapture(GetSafeHwnd());
    DrawRuler();
    DrawGuideLine();
}

bool RulerBar::OverRulerOrView(plat::Point point)
{
    if (GetClientRect().PtInRect(point)) return true;
    // A guide is pulled out of the ruler onto the page: the view counts as inside.
    CVellumixView* view = View();
    QWidget* ruler = GetWidget();
    QWidget* page = view ? view->GetWidget() : nullptr;
    if (!ruler || !page) return false;
    const QPoint at = page->mapFromGlobal(ruler->mapToGlobal(QPoint(point.x, point.y)));
    return view->GetClientRect().PtInRect({at.x(), at.y()});
}

void RulerBar::OnMouseMove(plat::Point point, UINT flags)
{
    if (!m_tracking) return;
    if (plat::GetCapture() != GetSafeHwnd()) {
        m_tracking = false;
        return;
    }
    // Off both areas the line is taken away once; m_outside keeps further moves from flipping it
    // back.
    if (!OverRulerOrView(point)) {
        if (!m_outside) {
            DrawGuideLine();
            m_outside = true;
            DrawRuler();
        }
        return;
    }
    const LONG position = GuidePositionFrom(point, flags);
    // The line is already in place, so flipping it would remove it; it is drawn again only on
    // coming back from outside.
    if (position == m_guidePosition) {
        if (!m_outside) return;
        m_outside = false;
        DrawGuideLine();
        DrawRuler();
        return;
    }
    // The old line is flipped off at the old position before m_guidePosition changes; after a stay
    // outside there is none to remove.
    if (m_outside) m_outside = false;
    else DrawGuideLine();
    m_guidePosition = position;
    DrawGuideLine();
    DrawRuler();
}

void RulerBar::OnLeftButtonUp(plat::Point point, UINT flags)
{
    if (!m_tracking || plat::GetCapture() != GetSafeHwnd()) return;
    // The drag's line goes before the guide is made: the view's repaint of its strip then
    // draws the guide, and no later removal of the line can take the guide away.
    if (!m_outside) DrawGuideLine();
    // Cleared before ReleaseCapture, so that OnCaptureLost ignores the WM_CAPTURECHANGED it brings
    // and the finished drag is not treated as cancelled.
    m_tracking = false;
    const BOOL vertical = m_horizontal ? TRUE : FALSE;
    // Kept to compare with the list at the end: a guide dropped where it started leaves the form
    // unmodified.
    const std::vector<LONG> before = Guides();
    if (!OverRulerOrView(point)) {
        // Off the ruler and the page a moved guide is removed and a new one not made.
        if (!m_creating) m_component->DeleteGuide(m_guideIndex, vertical);
    } else if (m_creating) {
        if (m_component->AddGuide(m_guidePosition, vertical) == S_OK) InvalidateViewStrip(m_guidePosition, false);
    } else if (m_guidePosition != m_dragStart) {
        // A move is a delete and an add. After this line m_guideIndex need not fit the list any
        // more.
        m_component->DeleteGuide(m_guideIndex, vertical);
        if (m_component->AddGuide(m_guidePosition, vertical) == S_OK) {
            if (!(flags & plat::MK_SHIFT)) {
                if (CVellumixView* view = View()) {
                    if (m_horizontal) view->MoveObjectsWithHorzGuide(m_dragStart, m_guidePosition);
                    else view->MoveObjectsWithVertGuide(m_dragStart, m_guidePosition);
                }
            }
            InvalidateViewStrip(m_guidePosition, false);
        } else {
            // A place the form refuses leaves the guide where the drag began.
            m_component->AddGuide(m_dragStart, vertical);
        }
    }
    if (!m_creating) {
        // The view draws the guide again, and its old strip is repainted whether the guide stayed,
        // moved or went.
        SetViewDraggedGuide(-1);
        InvalidateViewStrip(m_dragStart, false);
    }
    // The guides are saved with the form: one made, moved or removed is a change to save.
    if (CVellumixView* view = View(); view && Guides() != before) view->SetModified(TRUE);
    plat::ReleaseCapture();
    DrawRuler();
}

void RulerBar::OnRightButtonDown()
{
    SetFocus();
    if (m_tracking && plat::GetCapture() == GetSafeHwnd()) {
        // Cancels the drag by way of OnCaptureLost, which WM_CAPTURECHANGED calls. Without the
        // capture no such message comes, so the other branch clears the drag itself.
        plat::ReleaseCapture();
    } else if (m_tracking) {
        m_tracking = false;
        DrawRuler();
    }
}

// Ends a drag without a result. Guides are added and deleted in OnLeftButtonUp alone, so the form
// needs no undoing: the line is flipped off and the view draws a dragged guide again.
void RulerBar::OnCaptureLost()
{
    if (!m_tracking) return;
    m_tracking = false;
    if (!m_outside) DrawGuideLine();
    if (!m_creating) {
        SetViewDraggedGuide(-1);
        InvalidateViewStrip(m_dragStart, false);
    }
    DrawRuler();
}
