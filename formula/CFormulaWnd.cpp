/*
 * Shows one formula tree in a scrolling window and turns mouse, keyboard, menu and drag input into
 * changes of that tree. WindowProc hands messages to the handlers, which let m_state change the
 * selection or the formula; a changed formula is then laid out again, repainted and reported to
 * the parent. Nodes are placed in logical coordinates that ignore scrolling, so mouse points go
 * through ToLogical and highlights come back through ClientHighlight. Drags and the clipboard
 * share one data format, so palettes and formula windows can exchange nodes.
 */
#include "formula/CFormulaWnd.h"

#include "formula/CEnterValueDlg.h"
#include "formula/CFormulaWndContextMenu.h"
#include "formula/CSetupSwitchDlg.h"
#include "formula/DeviceFormulaCanvas.h"
#include "formula/FormulaConst.h"
#include "formula/FormulaDropFilter.h"
#include "formula/FormulaEditorMessages.h"
#include "formula/FormulaLayout.h"
#include "formula/FormulaMessages.h"
#include "formula/NodeTransfer.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace formula {

namespace {

// The one node being dragged out of a formula window, set only while the drag runs.
CFormulaBase* g_dragSource = nullptr;

// The drop target's scroll inset: a drag this close to an edge scrolls.
constexpr int kDragScrollInset = 11;
// Statements start this far from the window's left and top edges.
constexpr int kFormulaMargin = 10;

// GetKeyState sets the top bit while a key is down, which makes the signed result negative.
bool IsDown(int key) { return plat::GetKeyState(key) < 0; }

// Null data or data without the formula format gives an empty array.
QByteArray FormulaDataOf(const QMimeData* data)
{
    return data ? data->data(QString::fromLatin1(kFormulaDataFormat)) : QByteArray();
}

bool HasFormulaData(const QMimeData* data) { return data && data->hasFormat(QString::fromLatin1(kFormulaDataFormat)); }

// Dialogs of the window are owned by the thread's main window.
QWidget* MainWindowWidget() { return plat::WidgetFromHandle(plat::GetMainWindow()); }

} // namespace

plat::LogFont CFormulaWnd::FontDescription()
{
    plat::LogFont lf;
    lf.lfHeight = -12;
    lf.lfWeight = 400;
    lf.lfCharSet = 128;
    lf.lfPitchAndFamily = 0x31;
    static const unsigned char face[] = {0x82, 0x6C, 0x82, 0x72, 0x20, 0x82, 0x6F, 0x83,
                                         0x53, 0x83, 0x56, 0x83, 0x62, 0x83, 0x4E};
    std::memcpy(lf.lfFaceName, face, sizeof(face));
    return lf;
}

CFormulaWnd::CFormulaWnd() : m_font(FontDescription()) {}

CFormulaWnd::~CFormulaWnd()
{
    if (GetSafeHwnd()) DestroyWindow();
}

bool CFormulaWnd::CreateIn(plat::HWND parent, const plat::Rect& rect)
{
    return Create("Formula window",
                  plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_VSCROLL | plat::WS_HSCROLL | plat::WS_TABSTOP, rect,
                  parent, kControlId);
}

// Only swaps the tree. It neither lays out nor repaints, which Refresh does. The pressed node is
// forgotten because it may belong to the former formula.
void CFormulaWnd::SetFormulaRoot(CFormulaBeginEnd* root)
{
    m_state.SetRoot(root);
    m_pressNode = nullptr;
}

void CFormulaWnd::SetCurrentNode(CFormulaBase* node)
{
    // Invalidated on both sides of the change: first where the old selection was drawn, then where
    // the new one goes.
    InvalidateHighlight();
    m_state.SetCurrent(node);
    InvalidateHighlight();
}

plat::Point CFormulaWnd::GetFormulaExtent() const
{
    plat::Point extent{0, 0};
    if (const CFormulaBeginEnd* root = m_state.Root()) root->GetExtent(&extent);
    return extent;
}

void CFormulaWnd::UpdateScrollBars()
{
    const plat::Rect client = GetClientRect();
    // A window without any area keeps its former scroll ranges.
    if (client.Width() <= 0 || client.Height() <= 0) return;
    const plat::Point extent = GetFormulaExtent();
    const int lh = Metrics().lineHeight;
    plat::SCROLLINFO info;
    info.fMask = plat::SIF_RANGE | plat::SIF_PAGE;
    // Scroll units are text lines. With a line height of 16, an extent of 400 gives 25 lines and a
    // maximum of 24; a client height of 200 gives a page of 12, so the last position is 24 - 12 +
    // 1 = 13.
    info.nMax = extent.y / lh - 1;
    info.nPage = UINT(client.Height() / lh);
    plat::SetScrollInfo(GetSafeHwnd(), plat::SB_VERT, &info, TRUE);
    info.nMax = extent.x / lh - 1;
    info.nPage = UINT(client.Width() / lh);
    plat::SetScrollInfo(GetSafeHwnd(), plat::SB_HORZ, &info, TRUE);
}

void CFormulaWnd::LayoutFormula()
{
    // Measures on a screen device context with the window's font, so the formula can be laid out
    // outside a paint.
    if (CFormulaBeginEnd* root = m_state.Root()) {
        std::unique_ptr<plat::DeviceContext> dc = plat::DeviceContext::ForScreen();
        plat::Font* old = dc->SelectObject(&m_font);
        DeviceFormulaCanvas canvas(*dc);
        plat::Point cursor{kFormulaMargin, kFormulaMargin};
        root->Layout(canvas, &cursor);
        dc->SelectObject(old);
    }
    UpdateScrollBars();
}

plat::Point CFormulaWnd::ScrollOffset() const
{
    const int lh = Metrics().lineHeight;
    return {plat::GetScrollPos(GetSafeHwnd(), plat::SB_HORZ) * lh,
            plat::GetScrollPos(GetSafeHwnd(), plat::SB_VERT) * lh};
}

plat::Point CFormulaWnd::ToLogical(plat::Point client) const
{
    const plat::Point offset = ScrollOffset();
    return {client.x + offset.x, client.y + offset.y};
}

// The node's highlight lies in logical coordinates; subtracting the scroll offset gives client
// coordinates. Its right limit keeps the margin free.
plat::Rect CFormulaWnd::ClientHighlight(const CFormulaBase& node) const
{
    const plat::Point offset = ScrollOffset();
    return m_state.HighlightRect(node, GetClientRect().Width() - kFormulaMargin).Offsetted(-offset.x, -offset.y);
}

void CFormulaWnd::InvalidateHighlight()
{
    if (!GetSafeHwnd() || !m_state.Current()) return;
    const plat::Rect rect = ClientHighlight(*m_state.Current());
    plat::InvalidateRect(GetSafeHwnd(), &rect, TRUE);
}

// The callback runs at once and even without a parent. The parent's messages are posted, so they
// are handled after the current handler has finished.
void CFormulaWnd::NotifyParent()
{
    if (m_stateChanged) m_stateChanged();
    const plat::HWND parent = plat::GetParent(GetSafeHwnd());
    if (!parent) return;
    plat::PostMessage(parent, FEM_UPDATE_MENU);
    plat::PostMessage(parent, FEM_UPDATE_TOOLBAR);
}

void CFormulaWnd::Refresh()
{
    LayoutFormula();
    // The formula has changed, so an earlier syntax check no longer counts.
    if (m_state.Root()) m_state.Root()->SetSyntaxChecked(false);
    Invalidate();
    m_state.Touch();
    NotifyParent();
}

void CFormulaWnd::OnPaint(QPainter& painter, const plat::Rect& update)
{
    if (update.IsEmpty()) return;
    std::unique_ptr<plat::DeviceContext> dc = plat::DeviceContext::ForPainter(&painter);
    CFormulaBeginEnd* root = m_state.Root();
    if (!root) {
        dc->FillSolidRect(update, kColorGrey);
        return;
    }
    plat::Font* old = dc->SelectObject(&m_font);
    dc->FillSolidRect(update, kColorWhite);
    const plat::Point offset = ScrollOffset();
    // Moving the origin lets the nodes paint at their logical positions. The update rectangle is
    // shifted the other way: scrolled down by 48, client row 0 shows logical row 48.
    const plat::Point oldOrigin = dc->OffsetViewportOrg(-offset.x, -offset.y);
    const plat::Rect logical = update.Offsetted(offset.x, offset.y);
    DeviceFormulaCanvas canvas(*dc);
    for (size_t i = 0; i < root->ChildCount(); ++i) root->Child(i)->Paint(canvas, logical);
    // Must come after the nodes, since it inverts what they painted, and before the origin is
    // restored, since its focus rectangle uses logical coordinates.
    DrawSelection(*dc);
    dc->SetViewportOrg(oldOrigin);
    dc->SelectObject(old);
}

void CFormulaWnd::DrawSelection(plat::DeviceContext& dc)
{
    const CFormulaBase* current = m_state.Current();
    if (!current) return;
    dc.DrawFocusRect(m_state.HighlightRect(*current, GetClientRect().Width() - kFormulaMargin));
    // Darkens every other pixel while the window has the focus; without it the pattern is
    // black and XOR changes nothing.
    const bool focused = plat::GetFocus() == GetSafeHwnd();
    // XOR with 0x404040 turns white (0xFF in each channel) into 0xBF.
    const plat::Brush brush = CheckerBrush(focused ? 0x404040 : 0x000000);
    plat::Brush* old = dc.SelectObject(const_cast<plat::Brush*>(&brush));
    // The pattern is drawn in client coordinates, so the shifted origin is set to zero for it and
    // put back afterwards.
    const plat::Rect r = ClientHighlight(*current);
    const plat::Point origin = dc.SetViewportOrg(0, 0);
    dc.PatBlt(r.left, r.top, r.Width(), r.Height(), plat::PATINVERT);
    dc.SetViewportOrg(origin);
    dc.SelectObject(old);
}

void CFormulaWnd::OnScroll(int bar, int code)
{
    const plat::HWND hwnd = GetSafeHwnd();
    plat::SCROLLINFO info;
    info.fMask = plat::SIF_ALL;
    plat::GetScrollInfo(hwnd, bar, &info);
    const int lh = Metrics().lineHeight;
    const int pos = info.nPos;
    const int page = int(info.nPage);
    const int max = info.nMax;
    const plat::Rect client = GetClientRect();
    const bool vertical = bar == plat::SB_VERT;
    // A line scroll moves the contents and repaints the uncovered line.
    auto scrollBy = [&](int lines) {
        plat::Rect area = client;
        // Leaves out the strip that the move would push off the window. One line with a height of
        // 16 moves the contents down by 16, so the bottom 16 pixels are excluded; for a negative
        // count it is the strip at the top. The same holds for right and left in the horizontal
        // case.
        if (vertical) (lines > 0 ? area.bottom : area.top) -= lines > 0 ? lh : -lh;
        else (lines > 0 ? area.right : area.left) -= lines > 0 ? lh : -lh;
        plat::ScrollWindow(hwnd, vertical ? 0 : lines * lh, vertical ? lines * lh : 0, &area, &client);
    };
    switch (code) {
    case plat::SB_LINEUP:
        if (pos > 0) {
            plat::SetScrollPos(hwnd, bar, pos - 1, TRUE);
            scrollBy(1);
        }
        break;
    case plat::SB_LINEDOWN:
        // The last position is max - page + 1. With a maximum of 24 and a page of 12, position 12
        // still moves on to 13, and 13 stays.
        if (pos <= max - page) {
            plat::SetScrollPos(hwnd, bar, pos + 1, TRUE);
            scrollBy(-1);
        }
        break;
    case plat::SB_PAGEUP:
        if (pos > 0) {
            // A page step is one line short of a page, so one line stays in view for orientation:
            // with a page of 12, position 13 goes to 2.
            plat::SetScrollPos(hwnd, bar, std::max(0, pos - (page - 1)), TRUE);
            Invalidate();
        }
        break;
    case plat::SB_PAGEDOWN:
        if (pos <= max - page) {
            // Limited to the last position: with a maximum of 24 and a page of 12, position 4
            // would reach 15 but stops at 13.
            plat::SetScrollPos(hwnd, bar, std::min(max - page + 1, pos + (page - 1)), TRUE);
            Invalidate();
        }
        break;
    case plat::SB_THUMBPOSITION:
    case plat::SB_THUMBTRACK:
        if (info.nTrackPos != pos) {
            plat::SetScrollPos(hwnd, bar, info.nTrackPos, TRUE);
            // After a jump this long hardly any of the old contents stays visible, so everything
            // is repainted; shorter moves shift the contents. Going from 3 to 5 scrolls by -2
            // lines.
            if (std::abs(info.nTrackPos - pos) > page - 1) Invalidate();
            else scrollBy(pos - info.nTrackPos);
            // Paints at once, so the contents follow the thumb while it is dragged.
            UpdateWindow();
        }
        break;
    default: break;
    }
}

// Asks the root's children in order and takes the first hit; the root itself is never returned by
// this loop. Gives null without a formula or when no child is hit.
CFormulaBase* CFormulaWnd::HitTestStatements(plat::Point logical, bool dropMode) const
{
    const CFormulaBeginEnd* root = m_state.Root();
    if (!root) return nullptr;
    for (size_t i = 0; i < root->ChildCount(); ++i)
        if (CFormulaBase* hit = root->Child(i)->HitTest(logical.x, logical.y, dropMode)) return hit;
    return nullptr;
}

void CFormulaWnd::OnLeftButtonDown(plat::Point client)
{
    SetFocus();
    InvalidateHighlight();
    CFormulaBase* hit = HitTestStatements(ToLogical(client), false);
    // A click beside the statements gives null and so clears the selection.
    m_state.SetCurrent(hit);
    // A drag starts only once the pointer leaves the start area with the button held.
    m_pressNode = hit && !hit->IsPlaceholder() ? hit : nullptr;
    // Kept in client coordinates, like the points OnMouseMove measures against it.
    m_pressPoint = client;
    InvalidateHighlight();
    NotifyParent();
}

void CFormulaWnd::OnMouseMove(UINT keyState, plat::Point client)
{
    if (!m_pressNode) return;
    // The button may have been released where this window did not see it, so a press without a
    // held button is dropped.
    if (!(keyState & plat::MK_LBUTTON)) {
        m_pressNode = nullptr;
        return;
    }
    // Horizontal and vertical distance are added: with a start distance of 10, a move of 6 across
    // and 5 down makes 11 and starts the drag.
    const int distance = std::abs(client.x - m_pressPoint.x) + std::abs(client.y - m_pressPoint.y);
    if (distance < QApplication::startDragDistance()) return;
    // The press is cleared before exec, which runs its own event loop; a mouse move handled in
    // there must not start a second drag.
    CFormulaBase* node = m_pressNode;
    m_pressNode = nullptr;
    auto* drag = new QDrag(GetWidget());
    drag->setMimeData(MakeDragData(*node));
    // Set only around exec, so that OnDropMessage can tell a node dragged from this formula from
    // one that comes from a palette.
    g_dragSource = node;
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    g_dragSource = nullptr;
    // Whatever the outcome of the drag, no insertion mark may be left behind.
    m_state.ClearInsertBefore();
}

void CFormulaWnd::OnRightButtonDown(plat::Point client)
{
    SetFocus();
    InvalidateHighlight();
    CFormulaBase* hit = HitTestStatements(ToLogical(client), false);
    // A block is not selected by a right click, and without a selection WM_RBUTTONUP opens no
    // menu.
    m_state.SetCurrent(IsBlock(hit) ? nullptr : hit);
    InvalidateHighlight();
    NotifyParent();
}

CFormulaBase* CFormulaWnd::FindDropTarget(plat::Point client)
{
    // If the search moves the selection, the old highlight is erased and the new one drawn, as in
    // SetCurrentNode.
    InvalidateHighlight();
    CFormulaBase* target = m_state.FindDropTarget(ToLogical(client));
    InvalidateHighlight();
    return target;
}

plat::Brush CFormulaWnd::CheckerBrush(COLORREF color)
{
    QImage pattern(8, 8, QImage::Format_RGB32);
    // A COLORREF holds red in its lowest byte, a QRgb in its third, so the channels are taken
    // apart and put together again.
    const QRgb on = qRgb(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    // Pixels with an even x + y get the colour and the others black. Black leaves a pixel
    // unchanged under PATINVERT, so only half of them are inverted, and inverting the same area
    // twice restores it.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pattern.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : on);
    plat::Bitmap bitmap;
    bitmap.CreateFromImage(pattern);
    return plat::Brush(bitmap);
}

// The node goes into the data as bytes, so the receiver builds its own copy. The caller takes over
// the returned object and passes it on to a drag or the clipboard.
QMimeData* CFormulaWnd::MakeDragData(CFormulaBase& node)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kFormulaDataFormat), PutNodeOnGlobal(node));
    return data;
}

DWORD CFormulaWnd::DropEffectFor(const QMimeData* data, UINT keyState)
{
    uint32_t header[2];
    // The header is enough to decide, so no node has to be built while the pointer moves.
    if (!PeekNodeHeader(FormulaDataOf(data), header) || !m_state.AcceptsDrop(header)) return DROPEFFECT_NONE;
    return keyState & plat::MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

DWORD CFormulaWnd::OnDragEnter(const QMimeData* data, UINT keyState, plat::Point point)
{
    if (!HasFormulaData(data)) return DROPEFFECT_NONE;
    // The highlight pattern shows only with the focus, so taking it makes the drop target visible
    // during the drag.
    SetFocus();
    return OnDragOver(data, keyState, point);
}

DWORD CFormulaWnd::OnDragOver(const QMimeData* data, UINT keyState, plat::Point point)
{
    // The target is looked up on each move, and the effect is worked out only when there is one.
    if (!HasFormulaData(data) || !FindDropTarget(point)) return DROPEFFECT_NONE;
    return DropEffectFor(data, keyState);
}

DWORD CFormulaWnd::OnDragScroll(UINT keyState, plat::Point point)
{
    const plat::Rect client = GetClientRect();
    plat::Rect inset = client;
    inset.Inflate(-kDragScrollInset, -kDragScrollInset);
    // Only the border strip of 11 pixels scrolls. In a client 200 wide the inner area runs from 11
    // up to but not including 189, so x = 5 scrolls left and x = 189 scrolls right. A point in a
    // corner scrolls both ways.
    if (!client.PtInRect(point) || inset.PtInRect(point)) return DROPEFFECT_NONE;
    const plat::HWND hwnd = GetSafeHwnd();
    if (point.x < inset.left) plat::SendMessage(hwnd, plat::WM_HSCROLL, plat::SB_LINELEFT, 0);
    if (point.x >= inset.right) plat::SendMessage(hwnd, plat::WM_HSCROLL, plat::SB_LINERIGHT, 0);
    if (point.y < inset.top) plat::SendMessage(hwnd, plat::WM_VSCROLL, plat::SB_LINEUP, 0);
    if (point.y >= inset.bottom) plat::SendMessage(hwnd, plat::WM_VSCROLL, plat::SB_LINEDOWN, 0);
    // The scroll messages were sent, not posted, so the offset has already changed and another
    // node may now lie under the pointer.
    if (!FindDropTarget(point)) return DROPEFFECT_NONE;
    return keyState & plat::MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CFormulaWnd::OnDragLeave()
{
    InvalidateHighlight();
    // During a drag the selection marks the drop target, so it goes when the drag leaves the
    // window.
    m_state.SetCurrent(nullptr);
}

bool CFormulaWnd::OnDrop(const QMimeData* data, DWORD effect, plat::Point point)
{
    if (!HasFormulaData(data) || !GetSafeHwnd()) return false;
    FormulaDropRecord record{data, point, effect};
    // The record lives on this stack frame, so the message must be sent and not posted: it is
    // handled before the method returns.
    return plat::SendMessage(GetSafeHwnd(), FEM_DROP, reinterpret_cast<plat::WPARAM>(&record), plat::LPARAM(effect)) !=
           0;
}

plat::LRESULT CFormulaWnd::OnDropMessage(const FormulaDropRecord& record)
{
    // Without a formula or a marked target there is nowhere to drop, and 0 tells OnDrop that the
    // drop failed.
    if (!m_state.Root() || !m_state.Current()) {
        m_state.ClearInsertBefore();
        return 0;
    }
    InvalidateHighlight();
    // A drop that neither moves nor copies inserts nothing, yet it was accepted: the
    // window counts as touched, as after any other drop.
    if (record.effect != DROPEFFECT_MOVE && record.effect != DROPEFFECT_COPY) {
        m_state.Touch();
        NotifyParent();
        return 1;
    }
    const bool move = record.effect == DROPEFFECT_MOVE;
    // The drag source counts only when it belongs to the formula shown here.
    CFormulaBase* source = g_dragSource && m_state.Root()->Contains(g_dragSource) ? g_dragSource : nullptr;
    // The node is built anew from the dropped bytes. The source goes along so that a move inside
    // this formula can be told from a drop from elsewhere.
    if (!m_state.Drop(GetNodeFromGlobal(FormulaDataOf(record.data)), ToLogical(record.point), move, source)) {
        InvalidateHighlight();
        return 0;
    }
    LayoutFormula();
    Invalidate();
    NotifyParent();
    return 1;
}

// When the state refuses the deletion, nothing is laid out or reported.
void CFormulaWnd::DeleteNode()
{
    if (!m_state.Delete()) return;
    LayoutFormula();
    Invalidate();
    NotifyParent();
}

void CFormulaWnd::Copy()
{
    CFormulaBase* current = m_state.Current();
    if (!current) return;
    // A placeholder is not copied, so the clipboard keeps what it held.
    if (!current->IsPlaceholder()) QApplication::clipboard()->setMimeData(MakeDragData(*current));
    m_state.Touch();
    NotifyParent();
}

void CFormulaWnd::Cut()
{
    // The copy has to come first, while the node is still the current one.
    Copy();
    DeleteNode();
}

void CFormulaWnd::Paste()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // The format is tested first, so a node is built only from formula data. The clipboard keeps
    // its bytes, and each paste builds another node from them.
    if (!HasFormulaData(data) || !m_state.Paste(GetNodeFromGlobal(FormulaDataOf(data)))) return;
    LayoutFormula();
    Invalidate();
    NotifyParent();
}

void CFormulaWnd::SyntaxCheck()
{
    if (m_state.Root()) {
        std::string message;
        // Done before the check, while the selection is still where it was drawn, in case the
        // check moves it.
        InvalidateHighlight();
        if (!m_state.SyntaxCheck(&message)) {
            FmlMessageBox(message, plat::MB_OK);
            Invalidate();
        }
    }
    m_state.Touch();
    NotifyParent();
}

void CFormulaWnd::EnterValue()
{
    if (!m_state.CanEnterValue()) return;
    // A constant opens the dialog with its own value and type; a placeholder has neither, so it
    // starts empty and not as a number.
    const auto* constant =
        IsConstant(m_state.Current()) ? static_cast<const CFormulaConst*>(m_state.Current()) : nullptr;
    CEnterValueDlg dialog(constant ? constant->Value() : std::string(), constant && constant->IsNumber(),
                          MainWindowWidget());
    // ApplyValue is reached only after OK. A cancelled dialog or a refused value leaves the window
    // as it is.
    if (dialog.DoModal() != plat::IDOK || !m_state.ApplyValue(dialog.Value(), dialog.IsNumber())) return;
    Refresh();
}

void CFormulaWnd::SwitchSetup()
{
    if (!IsSwitch(m_state.Current())) return;
    CSetupSwitchDlg dialog(m_state.CaseCount(), MainWindowWidget());
    // As in EnterValue, the formula is laid out again only when the new number of cases was taken
    // over.
    if (dialog.DoModal() != plat::IDOK || !m_state.SetCaseCount(dialog.CaseCount())) return;
    Refresh();
}

void CFormulaWnd::ShowContextMenu(plat::Point client)
{
    plat::PopupMenu menu = FormulaWndContextMenu(m_state, HasFormulaData(QApplication::clipboard()->mimeData()));
    menu.screenPoint = client;
    plat::ClientToScreen(GetSafeHwnd(), &menu.screenPoint);
    menu.owner = GetSafeHwnd();
    // A result of 0 means that nothing was chosen. A choice goes through WM_COMMAND, so it takes
    // the same path as other commands.
    if (const UINT command = plat::TrackPopupMenu(menu)) SendMessage(plat::WM_COMMAND, command);
}

void CFormulaWnd::OnCommand(UINT id)
{
    switch (id) {
    case ID_FORMULA_DELETE: DeleteNode(); break;
    case ID_FORMULA_SYNTAX_CHECK: SyntaxCheck(); break;
    case ID_EDIT_COPY: Copy(); break;
    case ID_EDIT_CUT: Cut(); break;
    case ID_EDIT_PASTE: Paste(); break;
    case ID_FORMULA_ENTER_VALUE: EnterValue(); break;
    case ID_FORMULA_SWITCH_SETUP: SwitchSetup(); break;
    default: break;
    }
}

void CFormulaWnd::OnKeyDown(int key)
{
    const bool shift = IsDown(plat::VK_SHIFT);
    const bool control = IsDown(plat::VK_CONTROL);
    switch (key) {
    case plat::VK_INSERT:
        // Shift is tested first, so Insert with both Shift and Control pastes.
        if (shift) Paste();
        else if (control) Copy();
        break;
    case plat::VK_DELETE:
        if (shift) DeleteNode();
        else Cut();
        break;
    // The virtual-key codes of letters equal their capitals, so these cases match with or without
    // Shift.
    case 'C':
        if (control) Copy();
        break;
    case 'V':
        if (control) Paste();
        break;
    case 'X':
        if (control) Cut();
        break;
    case plat::VK_APPS:
        // The menu key has no pointer position, so the menu opens at the client area's top left
        // corner.
        if (m_state.Current()) ShowContextMenu({0, 0});
        break;
    default: break;
    }
}

plat::LRESULT CFormulaWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    // Decoded for every message, but it is a position only for the mouse messages that use it.
    const plat::Point point{plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)};
    switch (message) {
    case plat::WM_CREATE: {
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        // -1 reports a failed creation, so there is no widget to prepare for drops.
        if (result == -1) return result;
        // The window's widget is its drop target.
        QWidget* widget = GetWidget();
        widget->setAcceptDrops(true);
        widget->installEventFilter(new FormulaDropFilter(*this, widget));
        return result;
    }
    case FEM_LAYOUT: LayoutFormula(); return 0;
    // wParam holds the address of the record on OnDrop's stack, valid only while that send is
    // running.
    case FEM_DROP: return OnDropMessage(*reinterpret_cast<const FormulaDropRecord*>(wParam));
    case plat::WM_COMMAND: OnCommand(plat::LOWORD(wParam)); return 0;
    case plat::WM_SIZE: {
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        // The right edge follows the client width less the margin, the same limit the highlight
        // uses. It needs the new size, so the default handling runs first.
        if (CFormulaBeginEnd* root = m_state.Root()) root->SetRightEdge(GetClientRect().Width() - kFormulaMargin);
        UpdateScrollBars();
        return result;
    }
    case plat::WM_VSCROLL:
    case plat::WM_HSCROLL:
        // Only the scroll code is taken from the message; OnScroll reads the positions from the
        // scroll bar itself.
        OnScroll(message == plat::WM_VSCROLL ? plat::SB_VERT : plat::SB_HORZ, plat::LOWORD(wParam));
        break;
    case plat::WM_SETFOCUS:
    case plat::WM_KILLFOCUS: {
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        // The highlight pattern depends on the focus, so the selection is repainted both when the
        // window gains it and when it loses it.
        InvalidateHighlight();
        return result;
    }
    case plat::WM_LBUTTONDOWN: OnLeftButtonDown(point); break;
    case plat::WM_MOUSEMOVE: OnMouseMove(UINT(wParam), point); break;
    // A release before the start distance was reached was just a click.
    case plat::WM_LBUTTONUP: m_pressNode = nullptr; break;
    case plat::WM_LBUTTONDBLCLK: {
        // The first press of the double click has already selected the node under the pointer.
        CFormulaBase* current = m_state.Current();
        if (IsSwitch(current)) SwitchSetup();
        else if (current && (current->IsPlaceholder() || IsConstant(current))) EnterValue();
        break;
    }
    case plat::WM_RBUTTONDOWN: OnRightButtonDown(point); break;
    case plat::WM_RBUTTONUP:
        if (!m_state.Current()) break;
        ShowContextMenu(point);
        // Returning here skips the default handling, which would turn the released button into a
        // WM_CONTEXTMENU message.
        return 0;
    case plat::WM_KEYDOWN: OnKeyDown(int(wParam)); break;
    default: break;
    }
    // Cases that end with break still get the default handling after their own.
    return DefWindowProc(message, wParam, lParam);
}

} // namespace formula
