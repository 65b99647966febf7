/*
 * Runs a value button from click to stored choice and paints it. A click, Space or Return reaches
 * ShowPopup, which creates a utility component and hands it to the subclass's OpenPopup; the
 * answer comes back later through WindowProc to OnPopupResult. That method stores the value and
 * reports a change, either by a posted notice or by calling m_onModified. OnPaint draws the frame
 * and arrow for all the buttons and leaves the middle to DrawValue. The state that ties these
 * together is m_popupOpen, which blocks a second popup and draws the arrow pressed.
 */
#include "common/PickerButtons.h"

#include "common/ComponentCreation.h"
#include "common/ObjectPainters.h"
#include "objects/api/RectBlocks.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"
#include "services/utility/api/IQorAlignPopup.h"
#include "services/utility/api/IQorBorderPopup.h"
#include "services/utility/api/IQorColorPopup.h"
#include "services/utility/api/IQorFillColorPopup.h"
#include "services/utility/api/IQorPatternPopup.h"
#include "services/utility/api/QorUtility.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kArrowWidth = 16;

// The low byte is red, so 0x0000FF gives (255, 0, 0). The markers are not filtered here: -1 would
// come out white and -2 as (254, 255, 255), so callers have to sort them out first.
QColor ColorOf(LONG color)
{
    const auto value = static_cast<COLORREF>(color);
    return {plat::GetRValue(value), plat::GetGValue(value), plat::GetBValue(value)};
}

// A null utility or an interface it does not support both end as an empty pointer, which callers
// must test; the HRESULT itself is dropped.
template <class Popup>
plat::ComPtr<Popup> QueryPopup(IUnknown* utility, const IID& iid)
{
    plat::ComPtr<Popup> popup;
    if (utility) utility->QueryInterface(iid, popup.PutVoid());
    return popup;
}

// Leaves its font and pen set on the painter, so whatever is drawn afterwards has to choose its
// own.
void DrawCaption(QPainter& painter, const QRect& area, const QFont& font, const QColor& color, const QString& text)
{
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

} // namespace

void DrawColorSwatch(QPainter& painter, const QRect& area, LONG color)
{
    const QRect swatch = area.adjusted(2, 2, -2, -2);
    painter.setPen(QPen(QPalette().color(QPalette::Dark), 1));
    painter.setBrush(ColorOf(color));
    // A one-pixel pen makes drawRect cover one pixel more than the rectangle's size, hence the -1:
    // an area of 100 x 18 gives a swatch of exactly 96 x 14 pixels.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

// The widget is touched only after Create succeeds. The id serves twice: as the object name and as
// the control id that NotifyChanged sends.
bool CDropDownButton::CreateButton(QWidget* parent, int id)
{
    if (!Create("", plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_TABSTOP, plat::Rect(0, 0, 120, 22),
                plat::HandleFromWidget(parent), id))
        return false;
    QWidget* widget = GetWidget();
    widget->setObjectName(QString::number(id));
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->setMinimumSize(60, 22);
    return true;
}

void CDropDownButton::ShowPopup()
{
    if (m_popupOpen) return;
    plat::ComPtr<IUnknown> utility;
    if (FAILED(CreateUtilityComponent(utility.Put())) || !utility) return;
    plat::Rect button;
    plat::GetWindowRect(GetSafeHwnd(), &button);
    SetFocus();
    // Set before OpenPopup, because the border and alignment buttons clear it again in there; set
    // afterwards, it would undo that. UpdateWindow then paints the pressed arrow at once, before
    // the popup is shown.
    m_popupOpen = TRUE;
    Invalidate();
    UpdateWindow();
    // Without a popup no PKN_RESULT will arrive to clear the flag, and the button would refuse to
    // open from then on.
    if (!OpenPopup(utility.Get(), button)) {
        m_popupOpen = FALSE;
        Invalidate();
    }
}

// Posted rather than sent, so the owner handles it from its message queue and not in the middle of
// OnPopupResult. The id is in the low word, PKN_CHANGED in the high word and the button's handle
// in lParam.
void CDropDownButton::NotifyChanged()
{
    const plat::HWND target = m_owner ? m_owner : plat::GetParent(GetSafeHwnd());
    plat::PostMessage(target, plat::WM_COMMAND, plat::MAKEWPARAM(GetDlgCtrlID(), PKN_CHANGED),
                      plat::HandleToParam(GetSafeHwnd()));
}

plat::LRESULT CDropDownButton::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case PKN_RESULT:
        // The value is stored first, so that the repaint asked for below shows the new one. The
        // flag is cleared for a cancelled popup too.
        OnPopupResult(wParam, lParam);
        m_popupOpen = FALSE;
        Invalidate();
        return 0;
    case plat::WM_LBUTTONDOWN: ShowPopup(); return 0;
    case plat::WM_KEYDOWN:
        // While the popup is open the button swallows every key, so none of them reaches the base
        // class.
        if (m_popupOpen) return 0;
        if (wParam == plat::VK_SPACE || wParam == plat::VK_RETURN) {
            ShowPopup();
            return 0;
        }
        break;
    default: break;
    }
    return plat::Window::WindowProc(message, wParam, lParam);
}

void CDropDownButton::OnPaint(QPainter& painter, const plat::Rect&)
{
    QWidget* widget = GetWidget();
    const QPalette palette = widget->palette();
    const bool enabled = widget->isEnabled();
    const QRect client = widget->rect();
    painter.fillRect(client, palette.color(enabled ? QPalette::Base : QPalette::Button));
    // The sunken two-pixel frame.
    const auto frame = [&](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    frame(client, palette.color(QPalette::Mid), palette.color(QPalette::Light));
    frame(client.adjusted(1, 1, -1, -1), palette.color(QPalette::Shadow), palette.color(QPalette::Midlight));

    const QRect inner = client.adjusted(2, 2, -2, -2);
    QRect arrow = inner;
    // QRect's right edge is inclusive, hence the +1. With a client 120 wide, inner runs from 2 to
    // 117, the arrow from 102 to 117 (16 pixels) and the value from 2 to 101.
    arrow.setLeft(inner.right() - kArrowWidth + 1);
    QStyleOptionButton bevel;
    bevel.initFrom(widget);
    bevel.rect = arrow;
    bevel.state = (enabled ? QStyle::State_Enabled : QStyle::State_None) |
                  (m_popupOpen ? QStyle::State_Sunken : QStyle::State_Raised);
    widget->style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &bevel, &painter, widget);
    bevel.rect = arrow.adjusted(3, 3, -3, -3).translated(m_popupOpen ? 1 : 0, m_popupOpen ? 1 : 0);
    widget->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &bevel, &painter, widget);

    QRect value = inner;
    value.setRight(arrow.left() - 1);
    // A disabled button shows no value at all. The focus rectangle depends on this result too, so
    // a button with several values shows no focus mark.
    const bool drawn = enabled && DrawValue(painter, value);
    if (drawn && widget->hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(widget);
        // One pixel inside the value area: 3 to 100 for a client 120 wide.
        focus.rect = client.adjusted(3, 3, -3 - kArrowWidth, -3);
        widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, widget);
    }
}

// Passing the button's own handle is what brings the result to its WindowProc; the call itself
// yields no colour.
bool CColorButton::OpenPopup(IUnknown* utility, const plat::Rect& button)
{
    auto popup = QueryPopup<IQorColorPopup>(utility, IID_IQorColorPopup);
    if (!popup) return false;
    popup->ShowColorPopup(static_cast<COLORREF>(m_color), nullptr, &button, plat::GetActiveWindow(), GetSafeHwnd(),
                          nullptr);
    return true;
}

void CColorButton::OnPopupResult(plat::WPARAM chosen, plat::LPARAM value)
{
    // Zero means nothing was picked, and the old value stays. Picking the same colour again is
    // silent as well.
    if (!chosen) return;
    const LONG previous = m_color;
    m_color = static_cast<LONG>(value);
    if (m_color != previous) NotifyChanged();
}

bool CColorButton::DrawValue(QPainter& painter, const QRect& area)
{
    if (m_color == -1) return false;
    DrawColorSwatch(painter, area, m_color);
    return true;
}

bool CFillColorButton::OpenPopup(IUnknown* utility, const plat::Rect& button)
{
    auto popup = QueryPopup<IQorFillColorPopup>(utility, IID_IQorFillColorPopup);
    if (!popup) return false;
    popup->ShowFillColorPopup(static_cast<COLORREF>(m_color), nullptr, m_caption.empty() ? nullptr : m_caption.c_str(),
                              &button, plat::GetActiveWindow(), GetSafeHwnd(), nullptr);
    return true;
}

// Both markers have to be handled before the base class draws, since it knows only -1 and would
// paint -2 as a nearly white swatch. Results need no override: the inherited OnPopupResult stores
// them.
bool CFillColorButton::DrawValue(QPainter& painter, const QRect& area)
{
    if (m_color == -1) return false;
    if (m_color != -2) return CColorButton::DrawValue(painter, area);
    DrawCaption(painter, area, m_font, GetWidget()->palette().color(QPalette::Text), QString::fromStdString(m_caption));
    return true;
}

bool CPatternButton::OpenPopup(IUnknown* utility, const plat::Rect& button)
{
    auto popup = QueryPopup<IQorPatternPopup>(utility, IID_IQorPatternPopup);
    if (!popup) return false;
    popup->ShowPatternPopup(m_key, nullptr, &button, plat::GetActiveWindow(), GetSafeHwnd());
    return true;
}

void CPatternButton::OnPopupResult(plat::WPARAM chosen, plat::LPARAM value)
{
    if (!chosen) return;
    const LONG previous = m_key;
    m_key = static_cast<LONG>(value);
    if (m_key != previous) NotifyChanged();
}

// The button keeps no utility component, so each paint creates one to draw the pattern and look up
// its name. If that fails the value area stays blank.
bool CPatternButton::DrawValue(QPainter& painter, const QRect& area)
{
    if (m_key == -1) return false;
    plat::ComPtr<IUnknown> utility;
    if (FAILED(CreateUtilityComponent(utility.Put())) || !utility) return false;
    auto patterns = QueryPopup<IQorPatternPopup>(utility.Get(), IID_IQorPatternPopup);
    if (!patterns) return false;
    const int side = area.height();
    const QRect square = QRect(area.left(), area.top(), side, side).adjusted(3, 3, -3, -3);
    {
        const auto dc = plat::DeviceContext::ForPainter(&painter);
        // The +1 turns QRect's inclusive edges into exclusive ones. An area at (2, 2) that is 18
        // high gives a square from 5 to 16 and a target of (5, 5, 17, 17). The block ends the
        // device context before the painter draws the outline.
        const plat::Rect target(square.left(), square.top(), square.right() + 1, square.bottom() + 1);
        patterns->FillRectWithPattern(m_key, dc.get(), &target, plat::RGB(0, 0, 0), plat::RGB(255, 255, 255));
    }
    painter.setPen(GetWidget()->palette().color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(square.adjusted(0, 0, -1, -1));
    // Zeroed, so the caption is simply empty if the call writes no name.
    char name[100] = {};
    patterns->GetPatternName(m_key, name, sizeof name);
    QRect text = area.adjusted(2, 2, -2, -2);
    text.setLeft(square.right() + 4);
    DrawCaption(painter, text, m_font, GetWidget()->palette().color(QPalette::Text), QString::fromUtf8(name));
    return true;
}

bool CBorderPickerButton::OpenPopup(IUnknown* utility, const plat::Rect& button)
{
    // Kept in a member because OnPopupResult asks this same component for the chosen sides, long
    // after ShowPopup's local pointer is gone.
    m_openUtility = plat::ComPtr<IUnknown>(UtilityFor(utility));
    auto popup = QueryPopup<IQorBorderPopup>(m_openUtility.Get(), IID_IQorBorderPopup);
    if (!popup) return false;
    popup->ShowBorderPopup(m_sides[kLeft], m_sides[kTop], m_sides[kRight], m_sides[kBottom], m_rounded,
                           m_corners[kTopLeft], m_corners[kTopRight], m_corners[kBottomLeft], m_corners[kBottomRight],
                           m_severalObjects, &button, plat::GetActiveWindow(), GetSafeHwnd());
    // The page's pickers take their result before the popup's message arrives.
    m_popupOpen = FALSE;
    return true;
}

// The message says only whether something was chosen; the values are read back from the popup. The
// member is let go on every path, cancelled or not, while the local popup pointer keeps the
// interface usable for the reads.
void CBorderPickerButton::OnPopupResult(plat::WPARAM chosen, plat::LPARAM)
{
    auto popup = QueryPopup<IQorBorderPopup>(m_openUtility.Get(), IID_IQorBorderPopup);
    m_openUtility = nullptr;
    if (!chosen || !popup) return;
    bool changed = false;
    long sides[4] = {};
    popup->GetBorderSides(&sides[kLeft], &sides[kTop], &sides[kRight], &sides[kBottom]);
    if (!std::equal(std::begin(sides), std::end(sides), std::begin(m_sides))) {
        std::copy(std::begin(sides), std::end(sides), std::begin(m_sides));
        changed = true;
    }
    // With rounding off, the corners are neither read nor changed. Sides and corners share one
    // flag, so m_onModified runs at most once per choice.
    if (m_rounded) {
        long corners[4] = {};
        popup->GetBorderCorners(&corners[kTopLeft], &corners[kTopRight], &corners[kBottomLeft], &corners[kBottomRight]);
        if (!std::equal(std::begin(corners), std::end(corners), std::begin(m_corners))) {
            std::copy(std::begin(corners), std::end(corners), std::begin(m_corners));
            changed = true;
        }
    }
    if (changed && m_onModified) m_onModified();
}

bool CBorderPickerButton::DrawValue(QPainter& painter, const QRect& area)
{
    // One side or corner with several values suppresses the whole preview, and corners count even
    // when m_rounded is 0.
    const auto several = [](LONG value) { return value == 2; };
    if (std::any_of(std::begin(m_sides), std::end(m_sides), several) ||
        std::any_of(std::begin(m_corners), std::end(m_corners), several))
        return false;
    RectBlock shape;
    shape.sides = (m_sides[kLeft] ? kSideLeft : 0) | (m_sides[kRight] ? kSideRight : 0) |
                  (m_sides[kTop] ? kSideTop : 0) | (m_sides[kBottom] ? kSideBottom : 0);
    shape.corners = m_rounded
                        ? (m_corners[kTopLeft] ? kCornerTopLeft : 0) | (m_corners[kTopRight] ? kCornerTopRight : 0) |
                              (m_corners[kBottomLeft] ? kCornerBottomLeft : 0) |
                              (m_corners[kBottomRight] ? kCornerBottomRight : 0)
                        : 0;
    shape.rounding = m_rounded ? 1 : 0;
    LineStyleBlock line;
    line.width = 1;
    const QColor text = GetWidget()->palette().color(QPalette::Text);
    line.colour = plat::RGB(static_cast<uint8_t>(text.red()), static_cast<uint8_t>(text.green()),
                            static_cast<uint8_t>(text.blue()));
    // Inset five pixels at the left and top and six at the right and bottom, measured to exclusive
    // edges: an area of 2 to 101 by 2 to 19 gives (7, 7, 96, 14).
    const plat::Rect preview(area.left() + 5, area.top() + 5, area.right() + 1 - 6, area.bottom() + 1 - 6);
    const auto dc = plat::DeviceContext::ForPainter(&painter);
    DrawBorderFrame(dc.get(), preview, shape, line, 9, 9);
    return true;
}

bool CPickerButton::OpenPopup(IUnknown* utility, const plat::Rect& button)
{
    auto popup = QueryPopup<IQorAlignPopup>(m_utility ? m_utility : utility, IID_IQorAlignPopup);
    if (!popup) return false;
    // The step through uint16_t stops a negative horizontal value from spreading its sign into the
    // vertical half: -1 with 1 packs to 0x0001FFFF, and 3 with 2 to 0x00020003.
    const long packed = static_cast<long>(static_cast<uint16_t>(m_hAlign) |
                                          (static_cast<uint32_t>(static_cast<uint16_t>(m_vAlign)) << 16));
    popup->ShowAlignPopup(packed, &button, plat::GetActiveWindow(), GetSafeHwnd());
    // ShowPopup set this just before the call; cleared here, the button can open again without
    // waiting for a result.
    m_popupOpen = FALSE;
    return true;
}

void CPickerButton::OnPopupResult(plat::WPARAM chosen, plat::LPARAM value)
{
    // Going through int16_t restores the sign, so 0xFFFF reads as -1 again and compares equal to
    // the stored value.
    const auto horizontal = static_cast<int16_t>(plat::LOWORD(static_cast<uintptr_t>(value)));
    const auto vertical = static_cast<int16_t>(plat::HIWORD(static_cast<uintptr_t>(value)));
    if (!chosen || (horizontal == m_hAlign && vertical == m_vAlign)) return;
    m_hAlign = horizontal;
    m_vAlign = vertical;
    if (m_onModified) m_onModified();
}

bool CPickerButton::DrawValue(QPainter& painter, const QRect& area)
{
    if (m_hAlign == -1 || m_vAlign == -1) return false;
    const QRect inner = area.adjusted(2, 2, -2, -2);
    // Centred across but fixed to the top: an inner width of 96 puts it (96 - 14) / 2 = 41 pixels
    // from the left.
    const QRect square(inner.left() + (inner.width() - 14) / 2, inner.top(), 14, 14);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(square.adjusted(0, 0, -1, -1));
    static const int kLineTops[3] = {4, 2, 7}; // centre, top, bottom
    // Left and right ends of the three lines, from the square's left edge.
    static const int kExtents[4][3][2] = {
        {{4, 10}, {5, 9}, {4, 10}},  // centre
        {{2, 8}, {2, 7}, {2, 8}},    // left
        {{6, 12}, {7, 12}, {6, 12}}, // right
        {{2, 12}, {2, 12}, {2, 12}}, // justified
    };
    // Keeps the table lookups in range for values beyond the known ones, so 5 draws as justified;
    // -1 has already returned above.
    const int h = std::clamp<int>(m_hAlign, 0, 3);
    const int y = square.top() + kLineTops[std::clamp<int>(m_vAlign, 0, 2)];
    painter.setPen(GetWidget()->palette().color(QPalette::Shadow));
    // The lines are two pixels apart. Bottom alignment puts them 7, 9 and 11 pixels below the
    // square's top, still inside its 14.
    for (int line = 0; line < 3; ++line)
        painter.drawLine(square.left() + kExtents[h][line][0], y + 2 * line, square.left() + kExtents[h][line][1],
                         y + 2 * line);
    return true;
}
