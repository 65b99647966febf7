// Creation of the control's children, their layout and the painting of the control's own
// surface: the corner, the frame behind the page tabs, the status text and the frame
// round the visible content window.
#include "controls/filler/CFillView.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/FillerCommandIds.h"
#include "controls/filler/FillerKeyFilter.h"
#include "controls/filler/FillerStrings.h"
#include "controls/filler/FillerWindow.h"
#include "controls/filler/api/Fillpane.h"
#include "controls/filler/SysColour.h"
#include "controls/print/api/Pressbox.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>

using namespace plat;
using filler::Children;

namespace {

// Builds the control's child windows, arranges them and paints what no child covers. OnCreate
// makes the children in an order that lets later ones use earlier ones, and RecalcLayout then
// places them from the client size, the border, m_showToolBars and m_preview. Only one content
// window, the view or the print control, is shown at a time, together with its own pair of scroll
// bars. Layout, painting and help hit testing share InsideBorder, StripRight and StatusTextRect,
// so the offsets from the right and bottom edges must stay in step among them.
constexpr int kBarsHeight = 2 * filler::kBarHeight;
constexpr int kStripLeft = 2;
constexpr int kStripMinRight = 198;

QFont MakeUiFont()
{
    // The system's font when it scales, else the usual sans face; 12 pixels either way.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!QFontDatabase::isScalable(font.family())) font = QFont("Arial");
    font.setPixelSize(12);
    return font;
}

QRect ToQRect(const Rect& rect) { return QRect(rect.left, rect.top, rect.Width(), rect.Height()); }

// Moves a child and also shows it. A child not yet created is passed over, so RecalcLayout can run
// on a size message that arrives before OnCreate has finished.
void Place(Window* window, const Rect& rect)
{
    if (!window || !window->GetSafeHwnd()) return;
    MoveWindow(window->GetSafeHwnd(), rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    ShowWindow(window->GetSafeHwnd(), SW_SHOW);
}

void Hide(Window* window)
{
    if (window && window->GetSafeHwnd()) ShowWindow(window->GetSafeHwnd(), SW_HIDE);
}

} // namespace

// A case that returns keeps the message to the control. One that breaks, such as WM_SIZE or
// WM_DESTROY, falls through to the end, where handled becomes false and default processing can
// follow.
LRESULT CVlxFillerCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled)
{
    *handled = true;
    switch (message) {
    case WM_CREATE: return OnCreate();
    case WM_SIZE:
        RecalcLayout();
        // With no form there is nothing to scroll, so the view's bars are disabled after each
        // resize.
        if (!m_document) {
            for (auto* bar : {m_children.vert.get(), m_children.horz.get()}) {
                if (!bar || !bar->GetSafeHwnd()) continue;
                SCROLLINFO info;
                info.fMask = SIF_RANGE;
                info.nMax = 1;
                bar->SetScrollInfo(info);
                bar->EnableScrollBar(ESB_DISABLE_BOTH);
            }
        }
        break;
    case WM_DESTROY: OnDestroy(); break;
    case WM_HSCROLL:
    case WM_VSCROLL: OnScroll(message, wParam, lParam); return 0;
    case WM_MOUSEWHEEL:
        // The wheel is passed on to the view outside preview only, but counts as handled either
        // way.
        if (!m_preview && m_view && m_view->GetSafeHwnd()) m_view->PostMessage(message, wParam, lParam);
        return TRUE;
    case FLM_UPDATEUI: UpdateUI(); return 0;
    case WM_COMMAND: OnCommand(LOWORD(wParam)); return 0;
    case WM_HELPHITTEST: return HelpHitTest({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    default: break;
    }
    *handled = false;
    return 0;
}

// Returning -1 from WM_CREATE makes the window's creation fail, so a child that cannot be created
// takes the whole control with it.
int CVlxFillerCtrl::OnCreate()
{
    const HWND self = Hwnd();
    m_uiFont = std::make_unique<QFont>(MakeUiFont());
    const std::string widest = filler::FormatFillerString(filler::IDS_STATUS_REPEATED, {999, 999, 999, 999});
    // Room is measured once, for four numbers of three digits. OnPaint insets the text by 4 pixels
    // on the left and 2 on the right, so the extra 7 leave one pixel spare. Longer text is elided
    // when painted.
    m_statusTextWidth = QFontMetrics(*m_uiFont).horizontalAdvance(QString::fromStdString(widest)) + 7;

    const int zoomWidth = filler::kButtonWidth / 2 + 2 * filler::kButtonWidth + 4;
    m_children.mainBar = std::make_unique<filler::FillerToolBar>();
    if (!m_children.mainBar->CreateBar(self, filler::MainBarButtons(), filler::kZoomComboCommand, zoomWidth)) return -1;
    m_children.zoom = std::make_unique<CFillerZoomCombo>(*this);
    // The combo lives inside a place kept free in the main bar, so the bar has to exist first. The
    // number edit and the record set bar are tied in the same way.
    if (!m_children.zoom->CreateIn(m_children.mainBar->PlaceWidget(), *m_uiFont)) return -1;

    m_view = std::make_unique<CFillView>(*this);
    if (!m_view->Create("", WS_CHILD, Rect{0, 0, 0, 0}, self, CFillView::kChildId)) return -1;

    m_children.recordSetBar = std::make_unique<filler::FillerToolBar>();
    if (!m_children.recordSetBar->CreateBar(self, filler::RecordSetBarButtons(), filler::kNumberEditCommand,
                                            2 * filler::kButtonWidth))
        return -1;
    // The edit is given the address of m_position, not its value, so the member must stay alive
    // and in place as long as the edit does.
    m_children.number = std::make_unique<CRecordSetNumberEdit>(*this, &m_position);
    if (!m_children.number->CreateIn(m_children.recordSetBar->PlaceWidget(), *m_uiFont)) return -1;

    const auto makeBar = [self](std::unique_ptr<ScrollBar>& bar, DWORD style, int id) {
        bar = std::make_unique<ScrollBar>();
        return bar->Create(WS_CHILD | style, Rect{0, 0, 0, 0}, self, id);
    };
    // The preview pair starts without WS_VISIBLE; RecalcLayout later shows whichever pair belongs
    // to the current mode.
    if (!makeBar(m_children.vert, DWORD{SBS_VERT} | WS_VISIBLE, filler::kViewVertBarId) ||
        !makeBar(m_children.horz, DWORD{SBS_HORZ} | WS_VISIBLE, filler::kViewHorzBarId) ||
        !makeBar(m_children.previewVert, SBS_VERT, filler::kPreviewVertBarId) ||
        !makeBar(m_children.previewHorz, SBS_HORZ, filler::kPreviewHorzBarId))
        return -1;
    // The index i ties together the button, its child identifier and its tip text, so the
    // identifiers and the tip strings must be consecutive and in the order of the array.
    for (size_t i = 0; i < m_children.nav.size(); ++i) {
        m_children.nav[i] = std::make_unique<CNavButton>();
        const Rect rect{0, 0, CNavButton::kSize, CNavButton::kSize};
        if (!m_children.nav[i]->Create("", WS_CHILD | WS_VISIBLE, rect, self,
                                       CNavButton::kFirstId + static_cast<int>(i)))
            return -1;
        const unsigned tip = filler::IDS_TIP_FIRST_PAGE + static_cast<unsigned>(i);
        m_children.nav[i]->GetWidget()->setToolTip(QString::fromStdString(filler::LoadFillerString(tip)));
    }
    // Qt shows a disabled widget's tip itself: no mouse moves need relaying to these.
    m_children.zoom->GetWidget()->setToolTip(QString::fromStdString(filler::LoadFillerString(filler::IDS_TIP_ZOOM)));
    m_children.number->GetWidget()->setToolTip(
        QString::fromStdString(filler::LoadFillerString(filler::IDS_TIP_RECORD_NUMBER)));
    m_children.pages = std::make_unique<CPageStatusWnd>(*this);
    if (!m_children.pages->Create("", WS_CHILD | WS_VISIBLE, Rect{0, 0, 196, 15}, self, CPageStatusWnd::kChildId))
        return -1;

    m_pressbox = std::make_unique<ControlSite>();
    // Events are connected before the control is created.
    ConnectPressboxEvents();
    if (!m_pressbox->CreateControl(CLSID_PressboxCtrl, "Vellumix Filler PrintPreview ActiveX Control", WS_CHILD,
                                   Rect{0, 0, 0, 0}, self, filler::kPressboxId))
        return -1;
    m_pressbox->InvokeHelper(DISPID_PRESSBOX_AUTOZOOM, DISPATCH_PROPERTYPUT, nullptr, {Variant::Bool(false)});
    const auto handle = [](const std::unique_ptr<ScrollBar>& bar) {
        return Variant::IntPtr(reinterpret_cast<intptr_t>(bar->GetSafeHwnd()));
    };
    // The print control works with the preview scroll bars of this window, which is why they are
    // created earlier. Their handles travel as pointer-sized integers.
    m_pressbox->InvokeHelper(DISPID_PRESSBOX_HWNDVERTSCROLLBAR, DISPATCH_PROPERTYPUT, nullptr,
                             {handle(m_children.previewVert)});
    m_pressbox->InvokeHelper(DISPID_PRESSBOX_HWNDHORZSCROLLBAR, DISPATCH_PROPERTYPUT, nullptr,
                             {handle(m_children.previewHorz)});

    // The filter calls back through this, so the control has to outlive it.
    filler::InstallKeyFilter(m_window->GetWidget(), [this](int key, bool shift) { return OnChildKey(key, shift); });
    RecalcLayout();
    SendMessage(self, FLM_UPDATEUI, 0, 0);
    return 0;
}

// WM_DESTROY reaches a parent before its children are destroyed, so CloseFile can still end an
// edit and talk to the view.
void CVlxFillerCtrl::OnDestroy()
{
    // The print control's window goes with this one; the control itself is released after.
    CloseFile();
}

bool CVlxFillerCtrl::OnChildKey(int virtualKey, bool shift)
{
    if (virtualKey == VK_ESCAPE) {
        // Posted, unlike in SendEndEdit, so the edit ends only after the key has been dealt with.
        if (m_view && m_view->GetSafeHwnd()) m_view->PostMessage(FVM_ENDEDIT);
        return true;
    }
    // Any key other than Escape that the filter hands over moves between fields, backwards with
    // Shift.
    MoveNext(!shift);
    return true;
}

// The border takes one pixel from each side: a 300 by 200 client area becomes 1, 1, 299, 199.
// Without a border the whole area is returned.
Rect CVlxFillerCtrl::InsideBorder() const
{
    Rect client = m_window->GetClientRect();
    if (m_borderStyle == 1) client.Inflate(-1, -1);
    return client;
}

void CVlxFillerCtrl::PutBorderStyle(int16_t style)
{
    // The stock property knows no border but none and a single line.
    if (style != 0 && style != 1) return;
    if (style == m_borderStyle) return;
    m_borderStyle = style;
    SetModifiedFlag();
    RecalcLayout();
}

// Can be called at any time: it returns without a window and passes over missing children. Every
// change of border, tool bars or mode must end here, because this is where the children are shown
// or hidden to match.
void CVlxFillerCtrl::RecalcLayout()
{
    const HWND self = Hwnd();
    if (!self) return;
    const Rect client = InsideBorder();
    const int L = client.left, T = client.top, R = client.right, B = client.bottom;
    if (m_showToolBars) {
        Place(m_children.mainBar.get(), {L, T, R, T + filler::kBarHeight});
        Place(m_children.recordSetBar.get(), {L, T + filler::kBarHeight, R, T + kBarsHeight});
    } else {
        Hide(m_children.mainBar.get());
        Hide(m_children.recordSetBar.get());
    }
    for (size_t i = 0; i < m_children.nav.size(); ++i) {
        // The buttons stack downwards in steps of 18 from B - 110, exactly where the vertical
        // scroll bar ends: with B = 400 the first is at 290 and the second at 308.
        const int top = B - 110 + 18 * static_cast<int>(i);
        Place(m_children.nav[i].get(), {R - 20, top, R - 2, top + CNavButton::kSize});
    }
    const int stripRight = StripRight();
    Place(m_children.pages.get(), {L + kStripLeft, B - 18, L + stripRight, B - 3});
    // The list depends on m_preview, so it is filled again with each layout.
    FillZoomList();

    const int contentTop = m_showToolBars ? T + kBarsHeight + 2 : T + 2;
    const Rect content{L + 2, contentTop, R - 20, B - 20};
    const Rect vertRect{R - 20, contentTop, R - 2, B - 110};
    Rect horzRect{L + stripRight + m_statusTextWidth, B - 20, R - 20, B - 2};
    // In a narrow window the bar gives up its place beside the status text. With L = 0 and R = 300
    // it starts at 240 and is 40 wide; with R = 70 it starts at 20 and ends at 50. With R = 30 the
    // minimum picks 10, so the width is 0 and not negative.
    if (horzRect.Width() < 40) {
        horzRect.left = R - 60;
        if (horzRect.left < L + 20) horzRect.left = std::min(L + 20, R - 20);
    }
    ScrollBar* vert = m_preview ? m_children.previewVert.get() : m_children.vert.get();
    ScrollBar* horz = m_preview ? m_children.previewHorz.get() : m_children.horz.get();
    const HWND pressbox = m_pressbox ? m_pressbox->GetSafeHwnd() : nullptr;
    if (!m_preview) {
        if (pressbox) {
            // Visibility is read before hiding, so the preview is closed once, on leaving it, and
            // not again at every later resize.
            const bool shown = IsWindowVisible(pressbox);
            // Hidden explicitly, so that showing the control does not show it.
            ShowWindow(pressbox, SW_HIDE);
            if (shown) m_pressbox->InvokeHelper(DISPID_PRESSBOX_CLOSEPRINTPREVIEW, DISPATCH_METHOD, nullptr);
        }
        Hide(m_children.previewVert.get());
        Hide(m_children.previewHorz.get());
        Place(m_view.get(), content);
    } else {
        Hide(m_view.get());
        Hide(m_children.vert.get());
        Hide(m_children.horz.get());
        if (pressbox) {
            MoveWindow(pressbox, content.left, content.top, content.Width(), content.Height(), TRUE);
            ShowWindow(pressbox, SW_SHOW);
        }
    }
    Place(vert, vertRect);
    Place(horz, horzRect);
    m_window->Invalidate(false);
}

// The steps up to 400% are common to both modes; the preview ends at 500%, the view goes on to
// 600% and 800%.
void CVlxFillerCtrl::FillZoomList()
{
    if (!m_children.zoom) return;
    QStringList items;
    for (const int percent : {10, 25, 50, 75, 100, 150, 200, 300, 400}) items << QString("%1%").arg(percent);
    if (m_preview) items << "500%";
    else
        items << "600%"
              << "800%";
    m_children.zoom->SetItems(items);
}

// The window that shows the form in the current mode, or null if it has not been created.
HWND CVlxFillerCtrl::ContentWindow() const
{
    if (m_preview) return m_pressbox ? m_pressbox->GetSafeHwnd() : nullptr;
    return m_view ? m_view->GetSafeHwnd() : nullptr;
}

void CVlxFillerCtrl::InvalidateContent()
{
    if (const HWND window = ContentWindow()) InvalidateRect(window, nullptr, TRUE);
}

// Sent, so the view has handled the message before this returns. Callers rely on that before they
// close the form or change the lock.
void CVlxFillerCtrl::SendEndEdit()
{
    if (m_view && m_view->GetSafeHwnd()) m_view->SendMessage(FVM_ENDEDIT);
}

// Gives the view's own bars even in preview. Any value other than SB_VERT means the horizontal
// one.
HWND CVlxFillerCtrl::ViewScrollBar(int bar) const
{
    const auto& control = bar == SB_VERT ? m_children.vert : m_children.horz;
    return control ? control->GetSafeHwnd() : nullptr;
}

int CVlxFillerCtrl::StripRight() const
{
    // The tabs' width follows their font; never narrower than the classic strip.
    const int tabs = m_children.pages && m_children.pages->GetWidget() ? m_children.pages->StripWidth() + 4 : 0;
    // Measured from the left edge of the inner area: tabs 250 wide give 2 + 254 = 256, while tabs
    // 100 wide give 106 and are raised to 198.
    return std::max(kStripMinRight, kStripLeft + tabs);
}

Rect CVlxFillerCtrl::StatusTextRect(const Rect& client) const
{
    const int stripRight = StripRight();
    Rect box{client.left + stripRight, client.bottom - 20, client.left + stripRight + m_statusTextWidth,
             client.bottom - 2};
    // The text gives way to the scroll bar, which RecalcLayout may have moved left over its space.
    // With the strip ending at 198 and the bar starting at 240, 42 pixels remain. In preview the
    // view's bar is hidden, and the full width is used.
    if (m_children.horz && m_children.horz->GetSafeHwnd() && IsWindowVisible(m_children.horz->GetSafeHwnd())) {
        Rect bar;
        GetWindowRect(m_children.horz->GetSafeHwnd(), &bar);
        Point corner{bar.left, bar.top};
        // GetWindowRect answers in screen coordinates, while the box is in client coordinates.
        ScreenToClient(Hwnd(), &corner);
        box.right = corner.x;
    }
    return box;
}

bool CVlxFillerCtrl::CurrentPageRepeats() const
{
    if (!m_document) return false;
    CVlxPageBase* page = m_document->GetCurrentPageObject();
    return page && page->GetRecord()->repeatFlag != 0;
}

std::string CVlxFillerCtrl::StatusText() const
{
    const auto rs = RecordSets();
    if (!rs) return {};
    // Counted in the order shown, as the number edit counts: after a sort the first record
    // set shown is 1 whatever its place in the database.
    const long count = rs->GetRecordSetCount();
    // Position 0 of five record sets shows as 1 and 5; with none, both numbers are 0.
    const long index = count > 0 ? m_position + 1 : 0;
    if (!CurrentPageRepeats()) return filler::FormatFillerString(filler::IDS_STATUS_SINGLE, {index, count});
    RecordSetHeader header;
    // If the header cannot be read, the number of repeated pages shows as 0. m_document needs no
    // test here, since CurrentPageRepeats is true only with a form open.
    if (FAILED(rs->GetRecordSetHeader(&header))) header.repeatedPageCount = 0;
    return filler::FormatFillerString(filler::IDS_STATUS_REPEATED,
                                      {index, count, m_document->GetCurrentRepeat() + 1, header.repeatedPageCount});
}

void CVlxFillerCtrl::OnPaint(QPainter& painter)
{
    if (m_borderStyle == 1) {
        painter.setPen(filler::SysColour(COLOR_WINDOWFRAME));
        // A one-pixel outline drawn by drawRect reaches one pixel past the rectangle's size, so
        // the size is reduced by one to stay inside the window.
        painter.drawRect(ToQRect(m_window->GetClientRect()).adjusted(0, 0, -1, -1));
    }
    const Rect client = InsideBorder();
    const int L = client.left, R = client.right, B = client.bottom;
    const QColor face = filler::SysColour(COLOR_BTNFACE);
    const QColor shadow = filler::SysColour(COLOR_BTNSHADOW);
    const QColor highlight = filler::SysColour(COLOR_BTNHIGHLIGHT);
    painter.fillRect(ToQRect({R - 20, B - 20, R, B}), face);

    const QRect strip = ToQRect({L + kStripLeft, B - 20, L + StripRight(), B - 2});
    painter.setPen(shadow);
    painter.drawRect(strip.adjusted(0, 0, -1, -1));
    // The fill starts one row down and covers the sides and bottom of the outline just drawn, so
    // only its top line stays visible above the tabs.
    painter.fillRect(strip.adjusted(0, 1, 0, 0), face);

    const Rect box = StatusTextRect(client);
    const QRect text = ToQRect(box);
    painter.fillRect(text, face);
    painter.setPen(shadow);
    painter.drawLine(text.topLeft(), text.topRight());
    painter.drawLine(text.topLeft(), text.bottomLeft());
    painter.setPen(face);
    painter.drawLine(text.bottomLeft(), text.bottomRight());
    painter.drawLine(text.topRight(), text.bottomRight());
    const std::string status = StatusText();
    if (!status.empty()) {
        painter.setFont(*m_uiFont);
        painter.setPen(filler::SysColour(COLOR_BTNTEXT));
        const QRect inner = text.adjusted(4, 1, -2, 0);
        const QString shown =
            QFontMetrics(*m_uiFont).elidedText(QString::fromStdString(status), Qt::ElideRight, inner.width());
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }

    const HWND content = ContentWindow();
    // The frame follows the visible content window; with none showing, the painting ends here.
    if (!content || !IsWindowVisible(content)) return;
    Rect rect;
    GetWindowRect(content, &rect);
    Point topLeft{rect.left, rect.top};
    ScreenToClient(Hwnd(), &topLeft);
    // The frame takes in the scroll bars as well as the content. In an area 600 wide the content
    // runs from 2 to 580, so its 578 pixels plus 22, started 2 to the left, span 0 to 600.
    const QRect frame(topLeft.x - 2, topLeft.y - 2, rect.Width() + 22, rect.Height() + 22);
    const auto bevel = [&painter](const QRect& r, const QColor& topLeftColour, const QColor& bottomRightColour) {
        painter.setPen(topLeftColour);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRightColour);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    // Two nested outlines, dark at the top left and light at the bottom right, make the content
    // look sunken.
    bevel(frame, shadow, highlight);
    bevel(frame.adjusted(1, 1, -1, -1), filler::SysColour(COLOR_3DDKSHADOW), filler::SysColour(COLOR_3DLIGHT));
}

LRESULT CVlxFillerCtrl::HelpHitTest(Point point)
{
    // Child rectangles are read in screen coordinates, so the point is converted once, in this
    // function's own copy.
    ClientToScreen(Hwnd(), &point);
    const auto hit = [&point](HWND window) {
        Rect rect;
        return window && IsWindowVisible(window) && GetWindowRect(window, &rect) && rect.PtInRect(point);
    };
    // The first visible window under the point decides. The view and the print control can share a
    // place in the layout, but the hidden one is never a hit.
    if (hit(m_view ? m_view->GetSafeHwnd() : nullptr)) return CFillView::kChildId;
    if (hit(m_pressbox ? m_pressbox->GetSafeHwnd() : nullptr)) return filler::kPressboxId;
    for (const auto& button : m_children.nav) {
        if (button && hit(button->GetSafeHwnd())) return button->GetDlgCtrlID();
    }
    if (m_children.pages && hit(m_children.pages->GetSafeHwnd())) return CPageStatusWnd::kChildId;
    Rect box = StatusTextRect(InsideBorder());
    Point corner{box.left, box.top};
    ClientToScreen(Hwnd(), &corner);
    // The status text is painted and has no window of its own, so its box is moved to screen
    // coordinates by hand. A point outside everything gives 0.
    box = Rect{corner.x, corner.y, corner.x + box.Width(), corner.y + box.Height()};
    return box.PtInRect(point) ? filler::kStatusTextId : 0;
}
